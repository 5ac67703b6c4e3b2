// The header's part of the drawing screen: the UI canvas in front of the main camera, the header
// bar that slides out of view while drawing is blocked, its five buttons, the reset dialog and
// the quit dialog, the pointing hand and the loading overlay. Sizes are canvas units of a
// 1080 x 1920 screen.
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"
#include "screen/AnimationController.h"
#include "screen/HeaderController.h"
#include "screen/HudControls.h"
#include "screen/QuitDialogController.h"
#include "screen/ResetDialogController.h"
#include "shell/CustomEvents.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

constexpr float kCanvasDistance = 10.0f;  // the UI plane, world units in front of the camera
// On a landscape screen the canvas is scaled by height as if the screen were this many canvas
// units high: the bars keep about the share of the height they have on a tall phone.
constexpr float kLandscapeCanvasHeight = 1480.0f;
constexpr float kHeaderHeight = 170.0f;
constexpr float kHeaderSlide = kHeaderHeight + 20.0f;  // how far up the header slides out
constexpr float kHeaderSlideSeconds = 0.25f;
// Bars always span the whole width: their colliders are wider than any screen, so a press near
// an edge of a wide screen lands on the bar, not on the canvas.
constexpr float kBarColliderWidth = 20000.0f;

struct HeaderButton {
  const char* name;
  const char* icon;
  float x;  // anchor across the bar, 0 left to 1 right
  Ref<Node> HeaderParts::*slot;
};
const HeaderButton kHeaderButtons[] = {
    {"BackButton", "header_back", 0.085f, &HeaderParts::backButton},
    {"UndoButton", "header_undo", 0.3f, &HeaderParts::undoButton},
    {"NewButton", "header_new", 0.5f, &HeaderParts::newButton},
    {"SettingsButton", "header_settings", 0.7f, &HeaderParts::settingsButton},
    {"ShareButton", "header_done", 0.915f, &HeaderParts::shareButton},
};
constexpr Vector2 kHeaderButtonSize{150, 150};
constexpr Vector2 kHeaderIconSize{84, 84};

constexpr Vector2 kPillSize{300, 120};
constexpr engine::Color kDarkText{0.082f, 0.082f, 0.122f, 1};
constexpr engine::Color kModalShade{0, 0, 0, 0.55f};

Node* BuildCanvas(const StrokeEngineParts& stroke) {
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<engine::ui::RectTransform>();
  auto* canvas = canvasNode->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = stroke.camera;
  canvas->planeDistance = kCanvasDistance;
  canvas->matchWidthOrHeight = 0.5f;
  canvas->landscapeReferenceHeight = kLandscapeCanvasHeight;
  return canvasNode;
}

// A dimmed full-screen modal that takes every press, with a card in its middle.
std::pair<Node*, Node*> Modal(Node* canvas, const std::string& name, Vector2 cardSize) {
  Node* m = UiNode(name, canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(m, nullptr, kModalShade);
  Node* card = UiNodeAt("Card", m, {0.5f, 0.5f}, {0, 60}, cardSize);
  AddPanelImage(card);
  m->SetActive(false);
  return {m, card};
}

// A pill-shaped button with a label: yellow for the primary choice, grey for the other.
Node* Pill(const std::string& name, Node* parent, Vector2 position, const std::string& text, bool primary) {
  Node* b = UiNodeAt(name, parent, {0.5f, 0.5f}, position, kPillSize);
  if (primary) {
    AddImage(b, LoadSprite("ui/ok_button"))->preserveAspect = true;
  } else {
    AddPanelImage(b, {0.75f, 0.75f, 0.85f, 1});
  }
  b->AddComponent<engine::ui::Button>();
  AddLabel(UiNode("Label", b, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}), text, 40,
           primary ? kDarkText : palette::kText);
  return b;
}

// A never-ask-again toggle: the box with its tick (child 0, hidden) and the text beside it.
Node* NeverAskToggle(Node* card, const std::string& name, const std::string& labelName, float y) {
  Node* toggle = UiNodeAt(name, card, {0.5f, 0.5f}, {-250, y}, {96, 96});
  AddImage(toggle, LoadSprite("ui/checkbox"));
  toggle->AddComponent<engine::ui::Button>();
  AddImage(UiNodeAt("Tick", toggle, {0.5f, 0.5f}, {0, 0}, {80, 80}), LoadSprite("ui/tick"),
           palette::kAccent, false);
  toggle->GetChild(0)->SetActive(false);
  AddLabel(UiNodeAt(labelName, card, {0.5f, 0.5f}, {70, y}, {520, 80}), "Don't ask me again", 38,
           palette::kTextDim)
      ->alignment = engine::ui::TextAlign::Left;
  return toggle;
}

void BuildResetDialog(Node* canvas, HeaderParts& h) {
  auto [m, card] = Modal(canvas, "ResetDialog", {880, 600});
  h.resetDialog = m;
  h.resetTitle = UiNodeAt("HeaderText", card, {0.5f, 1}, {0, -110}, {800, 120});
  AddLabel(h.resetTitle.Get(), "Start a new drawing?", 50);
  h.neverAskButton = NeverAskToggle(card, "NeverAskMeAgainBUtton", "NeverAskLabel", 10);
  h.resetCancel = Pill("CancelButton", card, {-175, -190}, "Cancel", false);
  h.resetOk = Pill("OkButton", card, {175, -190}, "OK", true);
}

void BuildQuitDialog(Node* canvas, HeaderParts& h) {
  auto [m, card] = Modal(canvas, "QuitDialog", {880, 660});
  h.quitDialog = m;
  AddLabel(UiNodeAt("Title", card, {0.5f, 1}, {0, -110}, {800, 120}), "Leave this drawing?", 50);
  AddLabel(UiNodeAt("Text", card, {0.5f, 0.5f}, {0, 90}, {780, 80}), "It has not been saved.", 38,
           palette::kTextDim);
  h.quitNeverAsk = NeverAskToggle(card, "QuitNeverAskMeAgainButton", "QuitNeverAskLabel", -30);
  h.quitCancel = Pill("QuitCancelButton", card, {-175, -220}, "Stay", false);
  h.quitOk = Pill("QuitOkButton", card, {175, -220}, "Leave", true);
}

}  // namespace

HeaderParts BuildHeader(const StrokeEngineParts& stroke, const HudParts& hud) {
  HeaderParts h;
  Node* canvas = BuildCanvas(stroke);
  h.canvas = canvas;

  Node* header = UiNode("HeaderObject", canvas, {0, 1}, {1, 1}, {0.5f, 0.5f},
                        {0, -kHeaderHeight * 0.5f}, {0, kHeaderHeight});
  AddPanelImage(header, {1, 1, 1, 0.96f});
  header->AddComponent<engine::BoxCollider>()->size = {kBarColliderWidth, kHeaderHeight, 0.0f};
  header->AddComponent<engine::ui::Animator>()->slides.push_back(
      {"headerAnim", {0, kHeaderSlide}, kHeaderSlideSeconds});
  h.header = header;
  for (const HeaderButton& entry : kHeaderButtons) {
    Node* b = UiNode(entry.name, header, {entry.x, 0.5f}, {entry.x, 0.5f}, {0.5f, 0.5f}, {0, 0},
                     kHeaderButtonSize);
    AddImage(b, nullptr, {1, 1, 1, 0});  // invisible: the whole cell takes the press
    b->AddComponent<engine::ui::Button>();
    AddImage(UiNodeAt("Icon", b, {0.5f, 0.5f}, {0, 0}, kHeaderIconSize),
             LoadSprite(std::string("ui/") + entry.icon), {1, 1, 1, 1}, false)
        ->preserveAspect = true;
    h.*entry.slot = b;
  }

  // The pointing hand that shows a first-time user where to draw.
  Node* hand = UiNodeAt("helperHand", canvas, {0.5f, 0.5f}, {60, -120}, {160, 200});
  AddImage(hand, LoadSprite("ui/hand"), {1, 1, 1, 1}, false)->preserveAspect = true;
  hand->SetActive(false);
  h.helperHand = hand;

  BuildResetDialog(canvas, h);
  BuildQuitDialog(canvas, h);

  // The loading overlay shown while a drawing is saved.
  Node* loading = UiNode("loadingScreen", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(loading, nullptr, {0.016f, 0.016f, 0.031f, 0.85f});
  AddLabel(UiNodeAt("Label", loading, {0.5f, 0.5f}, {0, 0}, {800, 80}), "Saving...", 48);
  loading->SetActive(false);
  h.loadingScreen = loading;

  // Behaviour: the slide, the header's buttons, the reset and quit dialogs.
  auto button = [](const Ref<Node>& n) { return n->GetComponent<engine::ui::Button>(); };
  screen::HudControls* controls = hud.hud.Get();
  auto* anim = header->AddComponent<screen::AnimationController>();
  h.headerAnimation = anim;

  auto* headerController = header->AddComponent<screen::HeaderController>();
  headerController->BackButton = button(h.backButton);
  headerController->NewButton = button(h.newButton);
  headerController->UndoButton = button(h.undoButton);
  headerController->SettingsButton = button(h.settingsButton);
  headerController->ShareButton = button(h.shareButton);
  headerController->QuitDialog = h.quitDialog;
  headerController->ResetDialog = h.resetDialog;
  headerController->hudController = controls;
  headerController->drawSimetrical = stroke.sim;
  headerController->HudCamera = stroke.camera;
  h.headerController = headerController;

  auto* reset = h.resetDialog->AddComponent<screen::ResetDialogController>();
  reset->NeverAskMeAgainBUtton = button(h.neverAskButton);
  reset->CancelButton = button(h.resetCancel);
  reset->OkButton = button(h.resetOk);
  reset->HeaderText = h.resetTitle->GetComponent<engine::ui::Label>();
  reset->hudController = controls;
  reset->HudCamera = stroke.camera;
  h.resetController = reset;

  auto* quit = h.quitDialog->AddComponent<screen::QuitDialogController>();
  quit->NeverAskMeAgainBUtton = button(h.quitNeverAsk);
  quit->CancelButton = button(h.quitCancel);
  quit->OkButton = button(h.quitOk);
  quit->hudController = controls;
  h.quitController = quit;

  controls->animController = anim;
  controls->headerController = headerController;
  controls->helperHand = h.helperHand;
  controls->loadingScreen = h.loadingScreen;
  controls->HeaderObject = h.header;
  return h;
}

}  // namespace scenes
