// LineStrip: a line renderer: a strip of points drawn as a band of the material's texture
// across its width (a glowing band with the glow texture), width and colour running from the
// start values to the end values along the strip. A strip of one point shows as a round dot of
// its start width and colour (a tap). Appending points is the fast path: the render system then
// adds only the new segments to its cached picture. It does not tessellate or draw itself; the
// render system reads the points.
#pragma once

#include <climits>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineStrip : public Renderer {
 public:
  ENGINE_COMPONENT(LineStrip)
  // Setters report the change to the render system (a change of width or colour redraws the
  // whole strip; appending points draws only the new segments).
  bool UseWorldSpace() const { return useWorldSpace_; }  // false: points in the node's local space
  void SetUseWorldSpace(bool world);
  float StartWidth() const { return startWidth_; }  // world units
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  void SetStartWidth(float width) { SetWidth(width, endWidth_); }
  void SetEndWidth(float width) { SetWidth(startWidth_, width); }
  Color StartColor() const { return startColor_; }  // vertex colours, times the material tint
  Color EndColor() const { return endColor_; }
  void SetColors(Color start, Color end);
  void SetStartColor(Color color) { SetColors(color, endColor_); }
  void SetEndColor(Color color) { SetColors(startColor_, color); }

  void SetPositionCount(int count);
  int GetPositionCount() const { return static_cast<int>(points_.size()); }
  void SetPosition(int index, Vector3 p);  // ignored outside 0..count-1
  Vector3 GetPosition(int index) const;
  void AddPosition(Vector3 p);  // count + 1 and sets the last point
  const std::vector<Vector3>& Positions() const { return points_; }

  void DumpState(nlohmann::json& node) const override;
  bool IsLineStrip() const override { return true; }
  uint64_t PictureSignature() const override;
  // True when the strip is the same everywhere along its length (width and colour), so
  // appending points leaves the old segments as they were.
  bool IsUniform() const { return startWidth_ == endWidth_ && startColor_ == endColor_; }

  // For the render system: the lowest point index changed since the last TakeChangedFrom
  // (INT_MAX when none), and whether points were removed; both reset by the call.
  int TakeChangedFrom(bool& shrunk);

 private:
  bool useWorldSpace_ = true;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  std::vector<Vector3> points_;
  int changedFrom_ = INT_MAX;
  bool shrunk_ = false;
};

}  // namespace engine
