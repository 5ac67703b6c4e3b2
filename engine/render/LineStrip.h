// LineStrip: a line renderer: a strip of points drawn as a band of the material's texture
// across its width (a glowing band with the glow texture), width and colour running from the
// start values to the end values along the strip. Appending points is the fast path: the render
// system then adds only the new segments to its cached picture. It does not tessellate or draw
// itself; the render system reads the points.
#pragma once

#include <climits>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineStrip : public Renderer {
 public:
  ENGINE_COMPONENT(LineStrip)
  bool useWorldSpace = true;       // points in world space; false: in the node's local space
  float startWidth = 1.0f;         // world units
  float endWidth = 1.0f;           // world units
  Color startColor = Color::White();  // vertex colours, multiplied by the material tint
  Color endColor = Color::White();

  void SetPositionCount(int count);
  int GetPositionCount() const { return static_cast<int>(points_.size()); }
  void SetPosition(int index, Vector3 p);  // ignored outside 0..count-1
  Vector3 GetPosition(int index) const;
  void AddPosition(Vector3 p);  // count + 1 and sets the last point
  const std::vector<Vector3>& Positions() const { return points_; }
  void SetWidth(float start, float end);
  void SetColors(Color start, Color end);

  void DumpState(nlohmann::json& node) const override;
  bool IsLineStrip() const override { return true; }
  uint64_t PictureSignature() const override;
  // True when the strip is the same everywhere along its length (width and colour), so
  // appending points leaves the old segments as they were.
  bool IsUniform() const { return startWidth == endWidth && startColor == endColor; }

  // For the render system: the lowest point index changed since the last TakeChangedFrom
  // (INT_MAX when none), and whether points were removed; both reset by the call.
  int TakeChangedFrom(bool& shrunk);

 private:
  std::vector<Vector3> points_;
  int changedFrom_ = INT_MAX;
  bool shrunk_ = false;
};

}  // namespace engine
