// The gallery's nodes: the surviving root with its wrapper, the element template, the canvas
// with its header, list and texts, and the gallery wired to all of them.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "scenes/SceneKit.h"
#include "scenes/gallery/GalleryLayout.h"
#include "scenes/gallery/GalleryParts.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

// As on the other screens: a landscape screen is laid out as if it were this many canvas units
// high, and the header bar keeps its height and its buttons' places.
constexpr float kLandscapeCanvasHeight = 1480.0f;
constexpr float kHeaderHeight = 170.0f;
constexpr float kDeleteButtonX = 0.915f;  // mirrors the back arrow
constexpr Vector2 kTitleBox{600, 100};
constexpr int kTitleSize = 56;
constexpr int kHintSize = 34;
constexpr int kNoWorksSize = 46;
constexpr float kHintBand = 90.0f;  // under the header: the hint's line
constexpr Vector2 kNoWorksBox{860, 300};
// Deleting cannot be taken back: the Delete button's icon is this red, as in the viewer.
constexpr engine::Color kDanger{1.0f, 0.42f, 0.40f, 1.0f};
constexpr engine::Color kPlaceholder{0.133f, 0.133f, 0.180f, 1.0f};  // a cell before its picture

// One cell of the grid and what it holds.
constexpr float kFrameBorder = 48.0f;      // texture pixels of the frames' round corners
constexpr float kFrameBorderScale = 0.9f;  // canvas units per texture pixel of those corners
constexpr float kThumbInset = 28.0f;       // the picture sits inside the frame's round corners
constexpr Vector2 kCheckSize{84, 84};
constexpr Vector2 kCheckPlace{-46, -46};  // from the cell's top-right corner

GalleryParts built;  // the gallery of this run, once built

engine::Sprite* FrameSprite(const std::string& path) {
  engine::Sprite* s = LoadSprite(path);
  if (s) s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = kFrameBorder;
  return s;
}

engine::ui::Image* SlicedImage(Node* node, engine::Sprite* sprite) {
  auto* image = AddImage(node, sprite, {1, 1, 1, 1}, false);
  image->type = engine::ui::ImageType::Sliced;
  image->borderScale = kFrameBorderScale;
  return image;
}

// The element template: a cell-filling node with its four children in the order the gallery
// uses them.
Node* BuildElementTemplate(Node* parent, engine::Sprite* unselected) {
  Node* element = UiNodeAt("MyWorkElement", parent, {0.5f, 0.5f}, {0, 0}, {300, 300});
  Node* frame = UiNode("Frame", element, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  SlicedImage(frame, unselected);
  Node* thumb = UiNode("Thumbnail", element, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                       {-2 * kThumbInset, -2 * kThumbInset});
  AddImage(thumb, nullptr, kPlaceholder, false);
  Node* check = UiNodeAt("CheckBox", element, {1, 1}, kCheckPlace, kCheckSize);
  AddImage(check, LoadSprite("ui/checkbox"), {1, 1, 1, 1}, false)->preserveAspect = true;
  check->SetActive(false);
  Node* tick = UiNodeAt("Tick", element, {1, 1}, kCheckPlace, kCheckSize);
  AddImage(tick, LoadSprite("ui/tick"), palette::kAccent, false)->preserveAspect = true;
  tick->SetActive(false);
  element->SetActive(false);
  return element;
}

void Build(GalleryParts& p) {
  Node* root = Node::Create("MyWorks");
  root->DontDestroyOnLoad();
  p.root = root;
  auto* wrapperController = root->AddComponent<works::MyWorksWrapperController>();
  p.wrapperController = wrapperController;

  engine::Sprite* unselected = FrameSprite("ui/frame_normal");
  engine::Sprite* selected = FrameSprite("ui/frame_selected");
  p.elementTemplate = BuildElementTemplate(root, unselected);

  Node* wrapper = Node::Create("MyWorksWrapper", root);
  wrapper->AddComponent<engine::ui::RectTransform>();
  auto* canvas = wrapper->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kGalleryOrder;
  canvas->matchWidthOrHeight = 0.5f;
  canvas->landscapeReferenceHeight = kLandscapeCanvasHeight;
  p.wrapper = wrapper;

  Node* background = UiNode("Background", wrapper, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(background, nullptr, palette::kCanvas);

  // The list: from under the hint's band to the bottom of the screen.
  Node* view = UiNode("scrollRect", wrapper, {0, 0}, {1, 1}, {0.5f, 0.5f},
                      {0, -(kHeaderHeight + kHintBand) * 0.5f}, {0, -(kHeaderHeight + kHintBand)});
  AddImage(view, nullptr, {1, 1, 1, 0});  // takes the drags between and over the cells
  auto* scroller = view->AddComponent<engine::ui::ScrollView>();
  scroller->horizontal = false;
  scroller->vertical = true;
  p.scrollRect = view;
  Node* holder = UiNode("myWorkElementHolder", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* grid = holder->AddComponent<engine::ui::GridLayout>();
  grid->cellSize = {300, 300};
  grid->spacing = {30, 30};
  grid->paddingTop = 10;
  grid->constraint = engine::ui::GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->fitContent = true;
  scroller->content = holder;
  p.holder = holder;

  Node* noWorks = UiNodeAt("NoWorksYet", wrapper, {0.5f, 0.5f}, {0, 0}, kNoWorksBox);
  AddLabel(noWorks, "No works yet. Draw something beautiful!", kNoWorksSize, palette::kTextDim);
  noWorks->SetActive(false);
  p.noWorks = noWorks;

  Node* hint =
      UiNode("Hint", wrapper, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kHeaderHeight}, {-80, kHintBand});
  AddLabel(hint, "Hold a drawing to select several.", kHintSize, palette::kTextDim);
  p.hint = hint;

  // The header last, so that it is drawn over the list scrolled under it.
  Node* header = AddHeaderBar(wrapper);
  p.header = header;
  p.backButton = AddHeaderButton(header, "BackButton", kHeaderBackX, "ui/header_back");
  p.title = UiNodeAt("Title", header, {0.5f, 0.5f}, {0, 0}, kTitleBox);
  AddLabel(p.title.Get(), "My works", kTitleSize);
  p.deleteButton =
      AddHeaderButton(header, "DeleteButton", kDeleteButtonX, "ui/viewer_delete", kDanger);
  p.deleteButton->SetActive(false);

  auto* gallery = wrapper->AddComponent<works::MyWorksControler>();
  gallery->BackButton = p.backButton->GetComponent<engine::ui::Button>();
  gallery->DeleteButton = p.deleteButton->GetComponent<engine::ui::Button>();
  gallery->myWorkElement = p.elementTemplate;
  gallery->myWorkElementHolder = holder;
  gallery->MyWorksCanvas = canvas;
  gallery->scrollRect = scroller;
  gallery->scroll = scroller;
  gallery->selectedFrame = selected;
  gallery->unselectedFrame = unselected;
  gallery->NoWorksYet = noWorks;
  p.gallery = gallery;

  auto* layout = wrapper->AddComponent<GalleryLayout>();
  layout->holder = holder;
  layout->title = p.title;
  layout->hint = hint;
  layout->noWorks = noWorks;
  p.layout = layout;

  wrapperController->MyWorksWrapper = wrapper;
  wrapperController->myWorksController = gallery;
  // Hidden until a scene shows it; the elements are built when createMyWorksOnStart is raised.
  wrapper->SetActive(false);
}

}  // namespace

GalleryParts BuildGallery() {
  if (built.root && built.gallery && works::MyWorksWrapperController::instance) return built;
  built = {};
  Build(built);
  return built;
}

}  // namespace scenes
