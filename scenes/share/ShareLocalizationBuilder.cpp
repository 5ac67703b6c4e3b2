// The share screen's table holder: the node "Localization" and its registered texts, one row
// per text of the screen that follows the language.
#include "engine/core/Node.h"
#include "localization/xmlParser.h"
#include "scenes/SceneKit.h"
#include "scenes/share/ShareSceneParts.h"

namespace scenes {
namespace {

using engine::Node;

// A registered text: its node (a part of the screen and, for a button, its caption below it),
// its entry, and whether it takes the bold font (titles and buttons) or the standard one.
struct TextRow {
  const char* description;
  Ref<Node> ShareHeaderParts::*headerPart;   // or null
  Ref<Node> ShareButtonsParts::*buttonPart;  // or null: the caption "Label" of that button
  int entry;
  bool bold;
};

constexpr TextRow kTexts[] = {
    {"title", &ShareHeaderParts::title, nullptr, 30, true},
    {"saved note", &ShareHeaderParts::note, nullptr, 33, false},
    {"set as wallpaper", nullptr, &ShareButtonsParts::wallpaperButton, 31, true},
    {"new drawing", nullptr, &ShareButtonsParts::newButton, 32, true},
};

Node* TextNode(const ShareScreenParts& p, const TextRow& row) {
  if (row.headerPart) return (p.header.*row.headerPart).Get();
  Node* button = (p.buttons.*row.buttonPart).Get();
  return button ? button->FindInSubtree("Label") : nullptr;
}

}  // namespace

ShareLocalizationParts BuildShareLocalization(const ShareScreenParts& p) {
  ShareLocalizationParts l;
  localization::xmlParser* parser = CreateTableHolder();
  l.node = parser->GetNode();
  for (const TextRow& row : kTexts) RegisterText(*parser, row.description, TextNode(p, row), row.entry, row.bold);
  l.parser = parser;
  return l;
}

}  // namespace scenes
