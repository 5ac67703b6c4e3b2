// The colour dialog's part of the drawing screen: a card in the world in front of the canvas
// with the rainbow switch, the help and picker buttons, the pages of palette swatches, the page
// arrows and dots and OK; the rainbow help over it; and the palette, its page dots, the dialog's
// buttons and the help's companion wired to them. Positions are world units on the dialog.
#include <algorithm>
#include <string>

#include "drawing/ColorDialogHelper.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/DrawSim.h"
#include "drawing/NavigationDotsControler.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"
#include "screen/DialogController.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"

using engine::Node;
using engine::Vector3;

namespace scenes {
namespace {

constexpr float kDialogDistance = 3.0f;  // in front of the camera: before every stroke and the UI
constexpr float kCardWidth = 4.5f, kCardHeight = 4.7f;
constexpr float kDialogPicture = 5.12f;  // the side of the "ui/dialog" picture, world units

// The world buttons of the dialog's content, in the order they are made.
struct DialogButton {
  const char* name;
  const char* picture;
  Vector3 position;
  float scale;
  Ref<Node> ColorDialogParts::*slot;  // null: only found by its pick name
};
const DialogButton kButtons[] = {
    {"CloseColorDialog", "ui/close_button", {1.85f, 2.05f, 0}, 0.45f, &ColorDialogParts::closeButton},
    // The rainbow switch: the node picked as "RainbowModeOff" turns rainbow mode on.
    {"RainbowModeOff", "ui/rainbow_off", {-1.3f, 1.4f, 0}, 0.62f, &ColorDialogParts::rainbowModeOff},
    {"RainbowModeOn", "ui/rainbow_on", {-1.3f, 1.4f, 0}, 0.62f, &ColorDialogParts::rainbowModeOn},
    {"InfoRainbowModeButton", "ui/info_button", {0.72f, 1.4f, 0}, 0.42f, &ColorDialogParts::infoButton},
    {"ColorPickerButton", "ui/picker_button", {1.6f, 1.4f, 0}, 0.52f, &ColorDialogParts::pickerButton},
};
const DialogButton kArrows[] = {
    {"ArrowLeft", "ui/arrow_left", {-1.98f, 0.43f, 0}, 0.42f, nullptr},
    {"ArrowRight", "ui/arrow_right", {1.98f, 0.43f, 0}, 0.42f, nullptr},
};
constexpr Vector3 kOkPosition{0.95f, -1.62f, 0};
constexpr float kOkScale = 0.58f;
constexpr Vector3 kPensPosition{0, 0.35f, -0.5f};
constexpr float kSwatchCollider = 0.62f, kSwatchScale = 0.58f;
const char* const kHelpText =
    "Every new stroke takes a random\ncolour of the page you see.\nTap a colour to switch it off.";
constexpr float kHelpMargin = 1.8f;      // from the help card's centre to its text margin
constexpr float kHelpLineHeight = 0.2f;  // the height of one line; the block is three
constexpr engine::Color kDarkText{0.082f, 0.082f, 0.122f, 1};

}  // namespace

float DialogScale(const engine::Camera& camera) {
  // On a tall screen the card takes most of the width; on a wide one it grows with the height
  // instead (up to about three quarters of it), so it never shrinks to a corner of the canvas.
  const float visibleWidth = 2.0f * camera.orthographicSize * camera.Aspect();
  const float visibleHeight = 2.0f * camera.orthographicSize;
  return std::clamp(0.8f * visibleWidth / kCardWidth, 1.0f, 0.72f * visibleHeight / kCardHeight);
}

ColorDialogParts BuildColorDialog(const StrokeEngineParts& stroke, const HudParts& hud,
                                  const FooterParts& footer) {
  ColorDialogParts d;
  const engine::Camera& camera = *stroke.camera;
  const float scale = DialogScale(camera);
  Node* dialog = Node::Create("colorDialog");
  dialog->SetLocalPosition({0, 0, camera.GetNode()->GetPosition().z + kDialogDistance});
  dialog->SetLocalScale({scale, scale, 1});
  d.dialog = dialog;
  // Child 0: the card, which also swallows presses beside the controls.
  Node* card = WorldSprite("ColorDialogCard", dialog, "ui/dialog", {0, 0.15f, 0.2f}, 1.0f, kDialogOrder);
  card->SetLocalScale({kCardWidth / kDialogPicture, kCardHeight / kDialogPicture, 1});
  card->AddComponent<engine::BoxCollider>()->size = {kDialogPicture, kDialogPicture, 0};
  // Child 1: the content, hidden while the rainbow help shows.
  Node* content = Node::Create("BackgroundObject", dialog);
  d.backdrop = content;
  WorldText("Title", content, "Colors", {-0.9f, 2.05f, 0}, 0.32f);
  for (const DialogButton& b : kButtons)
    d.*b.slot = WorldButton(b.name, content, b.picture, b.position, b.scale);
  d.rainbowModeOff->SetActive(false);
  WorldText("RainbowLabel", content, "Rainbow", {-0.15f, 1.4f, 0}, 0.22f, palette::kTextDim);
  // The pages of swatches sit on penParent; the palette builds and moves them.
  Node* pens = Node::Create("penParent", content);
  pens->SetLocalPosition(kPensPosition);
  d.penParent = pens;
  d.pageTemplate = Node::CreateTemplate("OnePalleteHolder");
  Node* swatch = Node::CreateTemplate("Pen");
  swatch->AddComponent<engine::BoxCollider>()->size = {kSwatchCollider, kSwatchCollider, 0};
  Node* looks = Node::Create("Looks", swatch);
  WorldSprite("Normal", looks, "ui/swatch", {0, 0, 0}, kSwatchScale, kDialogOrder + 1);
  WorldSprite("Selected", looks, "ui/swatch_selected", {0, 0, 0}, kSwatchScale, kDialogOrder + 1)
      ->SetActive(false);
  d.swatchTemplate = swatch;
  for (const DialogButton& b : kArrows) WorldButton(b.name, content, b.picture, b.position, b.scale);
  // Page dots: the palette's dots controller places them along y = -1.
  d.dotsHolder = Node::Create("navigationButtonsHolder", content);
  Node* dot = Node::CreateTemplate("navigationButton");
  WorldSprite("Look", dot, "ui/dot_normal", {0, 0, 0}, 1.0f, kDialogOrder + 1);
  d.dotTemplate = dot;
  d.okButton = WorldButton("OkColorButton", content, "ui/ok_button", kOkPosition, kOkScale);
  WorldText("OkLabel", d.okButton.Get(), "OK", {0, 0, -0.01f}, 0.42f, kDarkText);
  dialog->SetActive(false);

  // The rainbow help: a card of its own over the dialog.
  Node* help = Node::Create("RainbowModeHelpDialog", dialog);
  help->SetLocalPosition({0, 0.2f, -0.3f});
  Node* helpCard = WorldSprite("HelpCard", help, "ui/dialog", {0, 0, 0}, 1.0f, kDialogOrder + 4);
  helpCard->SetLocalScale({4.3f / kDialogPicture, 3.2f / kDialogPicture, 1});
  WorldText("HelpTitle", help, "Rainbow mode", {0, 1.15f, -0.01f}, 0.3f);
  // Left-aligned from the card's left margin (the help's companion right-aligns it from the
  // right margin for right-to-left languages).
  Node* helpText = WorldText("HelpText", help, kHelpText, {-kHelpMargin, 0.19f, -0.01f},
                             kHelpLineHeight, palette::kTextDim);
  auto* text = helpText->GetComponent<engine::TextMesh>();
  text->SetSortingOrder(kDialogOrder + 6);
  text->SetAlignment(engine::TextAlignment::Left);
  // Its close button sits low on the card, clear of every control of the dialog underneath (a
  // tap that closes the help must not land on one of them as the dialog comes back).
  d.helpCloseButton = WorldButton("CloseRainbowModeHelpDialog", help, "ui/close_button",
                                  {0, -0.95f, -0.01f}, 0.42f);
  d.helpCloseButton->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(kDialogOrder + 6);
  help->GetChild(1)->GetComponent<engine::TextMesh>()->SetSortingOrder(kDialogOrder + 6);
  help->SetActive(false);
  d.helpDialog = help;

  // Behaviour: the dialog's buttons, the palette and its page dots, the help's companion.
  auto button = [](const Ref<Node>& n) { return n->GetComponent<engine::ui::Button>(); };
  drawing::DrawSim* sim = stroke.sim.Get();
  screen::HudControls* controls = hud.hud.Get();
  screen::FooterController* footerController = footer.footerController.Get();
  auto* dialogs = dialog->AddComponent<screen::DialogController>();
  dialogs->RainbowDialogButton = button(d.helpCloseButton);
  dialogs->CloseColorDialogButton = button(d.closeButton);
  dialogs->OkColorDialogButton = button(d.okButton);
  dialogs->RainbowHelperDialog = d.helpDialog;
  dialogs->ColorDialog = d.dialog;
  dialogs->hudController = controls;
  d.dialogController = dialogs;

  auto* palette = dialog->AddComponent<drawing::ColorPalletteControler>();
  auto* dots = d.dotsHolder->AddComponent<drawing::NavigationDotsControler>();
  palette->penParent = d.penParent;
  palette->onePalleteHolder = d.pageTemplate;
  palette->penTemplate = d.swatchTemplate;
  palette->drawSimScript = sim;
  palette->rainbowModeOff = d.rainbowModeOff;
  palette->rainbowModeOn = d.rainbowModeOn;
  palette->thisDialog = d.dialog;
  palette->navigationControler = dots;
  palette->footerController = footerController;
  palette->hudController = controls;
  palette->dialogController = dialogs;
  d.palette = palette;
  dots->colorControler = palette;
  dots->drawSimScript = sim;
  dots->navigationButton = d.dotTemplate;
  dots->navigationButtonsHolder = d.dotsHolder;
  dots->choosenPalleteButton = LoadSprite("ui/dot_selected");
  dots->normalPalleteButton = LoadSprite("ui/dot_normal");
  d.dots = dots;

  auto* helper = dialog->AddComponent<drawing::ColorDialogHelper>();
  helper->BackgroundObject = d.backdrop;
  helper->rainbowModeHelpDialog = d.helpDialog;
  helper->OkButton = button(d.okButton);
  helper->CloseDialog = button(d.closeButton);
  helper->hudController = controls;
  helper->HudCamera = stroke.camera;
  helper->helperText = text;
  palette->dialogHelper = helper;
  d.helper = helper;

  footerController->CloseRainbowHelperDialog = button(d.helpCloseButton);
  footerController->colorDialog = d.dialog;
  footerController->RainbowModeHelpDialog = d.helpDialog;
  footerController->colorDialogHelperController = helper;
  sim->colorControler = palette;
  sim->cpDialog = d.dialog;
  return d;
}

}  // namespace scenes
