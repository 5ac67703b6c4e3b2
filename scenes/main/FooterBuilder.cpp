// The footer's part of the drawing screen: the bar with its four tabs, the scrolling panels
// above it (background colours, brushes, patterns, and the five seasonal brush sets in their
// common holder), the element template every panel row is made of, and the components on the
// shared "DrawingTools" node that fill and answer those rows. Sizes are canvas units of a
// 1080 x 1920 screen.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "drawing/DrawSim.h"
#include "scenes/SceneKit.h"
#include "scenes/main/MainSceneParts.h"
#include "screen/ArrangeFooterIcons.h"
#include "screen/BoxColiderSizeFitter.h"
#include "screen/FooterController.h"
#include "screen/HudControls.h"
#include "tools/EasterBrushComponent.h"
#include "tools/NewYearBrushComponent.h"
#include "tools/SetBackgroundElements.h"
#include "tools/SetBrushComponent.h"
#include "tools/SetHalloweenBrushComponent.h"
#include "tools/SeasonalSets.h"
#include "tools/SetPatternElement.h"
#include "tools/ValentinesDayBrushComponent.h"
#include "tools/WomensDayBrushComponent.h"

using engine::Node;
using engine::Vector2;

namespace scenes {
namespace {

constexpr float kFooterHeight = 210.0f;
constexpr float kPanelHeight = 230.0f;
constexpr float kPanelGap = 14.0f;
constexpr float kPanelInset = 32.0f;  // a panel is this much narrower than the screen
constexpr float kCell = 170.0f;       // one element of a panel row
constexpr Vector2 kCellSpacing{55, 20};
constexpr float kCellPaddingLeft = 24.0f;
constexpr float kPreviewInset = 22.0f;
// Bars always span the whole width: a collider wider than any screen (see the header).
constexpr float kBarColliderWidth = 20000.0f;

// The four tabs, left to right: node name, icon ("ui/" + icon, "_on" highlighted), label.
struct TabLook {
  const char* name;
  const char* icon;
  const char* label;
};
const TabLook kTabs[4] = {{"BackgroundButton", "tab_background", "Background"},
                          {"BrushesButton", "tab_brushes", "Brushes"},
                          {"PatternsButton", "tab_patterns", "Patterns"},
                          {"ColorsButton", "tab_colors", "Colors"}};
constexpr Vector2 kTabIconPosition{0, 24}, kTabIconSize{96, 96};
constexpr Vector2 kTabLabelPosition{0, -58}, kTabLabelSize{250, 44};
constexpr int kTabLabelFontSize = 30;

// The seasonal panels and their grids, in the holiday table's order (tools/SeasonalSets).
const char* const kSeasonalPanels[kSeasonalSets] = {
    "halloweenBrushesScrollRect", "newYearBrushesScrollRect", "ValentinesDayBrushesScrollRect",
    "WomensDayBrushesScrollRect", "EasterBrushesScrollRect"};
const char* const kSeasonalHolders[kSeasonalSets] = {
    "halloweenBrushesHolder", "newYearBrushesHolder", "valentinesDayBrushesHolder",
    "womensDayBrushesHolder", "easterBrushesHolder"};

// The line materials of the brush set: entry 0 (the default glow) is never chosen; 1 to 11 are
// brushes 9 to 19.
struct LineLook {
  const char* texture;  // "lines/" + texture
  bool tile;            // the texture repeats along the stroke
  float whiteCore;      // how white the densest part turns
};
const LineLook kLineLooks[11] = {
    {"neon", false, 0.55f},  {"soft", false, 0.15f},   {"dotted", true, 0.35f},
    {"dashed", true, 0.35f}, {"double", false, 0.35f}, {"sparkle", true, 0.4f},
    {"ribbon", false, 0.3f}, {"chalk", true, 0.2f},    {"dashdot", true, 0.35f},
    {"pencil", false, 0.5f}, {"mandala", false, 0.45f}};

const char* const kPatternPictures[8] = {"pattern1", "pattern2", "pattern4",  "pattern5",
                                         "pattern6", "pattern8", "pattern16", "pattern32"};
const char* const kSingleStickers[4] = {"single5_butterfly", "single6_leaf", "single7_moon",
                                        "single8_sun"};

std::vector<Ref<engine::Material>> LineMaterials(engine::Engine& engine, engine::Material* glow) {
  std::vector<Ref<engine::Material>> materials{glow};
  for (const LineLook& look : kLineLooks) {
    engine::Texture2D* tex = engine::Resources::LoadTexture(std::string("lines/") + look.texture);
    auto* m = engine.CreateAsset<engine::Material>(look.texture, engine::BlendMode::Additive,
                                                   engine::Color::White(),
                                                   tex ? tex : glow->mainTexture.Get());
    m->textureMode = look.tile ? engine::LineTextureMode::Tile : engine::LineTextureMode::Stretch;
    m->whiteCore = look.whiteCore;
    materials.push_back(m);
  }
  return materials;
}

std::vector<Ref<engine::Sprite>> Sprites(const std::vector<std::string>& paths) {
  std::vector<Ref<engine::Sprite>> out;
  for (const std::string& p : paths) out.push_back(LoadSprite(p));
  return out;
}

// The first three pictures of one sticker kind ("stickers/flower1" ...).
std::vector<Ref<engine::Sprite>> StickerList(const std::string& kind) {
  return Sprites({"stickers/" + kind + "1", "stickers/" + kind + "2", "stickers/" + kind + "3"});
}

Node* Tab(Node* footer, int i, const TabLook& look) {
  // A quarter of the footer each, whatever the screen's width.
  const float x0 = static_cast<float>(i) / 4.0f, x1 = static_cast<float>(i + 1) / 4.0f;
  Node* tab = UiNode(look.name, footer, {x0, 0}, {x1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(tab, nullptr, {1, 1, 1, 0});  // invisible: the whole cell takes the press
  tab->AddComponent<engine::ui::Button>();
  Node* iconNode = UiNodeAt("Icon", tab, {0.5f, 0.5f}, kTabIconPosition, kTabIconSize);
  AddImage(iconNode, LoadSprite(std::string("ui/") + look.icon), {1, 1, 1, 1}, false)
      ->preserveAspect = true;
  Node* labelNode = UiNodeAt("Label", tab, {0.5f, 0.5f}, kTabLabelPosition, kTabLabelSize);
  AddLabel(labelNode, look.label, kTabLabelFontSize);
  return tab;
}

// A horizontal scrolling row of elements above the footer, hidden until its tab opens it. Its
// collider is refitted to its laid-out width whenever it opens, so it covers the row on a screen
// of any width.
Node* Panel(Node* parent, const std::string& name, const std::string& holderName, float bottom,
            Ref<Node>& holder) {
  Node* panel = UiNode(name, parent, {0, 0}, {1, 0}, {0.5f, 0.5f},
                       {0, bottom + kPanelHeight * 0.5f}, {-kPanelInset, kPanelHeight});
  AddPanelImage(panel);
  panel->AddComponent<engine::BoxCollider>()->size = {1080 - kPanelInset, kPanelHeight, 0.0f};
  panel->AddComponent<screen::BoxColiderSizeFitter>();
  Node* grid = UiNode(holderName, panel, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* layout = grid->AddComponent<engine::ui::GridLayout>();
  layout->cellSize = {kCell, kCell};
  layout->spacing = kCellSpacing;
  layout->paddingLeft = kCellPaddingLeft;
  layout->paddingTop = (kPanelHeight - kCell) * 0.5f;
  panel->AddComponent<engine::ui::ScrollView>()->content = grid;
  panel->SetActive(false);
  holder = grid;
  return panel;
}

// The element of every panel row: a frame (child 0) around a preview (child 1). The preview is a
// rounded tile that the background row tints; brushes and patterns replace its picture (the
// pattern chooser scales the previews of patterns 0 and 1, whose pictures are drawn for that).
Node* ElementTemplate() {
  Node* element = Node::CreateTemplate("PanelElement");
  element->AddComponent<engine::ui::RectTransform>()->sizeDelta = {kCell, kCell};
  AddImage(element, nullptr, {1, 1, 1, 0});
  element->AddComponent<engine::ui::Button>();
  AddImage(UiNodeAt("Frame", element, {0.5f, 0.5f}, {0, 0}, {kCell, kCell}),
           LoadSprite("ui/frame_normal"), {1, 1, 1, 1}, false);
  AddImage(UiNodeAt("Preview", element, {0.5f, 0.5f}, {0, 0},
                    {kCell - kPreviewInset, kCell - kPreviewInset}),
           LoadSprite("ui/swatch"), {1, 1, 1, 1}, false);
  return element;
}

void BuildFooterNodes(Node* canvas, Node* header, FooterParts& f) {
  Node* footer = UiNode("FooterObject", canvas, {0, 0}, {1, 0}, {0.5f, 0.5f},
                        {0, kFooterHeight * 0.5f}, {0, kFooterHeight});
  AddPanelImage(footer, {1, 1, 1, 0.98f});
  footer->AddComponent<engine::BoxCollider>()->size = {kBarColliderWidth, kFooterHeight, 0.0f};
  f.footer = footer;
  for (int i = 0; i < 4; ++i) f.tabs[static_cast<size_t>(i)] = Tab(footer, i, kTabs[i]);

  const float bottom = kFooterHeight + kPanelGap;
  f.backgroundPanel = Panel(canvas, "backgroundScrollRect", "backgroundHolder", bottom, f.backgroundHolder);
  f.brushesPanel = Panel(canvas, "brushesScrollRect", "brushElementHolder", bottom, f.brushesHolder);
  f.patternsPanel = Panel(canvas, "patternsScrollRect", "patternElementHolder", bottom, f.patternsHolder);
  // The seasonal panels sit above the brush panel, in their common holder.
  Node* seasonal = UiNode("NewCategoryHolder", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (size_t i = 0; i < kSeasonalSets; ++i)
    f.seasonalPanels[i] = Panel(seasonal, kSeasonalPanels[i], kSeasonalHolders[i],
                                bottom + kPanelHeight + kPanelGap, f.seasonalHolders[i]);
  seasonal->SetActive(false);
  f.newCategoryHolder = seasonal;
  f.elementTemplate = ElementTemplate();
  // The bar and its panels lie right above the header, beneath the hand, the modal dialogs and
  // the loading overlay made with the header: those draw over them and take their presses.
  int at = header->GetSiblingIndex() + 1;
  for (Node* n : {footer, f.backgroundPanel.Get(), f.brushesPanel.Get(), f.patternsPanel.Get(), seasonal})
    n->SetSiblingIndex(at++);
}

void WireFooterController(const HudParts& hud, const HeaderParts& header, FooterParts& f) {
  auto* footer = f.footerController.Get();
  screen::HudControls* controls = hud.hud.Get();
  auto button = [](const Ref<Node>& n) { return n->GetComponent<engine::ui::Button>(); };
  Ref<engine::ui::Button> screen::FooterController::*tabSlots[4] = {
      &screen::FooterController::BackgroundButton, &screen::FooterController::BrushesButton,
      &screen::FooterController::PatternsButton, &screen::FooterController::ColorsButton};
  Ref<engine::ui::Button> screen::HudControls::*hudSlots[4] = {
      &screen::HudControls::BackgroundButton, &screen::HudControls::BrusshesButton,
      &screen::HudControls::PatternsButton, &screen::HudControls::ColorsButton};
  Ref<engine::Sprite> screen::FooterController::*normalIcons[4] = {
      &screen::FooterController::normalBackgroundButton, &screen::FooterController::normalBrushesButton,
      &screen::FooterController::normalPatternButton, &screen::FooterController::normalColorButton};
  Ref<engine::Sprite> screen::FooterController::*clickedIcons[4] = {
      &screen::FooterController::clickedBackgroundButton, &screen::FooterController::clickedBrushesButton,
      &screen::FooterController::clickedPatternButton, &screen::FooterController::clickedColorButton};
  for (size_t i = 0; i < 4; ++i) {
    footer->*tabSlots[i] = button(f.tabs[i]);
    controls->*hudSlots[i] = button(f.tabs[i]);
    footer->*normalIcons[i] = LoadSprite(std::string("ui/") + kTabs[i].icon);
    footer->*clickedIcons[i] = LoadSprite(std::string("ui/") + kTabs[i].icon + "_on");
  }
  footer->backgroundScrollRect = f.backgroundPanel;
  footer->brushesScrollRect = f.brushesPanel;
  footer->patternsScrollRect = f.patternsPanel;
  footer->NewCategoryHolder = f.newCategoryHolder;
  // The seasonal panels, each where the holiday table says the footer keeps its set.
  for (size_t i = 0; i < kSeasonalSets; ++i)
    footer->*tools::SeasonalSets::All()[i].panel = f.seasonalPanels[i];
  footer->animController = header.headerAnimation;
  footer->hudController = controls;
  footer->HideAllFooterElements = hud.closeArea;
  controls->footerController = footer;
  controls->FooterObject = f.footer;
}

void WireChoosers(engine::Engine& engine, const StrokeEngineParts& stroke,
                  const BackgroundParts& background, const HudParts& hud, FooterParts& f) {
  drawing::DrawSim* sim = stroke.sim.Get();
  screen::HudControls* controls = hud.hud.Get();
  engine::Sprite* frameOn = LoadSprite("ui/frame_selected");
  engine::Sprite* frameOff = LoadSprite("ui/frame_normal");

  screen::ArrangeFooterIcons* arrange = f.arrange.Get();
  arrange->mainCamera = stroke.camera;
  arrange->backgroundHolder = f.backgroundHolder;
  arrange->brushesHolder = f.brushesHolder;
  for (size_t i = 0; i < kSeasonalSets; ++i)
    arrange->*tools::SeasonalSets::All()[i].grid = f.seasonalHolders[i];
  arrange->patternsHolder = f.patternsHolder;

  tools::SetBrushComponent* brushes = f.brushes.Get();
  std::vector<std::string> previews;
  for (int i = 0; i < 20; ++i)
    previews.push_back((i < 10 ? "brushes/preview/brush0" : "brushes/preview/brush") + std::to_string(i));
  brushes->brushSpritesPreview = Sprites(previews);
  brushes->brushFlowersElements = StickerList("flower");
  brushes->brushSnowflakeElements = StickerList("snowflake");
  brushes->brushBubblesElements = StickerList("bubble");
  brushes->brushHeartsElements = StickerList("heart");
  brushes->brushStarsElements = StickerList("star");
  for (const char* single : kSingleStickers)
    brushes->brushSingleElements.push_back(LoadSprite(std::string("stickers/") + single));
  brushes->selectedBrushFrame = frameOn;
  brushes->normalBrushFrame = frameOff;
  brushes->brushContainer = f.elementTemplate;
  brushes->patterntButton = f.tabs[2]->GetComponent<engine::ui::Button>();
  brushes->drawSimScript = sim;
  brushes->hudController = controls;
  brushes->materialArray = LineMaterials(engine, stroke.glow.Get());
  brushes->brushElementHolder = f.brushesHolder;
  for (size_t i = 0; i < kSeasonalSets; ++i) {
    f.seasonal[i]->normalBrushFrame = frameOff;
    f.seasonal[i]->brushElementHolder = f.seasonalHolders[i];
  }

  tools::SetPatternElement* patterns = f.patterns.Get();
  for (const char* picture : kPatternPictures)
    patterns->patternSprites.push_back(LoadSprite(std::string("patterns/") + picture));
  patterns->patternElement = f.elementTemplate;
  patterns->selectedPatternFrame = frameOn;
  patterns->normalPatternFrame = frameOff;
  patterns->patternElementHolder = f.patternsHolder;
  patterns->drawSimScript = sim;
  patterns->hudController = controls;

  tools::SetBackgroundElements* chooser = f.backgrounds.Get();
  chooser->backgroundElement = f.elementTemplate;
  chooser->setBackgroundColor = f.backgroundHolder;
  chooser->selectedColor = frameOn;
  chooser->pippete = LoadSprite("ui/pipette");
  chooser->hudController = controls;
  chooser->background = background.plane;
  f.footerController->SetBackgroundElementsController = chooser;

  sim->setBrushComponenet = brushes;
}

}  // namespace

FooterParts BuildFooter(engine::Engine& engine, const StrokeEngineParts& stroke,
                        const BackgroundParts& background, const HudParts& hud,
                        const HeaderParts& header) {
  FooterParts f;
  BuildFooterNodes(header.canvas.Get(), header.header.Get(), f);

  // The footer's components share one node, where they find each other by type.
  Node* tools = Node::Create("DrawingTools");
  f.tools = tools;
  f.footerController = tools->AddComponent<screen::FooterController>();
  f.patterns = tools->AddComponent<tools::SetPatternElement>();
  drawing::DrawSim* sim = stroke.sim.Get();
  auto* halloween = tools->AddComponent<tools::SetHalloweenBrushComponent>();
  auto* newYear = tools->AddComponent<tools::NewYearBrushComponent>();
  auto* valentines = tools->AddComponent<tools::ValentinesDayBrushComponent>();
  auto* womens = tools->AddComponent<tools::WomensDayBrushComponent>();
  auto* easter = tools->AddComponent<tools::EasterBrushComponent>();
  f.seasonal = {halloween, newYear, valentines, womens, easter};
  sim->setHalloweenBrushComponent = halloween;
  sim->setNewYearBrushComponent = newYear;
  sim->setValentinesDayBrushComponent = valentines;
  sim->setWomensDayBrushComponent = womens;
  sim->setEasterBrushComponent = easter;
  f.brushes = tools->AddComponent<tools::SetBrushComponent>();
  f.arrange = tools->AddComponent<screen::ArrangeFooterIcons>();
  f.backgrounds = tools->AddComponent<tools::SetBackgroundElements>();
  WireFooterController(hud, header, f);
  WireChoosers(engine, stroke, background, hud, f);
  return f;
}

}  // namespace scenes
