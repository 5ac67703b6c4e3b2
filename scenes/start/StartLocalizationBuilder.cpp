// The title screen's table holder: the node "Localization" and its registered texts, one row
// per text of the screen that follows the language. The app's name is the same in every
// language and is not among them.
#include "engine/core/Node.h"
#include "localization/xmlParser.h"
#include "scenes/SceneKit.h"
#include "scenes/start/StartSceneParts.h"

namespace scenes {
namespace {

using engine::Node;

// A registered text: the node that shows it (for a button, its caption "Label"), its entry, and
// whether it takes the bold font (buttons and titles) or the standard one.
struct TextRow {
  const char* description;
  Node* (*node)(const StartScreenParts& p);
  int entry;
  bool bold;
};

Node* Caption(const Ref<Node>& button) { return button ? button->FindInSubtree("Label") : nullptr; }

const TextRow kTexts[] = {
    {"draw", [](const StartScreenParts& p) { return Caption(p.buttons.startButton); }, 0, true},
    {"my works", [](const StartScreenParts& p) { return Caption(p.buttons.myWorksButton); }, 1,
     true},
    {"settings", [](const StartScreenParts& p) { return Caption(p.buttons.settingsButton); }, 2,
     true},
    {"continue", [](const StartScreenParts& p) { return Caption(p.loader.continueButton); }, 3,
     true},
    {"loading", [](const StartScreenParts& p) { return p.loader.loadingText.Get(); }, 4, false},
    {"tap to begin", [](const StartScreenParts& p) { return p.loader.tapHint.Get(); }, 5, false},
    {"quit title", [](const StartScreenParts& p) { return p.quit.question.Get(); }, 6, true},
    {"quit yes", [](const StartScreenParts& p) { return Caption(p.quit.yesButton); }, 7, true},
    {"quit no", [](const StartScreenParts& p) { return Caption(p.quit.noButton); }, 8, true},
};

}  // namespace

StartLocalizationParts BuildStartLocalization(const StartScreenParts& p) {
  StartLocalizationParts l;
  localization::xmlParser* parser = CreateTableHolder();
  l.node = parser->GetNode();
  for (const TextRow& row : kTexts)
    RegisterText(*parser, row.description, row.node(p), row.entry, row.bold);
  l.parser = parser;
  return l;
}

}  // namespace scenes
