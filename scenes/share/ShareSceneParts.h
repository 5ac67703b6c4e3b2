// The builders of "3. ShareScene", the share screen. Each builder creates one part of the screen,
// sets the fields its components need, wires them to the parts built before it, and returns the
// nodes and components it made, so that the next builder and the tests take them by reference.
// BuildShareScreen is the scene: the builders in their order. Layout numbers live in tables
// beside the builders (scenes/share/ShareLayout.cpp for where the parts sit on the screen).
//
// Index:
//   ShareCanvasParts        the dark background's camera and the UI canvas
//   ShareHeaderParts        the header bar with its back arrow, the title and the note under it
//   ShareWorkParts          the newest work, large and centred
//   ShareButtonsParts       "set as wallpaper" and "new drawing", each with an icon and a caption
//   ShareControllerParts    the controller, wired to all of them
//   ShareLocalizationParts  the table holder "Localization" and the texts that follow the language
//   ShareScreenParts        all of them, in the order they are built
#pragma once

#include <future>

#include "engine/core/Object.h"
#include "works/ShareScreenScript.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine
namespace localization {
class xmlParser;
}

namespace scenes {

class ShareLayout;
using engine::Ref;

struct ShareCanvasParts {
  Ref<engine::Camera> camera;  // "Main Camera": clears the screen to the app's dark canvas colour
  Ref<engine::Node> canvas;    // "Canvas", drawn over it
};
ShareCanvasParts BuildShareCanvas();

struct ShareHeaderParts {
  Ref<engine::Node> header;      // "HeaderObject", the bar along the top
  Ref<engine::Node> backButton;  // "BackButton": the back arrow, as the back key
  Ref<engine::Node> title;       // "Title": "Well done!"
  Ref<engine::Node> note;        // "SavedNote": where the work was saved
};
ShareHeaderParts BuildShareHeader(const ShareCanvasParts& canvas);

struct ShareWorkParts {
  // "imageHolder": the work, kept square; inactive until the controller has a work to show.
  // Its child "WorkFrame" outlines it, so that a dark drawing stands out from the dark screen.
  Ref<engine::Node> imageHolder;
};
ShareWorkParts BuildShareWork(const ShareCanvasParts& canvas);

struct ShareButtonsParts {
  Ref<engine::Node> wallpaperButton;  // "SetAsWallpaperButton": children "Icon" and "Label"
  Ref<engine::Node> newButton;        // "StartNewButton": the same
};
ShareButtonsParts BuildShareButtons(const ShareCanvasParts& canvas);

struct ShareControllerParts {
  Ref<engine::Node> node;  // "ShareScreenScript"
  Ref<works::ShareScreenScript> script;
};
// The controller with its buttons and image view; the back arrow runs its Back. prefetched is
// the decode of the newest work started before the build (may be empty).
ShareControllerParts BuildShareController(
    const ShareHeaderParts& header, const ShareWorkParts& work, const ShareButtonsParts& buttons,
    std::shared_future<works::ShareScreenScript::Prefetched> prefetched);

struct ShareScreenParts;

struct ShareLocalizationParts {
  Ref<engine::Node> node;  // "Localization"
  Ref<localization::xmlParser> parser;
};
ShareLocalizationParts BuildShareLocalization(const ShareScreenParts& parts);

struct ShareScreenParts {
  ShareCanvasParts canvas;
  ShareHeaderParts header;
  ShareWorkParts work;
  ShareButtonsParts buttons;
  ShareControllerParts controller;
  ShareLocalizationParts localization;
  Ref<ShareLayout> layout;  // on the canvas: places the parts for portrait or landscape
};
// Puts the layout component on the canvas, given every part it places.
Ref<ShareLayout> BuildShareLayout(const ShareScreenParts& parts);

// "3. ShareScene": every builder above, in order. The newest work is decoded on a worker thread
// while the nodes are made.
ShareScreenParts BuildShareScreen();

}  // namespace scenes
