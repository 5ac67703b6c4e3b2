// Layout of the drawing screen: the UI canvas (header, footer, panels) and the colour dialog in
// the world. Sizes are canvas units of a 1080 x 1920 screen for the UI, world units for the
// dialog (the canvas is 10 world units high). Only nodes and looks; behaviour is wired by the
// scene file.
#include "scenes/MainSceneUi.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "drawing/ColorWheel.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "scenes/SceneKit.h"

using engine::Node;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

constexpr float kFooterHeight = 210.0f;
constexpr float kHeaderHeight = 170.0f;
constexpr float kPanelHeight = 230.0f;
constexpr float kPanelGap = 14.0f;
constexpr float kCell = 170.0f;

// A rounded panel that keeps its corners at any size.
engine::ui::Image* AddPanelImage(Node* n, engine::Color color = {1, 1, 1, 1}) {
  engine::Sprite* s = LoadSprite("ui/panel");
  if (s) s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 56.0f;
  auto* image = AddImage(n, s, color);
  image->type = engine::ui::ImageType::Sliced;
  image->borderScale = 0.75f;
  return image;
}

// A collider over a UI node's rectangle, so that a press on it is not a press on the canvas.
void AddBlockingCollider(Node* n, Vector2 size) { n->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 0.0f}; }

Node* Tab(Node* footer, int i, const std::string& name, const std::string& icon, const std::string& label) {
  // A quarter of the footer each, whatever the screen's width.
  const float x0 = static_cast<float>(i) / 4.0f, x1 = static_cast<float>(i + 1) / 4.0f;
  Node* tab = UiNode(name, footer, {x0, 0}, {x1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(tab, nullptr, {1, 1, 1, 0});  // invisible: the whole cell takes the press
  tab->AddComponent<engine::ui::Button>();
  Node* iconNode = UiNodeAt("Icon", tab, {0.5f, 0.5f}, {0, 24}, {96, 96});
  AddImage(iconNode, LoadSprite("ui/" + icon), {1, 1, 1, 1}, false)->preserveAspect = true;
  Node* labelNode = UiNodeAt("Label", tab, {0.5f, 0.5f}, {0, -58}, {250, 44});
  AddLabel(labelNode, label, 30);
  return tab;
}

// A horizontal scrolling row of elements above the footer, hidden until its tab opens it.
Node* Panel(Node* parent, const std::string& name, const std::string& holderName, float bottom, Node*& holder) {
  Node* panel = UiNode(name, parent, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, bottom + kPanelHeight * 0.5f},
                       {-32, kPanelHeight});
  AddPanelImage(panel);
  AddBlockingCollider(panel, {1048, kPanelHeight});
  holder = UiNode(holderName, panel, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* grid = holder->AddComponent<engine::ui::GridLayout>();
  grid->cellSize = {kCell, kCell};
  grid->spacing = {55, 20};
  grid->paddingLeft = 24;
  grid->paddingTop = (kPanelHeight - kCell) * 0.5f;
  auto* scroll = panel->AddComponent<engine::ui::ScrollView>();
  scroll->content = holder;
  panel->SetActive(false);
  return panel;
}

}  // namespace

FooterNodes BuildFooter(engine::Camera* camera) {
  FooterNodes f;
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<engine::ui::RectTransform>();
  auto* canvas = canvasNode->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 10.0f;
  canvas->matchWidthOrHeight = 0.5f;
  f.canvas = canvasNode;

  // Header: a bar along the top that slides up out of view while drawing is blocked.
  Node* header = UiNode("HeaderObject", canvasNode, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -kHeaderHeight * 0.5f},
                        {0, kHeaderHeight});
  AddPanelImage(header, {1, 1, 1, 0.96f});
  AddBlockingCollider(header, {1080, kHeaderHeight});
  auto* anim = header->AddComponent<engine::ui::Animator>();
  anim->slides.push_back({"headerAnim", {0, kHeaderHeight + 20.0f}, 0.25f});
  f.header = header;
  auto headerButton = [&](const std::string& name, const std::string& icon, float x) {
    Node* b = UiNode(name, header, {x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    AddImage(b, nullptr, {1, 1, 1, 0});
    b->AddComponent<engine::ui::Button>();
    AddImage(UiNodeAt("Icon", b, {0.5f, 0.5f}, {0, 0}, {84, 84}), LoadSprite("ui/" + icon), {1, 1, 1, 1}, false)
        ->preserveAspect = true;
    return b;
  };
  f.backButton = headerButton("BackButton", "header_back", 0.085f);
  f.undoButton = headerButton("UndoButton", "header_undo", 0.3f);
  f.newButton = headerButton("NewButton", "header_new", 0.5f);
  f.settingsButton = headerButton("SettingsButton", "header_settings", 0.7f);
  f.shareButton = headerButton("ShareButton", "header_done", 0.915f);

  // Footer: four tabs, each an icon over a label.
  Node* footer = UiNode("FooterObject", canvasNode, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, kFooterHeight * 0.5f},
                        {0, kFooterHeight});
  AddPanelImage(footer, {1, 1, 1, 0.98f});
  AddBlockingCollider(footer, {1080, kFooterHeight});
  f.footer = footer;
  f.tabs[0] = Tab(footer, 0, "BackgroundButton", "tab_background", "Background");
  f.tabs[1] = Tab(footer, 1, "BrushesButton", "tab_brushes", "Brushes");
  f.tabs[2] = Tab(footer, 2, "PatternsButton", "tab_patterns", "Patterns");
  f.tabs[3] = Tab(footer, 3, "ColorsButton", "tab_colors", "Colors");

  // Panels above the footer.
  const float bottom = kFooterHeight + kPanelGap;
  Node* holder = nullptr;
  f.backgroundPanel = Panel(canvasNode, "backgroundScrollRect", "backgroundHolder", bottom, holder);
  f.backgroundHolder = holder;
  f.brushesPanel = Panel(canvasNode, "brushesScrollRect", "brushElementHolder", bottom, holder);
  f.brushesHolder = holder;
  f.patternsPanel = Panel(canvasNode, "patternsScrollRect", "patternElementHolder", bottom, holder);
  f.patternsHolder = holder;
  // The seasonal panels sit above the brush panel, in their common holder.
  Node* seasonal = UiNode("NewCategoryHolder", canvasNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  const char* names[5] = {"halloweenBrushesScrollRect", "newYearBrushesScrollRect", "ValentinesDayBrushesScrollRect",
                          "WomensDayBrushesScrollRect", "EasterBrushesScrollRect"};
  const char* holders[5] = {"halloweenBrushesHolder", "newYearBrushesHolder", "valentinesDayBrushesHolder",
                            "womensDayBrushesHolder", "easterBrushesHolder"};
  for (int i = 0; i < 5; ++i) {
    f.seasonalPanels[i] = Panel(seasonal, names[i], holders[i], bottom + kPanelHeight + kPanelGap, holder);
    f.seasonalHolders[i] = holder;
  }
  seasonal->SetActive(false);
  f.newCategoryHolder = seasonal;

  // The element of every panel row: a frame (child 0) around a preview (child 1).
  Node* element = Node::CreateTemplate("PanelElement");
  auto* ert = element->AddComponent<engine::ui::RectTransform>();
  ert->sizeDelta = {kCell, kCell};
  AddImage(element, nullptr, {1, 1, 1, 0});
  element->AddComponent<engine::ui::Button>();
  Node* frame = UiNodeAt("Frame", element, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
  AddImage(frame, LoadSprite("ui/frame_normal"), {1, 1, 1, 1}, false);
  Node* preview = UiNodeAt("Preview", element, {0.5f, 0.5f}, {0, 0}, {kCell - 22, kCell - 22});
  // The preview fills its cell; the pattern chooser scales the previews of patterns 0 and 1,
  // whose pictures are drawn for those shapes.
  // A rounded tile by default (the background row tints it); brushes and patterns replace it.
  AddImage(preview, LoadSprite("ui/swatch"), {1, 1, 1, 1}, false);
  f.elementTemplate = element;

  // The pointing hand that shows a first-time user where to draw.
  Node* hand = UiNodeAt("helperHand", canvasNode, {0.5f, 0.5f}, {60, -120}, {160, 200});
  AddImage(hand, LoadSprite("ui/hand"), {1, 1, 1, 1}, false)->preserveAspect = true;
  hand->SetActive(false);
  f.helperHand = hand;

  // Modal cards: the reset dialog and the quit confirmation.
  auto modal = [&](const std::string& name, Vector2 size) {
    Node* m = UiNode(name, canvasNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(m, nullptr, {0, 0, 0, 0.55f});  // dims the canvas and takes every press
    Node* card = UiNodeAt("Card", m, {0.5f, 0.5f}, {0, 60}, size);
    AddPanelImage(card);
    m->SetActive(false);
    return std::make_pair(m, card);
  };
  auto pill = [&](const std::string& name, Node* parent, Vector2 pos, const std::string& text, bool primary) {
    Node* b = UiNodeAt(name, parent, {0.5f, 0.5f}, pos, {300, 120});
    if (primary) {
      AddImage(b, LoadSprite("ui/ok_button"))->preserveAspect = true;
    } else {
      AddPanelImage(b, {0.75f, 0.75f, 0.85f, 1});
    }
    b->AddComponent<engine::ui::Button>();
    AddLabel(UiNode("Label", b, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}), text, 40,
             primary ? engine::Color{0.082f, 0.082f, 0.122f, 1} : palette::kText);
    return b;
  };
  {
    auto [m, card] = modal("ResetDialog", {880, 600});
    f.resetDialog = m;
    f.resetTitle = UiNodeAt("HeaderText", card, {0.5f, 1}, {0, -110}, {800, 120});
    AddLabel(f.resetTitle.Get(), "Start a new drawing?", 50);
    Node* toggle = UiNodeAt("NeverAskMeAgainBUtton", card, {0.5f, 0.5f}, {-250, 10}, {96, 96});
    AddImage(toggle, LoadSprite("ui/checkbox"));
    toggle->AddComponent<engine::ui::Button>();
    AddImage(UiNodeAt("Tick", toggle, {0.5f, 0.5f}, {0, 0}, {80, 80}), LoadSprite("ui/tick"), palette::kAccent, false);
    toggle->GetChild(0)->SetActive(false);
    f.neverAskButton = toggle;
    AddLabel(UiNodeAt("NeverAskLabel", card, {0.5f, 0.5f}, {70, 10}, {520, 80}), "Don't ask me again", 38,
             palette::kTextDim)->alignment = engine::ui::TextAlign::Left;
    f.resetCancel = pill("CancelButton", card, {-175, -190}, "Cancel", false);
    f.resetOk = pill("OkButton", card, {175, -190}, "OK", true);
  }
  {
    auto [m, card] = modal("QuitDialog", {880, 560});
    f.quitDialog = m;
    AddLabel(UiNodeAt("Title", card, {0.5f, 1}, {0, -110}, {800, 120}), "Leave this drawing?", 50);
    AddLabel(UiNodeAt("Text", card, {0.5f, 0.5f}, {0, 20}, {780, 80}), "It has not been saved.", 38, palette::kTextDim);
    f.quitCancel = pill("QuitCancelButton", card, {-175, -170}, "Stay", false);
    f.quitOk = pill("QuitOkButton", card, {175, -170}, "Leave", true);
  }

  // The loading overlay shown while a drawing is saved.
  Node* loading = UiNode("loadingScreen", canvasNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(loading, nullptr, {0.016f, 0.016f, 0.031f, 0.85f});
  AddLabel(UiNodeAt("Label", loading, {0.5f, 0.5f}, {0, 0}, {800, 80}), "Saving...", 48);
  loading->SetActive(false);
  f.loadingScreen = loading;
  return f;
}

namespace {

constexpr int kDialogOrder = 12;  // over every stroke, whatever its depth

Node* WorldSprite(const std::string& name, Node* parent, const std::string& picture, Vector3 localPosition,
                  float scale, int order, engine::Color color = {1, 1, 1, 1}) {
  Node* n = Node::Create(name, parent);
  n->SetLocalPosition(localPosition);
  n->SetLocalScale({scale, scale, 1});
  auto* sr = n->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(picture.empty() ? WhiteSprite() : LoadSprite(picture));
  sr->SetColor(color);
  sr->SetSortingOrder(order);
  return n;
}

// A world button: a picture with a collider named for its pick and a click.
Node* WorldButton(const std::string& name, Node* parent, const std::string& picture, Vector3 localPosition,
                  float scale) {
  Node* n = WorldSprite(name, parent, picture, localPosition, scale, kDialogOrder + 2);
  const engine::Sprite* s = n->GetComponent<engine::SpriteRenderer>()->GetSprite();
  const float w = s ? s->rect.width / s->pixelsPerUnit : 1.0f, h = s ? s->rect.height / s->pixelsPerUnit : 1.0f;
  n->AddComponent<engine::BoxCollider>()->size = {w, h, 0.0f};
  n->AddComponent<engine::ui::Button>();
  return n;
}

Node* WorldText(const std::string& name, Node* parent, const std::string& text, Vector3 localPosition, float height,
                engine::Color color = palette::kText) {
  Node* n = Node::Create(name, parent);
  n->SetLocalPosition(localPosition);
  auto* t = n->AddComponent<engine::TextMesh>();
  t->SetFontSize(64);
  t->SetCharacterSize(height / 64.0f * 10.0f);
  t->SetText(text);
  t->SetColor(color);
  t->SetSortingOrder(kDialogOrder + 3);
  return n;
}

}  // namespace

ColorDialogNodes BuildColorDialog(const engine::Camera& camera) {
  ColorDialogNodes d;
  const Vector3 camPos = camera.GetNode()->GetPosition();
  // Three units in front of the camera: in front of every stroke and of the UI plane, so the
  // dialog's colliders take the picks while it is open.
  Node* dialog = Node::Create("colorDialog");
  dialog->SetLocalPosition({0, 0, camPos.z + 3.0f});
  d.dialog = dialog;
  // Child 0: the card, which also swallows presses beside the controls.
  Node* card = WorldSprite("ColorDialogCard", dialog, "ui/dialog", {0, 0.15f, 0.2f}, 1.0f, kDialogOrder);
  card->SetLocalScale({4.5f / 5.12f, 4.7f / 5.12f, 1});
  card->AddComponent<engine::BoxCollider>()->size = {5.12f, 5.12f, 0};
  // Child 1: the content, hidden while the rainbow help shows.
  Node* content = Node::Create("BackgroundObject", dialog);
  d.backdrop = content;
  WorldText("Title", content, "Colors", {-0.9f, 2.05f, 0}, 0.32f);
  d.closeButton = WorldButton("CloseColorDialog", content, "ui/close_button", {1.85f, 2.05f, 0}, 0.45f);
  // The rainbow switch: the node picked as "RainbowModeOff" turns rainbow mode on.
  d.rainbowModeOff = WorldButton("RainbowModeOff", content, "ui/rainbow_off", {-1.3f, 1.4f, 0}, 0.62f);
  d.rainbowModeOn = WorldButton("RainbowModeOn", content, "ui/rainbow_on", {-1.3f, 1.4f, 0}, 0.62f);
  d.rainbowModeOff->SetActive(false);
  WorldText("RainbowLabel", content, "Rainbow", {-0.15f, 1.4f, 0}, 0.22f, palette::kTextDim);
  d.infoButton = WorldButton("InfoRainbowModeButton", content, "ui/info_button", {0.72f, 1.4f, 0}, 0.42f);
  d.pickerButton = WorldButton("ColorPickerButton", content, "ui/picker_button", {1.6f, 1.4f, 0}, 0.52f);
  // The pages of swatches sit on penParent; the palette builds and moves them.
  Node* pens = Node::Create("penParent", content);
  pens->SetLocalPosition({0, 0.35f, -0.5f});
  d.penParent = pens;
  Node* page = Node::CreateTemplate("OnePalleteHolder");
  d.pageTemplate = page;
  Node* swatch = Node::CreateTemplate("Pen");
  swatch->AddComponent<engine::BoxCollider>()->size = {0.62f, 0.62f, 0};
  Node* looks = Node::Create("Looks", swatch);
  WorldSprite("Normal", looks, "ui/swatch", {0, 0, 0}, 0.58f, kDialogOrder + 1);
  WorldSprite("Selected", looks, "ui/swatch_selected", {0, 0, 0}, 0.58f, kDialogOrder + 1)->SetActive(false);
  d.swatchTemplate = swatch;
  WorldButton("ArrowLeft", content, "ui/arrow_left", {-1.98f, 0.43f, 0}, 0.42f);
  WorldButton("ArrowRight", content, "ui/arrow_right", {1.98f, 0.43f, 0}, 0.42f);
  // Page dots: the palette's dots controller places them along y = -1.
  Node* dots = Node::Create("navigationButtonsHolder", content);
  d.dotsHolder = dots;
  Node* dot = Node::CreateTemplate("navigationButton");
  WorldSprite("Look", dot, "ui/dot_normal", {0, 0, 0}, 1.0f, kDialogOrder + 1);
  d.dotTemplate = dot;
  d.okButton = WorldButton("OkColorButton", content, "ui/ok_button", {0.95f, -1.62f, 0}, 0.58f);
  WorldText("OkLabel", d.okButton.Get(), "OK", {0, 0, -0.01f}, 0.42f, {0.082f, 0.082f, 0.122f, 1});
  dialog->SetActive(false);

  // The rainbow help: a card of its own over the dialog.
  Node* help = Node::Create("RainbowModeHelpDialog", dialog);
  help->SetLocalPosition({0, 0.2f, -0.3f});
  Node* helpCard = WorldSprite("HelpCard", help, "ui/dialog", {0, 0, 0}, 1.0f, kDialogOrder + 4);
  helpCard->SetLocalScale({4.3f / 5.12f, 3.2f / 5.12f, 1});
  WorldText("HelpTitle", help, "Rainbow mode", {0, 1.15f, -0.01f}, 0.3f);
  // Left-aligned lines from the card's left margin (the help's companion right-aligns the text for
  // right-to-left languages).
  const char* lines[3] = {"Every new stroke takes a random", "colour of the page you see.", "Tap a colour to switch it off."};
  for (int i = 0; i < 3; ++i) {
    Node* line = WorldText("HelpLine" + std::to_string(i), help, lines[i],
                           {-1.8f, 0.55f - 0.36f * static_cast<float>(i), -0.01f}, 0.2f, palette::kTextDim);
    auto* text = line->GetComponent<engine::TextMesh>();
    text->SetSortingOrder(kDialogOrder + 6);
    text->SetAlignment(engine::TextAlignment::Left);
  }
  // Its close button sits low on the card, clear of every control of the dialog underneath (a
  // tap that closes the help must not land on one of them as the dialog comes back).
  d.helpCloseButton = WorldButton("CloseRainbowModeHelpDialog", help, "ui/close_button", {0, -0.95f, -0.01f}, 0.42f);
  d.helpCloseButton->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(kDialogOrder + 6);
  help->GetChild(1)->GetComponent<engine::TextMesh>()->SetSortingOrder(kDialogOrder + 6);
  help->SetActive(false);
  d.helpDialog = help;
  return d;
}

PickerDialogNodes BuildPickerDialog(const engine::Camera& camera) {
  PickerDialogNodes p;
  const Vector3 camPos = camera.GetNode()->GetPosition();
  Node* dialog = Node::Create("ColorPickerDialog");
  dialog->SetLocalPosition({0, 0, camPos.z + 2.5f});
  p.dialog = dialog;
  // Behind the card, over the whole screen: presses beside the card are the dialog's.
  Node* blocker = WorldSprite("BackgroundBlocker", dialog, "", {0, 0, 0.4f}, 1.0f, kDialogOrder - 1,
                              {0.0f, 0.0f, 0.0f, 0.45f});
  blocker->SetLocalScale({30.0f, 30.0f, 1});
  blocker->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0};
  Node* card = WorldSprite("ColorPicker", dialog, "ui/dialog", {0, 0.3f, 0.2f}, 1.0f, kDialogOrder);
  card->SetLocalScale({4.5f / 5.12f, 5.4f / 5.12f, 1});
  card->AddComponent<engine::BoxCollider>()->size = {5.12f, 5.12f, 0};
  WorldText("Title", dialog, "Pick a colour", {0, 2.55f, 0}, 0.3f);
  WorldButton("closeDialog", dialog, "ui/close_button", {1.85f, 2.55f, 0}, 0.45f);
  // The wheel: centred where the picker expects it, 3 units across.
  const float wheelY = 0.7238425f;
  Node* plane = Node::Create("Plane", dialog);
  plane->SetLocalPosition({0, wheelY, -0.1f});
  plane->SetLocalScale({3.0f, 3.0f, 1.0f});
  auto* wheelMaterial = engine::Engine::Current()->CreateAsset<engine::Material>(
      "ColorWheel", engine::BlendMode::Alpha, engine::Color::White(), drawing::ColorWheel::Make(512));
  auto* mesh = plane->AddComponent<engine::MeshRenderer>();
  mesh->SetSharedMaterial(wheelMaterial);
  mesh->SetSortingOrder(kDialogOrder + 1);
  plane->AddComponent<engine::QuadCollider>();
  p.plane = plane;
  // The picture whose width sets how far from the centre the knob follows (0.6 of it): the
  // wheel's radius. It shows only as a faint shadow under the wheel.
  Node* paleta = Node::Create("colorPaleta", dialog);
  paleta->SetLocalPosition({0, wheelY - 0.04f, 0});
  auto* paletaSprite = paleta->AddComponent<engine::SpriteRenderer>();
  paletaSprite->SetSprite(LoadSprite("ui/circle"));
  paletaSprite->SetColor({0, 0, 0, 0.35f});
  paletaSprite->SetSortingOrder(kDialogOrder);
  paleta->SetLocalScale({2.5f / 1.28f, 2.5f / 1.28f, 1});
  p.paleta = paleta;
  Node* knob = WorldSprite("Knob", dialog, "ui/knob", {0, wheelY, -0.2f}, 0.5f, kDialogOrder + 3);
  p.knob = knob;
  // Previews: the knob's fill, a bar under the wheel, and the large and small circles beside
  // the set button (the small one's colour is the one handed over).
  p.previews[0] = WorldSprite("color_bg_active", knob, "ui/circle", {0, 0, 0.01f}, 0.42f, kDialogOrder + 2);
  p.previews[1] = WorldSprite("color_bg_active_mid", dialog, "ui/circle", {-1.75f, 2.55f, 0}, 0.22f, kDialogOrder + 2);
  Node* bar = WorldSprite("gradient", dialog, "", {0, -0.84f, 0}, 1.0f, kDialogOrder + 1);
  bar->SetLocalScale({3.0f, 0.035f, 1});
  p.previews[2] = bar;
  // The brightness slider: a track showing a dark-to-light ramp, read back once from an
  // off-screen camera into a 1024 x 1024 snapshot that the knob samples.
  engine::Engine* engine = engine::Engine::Current();
  auto* ramp = engine->CreateAsset<engine::Texture2D>(256, 2);
  ramp->name = "BrightnessRamp";
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 2; ++y) {
      const float v = static_cast<float>(x) / 255.0f;
      ramp->SetPixel(x, y, {v, v, v, 1});
    }
  ramp->filterMode = engine::FilterMode::Point;  // 256 levels are plenty, and point sampling is cheap
  ramp->Apply();
  auto* rampMaterial = engine->CreateAsset<engine::Material>("BrightnessRamp", engine::BlendMode::Alpha,
                                                             engine::Color::White(), ramp);
  constexpr int kSliderLayer = 9;
  constexpr float kSliderX = 200.0f;  // far away from everything else on its own layer
  Node* source = Node::Create("SliderSource");
  source->SetLayer(kSliderLayer);
  source->SetLocalPosition({kSliderX, 0, 0});
  source->SetLocalScale({2.0f, 2.0f, 1.0f});
  source->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(rampMaterial);
  auto* snapshot = engine->CreateAsset<engine::RenderTexture>(1024, 1024);
  // The camera lives in the dialog, so it draws its one picture when the dialog first opens
  // rather than at start-up.
  Node* sliderCamNode = Node::Create("SliderCamera", dialog);
  sliderCamNode->SetPosition({kSliderX, 0, -10.0f});
  auto* sliderCam = sliderCamNode->AddComponent<engine::Camera>();
  sliderCam->orthographicSize = 1.0f;
  sliderCam->cullingMask = 1u << kSliderLayer;
  sliderCam->depth = -5.0f;
  sliderCam->targetTexture = snapshot;
  p.sliderSnapshot = snapshot;
  Node* track = Node::Create("SliderTrack", dialog);
  track->SetLocalPosition({0, -1.05f, 0});
  track->SetLocalScale({3.0f, 0.16f, 1.0f});
  auto* trackMesh = track->AddComponent<engine::MeshRenderer>();
  trackMesh->SetSharedMaterial(rampMaterial);
  trackMesh->SetSortingOrder(kDialogOrder + 1);
  track->AddComponent<engine::QuadCollider>();
  Node* left = Node::Create("levo", dialog);
  left->SetLocalPosition({-1.5f, -1.05f, 0});
  Node* right = Node::Create("desno", dialog);
  right->SetLocalPosition({1.5f, -1.05f, 0});
  p.sliderLeft = left;
  p.sliderRight = right;
  Node* sliderKnob = WorldSprite("MoveSlider", dialog, "ui/knob", {1.5f, -1.05f, -0.25f}, 0.36f, kDialogOrder + 3);
  sliderKnob->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.0f};
  p.sliderKnob = sliderKnob;
  p.previews[4] = WorldSprite("zaBojuKrugVeci", dialog, "ui/circle", {-1.25f, -1.7f, 0}, 0.78f, kDialogOrder + 1);
  p.previews[3] = WorldSprite("zaBojuKrugMali", dialog, "ui/circle", {-1.25f, -1.7f, -0.01f}, 0.5f, kDialogOrder + 2);
  p.previews[5] = WorldSprite("previewColorMiddle", dialog, "ui/circle", {-0.5f, -1.7f, 0}, 0.3f, kDialogOrder + 2);
  Node* set = WorldButton("ButtonSetColor", dialog, "ui/ok_button", {0.9f, -1.7f, 0}, 0.62f);
  WorldText("SetLabel", set, "Set", {0, 0, -0.01f}, 0.42f, {0.082f, 0.082f, 0.122f, 1});
  dialog->SetActive(false);
  return p;
}

engine::Node* BuildBackground(const engine::Camera& mainCamera) {
  Node* camNode = Node::Create("BackgroundCamera");
  camNode->SetLocalPosition(mainCamera.GetNode()->GetPosition());
  auto* cam = camNode->AddComponent<engine::Camera>();
  cam->orthographicSize = mainCamera.orthographicSize;
  cam->depth = mainCamera.depth - 1.0f;
  cam->cullingMask = 1u << kBackgroundLayer;
  cam->backgroundColor = palette::kCanvas;
  Node* plane = Node::Create("Background");
  plane->SetLayer(kBackgroundLayer);
  plane->SetLocalPosition({0, 0, 1.0f});
  plane->SetLocalScale({40.0f, 40.0f, 1.0f});
  auto* sr = plane->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(WhiteSprite());
  sr->SetColor({0, 0, 0, 1});
  plane->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.0f};
  return plane;
}

}  // namespace scenes
