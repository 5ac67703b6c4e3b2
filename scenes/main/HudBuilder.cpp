// The drawing screen controller's part: the full-screen drawing block in front of the canvas,
// the footer's close area, the holder that shows a continued work behind the strokes, the
// capture node with its save camera and render texture, and the controller itself. The bars,
// panels and dialogs that it looks after are handed to it by the builders that make them.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"
#include "screen/HudControls.h"
#include "works/SaveTexture.h"

using engine::Node;

namespace scenes {
namespace {

// Both colliders cover far more than any screen shape shows. The blocker lies behind the UI
// plane and the dialogs but in front of the strokes; the close area just in front of it.
constexpr float kBlockerZ = -5.0f;
constexpr float kCloseAreaZ = -6.0f;
constexpr float kFullScreen = 100.0f;
constexpr float kImageHolderZ = 0.9f;  // behind the first stroke, in front of the background
// The save cameras draw before every screen camera (they have a target of their own anyway).
constexpr float kSaveCameraDepth = -20.0f;
// Raster work (pixels) the save camera's picture may take per frame: about half a frame time
// of drawing (more on a loaded machine), so that a frame of the save stays well inside three
// frame times however large the drawing is.
constexpr uint64_t kSaveCameraWorkPerFrame = 8'000'000;

Node* FullScreenCollider(const char* name, float z) {
  Node* n = Node::Create(name);
  n->SetLocalPosition({0, 0, z});
  n->AddComponent<engine::BoxCollider>()->size = {kFullScreen, kFullScreen, 0.0f};
  n->SetActive(false);
  return n;
}

}  // namespace

HudParts BuildHud(const StrokeEngineParts& stroke) {
  HudParts h;
  h.blocker = FullScreenCollider("GlobalBoxColider", kBlockerZ);
  h.closeArea = FullScreenCollider("HideAllFooterElements", kCloseAreaZ);
  auto* hud = Node::Create("HudControls")->AddComponent<screen::HudControls>();
  hud->GlobalBoxColider = h.blocker;
  hud->mainCamera = stroke.camera;
  h.hud = hud;

  // The saved work shown behind the strokes when a drawing is continued: the largest square the
  // canvas shows.
  engine::Camera& camera = *stroke.camera;
  Node* imageHolder = Node::Create("imageHolder");
  imageHolder->SetLayer(kBackgroundLayer);
  imageHolder->SetLocalPosition({0, 0, kImageHolderZ});
  const float side = 2.0f * camera.orthographicSize * std::min(1.0f, camera.Aspect());
  imageHolder->SetLocalScale({side, side, 1});
  auto* mesh = imageHolder->AddComponent<engine::MeshRenderer>();
  mesh->SetSharedMaterial(engine::Engine::Current()->CreateAsset<engine::Material>(
      "SavedWork", engine::BlendMode::Alpha));
  imageHolder->SetActive(false);
  h.imageHolder = imageHolder;
  hud->imageHolder = imageHolder;

  // The save camera draws the same square of the canvas into a render texture of the large
  // image's size, as the screen does it: the strokes' camera over the background's. Both are
  // switched on only while a drawing is saved.
  auto* target = engine::Engine::Current()->CreateAsset<engine::RenderTexture>(
      works::SaveTexture::kImageSize, works::SaveTexture::kImageSize);
  Node* saveImageCamera = Node::Create("saveImageCamera");
  saveImageCamera->SetLocalPosition(camera.GetNode()->GetPosition());
  auto* strokesCamera = saveImageCamera->AddComponent<engine::Camera>();
  strokesCamera->orthographicSize = side * 0.5f;
  strokesCamera->nearClipPlane = camera.nearClipPlane;
  strokesCamera->farClipPlane = camera.farClipPlane;
  strokesCamera->depth = kSaveCameraDepth;
  strokesCamera->cullingMask = camera.cullingMask;
  strokesCamera->backgroundColor = {0, 0, 0, 0};
  strokesCamera->targetTexture = target;
  // A large drawing is drawn into the texture over several frames while the loading screen
  // shows, so that no frame of the save stalls; the capture waits for the whole picture. The
  // background's camera takes its part in the same frames.
  strokesCamera->buildWorkPerFrame = kSaveCameraWorkPerFrame;
  Node* backgroundNode = Node::Create("saveImageBackgroundCamera", saveImageCamera);
  auto* backgroundCamera = backgroundNode->AddComponent<engine::Camera>();
  backgroundCamera->orthographicSize = side * 0.5f;
  backgroundCamera->nearClipPlane = camera.nearClipPlane;
  backgroundCamera->farClipPlane = camera.farClipPlane;
  backgroundCamera->depth = kSaveCameraDepth - 1.0f;
  backgroundCamera->cullingMask = 1u << kBackgroundLayer;
  backgroundCamera->backgroundColor = palette::kCanvas;
  backgroundCamera->targetTexture = target;
  backgroundCamera->buildWorkPerFrame = kSaveCameraWorkPerFrame;
  saveImageCamera->SetActive(false);

  Node* saveImage = Node::Create("saveImage");
  auto* capture = saveImage->AddComponent<works::SaveTexture>();
  capture->rt = target;
  capture->hudController = hud;
  capture->saveImageCamera = saveImageCamera;
  saveImage->SetActive(false);
  h.saveImage = saveImage;
  h.saveImageCamera = saveImageCamera;
  h.saveTarget = target;
  h.capture = capture;
  hud->saveImage = saveImage;
  hud->saveImageCamera = saveImageCamera;
  return h;
}

void ListDialogsAndPanels(const DrawingScreenParts& p) {
  p.hud.hud->dialogsAndElements = {
      p.header.resetDialog, p.header.quitDialog, p.colors.dialog, p.colors.helpDialog,
      p.picker.dialog, {}, {}, {},
      p.footer.backgroundPanel, p.footer.brushesPanel, p.footer.patternsPanel,
      p.footer.newCategoryHolder};
}

}  // namespace scenes
