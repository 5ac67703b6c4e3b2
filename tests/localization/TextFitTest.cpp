// Translations must fit: every registered text of the drawing screen, every label that fills
// itself (the panels' too) and the language dialog's texts, in each of the sixteen languages, on a tall phone
// screen and on a narrow one, lies inside its box. A UI label's box
// is its rectangle: its wrapped lines may be neither wider nor taller. A world text's box is the
// width it is given (it shrinks to it) and it may not need to shrink below a legible share.
#include <gtest/gtest.h>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/LanguageDialogController.h"
#include "localization/Languages.h"
#include "localization/LocalizeText.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"
#include "shell/SceneNames.h"

namespace {

// The dialogs and panels whose texts are registered, opened so that their layout runs.
constexpr const char* kOpened[] = {"colorDialog", "RainbowModeHelpDialog", "ColorPickerDialog",
                                   "ResetDialog", "QuitDialog", "loadingScreen"};

// Adds what to out when the label's wrapped lines are wider or taller than its rectangle.
void LabelFits(const engine::ui::Label& label, const std::string& what, std::vector<std::string>& out) {
  const engine::Node* node = label.GetNode();
  const auto* rect = node->GetComponent<engine::ui::RectTransform>();
  const auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
  if (!rect || !canvas || !node->IsActiveInHierarchy()) return;
  const engine::Rect r = rect->ScreenRect();
  const engine::Vector2 size = label.LaidOutSize(r, canvas->ScaleFactor());
  if (size.x > r.width + 0.5f || size.y > r.height + 0.5f)
    out.push_back(what + " \"" + label.text + "\": " + std::to_string(static_cast<int>(size.x)) + "x" +
                  std::to_string(static_cast<int>(size.y)) + " in " + std::to_string(static_cast<int>(r.width)) +
                  "x" + std::to_string(static_cast<int>(r.height)));
}

void LabelsBelow(const engine::Node* n, std::vector<const engine::ui::Label*>& out) {
  if (const auto* label = n->GetComponent<engine::ui::Label>()) out.push_back(label);
  for (size_t i = 0; i < n->GetChildCount(); ++i) LabelsBelow(n->GetChild(i), out);
}

std::vector<std::string> Overflows(const localization::Language& language, int width, int height) {
  app::HarnessOptions o;
  o.width = width;
  o.height = height;
  o.lang = language.deviceCode;
  o.scene = shell::SceneNames::MainScene;
  app::Harness h(o);
  std::vector<std::string> out;
  if (!h.IsStarted()) return {"the app did not start: " + h.StartError()};
  h.Frames(2);
  engine::Engine& engine = h.GetEngine();
  for (const char* name : kOpened)
    if (engine::Node* n = engine.Find(name)) n->SetActive(true);
  h.Frames(2);
  engine::Node* holder = engine.Find("Localization");
  auto* parser = holder ? holder->GetComponent<localization::xmlParser>() : nullptr;
  if (!parser) return {"no table holder"};
  for (const localization::xmlParser::Texts& t : parser->texts) {
    const engine::Node* node = t.textTransform.Get();
    if (!node) {
      out.push_back(t.description + ": no node");
      continue;
    }
    if (const auto* label = node->GetComponent<engine::ui::Label>()) {
      LabelFits(*label, t.description + " (entry " + std::to_string(t.xmlIndex) + ")", out);
    } else if (const auto* mesh = node->GetComponent<engine::TextMesh>()) {
      const float fit = mesh->FitScale();
      if (fit < engine::TextMesh::kLegibleFit)
        out.push_back(t.description + " (entry " + std::to_string(t.xmlIndex) + ", \"" +
                      mesh->GetText() + "\"): shrinks to " + std::to_string(fit) + " of its size");
    }
  }
  // The labels that fill themselves (the dialogs' tick-box texts, the settings and credits
  // panels), and the language dialog: its title and every language's own name.
  shell::CustomEvents::showSettingsEvent.Raise();
  shell::CustomEvents::showCreditsEvent.Raise(true);
  shell::CustomEvents::showLanguageDialogEvent.Raise();
  h.Frames(1);
  std::vector<const engine::ui::Label*> labels;
  for (const auto& root : engine.Roots()) LabelsBelow(root.get(), labels);
  int dialogTexts = 0;
  for (const engine::ui::Label* label : labels) {
    const engine::Node* node = label->GetNode();
    const bool inDialog = node->GetComponentInParent<localization::LanguageDialogController>() != nullptr;
    if (const auto* self = node->GetComponent<localization::LocalizeText>()) {
      LabelFits(*label, node->GetName() + " (entry " + std::to_string(self->TextValueInXML) + ")", out);
    } else if (inDialog) {
      LabelFits(*label, node->GetParent()->GetName() + "'s " + node->GetName(), out);
    }
    if (inDialog) ++dialogTexts;
  }
  if (dialogTexts != 1 + localization::Languages::kCount) out.push_back("the language dialog's texts are not all there");
  return out;
}

TEST(TextFitTest, EveryTextOfTheDrawingScreenFitsInEveryLanguage) {
  for (const localization::Language& l : localization::Languages::All()) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
      for (const std::string& o : Overflows(l, w, h))
        ADD_FAILURE() << l.englishName << " at " << w << "x" << h << ": " << o;
    }
  }
}

}  // namespace
