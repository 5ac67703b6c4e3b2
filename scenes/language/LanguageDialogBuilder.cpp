// The language dialog: a dimmed full-screen layer (a tap beside the card closes it) with a card
// of sixteen flags in four rows of four, each flag with its language's own name beneath it, since
// a flag names a country and not a language. Sizes are canvas units of a 1080 x 1920 screen; on
// a landscape screen the canvas scales by height, as the settings panel's does.
#include "scenes/language/LanguageDialogBuilder.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageDialogController.h"
#include "localization/LocalizeText.h"
#include "scenes/SceneKit.h"

using engine::Node;
using engine::Ref;
using engine::Vector2;

namespace scenes {
namespace {

constexpr int kDialogOrder = 41;         // over the settings panel (40) and every scene
constexpr float kDialogDistance = 8.5f;  // world units before the camera: nearer than settings
constexpr float kLandscapeCanvasHeight = 1480.0f;
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr int kTitleEntry = 15;  // "Choose a language"

constexpr int kColumns = 4;
constexpr Vector2 kCell{220, 240};  // one flag, its mark and its name
constexpr float kGridTop = 215;     // from the card's top edge to the first row
constexpr Vector2 kCardSize{kColumns * kCell.x + 80, kGridTop + 4 * kCell.y + 50};
constexpr Vector2 kFlagSize{180, 120};
constexpr float kFlagY = -80;  // the flag's centre below the cell's top
// The mark's picture is 280 x 200 around a flag of 240 x 160.
constexpr Vector2 kMarkSize{kFlagSize.x * 280 / 240, kFlagSize.y * 200 / 160};
constexpr float kNameY = -182;  // the name's centre below the cell's top
constexpr Vector2 kNameSize{214, 56};
constexpr int kNameFontSize = 34;

LanguageDialogParts built;  // the dialog of this run, once built

Node* DialogRoot() {
  Node* root = Node::Create("LanguageDialog");
  root->AddComponent<engine::ui::RectTransform>();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kDialogOrder;
  canvas->matchWidthOrHeight = 0.5f;
  canvas->landscapeReferenceHeight = kLandscapeCanvasHeight;
  // Placed before the scene's camera when shown, so that the scene's picks behind it meet the
  // dialog first.
  canvas->renderMode = engine::ui::CanvasRenderMode::ScreenSpaceCamera;
  canvas->planeDistance = kDialogDistance;
  return root;
}

// One language: an invisible cell that takes the press, the flag, the mark (hidden) and the name.
Node* FlagCell(Node* holder, int i) {
  const localization::Language& language = localization::Languages::All()[static_cast<size_t>(i)];
  const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kCell.x;
  const float y = -static_cast<float>(i / kColumns) * kCell.y;
  Node* cell = UiNode(std::string(language.englishName) + "Button", holder, {0.5f, 1}, {0.5f, 1},
                      {0.5f, 1}, {x, y}, kCell);
  AddImage(cell, nullptr, {1, 1, 1, 0});
  cell->AddComponent<engine::ui::Button>();
  // Centred at a depth below the cell's top: anchored at the top, pivot in the middle.
  auto centred = [cell](const std::string& name, float y, Vector2 size) {
    return UiNode(name, cell, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, size);
  };
  AddImage(centred("Flag", kFlagY, kFlagSize), LoadSprite("flags/flag" + std::to_string(i)),
           {1, 1, 1, 1}, false);
  Node* mark = centred("SelectedMark", kFlagY, kMarkSize);
  AddImage(mark, LoadSprite("flags/mark"), {1, 1, 1, 1}, false);
  mark->SetActive(false);
  // The name in its own script, whatever the language of the rest: Arabic joined and in
  // display order, every script in a font that has it.
  Node* name = centred("NativeName", kNameY, kNameSize);
  engine::ui::Label* label = AddLabel(
      name, localization::ArabicShaper::Shape(language.nativeName, false, false), kNameFontSize);
  label->font = localization::Languages::FontsOf(localization::FontGroup::Standard);
  return cell;
}

void Build(LanguageDialogParts& p) {
  Node* root = DialogRoot();
  p.root = root;
  Node* wrapper = UiNode("DialogWrapper", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  p.dialogWrapper = wrapper;
  Node* shade = UiNode("LanguageShade", wrapper, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(shade, nullptr, kShade);
  shade->AddComponent<engine::ui::Button>();
  p.shade = shade;
  Node* card = UiNodeAt("LanguageCard", wrapper, {0.5f, 0.5f}, {0, 0}, kCardSize);
  AddPanelImage(card);

  Node* title = UiNodeAt("LanguageTitle", card, {0.5f, 1}, {0, -80}, {kCardSize.x - 300, 110});
  AddLabel(title, "Choose a language", 54);
  title->AddComponent<localization::LocalizeText>()->TextValueInXML = kTitleEntry;
  p.title = title;

  Node* close = UiNodeAt("CloseLanguageDialogButton", card, {1, 1}, {-80, -80}, {110, 110});
  AddImage(close, LoadSprite("ui/close_button"))->preserveAspect = true;
  close->AddComponent<engine::ui::Button>();
  p.closeButton = close;

  Node* holder =
      UiNode("FlagsHolder", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kGridTop}, {0, 4 * kCell.y});
  p.flagsHolder = holder;
  for (int i = 0; i < localization::Languages::kCount; ++i)
    p.flags[static_cast<size_t>(i)] = FlagCell(holder, i);
  wrapper->SetActive(false);

  auto* dialog = root->AddComponent<localization::LanguageDialogController>();
  dialog->DialogWrapper = wrapper;
  dialog->FlagsHolder = holder;
  auto button = [&p](int i) {
    return p.flags[static_cast<size_t>(i)]->GetComponent<engine::ui::Button>();
  };
  Ref<engine::ui::Button>* slots[] = {
      &dialog->EnglishButton,    &dialog->FrenchButton,     &dialog->SpanishButton,
      &dialog->RussianButton,    &dialog->PortugueseButton, &dialog->GermanButton,
      &dialog->ArabicButton,     &dialog->ItalianButton,    &dialog->ThaiButton,
      &dialog->VietnameseButton, &dialog->PolishButton,     &dialog->TurkishButton,
      &dialog->SerbianButton,    &dialog->CroatianButton,   &dialog->ChineseButton,
      &dialog->KoreanButton};
  for (int i = 0; i < localization::Languages::kCount; ++i) *slots[i] = button(i);
  dialog->CloseLanguageDialogButton = close->GetComponent<engine::ui::Button>();
  // A tap beside the card closes the dialog like its cross.
  Ref<localization::LanguageDialogController> controller = dialog;
  shade->GetComponent<engine::ui::Button>()->AddListener([controller] {
    if (localization::LanguageDialogController* c = controller.Get()) c->CloseLanguageDialog();
  });
  p.controller = dialog;
}

}  // namespace

LanguageDialogParts BuildLanguageDialog() {
  if (localization::LanguageDialogController::instance) return built;
  built = {};
  Build(built);
  return built;
}

}  // namespace scenes
