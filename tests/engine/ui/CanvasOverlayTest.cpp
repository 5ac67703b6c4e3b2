// The canvas overlay drawn incrementally: after any change to the UI (moves, showing and
// hiding, colours, sibling order, text, scrolling, sizes, pictures, button tints) the layer
// that redrew only what changed holds the same bytes as one drawn afresh, every changed pixel
// lies in a reported rectangle, and a small change redraws only the pixels it touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Builds one varied UI and draws it through an OverlayLayer that is kept across updates, then
// checks its pixels, its bounds and the rectangles it reports. Ui owns the engine and keeps flat
// lists of what it built, so tests pick their targets by index and depend on the order of
// construction. Each test updates the layer once for a starting picture, empties the list of
// changed rectangles, alters the UI and updates again. Where the exact pixels matter, a second
// layer drawn from nothing for the same UI gives the expected result.
constexpr int kW = 360, kH = 640;

// A picture with transparent corners and soft edges, for sliced panels and icons.
Texture2D* MakeTexture(Engine& engine, int size, uint8_t r, uint8_t g, uint8_t b) {
  Texture2D* t = engine.CreateAsset<Texture2D>(size, size);
  std::vector<Color32> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added half measures from the pixel's centre, which keeps the shape symmetric for even
      // sizes.
      const float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
      // d is how far the pixel lies outside a disc of radius 0.3 * size, and 0 within it. At size
      // 24 the radius is 7.2; a corner pixel is about 16.3 from the centre, so d is about 9.1.
      const float d = std::max(0.0f, std::sqrt(dx * dx + dy * dy) - size * 0.3f);
      // Alpha drops by 60 per pixel outside the disc, so the soft rim is 255 / 60 = 4.25 pixels
      // wide and the corners end at 0.
      const uint8_t a = static_cast<uint8_t>(std::clamp(255.0f - d * 60.0f, 0.0f, 255.0f));
      // The colour varies with x and y so that a picture drawn one pixel off differs in its bytes.
      // The cast keeps the low byte, so red repeats every 16 columns.
      px[static_cast<size_t>(y * size + x)] = {static_cast<uint8_t>(r ^ (x * 16)), g,
                                               static_cast<uint8_t>(b ^ (y * 8)), a};
    }
  t->SetPixels32(px);
  t->Apply();
  return t;
}

struct Ui {
  // Member initialisers run before the constructor's body, so these hold the size from before the
  // test; the destructor puts it back, as Screen's size is shared by all tests in the process.
  int savedW = Screen::width, savedH = Screen::height;
  Engine engine;
  ui::Canvas* canvas = nullptr;
  Node* root = nullptr;
  std::vector<Node*> nodes;  // every UI node below the canvas
  // Filled in order of construction: the bar's image is 0, the first icon 1 and its label 2. Tests
  // use these indexes, so a graphic added earlier shifts them.
  std::vector<ui::Graphic*> graphics;
  std::vector<ui::Label*> labels;
  std::vector<Sprite*> sprites;
  ui::ScrollView* scroll = nullptr;
  ui::Button* button = nullptr;

  Ui() {
    Screen::width = kW;
    Screen::height = kH;
    root = Node::Create("Canvas");
    root->AddComponent<ui::RectTransform>();
    canvas = root->AddComponent<ui::Canvas>();
    Texture2D* panelTex = MakeTexture(engine, 24, 240, 240, 250);
    Sprite* panel = engine.CreateAsset<Sprite>(panelTex);
    // Borders of 8 on a 24-pixel picture leave a middle of 8 by 8 pixels.
    panel->borderLeft = panel->borderRight = panel->borderTop = panel->borderBottom = 8.0f;
    sprites = {panel, engine.CreateAsset<Sprite>(MakeTexture(engine, 16, 200, 40, 90)),
               engine.CreateAsset<Sprite>(MakeTexture(engine, 20, 30, 160, 220))};
    // A bar along the bottom with icons and labels, a scrolling row above it, a dialog in the
    // middle with text and a button.
    Node* bar = Add("bar", root, {0, 0}, {1, 0}, {0, 150}, {0, 75});
    auto* barImage = bar->AddComponent<ui::Image>();
    barImage->sprite = panel;
    barImage->type = ui::ImageType::Sliced;
    barImage->color = {1, 1, 1, 0.96f};
    graphics.push_back(barImage);
    for (int i = 0; i < 4; ++i) {
      // Sizes are in canvas units, three to a pixel on this 360-pixel screen, so an icon of 96
      // units covers 32 pixels.
      Node* icon = Add("icon" + std::to_string(i), bar, {0.125f + i * 0.25f, 0.5f},
                       {0.125f + i * 0.25f, 0.5f}, {96, 96}, {0, 20});
      auto* img = icon->AddComponent<ui::Image>();
      img->sprite = sprites[1 + i % 2];
      img->preserveAspect = i % 2 == 0;
      graphics.push_back(img);
      AddLabel(Add("label" + std::to_string(i), icon, {0.5f, 0}, {0.5f, 0}, {250, 44}, {0, -30}),
               "Tab " + std::to_string(i));
    }
    Node* view = Add("view", root, {0, 0}, {1, 0}, {-32, 230}, {0, 280});
    graphics.push_back(view->AddComponent<ui::Image>());
    static_cast<ui::Image*>(graphics.back())->color = {0.1f, 0.1f, 0.15f, 0.9f};
    // Twelve cells at a pitch of 170 need 2040 units, while the view is 1080 - 32 = 1048 wide, so
    // there is something to scroll and some cells start outside the view.
    Node* content = Add("content", view, {0, 0}, {0, 1}, {12 * 170, 0}, {6 * 170, 0});
    scroll = view->AddComponent<ui::ScrollView>();
    scroll->content = content;
    for (int i = 0; i < 12; ++i) {
      Node* cell = Add("cell" + std::to_string(i), content, {0, 0.5f}, {0, 0.5f}, {150, 150},
                       {85 + i * 170.0f, 0});
      auto* img = cell->AddComponent<ui::Image>();
      img->sprite = sprites[static_cast<size_t>(i % 3)];
      img->type = i % 3 == 0 ? ui::ImageType::Sliced : ui::ImageType::Simple;
      graphics.push_back(img);
    }
    // The dialog must stay the root's third child, because tests reach it as GetChild(2). Its
    // fractional position (13.3 units is about 4.4 pixels) puts its edges between whole pixels.
    Node* dialog = Add("dialog", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 500}, {13.3f, 40.7f});
    auto* dialogImage = dialog->AddComponent<ui::Image>();
    dialogImage->sprite = panel;
    dialogImage->type = ui::ImageType::Sliced;
    dialogImage->color = {0.2f, 0.2f, 0.25f, 0.85f};
    graphics.push_back(dialogImage);
    AddLabel(Add("title", dialog, {0.5f, 1}, {0.5f, 1}, {600, 80}, {0, -60}), "Colours and more");
    // Overlapping cards, whose sibling order shows.
    for (int i = 0; i < 3; ++i) {
      Node* card = Add("card" + std::to_string(i), dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 160},
                       {-60.0f + i * 60.0f, i * 25.0f});
      auto* img = card->AddComponent<ui::Image>();
      // At an alpha of 0.7 a card lets the one below show through, so a new sibling order changes
      // the bytes where they overlap: neighbours are 240 wide but only 60 apart.
      img->color = {i == 0 ? 1.0f : 0.2f, i == 1 ? 1.0f : 0.3f, i == 2 ? 1.0f : 0.1f, 0.7f};
      if (i == 1) img->sprite = sprites[0];
      graphics.push_back(img);
    }
    Node* ok = Add("ok", dialog, {0.5f, 0}, {0.5f, 0}, {200, 80}, {0, 70});
    auto* okImage = ok->AddComponent<ui::Image>();
    okImage->color = {1, 0.85f, 0.1f, 1};
    graphics.push_back(okImage);
    button = ok->AddComponent<ui::Button>();
    AddLabel(Add("okLabel", ok, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {0, 0}), "OK");
  }
  ~Ui() {
    Screen::width = savedW;
    Screen::height = savedH;
  }

  Node* Add(const std::string& name, Node* parent, Vector2 anchorMin, Vector2 anchorMax,
            Vector2 size, Vector2 pos) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    nodes.push_back(n);
    return n;
  }
  // The label goes into both lists, so the steps that recolour or disable a random graphic reach
  // text as well.
  void AddLabel(Node* n, const std::string& text) {
    auto* l = n->AddComponent<ui::Label>();
    l->text = text;
    l->fontSize = 36;
    labels.push_back(l);
    graphics.push_back(l);
  }
};

// Returns the index of the first differing byte, or -1 if there is none. With four bytes to a
// pixel, byte 1450 belongs to pixel 362, which is (2, 1) at a width of 360. Only a's size bounds
// the loop, so b must be at least as large.
int FirstDifference(const Image& a, const Image& b) {
  for (size_t i = 0; i < a.ByteSize(); ++i)
    if (a.Data()[i] != b.Data()[i]) return static_cast<int>(i);
  return -1;
}

// The right and bottom edges are exclusive: a rectangle with x = 10 and width 5 covers columns 10
// to 14.
bool Inside(const std::vector<IntRect>& rects, int x, int y) {
  for (const IntRect& r : rects)
    if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return true;
  return false;
}

TEST(CanvasOverlayTest, IncrementalLayerEqualsAFreshDrawAfterEveryChange) {
  Ui ui;
  // A fixed seed repeats the same steps on every run, so the step number in a failure message is
  // enough to find it again.
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), shift(-90.0f, 90.0f);
  // n must not be 0, as it is the divisor.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::vector<std::string> texts = {
      "", "Brushes", "A longer line of text that wraps in its box", "two\nlines", "OK", "Patterns"};
  const char* kinds[] = {"move",   "show or hide", "recolour", "reorder", "text",
                         "scroll", "resize",       "enable",   "picture", "button"};
  OverlayLayer layer;
  std::vector<IntRect> changed;
  layer.Update(*ui.canvas, kW, kH, changed);
  for (int step = 0; step < 160; ++step) {
    const std::string kind = kinds[pick(std::size(kinds))];
    // A node is drawn for every kind, and a failure message names it even when the step changed
    // something else, such as a random graphic or label.
    Node* n = ui.nodes[pick(ui.nodes.size())];
    auto* rt = n->GetComponent<ui::RectTransform>();
    if (kind == "move")
      rt->anchoredPosition = rt->anchoredPosition + Vector2{shift(rng), shift(rng) * 0.5f};
    if (kind == "show or hide") n->SetActive(!n->IsActiveSelf());
    if (kind == "recolour") {
      ui::Graphic* g = ui.graphics[pick(ui.graphics.size())];
      // The first draw decides whether alpha is exactly 0, which happens about one time in five;
      // otherwise a second draw sets it. A fully transparent graphic still has to clear what it
      // showed before.
      g->color = {unit(rng), unit(rng), unit(rng), unit(rng) < 0.2f ? 0.0f : unit(rng)};
    }
    // The node is itself a child of its parent, so the count is at least 1 and the picked index is
    // in range.
    if (kind == "reorder" && n->GetParent())
      n->SetSiblingIndex(static_cast<int>(pick(n->GetParent()->GetChildCount())));
    if (kind == "text") ui.labels[pick(ui.labels.size())]->text = texts[pick(texts.size())];
    if (kind == "scroll") ui.scroll->ScrollBy({shift(rng) * 3.0f, 0.0f});
    if (kind == "resize")
      rt->sizeDelta = {std::max(0.0f, rt->sizeDelta.x + shift(rng)),
                       std::max(0.0f, rt->sizeDelta.y + shift(rng))};
    if (kind == "enable") {
      ui::Graphic* g = ui.graphics[pick(ui.graphics.size())];
      g->SetEnabled(!g->IsEnabled());
    }
    if (kind == "picture") {
      // The list also holds labels; when one is picked the cast gives null, and the step checks an
      // update in which nothing changed.
      if (auto* img = dynamic_cast<ui::Image*>(ui.graphics[pick(ui.graphics.size())]))
        img->sprite = unit(rng) < 0.2f ? nullptr : ui.sprites[pick(ui.sprites.size())];
    }
    if (kind == "button") ui.button->interactable = !ui.button->interactable;

    // Copied before Update, which redraws the picture in place; the loop below needs the old
    // pixels to tell which ones changed.
    const Image before = layer.Picture();
    changed.clear();
    layer.Update(*ui.canvas, kW, kH, changed);
    // A new layer has no earlier pixels to reuse, so its picture is the reference.
    OverlayLayer fresh;
    std::vector<IntRect> all;
    fresh.Update(*ui.canvas, kW, kH, all);
    const int at = FirstDifference(layer.Picture(), fresh.Picture());
    ASSERT_EQ(at, -1) << "step " << step << " (" << kind << " " << n->GetName() << "): pixel ("
                      << at / 4 % kW << ", " << at / 4 / kW << ")";
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool same = std::equal(before.Row(y) + x * 4, before.Row(y) + x * 4 + 4,
                                     layer.Picture().Row(y) + x * 4);
        if (!same) {
          ASSERT_TRUE(Inside(changed, x, y))
              << "step " << step << " (" << kind << "): pixel (" << x << ", " << y
              << ") changed outside the reported rectangles";
        }
        // The fourth byte of a pixel is its alpha, so this asks that whatever is not fully
        // transparent lies within the bounds.
        if (layer.Picture().Row(y)[x * 4 + 3] != 0) {
          ASSERT_TRUE(Inside({layer.Bounds()}, x, y)) << "step " << step << ": pixel (" << x << ", "
                                                      << y << ") drawn outside the layer's bounds";
        }
      }
  }
}

TEST(CanvasOverlayTest, ASmallChangeRedrawsOnlyThePixelsItTouches) {
  struct Case {
    const char* what;
    std::function<void(Ui&)> change;
    int64_t most;  // pixels the layer may redraw
  };
  const Case cases[] = {
      {"nothing", [](Ui&) {}, 0},
      // The icon is 32x32 pixels at this scale, with a pixel of rim on each side.
      {"an icon recoloured",
       [](Ui& ui) {
         // The bar's image is graphics[0], so this is the first icon. With its rim it covers 34 by
         // 34 pixels, and the limit of 36 by 36 leaves a little room for rounding.
         ui.graphics[1]->color = {1, 0, 0, 1};
       },
       36 * 36},
      // The dialog (234x167 pixels) moves 10 units (3.3 pixels) up: its old and new places.
      {"the dialog moved",
       [](Ui& ui) {
         // Drawing the old and new places separately would cost about 2 * 234 * 167 = 78156
         // pixels. The limit of 237 * 174 = 41238 holds only if their overlap is redrawn once.
         auto* rt = ui.root->GetChild(2)->GetComponent<ui::RectTransform>();
         rt->anchoredPosition = rt->anchoredPosition + Vector2{0, 10};
       },
       237 * 174},
  };
  for (const Case& c : cases) {
    Ui ui;
    OverlayLayer layer;
    std::vector<IntRect> changed;
    layer.Update(*ui.canvas, kW, kH, changed);
    EXPECT_GT(layer.RedrawnPixels(), 0) << "the first update draws what is listed";
    EXPECT_LE(layer.RedrawnPixels(), int64_t{kW} * kH);
    c.change(ui);
    changed.clear();
    layer.Update(*ui.canvas, kW, kH, changed);
    // The count covers the latest update alone: the case that changes nothing expects 0 although
    // the first update drew pixels.
    EXPECT_LE(layer.RedrawnPixels(), c.most) << c.what;
    int64_t reported = 0;
    for (const IntRect& r : changed) reported += int64_t{r.width} * r.height;
    // Areas are added without removing overlaps, so a pixel reported twice, or reported but not
    // redrawn, would break the equality.
    EXPECT_EQ(reported, layer.RedrawnPixels()) << c.what;
  }
}

// A canvas with nothing to show (every panel hidden) holds no pixels: the layer goes, and the
// screen changes only where it showed something. Shown again, it is drawn as a fresh layer
// would be, and only where it draws.
TEST(CanvasOverlayTest, ALayerWithNothingToShowHoldsNoPixels) {
  Ui ui;
  OverlayLayer layer;
  std::vector<IntRect> changed;
  layer.Update(*ui.canvas, kW, kH, changed);
  const IntRect shown = layer.Bounds();
  ASSERT_FALSE(shown.IsEmpty());
  // The children are hidden rather than the root, so the canvas itself stays active with nothing
  // to draw.
  for (size_t i = 0; i < ui.root->GetChildCount(); ++i) ui.root->GetChild(i)->SetActive(false);
  changed.clear();
  layer.Update(*ui.canvas, kW, kH, changed);
  EXPECT_EQ(layer.Picture().ByteSize(), 0u) << "the pixels went back";
  EXPECT_TRUE(layer.Bounds().IsEmpty());
  EXPECT_EQ(changed, std::vector<IntRect>{shown}) << "the screen changes where the layer was";
  changed.clear();
  layer.Update(*ui.canvas, kW, kH, changed);
  EXPECT_TRUE(changed.empty()) << "still nothing: nothing changes";

  ui.root->GetChild(2)->SetActive(true);  // the dialog
  changed.clear();
  layer.Update(*ui.canvas, kW, kH, changed);
  OverlayLayer fresh;
  std::vector<IntRect> all;
  fresh.Update(*ui.canvas, kW, kH, all);
  EXPECT_EQ(FirstDifference(layer.Picture(), fresh.Picture()), -1);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // The layer held no pixels before this update, so each visible pixel is a change and must be
      // reported.
      if (layer.Picture().Row(y)[x * 4 + 3] != 0) {
        ASSERT_TRUE(Inside(changed, x, y)) << "drawn at (" << x << ", " << y << ") unreported";
      }
    }
  }
  int64_t reported = 0;
  for (const IntRect& r : changed) reported += int64_t{r.width} * r.height;
  // The dialog covers about 234 * 167 = 39078 pixels, well below half the screen, which is 115200.
  EXPECT_LT(reported, int64_t{kW} * kH / 2) << "the dialog's place, not the whole screen";
}

}  // namespace
}  // namespace engine
