// LocalizeText: fills the UI label on its node with an entry of the language table, whenever it
// is enabled and whenever localizationLoadedEvent is raised, in the stored language at that
// moment (Arabic comes back shaped). With the text it sets the font of the language's group and,
// for a right-to-left language, puts a text that the scene starts at the left at the right. A
// label that stays enabled across a change of language keeps its text until one of those two
// happens; the scene's registered texts (xmlParser) are the ones that follow at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace localization {

class xmlParser;

class LocalizeText : public engine::Component {
 public:
  ENGINE_COMPONENT(LocalizeText)
  int TextValueInXML = 0;  // scene: the entry number of the label's text
  bool zameniFont = true;  // takes the bold font in bold-group languages (titles, buttons)

  void OnEnable() override;   // listens to localizationLoadedEvent, then fills the label
  void OnDisable() override;  // stops listening
  bool WantsUpdate() const override { return false; }

  // Fills the label now when a table holder is known, else starts LocalizeWithDelay.
  // Handler of localizationLoadedEvent.
  void LocalizeCurrentText();
  // Checks for a table holder every frame and fills the label the first time there is one.
  engine::Task LocalizeWithDelay();

  // The holder that labels use: the one the settings panel took from the scene where it was
  // last opened; until it has one that lives, the current scene's own (node "Localization").
  // Null when there is neither.
  static xmlParser* Holder();

 private:
  void Fill(xmlParser& holder);
  bool sceneAlignmentKnown_ = false;
  engine::ui::TextAlign sceneAlignment_ = engine::ui::TextAlign::Center;  // as the scene set it
};

}  // namespace localization
