// The drawing screen of the tools tests plus the colour picker dialog built in world space: a main
// camera, the wheel "Plane" (a generated wheel on a 3 x 3 quad centred on the wheel centre), the
// wheel image colorPaleta (2 units wide, so the knob follows within 1.2 units), the knob with
// the picker, six previews, the set and close buttons, the background chooser with its plane and
// the palette that the stroke engine switches rainbow mode on. Pointer helpers take world points.
#pragma once

#include <string>

#include "drawing/ColorPalletteControler.h"
#include "drawing/ColorPicker.h"
#include "drawing/ColorPickerDialog.h"
#include "drawing/ColorWheel.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "screen/DialogController.h"
#include "tests/screen/DrawingScreenFixture.h"
#include "tools/SetBackgroundElements.h"

namespace fixture {

// Assembles a colour picker dialog on top of the base drawing screen, wires its components to each
// other and lets a test drive it by pointer. The constructor does all the building, so a test can
// press at once. Pointer helpers turn a world point into a screen point through the fixture's
// camera, queue one input event and run one frame, so its effect can be read as soon as they
// return. Preview then reads back the colours shown.
constexpr engine::Vector3 kWheelCentre{0.0f, 0.7238425f, 0.0f};

struct PickerScreen : DrawingScreen {
  // These pointers are filled by the constructor and never deleted here; they refer to objects
  // made through the engine.
  engine::Camera* camera = nullptr;
  Node* dialog = nullptr;  // the picker dialog, open
  Node* wheel = nullptr;
  Node* knob = nullptr;
  drawing::ColorPicker* picker = nullptr;
  drawing::ColorPickerDialog* pickerDialog = nullptr;
  drawing::ColorPalletteControler* palette = nullptr;
  screen::DialogController* dialogs = nullptr;
  tools::SetBackgroundElements* backgrounds = nullptr;
  Node* backgroundPlane = nullptr;
  Node* setButton = nullptr;
  Node* closeButton = nullptr;

  PickerScreen() {
    // Stored preferences and the static colorChanged flag are not members of this fixture, so
    // values left by an earlier test in the same process would otherwise carry over.
    engine::PreferenceStore::DeleteAll();
    drawing::ColorPicker::colorChanged = false;
    engine.BeginBuild();
    Node* camNode = Node::Create("Main Camera");
    camNode->SetLocalPosition({0, 0, -10});
    camera = camNode->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->orthographicSize = 5.0f;

    backgroundPlane = Node::Create("BackgroundPlane");
    backgroundPlane->SetLocalPosition({0, 0, 5});
    backgroundPlane->AddComponent<engine::SpriteRenderer>()->SetColor({0.1f, 0.2f, 0.3f, 1});
    Node* paletteNode = Node::Create("ColorDialog");
    palette = paletteNode->AddComponent<drawing::ColorPalletteControler>();
    palette->drawSimScript = sim;
    dialogs = paletteNode->AddComponent<screen::DialogController>();
    // The palette and the stroke engine refer to each other, so this link can only be made once
    // the palette exists.
    sim->colorControler = palette;

    dialog = Node::Create("ColorPickerDialog");
    // Placed before its children are made, because they are positioned in world space; at z -5 it
    // lies between the camera at -10 and the background at 5.
    dialog->SetLocalPosition({0, 0, -5});
    wheel = Node::Create("Plane", dialog);
    wheel->SetPosition({kWheelCentre.x, kWheelCentre.y, -5});
    wheel->SetLocalScale({3, 3, 1});
    auto* material = engine.CreateAsset<engine::Material>("wheel", engine::BlendMode::Alpha,
                                                         engine::Color::White(),
                                                         drawing::ColorWheel::Make(64));
    wheel->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    wheel->AddComponent<engine::QuadCollider>();
    Node* image = Node::Create("colorPaleta", dialog);
    auto* wheelImage = image->AddComponent<engine::SpriteRenderer>();
    auto* wheelTexture = engine.CreateAsset<engine::Texture2D>(200, 200);
    // 200 pixels at 100 pixels per unit give the width of 2 units.
    wheelImage->SetSprite(engine.CreateAsset<engine::Sprite>(wheelTexture, 100.0f));

    knob = Node::Create("Knob", dialog);
    // The knob starts exactly on the wheel centre, at (0, 0.7238425, -5).
    knob->SetPosition(kWheelCentre + engine::Vector3{0, 0, -5});
    picker = knob->AddComponent<drawing::ColorPicker>();
    picker->mainCam = camera;
    picker->plane = wheel;
    picker->colorPaleta = wheelImage;
    picker->hudController = hud;
    picker->hudControls = hud;
    // Pointers to the picker's own fields, so the loop can assign each one. The order must match
    // the list in Preview, which finds a field by the same index.
    engine::Ref<engine::SpriteRenderer>* previews[] = {
        &picker->color_bg_active, &picker->color_bg_active_mid, &picker->gradient,
        &picker->zaBojuKrugMali,  &picker->zaBojuKrugVeci,      &picker->previewColorMiddle};
    int p = 0;
    for (auto* preview : previews) {
      Node* n = Node::Create("Preview" + std::to_string(p++), dialog);
      n->SetPosition({-4, 4, -5});
      *preview = n->AddComponent<engine::SpriteRenderer>();
    }
    // Both buttons lie 3.7 units below the wheel centre, while the wheel reaches only 1.5, so a
    // press on one misses the wheel. Being 1 unit wide at x -1 and 1, they also leave a gap of 1
    // between them.
    setButton = Button("ButtonSetColor", {-1, -3, -5});
    closeButton = Button("closeDialogButton", {1, -3, -5});
    pickerDialog = dialog->AddComponent<drawing::ColorPickerDialog>();
    pickerDialog->HudCamera = camera;
    pickerDialog->dialogController = dialogs;
    pickerDialog->hudController = hud;
    pickerDialog->hudControl = hud;
    pickerDialog->footerController = footer;
    pickerDialog->colorPickerScript = picker;

    backgrounds = shared->AddComponent<tools::SetBackgroundElements>();
    backgrounds->backgroundElement = ElementTemplate("BackgroundColorElement");
    // Takes the first child of the base screen's panel, so that child must already exist; the base
    // constructor has run by now.
    backgrounds->setBackgroundColor = backgroundPanel->GetChild(0);
    backgrounds->selectedColor = selectedFrame;
    backgrounds->pippete = MakeSprite("pipette");
    backgrounds->background = backgroundPlane;
    backgrounds->colorPickerDialog = dialog;
    backgrounds->hudController = hud;
    picker->setBackgroundElementsController = backgrounds;
    // The dialog holds the same chooser under two names, and both are set.
    pickerDialog->setBackgroundElementsController = backgrounds;
    pickerDialog->setBackgroundElementsScript = backgrounds;
    sim->colorPickerScript = picker;
    engine.EndBuild();
  }

  // Makes a pressable child of the dialog at a world position; dialog must be set before the call.
  Node* Button(const std::string& name, engine::Vector3 at) {
    Node* n = Node::Create(name, dialog);
    n->SetPosition(at);
    n->AddComponent<engine::BoxCollider>()->size = {1, 1, 0};
    n->AddComponent<engine::ui::Animator>();
    return n;
  }
  // Depth is dropped because pointer events carry only x and y.
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Leaves the button held, so a drag is Down, any number of Move calls, then Up, with one frame
  // for each.
  void Down(engine::Vector3 world) {
    const engine::Vector2 s = ScreenOf(world);
    engine::Input::QueueMouseButton(0, true, s);
    Frames(1);
  }
  void Move(engine::Vector3 world) {
    engine::Input::QueueMouseMove(ScreenOf(world));
    Frames(1);
  }
  void Up(engine::Vector3 world) {
    engine::Input::QueueMouseButton(0, false, ScreenOf(world));
    Frames(1);
  }
  // Takes an index from 0 to 5 in the order the constructor filled them; Preview(2), for example,
  // reads gradient.
  engine::Color Preview(int i) const {
    const engine::Ref<engine::SpriteRenderer>* all[] = {
        &picker->color_bg_active, &picker->color_bg_active_mid, &picker->gradient,
        &picker->zaBojuKrugMali,  &picker->zaBojuKrugVeci,      &picker->previewColorMiddle};
    return all[i]->Get()->GetColor();
  }
  // A point of the wheel at a distance from its centre, towards +x.
  static engine::Vector3 OnWheel(float dx, float dy = 0.0f) {
    // Depth stays 0 although the wheel is at -5, since the camera looks straight along z and only
    // x and y matter. OnWheel(1) gives (1, 0.7238425, 0), and a dx of 1.5 reaches the quad's edge.
    return {kWheelCentre.x + dx, kWheelCentre.y + dy, 0.0f};
  }
};

}  // namespace fixture
