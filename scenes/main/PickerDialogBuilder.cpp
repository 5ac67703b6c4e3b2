// The colour wheel's part of the drawing screen: a card in the world in front of the canvas with
// the generated wheel, its knob and previews, the brightness slider fed by an off-screen ramp,
// and the set and close buttons; the picker, its dialog and the slider wired to the palette and
// the background chooser that open it. Positions are world units on the dialog.
#include <string>

#include "drawing/ColorDialogHelper.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/ColorPicker.h"
#include "drawing/ColorPickerDialog.h"
#include "drawing/ColorWheel.h"
#include "drawing/DrawSim.h"
#include "drawing/MoveSlider.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Animator.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "tools/SetBackgroundElements.h"

using engine::Node;
using engine::Vector3;

namespace scenes {
namespace {

constexpr float kDialogDistance = 2.5f;  // in front of the camera, behind the colour dialog
constexpr float kDialogPicture = 5.12f;  // the side of the "ui/dialog" picture, world units
constexpr float kWheelY = 0.7238425f;    // the wheel's centre, where the picker expects it
constexpr float kWheelSide = 3.0f;
constexpr int kWheelTexture = 512;       // pixels across the generated wheel
constexpr float kSliderY = -1.05f;
constexpr float kSliderHalfLength = 1.5f;
constexpr float kSliderSourceX = 200.0f;  // far away from everything else, on its own layer
constexpr int kSnapshotSize = 1024;       // the slider samples this read-back
constexpr float kPickerKnobDepth = -0.2f;
constexpr float kSliderKnobDepth = -0.25f;
constexpr engine::Color kDarkText{0.082f, 0.082f, 0.122f, 1};

// The six previews: node name, parent (true: the knob, false: the dialog), position, scale, order
// above kDialogOrder. Index order is the one of PickerDialogParts::previews.
struct PreviewLook {
  const char* name;
  const char* picture;  // empty: a solid quad of its colour
  bool onKnob;
  Vector3 position;
  float scale;
  int order;
};
// The knob's fill, a dot by the title, the bar under the wheel, and the small and large circles
// beside the set button (the small one's colour is the one handed over), and a middle one.
const PreviewLook kPreviews[6] = {
    {"color_bg_active", "ui/circle", true, {0, 0, 0.01f}, 0.42f, 2},
    {"color_bg_active_mid", "ui/circle", false, {-1.75f, 2.55f, 0}, 0.22f, 2},
    {"gradient", "", false, {0, -0.84f, 0}, 1.0f, 1},
    {"zaBojuKrugMali", "ui/circle", false, {-1.25f, -1.7f, -0.01f}, 0.5f, 2},
    {"zaBojuKrugVeci", "ui/circle", false, {-1.25f, -1.7f, 0}, 0.78f, 1},
    {"previewColorMiddle", "ui/circle", false, {-0.5f, -1.7f, 0}, 0.3f, 2},
};

// A dark-to-light ramp the slider's off-screen camera shows.
engine::Material* BrightnessRamp(engine::Engine& engine) {
  auto* ramp = engine.CreateAsset<engine::Texture2D>(256, 2);
  ramp->name = "BrightnessRamp";
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 2; ++y) {
      const float v = static_cast<float>(x) / 255.0f;
      ramp->SetPixel(x, y, {v, v, v, 1});
    }
  ramp->filterMode = engine::FilterMode::Point;  // 256 levels are plenty, and point sampling is cheap
  ramp->Apply();
  return engine.CreateAsset<engine::Material>("BrightnessRamp", engine::BlendMode::Alpha,
                                              engine::Color::White(), ramp);
}

void BuildPickerNodes(engine::Engine& engine, const engine::Camera& camera, PickerDialogParts& p) {
  const float scale = DialogScale(camera);
  Node* dialog = Node::Create("ColorPickerDialog");
  // Enlarged about the wheel's centre, which stays where the picker measures from.
  dialog->SetLocalPosition(
      {0, kWheelY * (1.0f - scale), camera.GetNode()->GetPosition().z + kDialogDistance});
  dialog->SetLocalScale({scale, scale, 1});
  p.dialog = dialog;
  // Behind the card, over the whole screen: presses beside the card are the dialog's.
  Node* blocker = WorldSprite("BackgroundBlocker", dialog, "", {0, 0, 0.4f}, 1.0f, kDialogOrder - 1,
                              {0.0f, 0.0f, 0.0f, 0.45f});
  blocker->SetLocalScale({30.0f, 30.0f, 1});
  blocker->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0};
  Node* card = WorldSprite("ColorPicker", dialog, "ui/dialog", {0, 0.3f, 0.2f}, 1.0f, kDialogOrder);
  card->SetLocalScale({4.5f / kDialogPicture, 5.4f / kDialogPicture, 1});
  card->AddComponent<engine::BoxCollider>()->size = {kDialogPicture, kDialogPicture, 0};
  WorldText("Title", dialog, "Pick a colour", {0, 2.55f, 0}, 0.3f);
  p.closeButton = WorldButton("closeDialog", dialog, "ui/close_button", {1.85f, 2.55f, 0}, 0.45f);

  Node* plane = Node::Create("Plane", dialog);
  plane->SetLocalPosition({0, kWheelY, -0.1f});
  plane->SetLocalScale({kWheelSide, kWheelSide, 1.0f});
  auto* wheelMaterial = engine.CreateAsset<engine::Material>(
      "ColorWheel", engine::BlendMode::Alpha, engine::Color::White(),
      drawing::ColorWheel::Make(kWheelTexture));
  auto* mesh = plane->AddComponent<engine::MeshRenderer>();
  mesh->SetSharedMaterial(wheelMaterial);
  mesh->SetSortingOrder(kDialogOrder + 1);
  plane->AddComponent<engine::QuadCollider>();
  p.plane = plane;
  // The picture whose width sets how far from the centre the knob follows (0.6 of it): the
  // wheel's radius. It shows only as a faint shadow under the wheel.
  Node* paleta = Node::Create("colorPaleta", dialog);
  paleta->SetLocalPosition({0, kWheelY - 0.04f, 0});
  auto* paletaSprite = paleta->AddComponent<engine::SpriteRenderer>();
  paletaSprite->SetSprite(LoadSprite("ui/circle"));
  paletaSprite->SetColor({0, 0, 0, 0.35f});
  paletaSprite->SetSortingOrder(kDialogOrder);
  paleta->SetLocalScale({2.5f / 1.28f, 2.5f / 1.28f, 1});
  p.paleta = paleta;
  p.knob = WorldSprite("Knob", dialog, "ui/knob", {0, kWheelY, kPickerKnobDepth}, 0.5f, kDialogOrder + 3);

  // The brightness slider: a track showing the ramp, read back once from an off-screen camera
  // into a snapshot that the knob samples. The camera lives in the dialog, so it draws its one
  // picture when the dialog first opens rather than at start-up.
  engine::Material* rampMaterial = BrightnessRamp(engine);
  Node* source = Node::Create("SliderSource");
  source->SetLayer(kSliderLayer);
  source->SetLocalPosition({kSliderSourceX, 0, 0});
  source->SetLocalScale({2.0f, 2.0f, 1.0f});
  source->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(rampMaterial);
  auto* snapshot = engine.CreateAsset<engine::RenderTexture>(kSnapshotSize, kSnapshotSize);
  Node* sliderCamNode = Node::Create("SliderCamera", dialog);
  sliderCamNode->SetPosition({kSliderSourceX, 0, -10.0f});
  auto* sliderCam = sliderCamNode->AddComponent<engine::Camera>();
  sliderCam->orthographicSize = 1.0f;
  sliderCam->cullingMask = 1u << kSliderLayer;
  sliderCam->depth = -5.0f;
  sliderCam->targetTexture = snapshot;
  p.sliderSnapshot = snapshot;
  Node* track = Node::Create("SliderTrack", dialog);
  track->SetLocalPosition({0, kSliderY, 0});
  track->SetLocalScale({2.0f * kSliderHalfLength, 0.16f, 1.0f});
  auto* trackMesh = track->AddComponent<engine::MeshRenderer>();
  trackMesh->SetSharedMaterial(rampMaterial);
  trackMesh->SetSortingOrder(kDialogOrder + 1);
  track->AddComponent<engine::QuadCollider>();
  Node* left = Node::Create("levo", dialog);
  left->SetLocalPosition({-kSliderHalfLength, kSliderY, 0});
  Node* right = Node::Create("desno", dialog);
  right->SetLocalPosition({kSliderHalfLength, kSliderY, 0});
  p.sliderLeft = left;
  p.sliderRight = right;
  Node* sliderKnob = WorldSprite("MoveSlider", dialog, "ui/knob",
                                 {kSliderHalfLength, kSliderY, kSliderKnobDepth}, 0.36f, kDialogOrder + 3);
  sliderKnob->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.0f};
  p.sliderKnob = sliderKnob;

  // Made in the order they are drawn over each other; stored by their index.
  const int madeOrder[6] = {0, 1, 2, 4, 3, 5};
  for (int i : madeOrder) {
    const PreviewLook& s = kPreviews[i];
    Node* n = WorldSprite(s.name, s.onKnob ? p.knob.Get() : dialog, s.picture,
                          s.position, s.scale, kDialogOrder + s.order);
    p.previews[static_cast<size_t>(i)] = n;
  }
  p.previews[2]->SetLocalScale({kWheelSide, 0.035f, 1});  // the bar under the wheel
  p.setButton = WorldButton("ButtonSetColor", dialog, "ui/ok_button", {0.9f, -1.7f, 0}, 0.62f);
  // The press look of the dialog's own buttons: they shrink a little while held.
  for (const Ref<Node>& b : {p.setButton, p.closeButton})
    b->AddComponent<engine::ui::Animator>()->presses.push_back({"buttonPressed", 0.9f, 0.08f});
  WorldText("SetLabel", p.setButton.Get(), "Set", {0, 0, -0.01f}, 0.42f, kDarkText);
  dialog->SetActive(false);
}

}  // namespace

PickerDialogParts BuildPickerDialog(const StrokeEngineParts& stroke, const HudParts& hud,
                                    const FooterParts& footer, const ColorDialogParts& colors) {
  PickerDialogParts p;
  engine::Engine& engine = *engine::Engine::Current();
  BuildPickerNodes(engine, *stroke.camera, p);

  auto sprite = [&p](size_t i) { return p.previews[i]->GetComponent<engine::SpriteRenderer>(); };
  screen::HudControls* controls = hud.hud.Get();
  tools::SetBackgroundElements* chooser = footer.backgrounds.Get();
  chooser->colorPickerDialog = p.dialog;

  auto* knob = p.knob->AddComponent<drawing::ColorPicker>();
  knob->color_bg_active = sprite(0);
  knob->color_bg_active_mid = sprite(1);
  knob->gradient = sprite(2);
  knob->zaBojuKrugMali = sprite(3);
  knob->zaBojuKrugVeci = sprite(4);
  knob->previewColorMiddle = sprite(5);
  knob->colorPaleta = p.paleta->GetComponent<engine::SpriteRenderer>();
  knob->plane = p.plane;
  knob->hudController = controls;
  knob->hudControls = controls;
  knob->mainCam = stroke.camera;
  knob->setBackgroundElementsController = chooser;
  knob->knobDepth = kPickerKnobDepth;
  p.picker = knob;

  auto* pickerDialog = p.dialog->AddComponent<drawing::ColorPickerDialog>();
  pickerDialog->HudCamera = stroke.camera;
  pickerDialog->dialogController = colors.dialogController;
  pickerDialog->hudController = controls;
  pickerDialog->hudControl = controls;
  pickerDialog->setBackgroundElementsController = chooser;
  pickerDialog->setBackgroundElementsScript = chooser;
  pickerDialog->footerController = footer.footerController;
  pickerDialog->colorPickerScript = knob;
  p.pickerDialog = pickerDialog;

  auto* slider = p.sliderKnob->AddComponent<drawing::MoveSlider>();
  slider->levo = p.sliderLeft;
  slider->desno = p.sliderRight;
  slider->mainCam = stroke.camera;
  slider->snapshotSource = p.sliderSnapshot;
  slider->color_bg_active = sprite(0);
  slider->color_bg_active_mid = sprite(1);
  slider->knobDepth = kSliderKnobDepth;
  p.slider = slider;

  // The palette's picker button opens this dialog; it shows once the dialog exists.
  colors.palette->colorPickerDialog = p.dialog;
  colors.pickerButton->SetActive(true);
  stroke.sim->colorPickerScript = knob;
  return p;
}

}  // namespace scenes
