// Builds "2. MainScene", the drawing screen: the main camera centred on the canvas centre (the
// world origin), a near-black canvas, the drawing surface "ColiderCatcher", the runtime holder
// "ParentRuntimeHolder", the stroke templates and the stroke engine. Nodes that a component's
// field refers to are named after the field.
#include "scenes/MainScene.h"
#include "scenes/MainSceneUi.h"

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

using engine::Node;
using engine::Vector3;

namespace scenes {
namespace {

// World layout: the camera sits 30 units in front of the canvas plane z = 0 and looks along +z;
// strokes start 30 units in front of it (on the canvas plane) and each later stroke lies 0.1
// closer. The surface collider lies just behind the first stroke, within the pick length.
constexpr float kCameraZ = -30.0f;
constexpr float kOrthographicSize = 5.0f;  // half the canvas height in world units
constexpr engine::Color kCanvasColor{0.016f, 0.016f, 0.031f, 1.0f};

engine::Material* GlowLineMaterial(engine::Engine& engine) {
  auto* m = engine.CreateAsset<engine::Material>("GlowLine", engine::BlendMode::Additive, engine::Color::White(),
                                                 engine::GlowTexture::MakeGlowTexture());
  m->whiteCore = 0.55f;  // a white-hot core inside the coloured halo
  return m;
}

}  // namespace

void BuildMainScene(engine::Engine& engine) {
  Node* cameraNode = Node::Create("Main Camera");
  cameraNode->SetLocalPosition({0, 0, kCameraZ});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->orthographicSize = kOrthographicSize;
  camera->backgroundColor = kCanvasColor;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 100.0f;

  Node* surface = Node::Create("ColiderCatcher");
  surface->SetLocalPosition({0, 0, 0.2f});
  surface->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 0.0f};

  Node* runtime = Node::Create("ParentRuntimeHolder");

  // Templates: a dot carries the copy's line strip (disabled until its stroke starts) and, as
  // its first child, the second strip of mandala mode.
  engine::Material* glow = GlowLineMaterial(engine);
  Node* dot = Node::CreateTemplate("dotTemplate");
  auto* strip = dot->AddComponent<engine::LineStrip>();
  strip->SetSharedMaterial(glow);
  strip->SetEnabled(false);
  Node* mirror = Node::Create("mandalaTrail", dot);
  auto* second = mirror->AddComponent<engine::LineStrip>();
  second->SetSharedMaterial(glow);
  second->SetColors({1, 1, 1, 0.35f}, {1, 1, 1, 0.35f});  // a soft white core over the colour
  Node* pivot = Node::CreateTemplate("pivotTemplate");
  Node* step = Node::CreateTemplate("HolderForStep");

  Node* sticker = Node::CreateTemplate("spriteDot");
  Node* stickerImage = Node::Create("stickerImage", sticker);
  auto* sr = stickerImage->AddComponent<engine::SpriteRenderer>();
  if (engine::Texture2D* tex = engine::Resources::LoadTexture("stickers/star"))
    sr->SetSprite(engine.CreateAsset<engine::Sprite>(tex, 100.0f));
  stickerImage->SetLocalScale({0.1f, 0.1f, 0.1f});

  Node* converter = Node::Create("HexToColorScript");
  converter->AddComponent<drawing::HexToColorScript>();

  Node* simNode = Node::Create("DrawSim");
  auto* sim = simNode->AddComponent<drawing::DrawSim>();
  sim->dotTemplate = dot;
  sim->pivotTemplate = pivot;
  sim->stepTemplate = step;
  sim->parentRuntimeHolder = runtime;
  sim->spriteDot = sticker;
  sim->lineMaterial = glow;

  [[maybe_unused]] FooterNodes footer = BuildFooter(camera);
  ColorDialogNodes colorDialog = BuildColorDialog(*camera);
  sim->cpDialog = colorDialog.dialog;
}

}  // namespace scenes
