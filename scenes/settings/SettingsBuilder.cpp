// The settings and credits panels, each a dimmed full-screen layer (a tap beside the card closes
// it) with a card in its middle. Sizes are canvas units of a 1080 x 1920 screen; on a landscape
// screen the canvas scales by height as the drawing screen's does.
#include "scenes/settings/SettingsBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/Languages.h"
#include "localization/LocalizeText.h"
#include "scenes/SceneKit.h"
#include "scenes/language/LanguageDialogBuilder.h"
#include "shell/CreditsController.h"
#include "shell/MusicController.h"
#include "shell/SettingsControllerFirstScene.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

constexpr int kPanelsOrder = 40;  // over every scene's own canvases
constexpr float kPanelsDistance = 9.0f;  // world units in front of the camera
constexpr float kFullScreen = 20000.0f;  // canvas units: wider and taller than any screen
constexpr float kLandscapeCanvasHeight = 1480.0f;
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr Vector2 kCardSize{920, 1000};
constexpr Vector2 kRowSize{800, 190};
constexpr Vector2 kCreditsSize{940, 1300};

// The libraries and fonts the app ships with or links, each with its licence.
constexpr const char* kCreditLines[] = {
    "SDL2, SDL2_mixer, SDL2_ttf: zlib licence",
    "FreeType: FreeType licence  ·  HarfBuzz: MIT",
    "libpng: libpng licence  ·  zlib: zlib licence",
    "Fontconfig: MIT  ·  GNU FriBidi: LGPL 2.1+",
    "pugixml: MIT  ·  JSON for Modern C++: MIT",
    "Noto Sans fonts: SIL Open Font Licence 1.1",
    "DejaVu Sans: Bitstream Vera licence",
};

SettingsParts built;  // the panels of this run, once built

// The panels' fixed labels, which fill themselves in the current language whenever shown: the
// label's node by its path of names below the card ('/' between them), its entry, and whether it
// takes the bold font (titles and buttons) or the standard one. The app's name, its version
// and the names of the libraries are the same in every language.
struct PanelText {
  const char* path;
  int entry;
  bool bold;
};
constexpr PanelText kSettingsTexts[] = {
    {"Title", 2, true},
    {"LanguageButton/Caption", 12, true},
    {"MusicButton/Caption", 9, true},
    {"AboutAppButton/Caption", 13, true},
    {"PrivacyNote", 28, false},
};
constexpr PanelText kCreditsTexts[] = {
    {"Title", 13, true},
    {"MadeBy", 18, false},
    {"Thanks", 22, false},
    {"CloseCreditsButton/Label", 16, true},
};

template <size_t N>
void LocalizeTexts(Node* card, const PanelText (&texts)[N]) {
  for (const PanelText& t : texts) {
    Node* node = card;
    const std::string path = t.path;
    for (size_t start = 0; node && start <= path.size();) {
      const size_t slash = std::min(path.find('/', start), path.size());
      node = node->FindInSubtree(path.substr(start, slash - start));
      start = slash + 1;
    }
    if (!node) continue;
    auto* localize = node->AddComponent<localization::LocalizeText>();
    localize->TextValueInXML = t.entry;
    localize->zameniFont = t.bold;
  }
}

Node* OverlayRoot(const std::string& name) {
  Node* root = Node::Create(name);
  root->AddComponent<engine::ui::RectTransform>();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kPanelsOrder;
  canvas->matchWidthOrHeight = 0.5f;
  canvas->landscapeReferenceHeight = kLandscapeCanvasHeight;
  // Placed in front of the scene's camera when shown (its shade's collider then takes the
  // picks of the screen behind, so nothing is drawn through the panel), nearer than the
  // scenes' own canvases.
  canvas->renderMode = engine::ui::CanvasRenderMode::ScreenSpaceCamera;
  canvas->planeDistance = kPanelsDistance;
  return root;
}

// The dimmed layer that takes every press (a press on it closes the panel) and the card.
std::pair<Node*, Node*> Layer(Node* root, const std::string& name, Vector2 cardSize) {
  Node* wrapper = UiNode(name, root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Node* shade = UiNode("Shade", wrapper, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(shade, nullptr, kShade);
  shade->AddComponent<engine::ui::Button>();
  shade->AddComponent<engine::BoxCollider>()->size = {kFullScreen, kFullScreen, 0.0f};
  Node* card = UiNodeAt("Card", wrapper, {0.5f, 0.5f}, {0, 0}, cardSize);
  AddPanelImage(card);
  wrapper->SetActive(false);
  return {wrapper, card};
}

Node* CloseCross(Node* card, const std::string& name) {
  Node* close = UiNodeAt(name, card, {1, 1}, {-50, -50}, {110, 110});
  AddImage(close, LoadSprite("ui/close_button"))->preserveAspect = true;
  close->AddComponent<engine::ui::Button>();
  return close;
}

// A row of the settings card: a raised, tappable band with an icon and a caption at its left.
Node* Row(Node* card, const std::string& name, float y, const std::string& icon, const std::string& caption) {
  Node* row = UiNodeAt(name, card, {0.5f, 0.5f}, {0, y}, kRowSize);
  engine::Sprite* band = LoadSprite("ui/row");
  if (band) band->borderLeft = band->borderRight = band->borderTop = band->borderBottom = 56.0f;
  auto* image = AddImage(row, band);
  image->type = engine::ui::ImageType::Sliced;
  image->borderScale = 0.75f;
  row->AddComponent<engine::ui::Button>();
  AddImage(UiNodeAt(icon == "ui/music_on" ? "MusicIcon" : "Icon", row, {0, 0.5f}, {36, 0}, {88, 88}), LoadSprite(icon))
      ->preserveAspect = true;
  Node* text = UiNode("Caption", row, {0, 0}, {0.5f, 1}, {0, 0.5f}, {150, 0}, {-160, 0});
  AddLabel(text, caption, 44)->alignment = engine::ui::TextAlign::Left;
  return row;
}

void BuildSettings(SettingsParts& p) {
  Node* root = OverlayRoot("Settings");
  p.settingsRoot = root;
  auto [wrapper, card] = Layer(root, "SettingsWrapper", kCardSize);
  p.settingsWrapper = wrapper;
  AddLabel(UiNodeAt("Title", card, {0.5f, 1}, {0, -60}, {640, 110}), "Settings", 58);
  p.closeButton = CloseCross(card, "CloseSettings");

  Node* language = Row(card, "LanguageButton", 210, "ui/language", "Language");
  // Edges from the row's right end: the flag, the native name, the chevron.
  Node* flag = UiNodeAt("selectedLanguageFlag", language, {1, 0.5f}, {-290, 0}, {100, 66});
  Node* name = UiNode("currentLanguageText", language, {1, 0}, {1, 1}, {1, 0.5f}, {-100, 0}, {180, 0});
  AddLabel(name, "English", 38, palette::kTextDim)->alignment = engine::ui::TextAlign::Right;
  AddImage(UiNodeAt("Chevron", language, {1, 0.5f}, {-30, 0}, {60, 60}), LoadSprite("ui/arrow_right"))
      ->preserveAspect = true;
  p.languageButton = language;

  Node* music = Row(card, "MusicButton", -10, "ui/music_on", "Music");
  p.musicIcon = music->FindInSubtree("MusicIcon");
  music->FindInSubtree("Caption")->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {150, 26};
  Node* status = UiNode("MusicStatus", music, {0, 0}, {0.7f, 0.5f}, {0, 0.5f}, {150, 8}, {-150, 0});
  AddLabel(status, "Music is on", 32, palette::kTextDim)->alignment = engine::ui::TextAlign::Left;
  p.musicStatus = status;
  // The knob moves along a rail between the centres of the track's round ends.
  Node* track = UiNodeAt("Track", music, {1, 0.5f}, {-36, 0}, {136, 80});
  AddImage(track, LoadSprite("ui/switch_track"));
  Node* rail = UiNode("Rail", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-64, 0});
  Node* knob = UiNodeAt("ToogleMusic", rail, {1, 0.5f}, {0, 0}, {80, 80});
  AddImage(knob, LoadSprite("ui/switch_knob_on"), {1, 1, 1, 1}, false);
  p.musicKnob = knob;
  p.musicButton = music;
  // The switch's look follows the stored state and the sound channels.
  auto* look = music->AddComponent<shell::MusicController>();
  look->musicOn = LoadSprite("ui/music_on");
  look->musicOff = LoadSprite("ui/music_off");
  look->toogleMusicOn = LoadSprite("ui/switch_knob_on");
  look->toogleMusicOff = LoadSprite("ui/switch_knob_off");
  look->Icon = p.musicIcon->GetComponent<engine::ui::Image>();
  look->ToogleMusic = knob->GetComponent<engine::ui::Image>();
  look->musicStatus = status->GetComponent<engine::ui::Label>();

  Node* about = Row(card, "AboutAppButton", -230, "ui/info_button", "Credits");
  // Only the chevron shares this row: its caption may take the row up to it in every language.
  about->FindInSubtree("Caption")->GetComponent<engine::ui::RectTransform>()->anchorMax = {0.85f, 1};
  AddImage(UiNodeAt("Chevron", about, {1, 0.5f}, {-30, 0}, {60, 60}), LoadSprite("ui/arrow_right"))
      ->preserveAspect = true;
  AddLabel(UiNodeAt("PrivacyNote", card, {0.5f, 0}, {0, 70}, {800, 60}), "Your drawings stay on this device.", 32,
           palette::kTextDim);
  p.aboutButton = about;

  auto* settings = root->AddComponent<shell::SettingsControllerFirstScene>();
  settings->SettingsWrapper = wrapper;
  auto button = [](const Ref<Node>& n) { return n->GetComponent<engine::ui::Button>(); };
  settings->CloseSettings = button(p.closeButton);
  settings->LanguageButton = button(p.languageButton);
  settings->MusicButton = button(p.musicButton);
  settings->AboutAppButton = button(p.aboutButton);
  settings->currentLanguageText = name->GetComponent<engine::ui::Label>();
  settings->selectedLanguageFlag = AddImage(flag, nullptr, {1, 1, 1, 1}, false);
  settings->selectedLanguageFlag->preserveAspect = true;
  for (int i = 0; i < localization::Languages::kCount; ++i)
    settings->flagsArray.push_back(LoadSprite("flags/flag" + std::to_string(i)));
  // A tap beside the card closes the panel like its cross.
  Ref<shell::SettingsControllerFirstScene> controller = settings;
  wrapper->GetChild(0)->GetComponent<engine::ui::Button>()->AddListener([controller] {
    if (shell::SettingsControllerFirstScene* s = controller.Get()) s->CloseSettingsDialog();
  });
  LocalizeTexts(card, kSettingsTexts);
  p.settings = settings;
}

void BuildCredits(SettingsParts& p) {
  Node* root = OverlayRoot("Credits");
  p.creditsRoot = root;
  auto [wrapper, card] = Layer(root, "CreditsWrapper", kCreditsSize);
  p.creditsWrapper = wrapper;
  AddLabel(UiNodeAt("Title", card, {0.5f, 1}, {0, -100}, {640, 100}), "Credits", 52);
  CloseCross(card, "CloseCreditsCross");
  AddLabel(UiNodeAt("AppName", card, {0.5f, 1}, {0, -230}, {800, 120}), "Mandalight", 84, palette::kAccent);
  AddLabel(UiNodeAt("Version", card, {0.5f, 1}, {0, -355}, {800, 60}), "Version " MANDALIGHT_VERSION, 36,
           palette::kTextDim);
  AddLabel(UiNodeAt("MadeBy", card, {0.5f, 1}, {0, -435}, {820, 70}), "Made with care by the Mandalight team",
           38);
  float y = -540;
  int line = 0;
  for (const char* text : kCreditLines) {
    AddLabel(UiNodeAt("Library" + std::to_string(line++), card, {0.5f, 1}, {0, y}, {860, 56}), text, 31,
             palette::kTextDim);
    y -= 66;
  }
  AddLabel(UiNodeAt("Thanks", card, {0.5f, 1}, {0, y - 20}, {820, 70}), "Thank you for drawing with us!", 38,
           palette::kAccent);
  Node* close = UiNodeAt("CloseCreditsButton", card, {0.5f, 0}, {0, 50}, {300, 120});
  AddImage(close, LoadSprite("ui/ok_button"))->preserveAspect = true;
  close->AddComponent<engine::ui::Button>();
  AddLabel(UiNode("Label", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}), "Close", 40,
           {0.082f, 0.082f, 0.122f, 1});
  p.creditsClose = close;

  auto* credits = root->AddComponent<shell::CreditsController>();
  credits->CreditsWrapper = wrapper;
  credits->CloseCreditsButton = close->GetComponent<engine::ui::Button>();
  // The cross and a tap beside the card close the credits like the button.
  Ref<shell::CreditsController> controller = credits;
  auto closeIt = [controller] {
    if (shell::CreditsController* c = controller.Get()) c->CloseCreditsDialog();
  };
  card->FindInSubtree("CloseCreditsCross")->GetComponent<engine::ui::Button>()->AddListener(closeIt);
  wrapper->GetChild(0)->GetComponent<engine::ui::Button>()->AddListener(closeIt);
  LocalizeTexts(card, kCreditsTexts);
  p.credits = credits;
}

}  // namespace

SettingsParts BuildSettingsPanels() {
  BuildLanguageDialog();  // the dialog the language row opens, also once per run
  if (shell::SettingsControllerFirstScene::instance && shell::CreditsController::instance) return built;
  built = {};
  BuildSettings(built);
  BuildCredits(built);
  return built;
}

}  // namespace scenes
