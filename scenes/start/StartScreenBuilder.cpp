// The parts of the title screen: its camera and UI canvas, the mandala and the app's name, the
// screen controller, the three main buttons, the splash with the loader, the quit dialog and the
// layout. Sizes are canvas units of a 1080 x 1920 screen; where the title, the mandala and the
// buttons sit is the layout's business (scenes/start/StartLayout.cpp).
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "scenes/gallery/GalleryParts.h"
#include "scenes/start/StartLayout.h"
#include "scenes/start/StartSceneParts.h"
#include "scenes/start/TitleMandala.h"
#include "shell/FirstSceneButtonsController.h"
#include "shell/LoaderAnimationController.h"
#include "shell/LoaderScript.h"
#include "shell/QuitGameController.h"
#include "shell/ScreenControler.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

// As on the other screens: a landscape screen is laid out as if it were this many canvas units
// high.
constexpr float kWhiteCore = 0.5f;  // how white the densest part of the mandala's lines turns

constexpr const char* kAppName = "Mandalight";  // a name, the same in every language
constexpr int kTitleSize = 130;
constexpr int kCaptionSize = 40;
constexpr int kPercentSize = 110;
constexpr int kLoaderTextSize = 46;
constexpr int kDialogTitleSize = 58;
constexpr int kDialogButtonSize = 46;
constexpr Vector2 kQuitDialogSize{840, 460};

// A main button: a raised panel with its icon above its caption.
struct MainButton {
  const char* name;
  const char* icon;
  const char* caption;   // until the table holder fills in the language's text
  engine::Color accent;  // of the icon and the caption
  Ref<Node> StartButtonsParts::*slot;
};
const MainButton kButtons[] = {
    {"StartButton", "ui/new_drawing", "Draw", palette::kAccent, &StartButtonsParts::startButton},
    {"MyWorksButton", "ui/my_works", "My works", palette::kText, &StartButtonsParts::myWorksButton},
    {"SettingsButton", "ui/header_settings", "Settings", palette::kText,
     &StartButtonsParts::settingsButton},
};
constexpr Vector2 kIconSize{110, 110};
constexpr float kIconTop = -40.0f;        // the icon's top edge below the button's top
constexpr Vector2 kCaptionBox{280, 100};  // room for two lines
constexpr float kCaptionBottom = 14.0f;   // the caption box's bottom edge above the button's

// The loader: the count over a track whose light runs along it.
constexpr float kTrackLength = 600.0f;  // as far as the light runs before it starts again
constexpr Vector2 kTrackSize{kTrackLength + 120.0f, 12.0f};
constexpr Vector2 kLightSize{120.0f, 12.0f};
constexpr engine::Color kCover{0.016f, 0.016f, 0.031f, 0.88f};  // the canvas colour, dimming
constexpr engine::Color kTrackColour{1.0f, 1.0f, 1.0f, 0.14f};

Node* Stretch(const std::string& name, Node* parent) {
  return UiNode(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// A panel button with a caption in the middle.
Node* CaptionButton(const std::string& name, Node* parent, Vector2 position, Vector2 size,
                    const char* caption, int fontSize, engine::Color colour) {
  Node* button = UiNodeAt(name, parent, {0.5f, 0.5f}, position, size);
  AddPanelImage(button);
  button->AddComponent<engine::ui::Button>();
  AddLabel(Stretch("Label", button), caption, fontSize, colour);
  return button;
}

engine::ui::Button* ButtonOf(const Ref<Node>& node) {
  return node ? node->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

StartCanvasParts BuildStartCanvas() {
  StartCanvasParts c;
  const ScreenCanvas screen = BuildScreenCanvas("Canvas");
  c.camera = screen.camera;
  c.canvas = screen.canvas;
  return c;
}

StartTitleParts BuildStartTitle(engine::Engine& engine, const StartCanvasParts& c) {
  StartTitleParts t;
  auto* glow = engine.CreateAsset<engine::Material>("TitleGlow", engine::BlendMode::Additive,
                                                    engine::Color::White(),
                                                    engine::GlowTexture::MakeGlowTexture());
  glow->whiteCore = kWhiteCore;
  Node* mandala = Node::Create("TitleMandala");
  t.turner = TitleMandala::Build(mandala, glow);
  t.mandala = mandala;
  // Placed by the layout; the size here is only a start.
  t.title = UiNodeAt("Title", c.canvas.Get(), {0.5f, 1.0f}, {0, -195}, {1000, 170});
  AddLabel(t.title.Get(), kAppName, kTitleSize, palette::kAccent);
  return t;
}

StartControllerParts BuildScreenControler() {
  StartControllerParts p;
  Node* node = Node::Create("ScreenControler");
  p.controller = node->AddComponent<shell::ScreenControler>();
  p.node = node;
  return p;
}

StartButtonsParts BuildStartButtons(const StartCanvasParts& c) {
  StartButtonsParts b;
  Node* wrapper = Stretch("ButtonWrapper", c.canvas.Get());
  for (const MainButton& entry : kButtons) {
    Node* button = UiNodeAt(entry.name, wrapper, {0.5f, 0}, {0, 250}, {300, 280});
    AddPanelImage(button);
    button->AddComponent<engine::ui::Button>();
    AddImage(UiNodeAt("Icon", button, {0.5f, 1}, {0, kIconTop}, kIconSize), LoadSprite(entry.icon),
             entry.accent, false)
        ->preserveAspect = true;
    AddLabel(
        UiNode("Label", button, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kCaptionBottom}, kCaptionBox),
        entry.caption, kCaptionSize, entry.accent);
    b.*entry.slot = button;
  }
  // Hidden until the splash closes or the screen controller answers the buttons' announcement.
  wrapper->SetActive(false);
  b.buttonWrapper = wrapper;

  Node* node = Node::Create("FirstSceneButtonsController");
  auto* controller = node->AddComponent<shell::FirstSceneButtonsController>();
  controller->ButtonWrapper = wrapper;
  controller->StartButton = ButtonOf(b.startButton);
  controller->MyWorksButton = ButtonOf(b.myWorksButton);
  controller->SettingsButton = ButtonOf(b.settingsButton);
  b.controller = controller;
  return b;
}

StartLoaderParts BuildStartLoader(const StartCanvasParts& c) {
  StartLoaderParts l;
  Node* splash = Stretch("SplashScreen", c.canvas.Get());
  l.splash = splash;

  Node* wrapper = Stretch("LoaderWrapper", splash);
  AddImage(wrapper, nullptr, kCover);  // dims the title and takes every press
  l.loaderWrapper = wrapper;

  Node* background = Stretch("BackgroundButton", wrapper);
  AddImage(background, nullptr, {1, 1, 1, 0});
  background->AddComponent<engine::ui::Button>()->interactable = false;
  l.backgroundButton = background;

  Node* loader = UiNodeAt("Loader", wrapper, {0.5f, 0.5f}, {0, 0}, {800, 400});
  l.loader = loader;
  l.loadingText = UiNodeAt("LoadingText", loader, {0.5f, 0.5f}, {0, 130}, {800, 80});
  AddLabel(l.loadingText.Get(), "Loading", kLoaderTextSize, palette::kTextDim);
  l.percentageText = UiNodeAt("PercentageText", loader, {0.5f, 0.5f}, {0, 10}, {800, 140});
  AddLabel(l.percentageText.Get(), "", kPercentSize, palette::kAccent);
  Node* track = UiNodeAt("LoaderTrack", loader, {0.5f, 0.5f}, {0, -110}, kTrackSize);
  AddImage(track, nullptr, kTrackColour, false);
  // The light starts at the track's first 60 units and runs kTrackLength along it.
  Node* light = UiNode("InfiniteLoader", track, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                       {0.5f * kLightSize.x, 0}, kLightSize);
  AddImage(light, nullptr, palette::kAccent, false);
  l.infiniteLoader = light;
  auto* animation = loader->AddComponent<shell::LoaderAnimationController>();
  animation->InfiniteLoader = light;
  animation->titleRight = kTrackLength;
  animation->startPosition = {0.5f * kLightSize.x, 0.0f, 0.0f};
  l.animation = animation;
  // Shown by the loader script on an online first visit, and the count starts then.
  loader->SetActive(false);

  Node* cont = CaptionButton("ContinueButton", wrapper, {0, -20}, {520, 150}, "Continue",
                             kDialogButtonSize, palette::kAccent);
  l.continueButton = cont;
  l.tapHint = UiNode("TapHint", cont, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -40}, {900, 80});
  AddLabel(l.tapHint.Get(), "Tap anywhere to begin", kLoaderTextSize - 8, palette::kTextDim);
  cont->SetActive(false);
  // The overlay shows only once the screen controller has seen the bridge's showLoader.
  wrapper->SetActive(false);

  auto* script = splash->AddComponent<shell::LoaderScript>();
  script->Loader = loader;
  script->PercentageText = l.percentageText->GetComponent<engine::ui::Label>();
  script->ContinueButton = ButtonOf(l.continueButton);
  script->BackgroundButton = ButtonOf(l.backgroundButton);
  l.script = script;
  return l;
}

StartQuitParts BuildStartQuitDialog(const StartCanvasParts& c) {
  StartQuitParts q;
  Node* node = Stretch("QuitGameController", c.canvas.Get());
  q.node = node;
  Node* wrapper = Stretch("DialogWrapper", node);
  AddImage(wrapper, nullptr, {0.0f, 0.0f, 0.0f, 0.74f});  // dims the screen, takes every press
  q.dialogWrapper = wrapper;
  // The panel picture lets a little through; a second one under it keeps the screen behind the
  // dialog from showing in it.
  AddPanelImage(UiNodeAt("DialogBacking", wrapper, {0.5f, 0.5f}, {0, 0}, kQuitDialogSize));
  Node* dialog = UiNodeAt("Dialog", wrapper, {0.5f, 0.5f}, {0, 0}, kQuitDialogSize);
  AddPanelImage(dialog);
  q.question = UiNodeAt("QuitTitle", dialog, {0.5f, 1.0f}, {0, -115}, {760, 150});
  AddLabel(q.question.Get(), "Leave Mandalight?", kDialogTitleSize);
  // No, the safe answer, stands out.
  q.yesButton = CaptionButton("QuitYesButton", dialog, {-190, -105}, {330, 130}, "Yes",
                              kDialogButtonSize, palette::kText);
  q.noButton = CaptionButton("QuitNoButton", dialog, {190, -105}, {330, 130}, "No",
                             kDialogButtonSize, palette::kAccent);
  wrapper->SetActive(false);

  auto* controller = node->AddComponent<shell::QuitGameController>();
  controller->DialogWrapper = wrapper;
  controller->QuitYesButton = ButtonOf(q.yesButton);
  controller->QuitNoButton = ButtonOf(q.noButton);
  q.controller = controller;
  return q;
}

void ConnectScreenControler(const StartControllerParts& controller, const StartLoaderParts& loader,
                            const StartQuitParts& quit) {
  shell::ScreenControler* screen = controller.controller.Get();
  if (!screen) return;
  screen->LoaderWrapper = loader.loaderWrapper;
  screen->quitGameController = quit.controller;
}

StartGalleryParts BuildStartGallery() {
  // Made on the first visit of a run and found again on later ones (see scenes/gallery).
  return {BuildGallery().root};
}

Ref<StartLayout> BuildStartLayout(const StartScreenParts& parts) {
  auto* layout = parts.canvas.canvas->AddComponent<StartLayout>();
  layout->title = parts.title.title;
  layout->startButton = parts.buttons.startButton;
  layout->myWorksButton = parts.buttons.myWorksButton;
  layout->settingsButton = parts.buttons.settingsButton;
  layout->mandala = parts.title.turner;
  layout->camera = parts.canvas.camera;
  return layout;
}

StartScreenParts BuildStartScreen(engine::Engine& engine) {
  StartScreenParts p;
  p.canvas = BuildStartCanvas();
  p.title = BuildStartTitle(engine, p.canvas);
  p.controller = BuildScreenControler();
  p.buttons = BuildStartButtons(p.canvas);
  p.loader = BuildStartLoader(p.canvas);
  p.quit = BuildStartQuitDialog(p.canvas);
  ConnectScreenControler(p.controller, p.loader, p.quit);
  p.gallery = BuildStartGallery();
  p.layout = BuildStartLayout(p);
  p.localization = BuildStartLocalization(p);
  return p;
}

}  // namespace scenes
