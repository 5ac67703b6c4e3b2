// The viewer's table holder: the node "Localization" and its registered texts, one row per text
// of the screen that follows the language. The controller reads its toasts from the same holder.
#include "engine/core/Node.h"
#include "localization/xmlParser.h"
#include "scenes/SceneKit.h"
#include "scenes/fullscreen/FullScreenSceneParts.h"

namespace scenes {
namespace {

using engine::Node;

// A registered text: the node whose caption "Label" it is (or the text node itself), its entry,
// and whether it takes the bold font (titles and buttons) or the standard one.
struct TextRow {
  const char* description;
  Node* (*node)(const FullScreenParts&);
  bool caption;  // the text is the child "Label" of that node
  int entry;
  bool bold;
};

const TextRow kTexts[] = {
    {"title", [](const FullScreenParts& p) { return p.header.title.Get(); }, false, 1, true},
    {"loading", [](const FullScreenParts& p) { return p.work.tempLoader.Get(); }, true, 4, false},
    {"continue drawing", [](const FullScreenParts& p) { return p.buttons.continueButton.Get(); },
     true, 59, true},
    {"wallpaper", [](const FullScreenParts& p) { return p.buttons.wallpaperButton.Get(); }, true,
     86, true},
    {"delete", [](const FullScreenParts& p) { return p.buttons.deleteButton.Get(); }, true, 56,
     true},
    {"delete question", [](const FullScreenParts& p) { return p.dialog.question.Get(); }, false, 57,
     true},
    {"yes", [](const FullScreenParts& p) { return p.dialog.yesButton.Get(); }, true, 7, true},
    {"no", [](const FullScreenParts& p) { return p.dialog.noButton.Get(); }, true, 8, true},
};

}  // namespace

ViewerLocalizationParts BuildViewerLocalization(const FullScreenParts& p) {
  ViewerLocalizationParts l;
  localization::xmlParser* parser = CreateTableHolder();
  l.node = parser->GetNode();
  for (const TextRow& row : kTexts) {
    Node* node = row.node(p);
    if (node && row.caption) node = node->FindInSubtree("Label");
    RegisterText(*parser, row.description, node, row.entry, row.bold);
  }
  l.parser = parser;
  return l;
}

}  // namespace scenes
