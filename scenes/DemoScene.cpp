// DemoScene: the node tree of the demo and its one behaviour component. The controller node is
// built last so that the UI canvas routes the pointer before the controller reads it each frame.
#include "scenes/DemoScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr Color kBackground{0.02f, 0.02f, 0.06f, 1.0f};
constexpr Color kTrailColor{0.25f, 0.85f, 1.0f, 1.0f};
constexpr Color kQuadColors[] = {
    {0.85f, 0.25f, 0.60f, 1.0f},
    {0.30f, 0.75f, 0.35f, 1.0f},
    {0.95f, 0.70f, 0.20f, 1.0f},
    {0.35f, 0.45f, 0.95f, 1.0f},
};
constexpr int kQuadColorCount = static_cast<int>(sizeof(kQuadColors) / sizeof(kQuadColors[0]));
// Build places the camera at z = -10 and Update passes the same distance as depth, so trail points
// land on the plane z = 0.
constexpr float kCameraDistance = 10.0f;  // world units from the camera to the drawing plane
constexpr float kStickerSize = 1.2f;      // world units
constexpr const char* kStickerAsset = "stickers/star";
constexpr float kPulseTurn = 15.0f;  // degrees the sticker turns at each pulse

}  // namespace

void DemoScene::Build(engine::Engine& engine) {
  engine::Node* cameraNode = engine::Node::Create("Main Camera");
  cameraNode->SetPosition({0.0f, 0.0f, -kCameraDistance});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->orthographicSize = 5.0f;
  camera->backgroundColor = kBackground;

  // Update recognises the quad by this node name, and the collider added below is what the ray can
  // hit; the first colour matches quadColorIndex_ starting at 0.
  engine::Node* quadNode = engine::Node::Create("PickQuad");
  quadNode->SetPosition({0.0f, 2.2f, 0.0f});
  quadNode->SetLocalScale({2.2f, 2.2f, 1.0f});
  auto* quadRenderer = quadNode->AddComponent<engine::MeshRenderer>();
  quadRenderer->SetSharedMaterial(
      engine.CreateAsset<engine::Material>("Quad", engine::BlendMode::Alpha, kQuadColors[0]));
  quadNode->AddComponent<engine::QuadCollider>();

  engine::Node* stickerNode = engine::Node::Create("Sticker");
  stickerNode->SetPosition({-1.4f, -2.2f, 0.0f});
  engine::Texture2D* stickerTexture = engine::Resources::LoadTexture(kStickerAsset);
  if (!stickerTexture) stickerTexture = engine::GlowTexture::MakeDiscTexture(64);
  // The second argument is pixels per world unit, which makes the sticker 1.2 units wide whatever
  // the picture's size: the 64-pixel disc gets 64 / 1.2, about 53.3.
  auto* stickerSprite = engine.CreateAsset<engine::Sprite>(
      stickerTexture, static_cast<float>(stickerTexture->Width()) / kStickerSize);
  auto* stickerRenderer = stickerNode->AddComponent<engine::SpriteRenderer>();
  stickerRenderer->SetSprite(stickerSprite);
  stickerRenderer->SetColor({1.0f, 0.85f, 0.3f, 1.0f});  // the star is white; tint it gold
  stickerRenderer->SetSortingOrder(1);

  engine::Node* trailNode = engine::Node::Create("Trail");
  auto* strip = trailNode->AddComponent<engine::LineStrip>();
  strip->SetSharedMaterial(engine.CreateAsset<engine::Material>(
      "Glow", engine::BlendMode::Additive, Color::White(), engine::GlowTexture::MakeGlowTexture()));
  strip->SetWidth(0.3f, 0.3f);
  strip->SetColors(kTrailColor, kTrailColor);
  // One above the sticker's order, so the glow is drawn over the star.
  strip->SetSortingOrder(2);

  engine::Node* canvasNode = engine::Node::Create("Canvas");
  canvasNode->AddComponent<engine::ui::RectTransform>();
  canvasNode->AddComponent<engine::ui::Canvas>();
  engine::Node* buttonNode = engine::Node::Create("ClearButton", canvasNode);
  buttonNode->AddComponent<engine::ui::RectTransform>()->AnchorAt({0.5f, 0.0f}, {360.0f, 140.0f},
                                                                  {0.0f, 120.0f});
  buttonNode->AddComponent<engine::ui::Image>()->color = {0.16f, 0.18f, 0.30f, 1.0f};
  auto* button = buttonNode->AddComponent<engine::ui::Button>();
  engine::Node* labelNode = engine::Node::Create("ClearLabel", buttonNode);
  labelNode->AddComponent<engine::ui::RectTransform>()->StretchToParent();
  auto* label = labelNode->AddComponent<engine::ui::Label>();
  label->text = "Clear";
  label->fontSize = 56;

  engine::Node* demoNode = engine::Node::Create("Demo");
  auto* demo = demoNode->AddComponent<DemoScene>();
  demo->trail = strip;
  demo->quad = quadRenderer;
  demo->sticker = stickerNode;
  // The listener keeps a Ref, not the raw pointer, so a click that comes after the component is
  // gone does nothing.
  engine::Ref<DemoScene> demoRef(demo);
  button->AddListener([demoRef] {
    if (DemoScene* d = demoRef.Get()) d->ClearTrail();
  });
}

void DemoScene::Start() { StartTask(Pulse(), "Pulse"); }

engine::Task DemoScene::Pulse() {
  for (;;) {
    co_await engine::WaitForSeconds{kPulseSeconds};
    ++pulseCount_;
    if (engine::Node* s = sticker.Get()) {
      // Odd pulses enlarge and even ones restore. Scale and angle both come from the count, not
      // from the last state, so nothing drifts: pulse 3 gives scale 1.25 and 45 degrees.
      const float scale = pulseCount_ % 2 == 1 ? 1.25f : 1.0f;
      s->SetLocalScale({scale, scale, 1.0f});
      s->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, kPulseTurn * pulseCount_));
    }
  }
}

// A press decides who owns the gesture, in this order: the UI, the quad, then the trail. Later
// frames of the drag rely on drawing_ to remember that choice.
void DemoScene::Update() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const engine::PrimaryPointer& pointer = engine::Input::Pointer();
  const Vector3 point = pointer.EventPosition();
  if (pointer.pressed) {
    // Cleared before the checks, so a press that the UI or the quad takes leaves it false and the
    // drag that follows draws nothing.
    drawing_ = false;
    if (engine::ui::Canvas::IsPointerOverUi()) return;  // the button takes it
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(point), 100.0f, hit) &&
        hit.name == "PickQuad") {
      NextQuadColor();
      return;
    }
    drawing_ = true;
    // A new stroke replaces the old one. Control then runs on into the drawing step, so a held
    // pointer lays its first point in this same frame.
    if (engine::LineStrip* strip = trail.Get()) strip->SetPositionCount(0);
  }
  if (drawing_ && pointer.held) {
    engine::LineStrip* strip = trail.Get();
    if (!strip) return;
    const Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, kCameraDistance});
    const int count = strip->GetPositionCount();
    // An empty strip takes the point without asking for index -1. Spacing is measured from the
    // last point kept, not from the last frame, so slow movement adds up: after 0.015 units
    // nothing is added, at 0.03 one is.
    if (count == 0 ||
        Vector3::Distance(strip->GetPosition(count - 1), world) >= kMinPointSpacing)
      strip->AddPosition(world);
  }
  // Comes after the drawing step; a press and release seen in one frame on the open canvas clears
  // the old trail and adds no point.
  if (!pointer.held) drawing_ = false;
}

void DemoScene::ClearTrail() {
  // Ends the stroke too; otherwise a pointer still held would start filling the emptied strip in
  // the next Update.
  drawing_ = false;
  if (engine::LineStrip* strip = trail.Get()) strip->SetPositionCount(0);
}

void DemoScene::NextQuadColor() {
  // Wraps from the last colour to the first: (3 + 1) % 4 is 0.
  quadColorIndex_ = (quadColorIndex_ + 1) % kQuadColorCount;
  if (engine::MeshRenderer* r = quad.Get()) r->GetMaterial()->color = kQuadColors[quadColorIndex_];
}

// A strip that is gone is reported as 0 trail points, the same as an empty one.
void DemoScene::DumpState(nlohmann::json& node) const {
  const engine::LineStrip* strip = trail.Get();
  node["demo"] = {{"quadColorIndex", quadColorIndex_},
                  {"pulseCount", pulseCount_},
                  {"drawing", drawing_},
                  {"trailPoints", strip ? strip->GetPositionCount() : 0}};
}

}  // namespace scenes
