// The stroke engine's part of the drawing screen: the main camera centred on the canvas centre
// (the world origin), the drawing surface "ColiderCatcher", the runtime holder, the stroke
// templates, the hex colour converter, the stroke engine itself, and the background plane with
// its own camera. No UI here.
#include <string>

#include "drawing/DrawSim.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"

using engine::Node;

namespace scenes {
namespace {

// World layout: the camera sits 30 units in front of the canvas plane z = 0 and looks along +z;
// strokes start 30 units in front of it (on the canvas plane) and each later stroke lies 0.1
// closer. The surface collider lies just behind the first stroke, within the pick length.
constexpr float kCameraZ = -30.0f;
constexpr float kOrthographicSize = 5.0f;  // half the canvas height in world units
constexpr float kSurfaceZ = 0.2f;
constexpr float kSurfaceSide = 40.0f;      // wider than any screen shape shows
constexpr float kWhiteCore = 0.55f;        // how white the densest part of a glow line turns

engine::Material* GlowLineMaterial(engine::Engine& engine) {
  auto* m = engine.CreateAsset<engine::Material>("GlowLine", engine::BlendMode::Additive,
                                                 engine::Color::White(),
                                                 engine::GlowTexture::MakeGlowTexture());
  m->whiteCore = kWhiteCore;
  return m;
}

}  // namespace

StrokeEngineParts BuildStrokeEngine(engine::Engine& engine) {
  StrokeEngineParts s;
  Node* cameraNode = Node::Create("Main Camera");
  cameraNode->SetLocalPosition({0, 0, kCameraZ});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->orthographicSize = kOrthographicSize;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 100.0f;
  // The strokes go on a clear layer over the background camera's picture.
  camera->backgroundColor = {0, 0, 0, 0};
  camera->cullingMask = ~(1u << kBackgroundLayer);
  s.camera = camera;

  Node* surface = Node::Create("ColiderCatcher");
  surface->SetLocalPosition({0, 0, kSurfaceZ});
  surface->AddComponent<engine::BoxCollider>()->size = {kSurfaceSide, kSurfaceSide, 0.0f};
  s.surface = surface;
  s.runtime = Node::Create("ParentRuntimeHolder");

  // A dot carries the copy's line strip (disabled until its stroke starts) and, as its first
  // child, the second strip of mandala mode.
  engine::Material* glow = GlowLineMaterial(engine);
  s.glow = glow;
  Node* dot = Node::CreateTemplate("dotTemplate");
  auto* strip = dot->AddComponent<engine::LineStrip>();
  strip->SetSharedMaterial(glow);
  strip->SetEnabled(false);
  Node* mirror = Node::Create("mandalaTrail", dot);
  auto* second = mirror->AddComponent<engine::LineStrip>();
  second->SetSharedMaterial(glow);
  second->SetColors({1, 1, 1, 0.35f}, {1, 1, 1, 0.35f});  // a soft white core over the colour
  s.dotTemplate = dot;
  s.pivotTemplate = Node::CreateTemplate("pivotTemplate");
  s.stepTemplate = Node::CreateTemplate("HolderForStep");

  Node* sticker = Node::CreateTemplate("spriteDot");
  Node* stickerImage = Node::Create("stickerImage", sticker);
  auto* sr = stickerImage->AddComponent<engine::SpriteRenderer>();
  if (engine::Texture2D* tex = engine::Resources::LoadTexture("stickers/star"))
    sr->SetSprite(engine.CreateAsset<engine::Sprite>(tex, 100.0f));
  stickerImage->SetLocalScale({0.1f, 0.1f, 0.1f});
  s.stickerTemplate = sticker;

  Node::Create("HexToColorScript")->AddComponent<drawing::HexToColorScript>();

  auto* sim = Node::Create("DrawSim")->AddComponent<drawing::DrawSim>();
  sim->dotTemplate = dot;
  sim->pivotTemplate = s.pivotTemplate;
  sim->stepTemplate = s.stepTemplate;
  sim->parentRuntimeHolder = s.runtime;
  sim->spriteDot = sticker;
  sim->lineMaterial = glow;
  s.sim = sim;
  return s;
}

BackgroundParts BuildBackground(const StrokeEngineParts& stroke) {
  BackgroundParts b;
  const engine::Camera& main = *stroke.camera;
  Node* camNode = Node::Create("BackgroundCamera");
  camNode->SetLocalPosition(main.GetNode()->GetPosition());
  auto* cam = camNode->AddComponent<engine::Camera>();
  cam->orthographicSize = main.orthographicSize;
  cam->depth = main.depth - 1.0f;
  cam->cullingMask = 1u << kBackgroundLayer;
  cam->backgroundColor = palette::kCanvas;
  b.camera = cam;
  Node* plane = Node::Create("Background");
  plane->SetLayer(kBackgroundLayer);
  plane->SetLocalPosition({0, 0, 1.0f});
  plane->SetLocalScale({kSurfaceSide, kSurfaceSide, 1.0f});
  auto* sr = plane->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(WhiteSprite());
  sr->SetColor({0, 0, 0, 1});
  plane->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.0f};
  b.plane = plane;
  return b;
}

}  // namespace scenes
