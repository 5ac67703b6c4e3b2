// Raster: the drawing primitives every renderer uses, on premultiplied Images. Pure functions of
// their inputs: no state, no allocation per pixel. Coordinates are pixels from the lower-left.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

enum class BlendMode { Alpha, Additive, Opaque };

class Texture2D;

namespace raster {

// Draws a parallelogram given by three corners (p0 at uv (u0, v0), p1 at (u1, v0), p3 at
// (u0, v1)), sampling the texture bilinearly (or a solid tint when texture is null), tinted,
// blended by mode, clipped to clip (the whole image when clip is empty). Each pixel's bytes
// depend only on that pixel and the quad, never on the clip, so a quad drawn in pieces (row
// bands, dirty rectangles) gives the same bytes as drawn whole.
void DrawQuad(Image& target, Vector2 p0, Vector2 p1, Vector2 p3, const Texture2D* texture, Rect uv,
              Color tint, BlendMode mode, IntRect clip = {});
// The pixels DrawQuad may touch for these corners, before clipping.
IntRect QuadBounds(Vector2 p0, Vector2 p1, Vector2 p3);
// Fills an axis-aligned rectangle with a solid colour.
void FillRect(Image& target, const IntRect& rect, Color color, BlendMode mode);
// Composites src over dst (both premultiplied) in rect.
void CompositeOver(Image& dst, const Image& src, const IntRect& rect);

}  // namespace raster
}  // namespace engine
