// The builders of "4. FullScreenScene", the full-screen viewer of one saved work. Each builder
// creates one part of the screen, sets the fields its components need, wires them to the parts
// built before it, and returns the nodes and components it made, so that the next builder and the
// tests take them by reference. BuildFullScreen is the scene: the builders in their order. Where
// the parts sit on tall and wide screens is the layout's business
// (scenes/fullscreen/FullScreenLayout.cpp).
//
// Index:
//   ViewerCanvasParts        the dark background's camera and the UI canvas
//   ViewerHeaderParts        the header bar with its back arrow and title
//   ViewerWorkParts          the work, large and square, and the loader over its place
//   ViewerButtonsParts       continue drawing, wallpaper and delete, each an icon over a caption
//   ViewerDialogParts        the delete dialog: a dimmed screen, the question, yes and no
//   ViewerControllerParts    the controller, wired to all of them
//   ViewerLocalizationParts  the table holder "Localization" and the texts that follow the language
//   FullScreenParts          all of them, in the order they are built
#pragma once

#include <future>

#include "engine/core/Object.h"
#include "works/FullScreenController.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine
namespace localization {
class xmlParser;
}

namespace scenes {

class FullScreenLayout;
using engine::Ref;

struct ViewerCanvasParts {
  Ref<engine::Camera> camera;  // "Main Camera": clears the screen to the app's dark canvas colour
  Ref<engine::Node> canvas;    // "FullScreenCanvas", drawn over it
};
ViewerCanvasParts BuildViewerCanvas();

struct ViewerHeaderParts {
  Ref<engine::Node> header;      // "HeaderObject", the bar along the top
  Ref<engine::Node> backButton;  // "BackButton": the back arrow, as the back key
  Ref<engine::Node> title;       // "Title": "My works"
};
ViewerHeaderParts BuildViewerHeader(const ViewerCanvasParts& canvas);

struct ViewerWorkParts {
  // "imageHolder": the work, kept square; inactive until its picture is there. Its child
  // "WorkFrame" outlines it, so that a dark drawing stands out from the dark screen.
  Ref<engine::Node> imageHolder;
  // "TempLoader", where the work will be: a ring ("Icon") over the text "Loading" ("Label").
  Ref<engine::Node> tempLoader;
};
ViewerWorkParts BuildViewerWork(const ViewerCanvasParts& canvas);

struct ViewerButtonsParts {
  Ref<engine::Node> continueButton;   // "ContinueEditingButton": children "Icon" and "Label"
  Ref<engine::Node> wallpaperButton;  // "SetAsWallpeperElements": the same
  Ref<engine::Node> deleteButton;     // "DeleteButton": the same
};
ViewerButtonsParts BuildViewerButtons(const ViewerCanvasParts& canvas);

struct ViewerDialogParts {
  // "DeleteDialog", inactive: the whole screen dimmed (it takes every press while open), with
  // the panel "DeletePanel" in the middle.
  Ref<engine::Node> dialog;
  Ref<engine::Node> question;   // "DeleteQuestion": "Delete this drawing?"
  Ref<engine::Node> yesButton;  // "DeleteButtonYes": its caption is its child "Label"
  Ref<engine::Node> noButton;   // "DeleteButtonNo": the same
};
ViewerDialogParts BuildViewerDialog(const ViewerCanvasParts& canvas);

struct ViewerControllerParts {
  Ref<engine::Node> node;  // "FullScreenController"
  Ref<works::FullScreenController> controller;
};
// The controller with its buttons, image view, dialog and loader. prefetched is the decode of
// the work started before the build (may be empty).
ViewerControllerParts BuildViewerController(
    const ViewerHeaderParts& header, const ViewerWorkParts& work, const ViewerButtonsParts& buttons,
    const ViewerDialogParts& dialog,
    std::shared_future<works::FullScreenController::Decode> prefetched);

struct FullScreenParts;

struct ViewerLocalizationParts {
  Ref<engine::Node> node;  // "Localization"
  Ref<localization::xmlParser> parser;
};
// The table holder with the screen's texts; it is also the controller's source of the toasts.
ViewerLocalizationParts BuildViewerLocalization(const FullScreenParts& parts);

struct FullScreenParts {
  ViewerCanvasParts canvas;
  ViewerHeaderParts header;
  ViewerWorkParts work;
  ViewerButtonsParts buttons;
  ViewerDialogParts dialog;
  ViewerControllerParts controller;
  ViewerLocalizationParts localization;
  Ref<FullScreenLayout> layout;  // on the canvas: places the parts for portrait or landscape
};
// Puts the layout component on the canvas, given every part it places.
Ref<FullScreenLayout> BuildViewerLayout(const FullScreenParts& parts);

// "4. FullScreenScene": every builder above, in order. The work named by
// MyWorksControler::imageIndexForFullScreen is decoded on a worker while the nodes are made.
FullScreenParts BuildFullScreen();

}  // namespace scenes
