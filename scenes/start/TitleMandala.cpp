// TitleMandala: the start scene's emblem as a table of curves, copied around the centre.
#include "scenes/start/TitleMandala.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/LineStrip.h"

namespace scenes {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPoints = 48;  // per curve

// One curve of a copy, in the copy's own frame: along its axis (u, outwards) and across it (v),
// at t from 0 to 1.
struct Curve {
  const char* name;
  engine::Vector2 (*at)(float t);
  float width;  // at a radius of one
  engine::Color start, end;
  float angleOffset;  // of the copy's axis, in copies (0.5: halfway to the next)
};

// A pointed petal from near the centre to the ring.
engine::Vector2 Petal(float t) {
  const float s = 0.5f * (1.0f - std::cos(2.0f * kPi * t));
  return {0.2f + 0.72f * s, 0.15f * std::sin(2.0f * kPi * t) * std::sqrt(1.0f - s)};
}
// A smaller loop between two petals.
engine::Vector2 InnerLoop(float t) {
  const float s = 0.5f * (1.0f - std::cos(2.0f * kPi * t));
  return {0.13f + 0.45f * s, 0.085f * std::sin(2.0f * kPi * t)};
}
// The copy's piece of the outer ring, a scallop over the copy's arc.
engine::Vector2 RingPiece(float t) {
  const float half = kPi / TitleMandala::kCopies;
  const float a = -half + 2.0f * half * t;
  const float r = 1.0f + 0.045f * std::sin(kPi * t);
  return {r * std::cos(a), r * std::sin(a)};
}

const Curve kCurves[] = {
    {"Petal", Petal, 0.05f, {0.55f, 0.38f, 1.0f, 1.0f}, {1.0f, 0.36f, 0.78f, 1.0f}, 0.0f},
    {"InnerLoop", InnerLoop, 0.042f, {0.22f, 0.86f, 1.0f, 1.0f}, {0.35f, 0.5f, 1.0f, 1.0f}, 0.5f},
    {"RingPiece", RingPiece, 0.036f, {1.0f, 0.84f, 0.3f, 1.0f}, {1.0f, 0.56f, 0.32f, 1.0f}, 0.5f},
};
constexpr float kCentreDot = 0.12f;  // width of the centre dot at a radius of one
constexpr engine::Color kCentreColour{1.0f, 0.9f, 0.55f, 1.0f};

constexpr const char* kTurnTask = "Turn";

}  // namespace

TitleMandala* TitleMandala::Build(engine::Node* node, engine::Material* glow) {
  auto* mandala = node->AddComponent<TitleMandala>();
  const auto add = [&](engine::Node* parent, const char* name, float width) {
    engine::Node* n = engine::Node::Create(name, parent);
    auto* strip = n->AddComponent<engine::LineStrip>();
    strip->SetUseWorldSpace(false);
    strip->SetSharedMaterial(glow);
    mandala->strips.push_back({strip, width});
    return strip;
  };
  for (int copy = 0; copy < kCopies; ++copy) {
    engine::Node* pivot = engine::Node::Create("Copy" + std::to_string(copy), node);
    for (const Curve& c : kCurves) {
      engine::LineStrip* strip = add(pivot, c.name, c.width);
      strip->SetColors(c.start, c.end);
      const float axis = 2.0f * kPi * (static_cast<float>(copy) + c.angleOffset) / kCopies;
      const float cs = std::cos(axis), sn = std::sin(axis);
      strip->SetPositionCount(kPoints);
      for (int i = 0; i < kPoints; ++i) {
        const engine::Vector2 p = c.at(static_cast<float>(i) / (kPoints - 1));
        strip->SetPosition(i, {p.x * cs - p.y * sn, p.x * sn + p.y * cs, 0.0f});
      }
    }
  }
  engine::LineStrip* dot = add(node, "CentreDot", kCentreDot);
  dot->SetColors(kCentreColour, kCentreColour);
  dot->SetPositionCount(1);
  dot->SetPosition(0, {0, 0, 0});
  return mandala;
}

void TitleMandala::SetRadius(float worldRadius) {
  radius = worldRadius;
  GetNode()->SetLocalScale({worldRadius, worldRadius, 1.0f});
  for (Strip& s : strips)
    if (engine::LineStrip* strip = s.strip.Get())
      strip->SetWidth(s.width * worldRadius, s.width * worldRadius);
}

float TitleMandala::AngleAt(double seconds) const {
  // Kept within one copy's turn: the emblem looks the same every 360 / kCopies degrees.
  return static_cast<float>(std::fmod(seconds * turnSpeed, 360.0 / kCopies));
}

void TitleMandala::OnEnable() {
  SetRadius(radius);
  StopTask(kTurnTask);
  StartTask(Turn(), kTurnTask);
}

engine::Task TitleMandala::Turn() {
  for (;;) {
    GetNode()->SetLocalRotation(
        engine::Quaternion::AngleAxis(AngleAt(engine::Time::time), {0, 0, 1}));
    co_await engine::WaitForSeconds{stepSeconds};
  }
}

}  // namespace scenes
