// The My Works gallery's nodes: built once per run on a root that survives scene loads, and shown
// over whichever scene opens it (the start scene, the full-screen viewer, the drawing screen's
// way in). BuildGallery makes them on its first call in a run and answers the same parts on
// every later call, so however often a scene asks, there is one gallery with one set of
// elements. Sizes are canvas units of a 1080 x 1920 screen; how many columns the grid has is the
// layout's business (scenes/gallery/GalleryLayout.h).
//
//   "MyWorks"                  root, survives loads: MyWorksWrapperController
//     "MyWorkElement"          the element template, inactive: four children used by position
//       "Frame" "Thumbnail" "CheckBox" "Tick"
//     "MyWorksWrapper"         inactive until shown: the canvas, MyWorksControler, GalleryLayout
//       "Background"           the whole screen, taking every press meant for the scene below
//       "scrollRect"           the list's viewport (a vertical scroll view)
//         "myWorkElementHolder"  the grid; elements "MyWork" + tag in screen order
//       "NoWorksYet"           the no-works text (entry 55)
//       "Hint"                 how to select several (entry 61)
//       "HeaderObject"         the bar along the top
//         "BackButton" "Title" "DeleteButton"
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Node;
}
namespace works {
class MyWorksControler;
class MyWorksWrapperController;
}  // namespace works

namespace scenes {

class GalleryLayout;
using engine::Ref;

struct GalleryParts {
  Ref<engine::Node> root;             // "MyWorks"
  Ref<engine::Node> elementTemplate;  // "MyWorkElement"
  Ref<engine::Node> wrapper;          // "MyWorksWrapper"
  Ref<engine::Node> header;           // "HeaderObject"
  Ref<engine::Node> backButton;       // "BackButton"
  Ref<engine::Node> title;            // "Title": "My works" (entry 1)
  Ref<engine::Node> deleteButton;     // "DeleteButton": inactive outside mass-select mode
  Ref<engine::Node> hint;             // "Hint"
  Ref<engine::Node> scrollRect;       // "scrollRect"
  Ref<engine::Node> holder;           // "myWorkElementHolder"
  Ref<engine::Node> noWorks;          // "NoWorksYet"
  Ref<works::MyWorksControler> gallery;
  Ref<works::MyWorksWrapperController> wrapperController;
  Ref<GalleryLayout> layout;
};

// The gallery of this run: built on the first call, the same parts afterwards (while it lives).
GalleryParts BuildGallery();

// Sorting order of the gallery's canvas: over every scene's own canvases, under the settings
// panels and the toasts.
constexpr int kGalleryOrder = 30;

}  // namespace scenes
