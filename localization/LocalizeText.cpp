// LocalizeText: a label that takes its text from the language table; see the header.
#include "localization/LocalizeText.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"
#include "shell/SettingsControllerFirstScene.h"

namespace localization {
namespace {

constexpr const char* kWaitTask = "LocalizeWithDelay";

bool IsRightToLeft(const std::string& language) { return language == "Arabic"; }

}  // namespace

xmlParser* LocalizeText::Holder() {
  if (const shell::SettingsControllerFirstScene* settings =
          shell::SettingsControllerFirstScene::instance.Get())
    if (xmlParser* holder = settings->xmlParserController.Get()) return holder;
  const engine::Engine* engine = engine::Engine::Current();
  const engine::Node* node = engine ? engine->Find("Localization") : nullptr;
  return node ? node->GetComponent<xmlParser>() : nullptr;
}

void LocalizeText::OnEnable() {
  shell::CustomEvents::localizationLoadedEvent.Subscribe(this, &LocalizeText::LocalizeCurrentText);
  LocalizeCurrentText();
}

void LocalizeText::OnDisable() {
  shell::CustomEvents::localizationLoadedEvent.Unsubscribe(this,
                                                           &LocalizeText::LocalizeCurrentText);
}

void LocalizeText::LocalizeCurrentText() {
  if (xmlParser* holder = Holder()) {
    StopTask(kWaitTask);
    Fill(*holder);
    return;
  }
  // One waiting task is enough however often the label is asked to fill itself.
  StopTask(kWaitTask);
  StartTask(LocalizeWithDelay(), kWaitTask);
}

engine::Task LocalizeText::LocalizeWithDelay() {
  for (;;) {
    co_await engine::NextFrame{};
    if (xmlParser* holder = Holder()) {
      Fill(*holder);
      co_return;
    }
  }
}

void LocalizeText::Fill(xmlParser& holder) {
  engine::ui::Label* label = GetNode()->GetComponent<engine::ui::Label>();
  if (!label) return;
  if (!sceneAlignmentKnown_) {
    sceneAlignment_ = label->alignment;
    sceneAlignmentKnown_ = true;
  }
  const std::string language = xmlParser::StoredLanguage();
  label->text = holder.VratiMiTekst(TextValueInXML);
  switch (Languages::GroupOf(language)) {
    case FontGroup::Thai:
      label->font = holder.thaiFont;
      break;
    case FontGroup::Bold:
      label->font = zameniFont ? holder.BoldFont : holder.StandardFont;
      break;
    case FontGroup::Standard:
      label->font = holder.StandardFont;
      break;
  }
  // A right-to-left text starts at the right end of its box where the scene starts a
  // left-to-right one at the left; centred and right-aligned texts stay as they are.
  const bool startsAtLeft = sceneAlignment_ == engine::ui::TextAlign::Left;
  label->alignment =
      startsAtLeft && IsRightToLeft(language) ? engine::ui::TextAlign::Right : sceneAlignment_;
}

}  // namespace localization
