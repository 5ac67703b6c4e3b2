// The builders of "1. StartScene", the title screen. Each builder creates one part of the screen,
// sets the fields its components need, wires them to the parts built before it, and returns the
// nodes and components it made, so that the next builder and the tests take them by reference.
// BuildStartScreen is the scene: the builders in their order, which is also the order in which
// the components are enabled (the screen controller listens before the buttons announce
// themselves). Where the parts sit on tall and wide screens is the layout's business
// (scenes/start/StartLayout.cpp).
//
// Index:
//   StartCanvasParts        the dark background's camera and the UI canvas
//   StartTitleParts         the turning mandala of glowing lines and the app's name
//   StartControllerParts    the screen controller (loader overlay, back key, button sound)
//   StartButtonsParts       Draw, My works and Settings, each an icon over a caption
//   StartLoaderParts        the splash: loader count, strip, Continue and the tappable background
//   StartQuitParts          the quit dialog: a dimmed screen, the question, Yes and No
//   StartGalleryParts       the gallery overlay's surviving node (a hook until it is built here)
//   StartLocalizationParts  the table holder "Localization" and the texts that follow the language
//   StartScreenParts        all of them, in the order they are built
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Camera;
class Engine;
class Node;
}  // namespace engine
namespace localization {
class xmlParser;
}
namespace shell {
class FirstSceneButtonsController;
class LoaderAnimationController;
class LoaderScript;
class QuitGameController;
class ScreenControler;
}  // namespace shell

namespace scenes {

class StartLayout;
class TitleMandala;
using engine::Ref;

struct StartCanvasParts {
  Ref<engine::Camera> camera;  // "Main Camera": clears the screen to the app's dark canvas colour
  Ref<engine::Node> canvas;    // "Canvas", drawn over it
};
StartCanvasParts BuildStartCanvas();

struct StartTitleParts {
  Ref<engine::Node> mandala;  // "TitleMandala": glowing line strips in the world, turning slowly
  Ref<TitleMandala> turner;
  Ref<engine::Node> title;  // "Title": the app's name
};
StartTitleParts BuildStartTitle(engine::Engine& engine, const StartCanvasParts& canvas);

struct StartLoaderParts;
struct StartQuitParts;

struct StartControllerParts {
  Ref<engine::Node> node;  // "ScreenControler"
  Ref<shell::ScreenControler> controller;
};
// Made before the buttons, so that it listens when they announce themselves; its overlay and
// dialog are set once they are built (ConnectScreenControler).
StartControllerParts BuildScreenControler();

struct StartButtonsParts {
  Ref<engine::Node> buttonWrapper;   // "ButtonWrapper": hidden until the splash lets it show
  Ref<engine::Node> startButton;     // "StartButton": children "Icon" and "Label"
  Ref<engine::Node> myWorksButton;   // "MyWorksButton": the same
  Ref<engine::Node> settingsButton;  // "SettingsButton": the same
  Ref<shell::FirstSceneButtonsController> controller;  // on "FirstSceneButtonsController"
};
StartButtonsParts BuildStartButtons(const StartCanvasParts& canvas);

struct StartLoaderParts {
  Ref<engine::Node> splash;            // "SplashScreen": the loader script's own node
  Ref<engine::Node> loaderWrapper;     // "LoaderWrapper": the overlay, shown on a first visit
  Ref<engine::Node> backgroundButton;  // "BackgroundButton": the whole screen, tappable when done
  Ref<engine::Node> loader;            // "Loader": "LoadingText", "PercentageText", the strip
  Ref<engine::Node> percentageText;    // "PercentageText"
  Ref<engine::Node> loadingText;       // "LoadingText"
  Ref<engine::Node> infiniteLoader;    // "InfiniteLoader": the strip's moving light
  Ref<engine::Node> continueButton;    // "ContinueButton": child "Label", and "TapHint" below
  Ref<engine::Node> tapHint;           // "TapHint"
  Ref<shell::LoaderScript> script;
  Ref<shell::LoaderAnimationController> animation;  // on "Loader"
};
StartLoaderParts BuildStartLoader(const StartCanvasParts& canvas);

struct StartQuitParts {
  Ref<engine::Node> node;           // "QuitGameController"
  Ref<engine::Node> dialogWrapper;  // "DialogWrapper": the dimmed screen and the dialog
  Ref<engine::Node> question;       // "QuitTitle"
  Ref<engine::Node> yesButton;      // "QuitYesButton": child "Label"
  Ref<engine::Node> noButton;       // "QuitNoButton": child "Label"
  Ref<shell::QuitGameController> controller;
};
StartQuitParts BuildStartQuitDialog(const StartCanvasParts& canvas);

// Gives the screen controller the loader overlay and the quit dialog.
void ConnectScreenControler(const StartControllerParts& controller, const StartLoaderParts& loader,
                            const StartQuitParts& quit);

struct StartGalleryParts {
  // The node that carries the gallery and its wrapper, made once per run and kept over scene
  // loads ("MyWorks", scenes/gallery/GalleryParts.h); the start scene shows it over itself when
  // showMyWorksEvent is raised.
  Ref<engine::Node> node;
};
// The hook where the start scene makes (on the first visit) or finds (later) the gallery's
// surviving node. The start scene raises showMyWorksEvent and createMyWorksOnStart either way.
StartGalleryParts BuildStartGallery();

struct StartScreenParts;

struct StartLocalizationParts {
  Ref<engine::Node> node;  // "Localization"
  Ref<localization::xmlParser> parser;
};
StartLocalizationParts BuildStartLocalization(const StartScreenParts& parts);

struct StartScreenParts {
  StartCanvasParts canvas;
  StartTitleParts title;
  StartControllerParts controller;
  StartButtonsParts buttons;
  StartLoaderParts loader;
  StartQuitParts quit;
  StartGalleryParts gallery;
  StartLocalizationParts localization;
  Ref<StartLayout> layout;  // on the canvas: places the parts for portrait or landscape
};
// Puts the layout component on the canvas, given every part it places.
Ref<StartLayout> BuildStartLayout(const StartScreenParts& parts);

// "1. StartScene" without the bridge: every builder above, in order.
StartScreenParts BuildStartScreen(engine::Engine& engine);

}  // namespace scenes
