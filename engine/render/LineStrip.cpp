// LineStrip: the point list and its change record for incremental drawing.
#include "engine/render/LineStrip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

// Keeps a strip's points and style, and remembers the lowest point index touched since the last
// TakeChangedFrom, so that a drawer can redo the tail alone. Point edits lower changedFrom_; style
// edits leave it alone and show up in PictureSignature instead. Both kinds call MarkChanged.
void LineStrip::SetPositionCount(int count) {
  count = std::max(0, count);
  const int old = GetPositionCount();
  if (count == old) return;
  if (count < old) shrunk_ = true;
  // Growing from 5 to 8 gives 5, the first new point. Shrinking from 8 to 5 also gives 5, now one
  // past the end, so shrunk_ has to tell the two apart.
  changedFrom_ = std::min(changedFrom_, std::min(old, count));
  points_.resize(static_cast<size_t>(count));
  MarkChanged();
}

void LineStrip::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= GetPositionCount()) return;
  // An equal point is ignored only below changedFrom_; from there on it already counts as changed,
  // and the call still reaches MarkChanged.
  if (points_[static_cast<size_t>(index)] == p && index < changedFrom_) return;
  points_[static_cast<size_t>(index)] = p;
  changedFrom_ = std::min(changedFrom_, index);
  MarkChanged();
}

Vector3 LineStrip::GetPosition(int index) const {
  if (index < 0 || index >= GetPositionCount()) return {};
  return points_[static_cast<size_t>(index)];
}

void LineStrip::AddPosition(Vector3 p) {
  changedFrom_ = std::min(changedFrom_, GetPositionCount());
  points_.push_back(p);
  MarkChanged();
}

void LineStrip::SetUseWorldSpace(bool world) {
  if (world == useWorldSpace_) return;
  useWorldSpace_ = world;
  MarkChanged();
}

void LineStrip::SetWidth(float start, float end) {
  if (start == startWidth_ && end == endWidth_) return;
  startWidth_ = start;
  endWidth_ = end;
  MarkChanged();
}

void LineStrip::SetColors(Color start, Color end) {
  if (start == startColor_ && end == endColor_) return;
  startColor_ = start;
  endColor_ = end;
  MarkChanged();
}

// Reading empties the record: a second call with no edits between returns INT_MAX and false, so
// one caller must consume each answer.
int LineStrip::TakeChangedFrom(bool& shrunk) {
  shrunk = shrunk_;
  const int from = changedFrom_;
  changedFrom_ = INT_MAX;
  shrunk_ = false;
  return from;
}

// The points are not hashed here; their edits are reported through TakeChangedFrom.
uint64_t LineStrip::PictureSignature() const {
  uint64_t h = Renderer::PictureSignature();
  h = HashValue(h, useWorldSpace_);
  h = HashValue(h, startWidth_);
  h = HashValue(h, endWidth_);
  h = HashValue(h, startColor_);
  h = HashValue(h, endColor_);
  return h;
}

static nlohmann::json ColorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

void LineStrip::DumpState(nlohmann::json& node) const {
  nlohmann::json points = nlohmann::json::array();
  for (const Vector3& p : points_) points.push_back({p.x, p.y, p.z});
  node["line"] = {{"points", points},
                  {"enabled", IsEnabled()},
                  {"startColor", ColorJson(startColor_)},
                  {"endColor", ColorJson(endColor_)},
                  {"startWidth", startWidth_}};
}

}  // namespace engine
