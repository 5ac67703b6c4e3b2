// The drawing screen's table holder: the node "Localization" and its registered texts, one row
// per text of the screen that follows the language; and the dialog labels that fill themselves.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "localization/LocalizeText.h"
#include "localization/xmlParser.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"
#include "screen/ResetDialogController.h"

namespace scenes {
namespace {

using engine::Node;

enum class Part { Tab0, Tab1, Tab2, Tab3, Colors, Picker, Reset, Quit, Loading };

// A registered text: where its node is (a part of the screen and a path of node names below
// it), its entry, and whether it takes the bold font (titles and buttons) or the standard one
// (running text).
// A world text also has the width it may take (its box): in world units of the dialog, or
// kOnButton for most of the button it sits on. UI labels have their rectangles.
constexpr float kOnButton = -1.0f;
struct TextRow {
  const char* description;
  Part part;
  const char* path;  // node names below the part, '/' between them
  int entry;
  bool bold;
  float box = 0.0f;  // world texts: the widest it may be
};

constexpr TextRow kTexts[] = {
    {"background tab", Part::Tab0, "Label", 42, true},
    {"brushes tab", Part::Tab1, "Label", 40, true},
    {"patterns tab", Part::Tab2, "Label", 41, true},
    {"colours tab", Part::Tab3, "Label", 43, true},
    {"colour dialog title", Part::Colors, "Title", 43, true, 2.2f},
    {"rainbow switch", Part::Colors, "RainbowLabel", 44, true, 1.3f},
    {"colour dialog OK", Part::Colors, "OkLabel", 24, true, kOnButton},
    {"rainbow help title", Part::Colors, "HelpTitle", 45, true, 3.8f},
    {"rainbow help text", Part::Colors, "HelpText", 46, false, 3.6f},
    {"colour wheel title", Part::Picker, "Title", 47, true, 2.9f},
    {"colour wheel set", Part::Picker, "SetLabel", 48, true, kOnButton},
    {"reset: cancel", Part::Reset, "CancelButton/Label", 25, true},
    {"reset: OK", Part::Reset, "OkButton/Label", 24, true},
    {"leave: title", Part::Quit, "Title", 50, true},
    {"leave: text", Part::Quit, "Text", 51, false},
    {"leave: stay", Part::Quit, "QuitCancelButton/Label", 52, true},
    {"leave: leave", Part::Quit, "QuitOkButton/Label", 53, true},
    {"saving", Part::Loading, "Label", 38, true},
};

// The labels of the dialogs that fill themselves when they are shown (LocalizeText): they sit
// beside a tick box, so a right-to-left language starts them at the right, next to it.
struct SelfFilledRow {
  const char* description;
  Part part;
  const char* path;
  int entry;
  bool bold;
};

constexpr SelfFilledRow kSelfFilled[] = {
    {"reset: never ask again", Part::Reset, "NeverAskLabel", 49, false},
    {"leave: never ask again", Part::Quit, "QuitNeverAskLabel", 49, false},
};

Node* PartNode(const DrawingScreenParts& p, Part part) {
  switch (part) {
    case Part::Tab0: return p.footer.tabs[0].Get();
    case Part::Tab1: return p.footer.tabs[1].Get();
    case Part::Tab2: return p.footer.tabs[2].Get();
    case Part::Tab3: return p.footer.tabs[3].Get();
    case Part::Colors: return p.colors.dialog.Get();
    case Part::Picker: return p.picker.dialog.Get();
    case Part::Reset: return p.header.resetDialog.Get();
    case Part::Quit: return p.header.quitDialog.Get();
    case Part::Loading: return p.header.loadingScreen.Get();
  }
  return nullptr;
}

// The node at path below root: each name found in the subtree of the one before.
Node* Below(Node* root, const std::string& path) {
  size_t start = 0;
  while (root && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    root = root->FindInSubtree(path.substr(start, end - start));
    start = end + 1;
  }
  return root;
}

}  // namespace

LocalizationParts BuildLocalization(const DrawingScreenParts& p) {
  LocalizationParts l;
  localization::xmlParser* parser = CreateTableHolder();
  l.node = parser->GetNode();
  for (const TextRow& row : kTexts) {
    Node* node = Below(PartNode(p, row.part), row.path);
    RegisterText(*parser, row.description, node, row.entry, row.bold);
    if (auto* mesh = node ? node->GetComponent<engine::TextMesh>() : nullptr) {
      float box = row.box;
      if (box == kOnButton) {
        const auto* button = node->GetParent()->GetComponent<engine::SpriteRenderer>();
        const engine::Sprite* sprite = button ? button->GetSprite() : nullptr;
        box = sprite ? 0.8f * sprite->rect.width / sprite->pixelsPerUnit : 0.0f;
      }
      mesh->SetMaxWidth(box);
    }
  }
  for (const SelfFilledRow& row : kSelfFilled) {
    if (Node* node = Below(PartNode(p, row.part), row.path)) {
      auto* localize = node->AddComponent<localization::LocalizeText>();
      localize->TextValueInXML = row.entry;
      localize->zameniFont = row.bold;
    }
  }
  l.parser = parser;
  if (screen::ResetDialogController* reset = p.header.resetController.Get()) reset->localization = parser;
  return l;
}

}  // namespace scenes
