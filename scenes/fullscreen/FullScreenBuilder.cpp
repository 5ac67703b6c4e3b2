// The parts of the full-screen viewer: its camera and UI canvas, the header bar with the back
// arrow, the work's image view and the loader over its place, the three buttons below it, the
// delete dialog and the controller. Sizes are canvas units of a 1080 x 1920 screen; where the
// parts sit is the layout's business (scenes/fullscreen/FullScreenLayout.cpp).
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "scenes/fullscreen/FullScreenLayout.h"
#include "scenes/fullscreen/FullScreenSceneParts.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

// As on the drawing and share screens: a landscape screen is laid out as if it were this many
// canvas units high, and the header bar keeps its height and its back arrow's place.
constexpr Vector2 kTitleBox{600, 100};

constexpr int kTitleSize = 56;
constexpr int kCaptionSize = 34;
constexpr int kQuestionSize = 52;
constexpr int kLoaderTextSize = 40;
// Deleting is the one action that cannot be taken back: its icon, caption and yes are this red.
constexpr engine::Color kDanger{1.0f, 0.42f, 0.40f, 1.0f};

// A button below the work: a raised panel with its icon above its caption.
struct ViewerButton {
  const char* name;
  const char* icon;
  const char* caption;   // until the table holder fills in the language's text
  engine::Color accent;  // of the icon and the caption
  Ref<Node> ViewerButtonsParts::*slot;
};
const ViewerButton kButtons[] = {
    {"ContinueEditingButton", "ui/viewer_continue", "Continue drawing", palette::kAccent,
     &ViewerButtonsParts::continueButton},
    {"SetAsWallpeperElements", "ui/wallpaper", "Wallpaper", palette::kText,
     &ViewerButtonsParts::wallpaperButton},
    {"DeleteButton", "ui/viewer_delete", "Delete", kDanger, &ViewerButtonsParts::deleteButton},
};
constexpr Vector2 kIconSize{96, 96};
constexpr float kIconTop = -30.0f;       // the icon's top edge below the button's top
constexpr float kCaptionInset = 8.0f;    // the caption's box inside the button, each side
constexpr float kCaptionHeight = 96.0f;  // room for two lines
constexpr float kCaptionBottom = 16.0f;  // the caption box's bottom edge above the button's

constexpr Vector2 kLoaderIconSize{140, 140};
constexpr Vector2 kLoaderTextBox{600, 80};

constexpr Vector2 kDialogPanelSize{900, 560};
constexpr Vector2 kQuestionBox{800, 200};
constexpr Vector2 kDialogButtonSize{360, 150};
constexpr float kDialogButtonGap = 40.0f;
constexpr float kDialogButtonBottom = 60.0f;  // the buttons' bottom edge above the panel's

}  // namespace

ViewerCanvasParts BuildViewerCanvas() {
  ViewerCanvasParts c;
  const ScreenCanvas screen = BuildScreenCanvas("FullScreenCanvas");
  c.camera = screen.camera;
  Node* canvasNode = screen.canvas;
  auto* canvas = canvasNode->GetComponent<engine::ui::Canvas>();
  // Under the gallery, which is shown over the viewer once Back has been pressed.
  canvas->sortingOrder = 0;
  c.canvas = canvasNode;
  return c;
}

ViewerHeaderParts BuildViewerHeader(const ViewerCanvasParts& c) {
  ViewerHeaderParts h;
  Node* canvas = c.canvas.Get();
  Node* header = AddHeaderBar(canvas);
  h.header = header;
  h.backButton = AddHeaderButton(header, "BackButton", kHeaderBackX, "ui/header_back");

  h.title = UiNodeAt("Title", header, {0.5f, 0.5f}, {0, 0}, kTitleBox);
  AddLabel(h.title.Get(), "My works", kTitleSize);
  return h;
}

ViewerWorkParts BuildViewerWork(const ViewerCanvasParts& c) {
  ViewerWorkParts w;
  // The loader first, so that the work, once it is there, is drawn over it.
  Node* loader = UiNodeAt("TempLoader", c.canvas.Get(), {0.5f, 0.5f}, {0, 0}, {960, 960});
  AddImage(UiNodeAt("Icon", loader, {0.5f, 0.5f}, {0, 50}, kLoaderIconSize),
           LoadSprite("ui/viewer_loader"), palette::kAccent, false)
      ->preserveAspect = true;
  AddLabel(UiNodeAt("Label", loader, {0.5f, 0.5f}, {0, -80}, kLoaderTextBox), "Loading",
           kLoaderTextSize, palette::kTextDim);
  w.tempLoader = loader;

  Node* holder = AddWorkView(c.canvas.Get());
  w.imageHolder = holder;
  return w;
}

ViewerButtonsParts BuildViewerButtons(const ViewerCanvasParts& c) {
  ViewerButtonsParts b;
  for (const ViewerButton& entry : kButtons) {
    Node* button = UiNodeAt(entry.name, c.canvas.Get(), {0.5f, 0}, {0, 150}, {320, 250});
    AddPanelImage(button);
    button->AddComponent<engine::ui::Button>();
    AddImage(UiNodeAt("Icon", button, {0.5f, 1}, {0, kIconTop}, kIconSize), LoadSprite(entry.icon),
             entry.accent, false)
        ->preserveAspect = true;
    // As wide as the button, which the layout narrows on narrow screens.
    AddLabel(UiNode("Label", button, {0, 0}, {1, 0}, {0.5f, 0}, {0, kCaptionBottom},
                    {-2.0f * kCaptionInset, kCaptionHeight}),
             entry.caption, kCaptionSize, entry.accent);
    b.*entry.slot = button;
  }
  return b;
}

ViewerDialogParts BuildViewerDialog(const ViewerCanvasParts& c) {
  ViewerDialogParts d;
  // Made last of the visible parts, so that it is drawn over them and takes their presses.
  Node* dialog =
      UiNode("DeleteDialog", c.canvas.Get(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(dialog, nullptr, {0.0f, 0.0f, 0.0f, 0.75f});  // dims the screen, takes every press
  Node* panel = UiNodeAt("DeletePanel", dialog, {0.5f, 0.5f}, {0, 0}, kDialogPanelSize);
  AddPanelImage(panel);
  d.question =
      UiNodeAt("DeleteQuestion", panel, {0.5f, 1}, {0, -60 - kQuestionBox.y * 0.5f}, kQuestionBox);
  AddLabel(d.question.Get(), "Delete this drawing?", kQuestionSize);
  const float dx = 0.5f * (kDialogButtonSize.x + kDialogButtonGap);
  const float y = kDialogButtonBottom + 0.5f * kDialogButtonSize.y;
  struct Answer {
    const char* name;
    const char* caption;
    float x;
    engine::Color color;
    Ref<Node> ViewerDialogParts::*slot;
  };
  // No on the left, where a hurried thumb lands first; yes, the lasting one, on the right.
  const Answer answers[] = {
      {"DeleteButtonNo", "No", -dx, palette::kText, &ViewerDialogParts::noButton},
      {"DeleteButtonYes", "Yes", dx, kDanger, &ViewerDialogParts::yesButton},
  };
  for (const Answer& a : answers) {
    Node* button =
        UiNode(a.name, panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {a.x, y}, kDialogButtonSize);
    AddPanelImage(button);
    button->AddComponent<engine::ui::Button>();
    AddLabel(UiNode("Label", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -16}), a.caption,
             kQuestionSize, a.color);
    d.*a.slot = button;
  }
  dialog->SetActive(false);
  d.dialog = dialog;
  return d;
}

ViewerControllerParts BuildViewerController(
    const ViewerHeaderParts& header, const ViewerWorkParts& work, const ViewerButtonsParts& buttons,
    const ViewerDialogParts& dialog,
    std::shared_future<works::FullScreenController::Decode> prefetched) {
  ViewerControllerParts p;
  // Made after the canvas, so that the canvas has routed the pointer when the controller runs.
  Node* node = Node::Create("FullScreenController");
  auto* controller = node->AddComponent<works::FullScreenController>();
  auto button = [](const Ref<Node>& n) { return n->GetComponent<engine::ui::Button>(); };
  controller->BackButton = button(header.backButton);
  controller->ContinueEditingButton = button(buttons.continueButton);
  controller->SetAsWallpeperElements = button(buttons.wallpaperButton);
  controller->DeleteButton = button(buttons.deleteButton);
  controller->DeleteButtonYes = button(dialog.yesButton);
  controller->DeleteButtonNo = button(dialog.noButton);
  controller->imageHolder = work.imageHolder->GetComponent<engine::ui::Image>();
  controller->DeleteDialog = dialog.dialog;
  controller->TempLoader = work.tempLoader;
  controller->prefetched = std::move(prefetched);
  p.node = node;
  p.controller = controller;
  return p;
}

Ref<FullScreenLayout> BuildViewerLayout(const FullScreenParts& parts) {
  auto* layout = parts.canvas.canvas->AddComponent<FullScreenLayout>();
  layout->imageHolder = parts.work.imageHolder;
  layout->tempLoader = parts.work.tempLoader;
  layout->continueButton = parts.buttons.continueButton;
  layout->wallpaperButton = parts.buttons.wallpaperButton;
  layout->deleteButton = parts.buttons.deleteButton;
  layout->dialogPanel = parts.dialog.dialog->FindInSubtree("DeletePanel");
  return layout;
}

FullScreenParts BuildFullScreen() {
  // The work is read and decoded on a worker while the nodes are made.
  std::shared_future<works::FullScreenController::Decode> prefetched;
  if (const std::optional<std::string> tag = works::FullScreenController::WorkToShow())
    prefetched = works::FullScreenController::StartDecode(*tag);
  FullScreenParts p;
  p.canvas = BuildViewerCanvas();
  p.header = BuildViewerHeader(p.canvas);
  p.work = BuildViewerWork(p.canvas);
  p.buttons = BuildViewerButtons(p.canvas);
  p.dialog = BuildViewerDialog(p.canvas);
  p.layout = BuildViewerLayout(p);
  p.controller =
      BuildViewerController(p.header, p.work, p.buttons, p.dialog, std::move(prefetched));
  p.localization = BuildViewerLocalization(p);
  p.controller.controller->localization = p.localization.parser;
  return p;
}

}  // namespace scenes
