// The parts of the share screen: its camera and UI canvas, the header bar with the back arrow,
// the title and the note under it, the work's image view, the two buttons, the controller and
// the layout. Sizes are canvas units of a 1080 x 1920 screen; where the parts sit is the
// layout's business (scenes/share/ShareLayout.cpp).
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "scenes/share/ShareLayout.h"
#include "scenes/share/ShareSceneParts.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

// As on the drawing screen: a landscape screen is laid out as if it were this many canvas units
// high, and the header bar keeps its height and its back arrow's place.

constexpr int kTitleSize = 64;
constexpr int kNoteSize = 38;
constexpr int kCaptionSize = 38;

// A button of the screen: a raised panel with its icon above its caption.
struct ShareButton {
  const char* name;
  const char* icon;
  const char* caption;   // until the table holder fills in the language's text
  engine::Color accent;  // of the icon and the caption
  Ref<Node> ShareButtonsParts::*slot;
};
const ShareButton kButtons[] = {
    {"SetAsWallpaperButton", "ui/wallpaper", "Set as wallpaper", palette::kText,
     &ShareButtonsParts::wallpaperButton},
    {"StartNewButton", "ui/new_drawing", "New drawing", palette::kAccent,
     &ShareButtonsParts::newButton},
};
constexpr Vector2 kIconSize{96, 96};
constexpr float kIconTop = -32.0f;       // the icon's top edge below the button's top
constexpr Vector2 kCaptionBox{400, 96};  // room for two lines
constexpr float kCaptionBottom = 18.0f;  // the caption box's bottom edge above the button's

}  // namespace

ShareCanvasParts BuildShareCanvas() {
  const ScreenCanvas screen = BuildScreenCanvas("Canvas");
  return {screen.camera, screen.canvas};
}

ShareHeaderParts BuildShareHeader(const ShareCanvasParts& c) {
  ShareHeaderParts h;
  Node* canvas = c.canvas.Get();
  Node* header = AddHeaderBar(canvas);
  h.header = header;
  h.backButton = AddHeaderButton(header, "BackButton", kHeaderBackX, "ui/header_back");

  // Placed by the layout; the sizes here are only a start.
  h.title = UiNodeAt("Title", canvas, {0.5f, 1}, {0, -265}, {1000, 100});
  AddLabel(h.title.Get(), "Well done!", kTitleSize);
  h.note = UiNodeAt("SavedNote", canvas, {0.5f, 1}, {0, -360}, {1000, 100});
  AddLabel(h.note.Get(), "Your drawing is saved in My works.", kNoteSize, palette::kTextDim);
  return h;
}

ShareWorkParts BuildShareWork(const ShareCanvasParts& c) {
  ShareWorkParts w;
  Node* holder = AddWorkView(c.canvas.Get());
  w.imageHolder = holder;
  return w;
}

ShareButtonsParts BuildShareButtons(const ShareCanvasParts& c) {
  ShareButtonsParts b;
  for (const ShareButton& entry : kButtons) {
    Node* button = UiNodeAt(entry.name, c.canvas.Get(), {0.5f, 0}, {0, 150}, {440, 250});
    AddPanelImage(button);
    button->AddComponent<engine::ui::Button>();
    AddImage(UiNodeAt("Icon", button, {0.5f, 1}, {0, kIconTop}, kIconSize), LoadSprite(entry.icon),
             entry.accent, false)
        ->preserveAspect = true;
    AddLabel(UiNodeAt("Label", button, {0.5f, 0}, {0, kCaptionBottom}, kCaptionBox), entry.caption,
             kCaptionSize, entry.accent);
    b.*entry.slot = button;
  }
  return b;
}

ShareControllerParts BuildShareController(
    const ShareHeaderParts& header, const ShareWorkParts& work, const ShareButtonsParts& buttons,
    std::shared_future<works::ShareScreenScript::Prefetched> prefetched) {
  ShareControllerParts p;
  // Made after the canvas, so that the canvas has routed the pointer when the controller runs.
  Node* node = Node::Create("ShareScreenScript");
  auto* script = node->AddComponent<works::ShareScreenScript>();
  auto button = [](const Ref<Node>& n) { return n->GetComponent<engine::ui::Button>(); };
  script->SetAsWallpaperButton = button(buttons.wallpaperButton);
  script->StartNewButton = button(buttons.newButton);
  script->imageHolder = work.imageHolder->GetComponent<engine::ui::Image>();
  script->prefetched = std::move(prefetched);
  Ref<works::ShareScreenScript> ref(script);
  button(header.backButton)->AddListener([ref] {
    if (works::ShareScreenScript* s = ref.Get()) s->Back();
  });
  p.node = node;
  p.script = script;
  return p;
}

Ref<ShareLayout> BuildShareLayout(const ShareScreenParts& parts) {
  auto* layout = parts.canvas.canvas->AddComponent<ShareLayout>();
  layout->title = parts.header.title;
  layout->note = parts.header.note;
  layout->imageHolder = parts.work.imageHolder;
  layout->wallpaperButton = parts.buttons.wallpaperButton;
  layout->newButton = parts.buttons.newButton;
  return layout;
}

ShareScreenParts BuildShareScreen() {
  // The newest work is read and decoded on a worker while the nodes are made.
  std::shared_future<works::ShareScreenScript::Prefetched> prefetched =
      works::ShareScreenScript::Prefetch();
  ShareScreenParts p;
  p.canvas = BuildShareCanvas();
  p.header = BuildShareHeader(p.canvas);
  p.work = BuildShareWork(p.canvas);
  p.buttons = BuildShareButtons(p.canvas);
  p.layout = BuildShareLayout(p);
  p.controller = BuildShareController(p.header, p.work, p.buttons, std::move(prefetched));
  p.localization = BuildShareLocalization(p);
  return p;
}

}  // namespace scenes
