// Builds "2. MainScene", the drawing screen: the main camera centred on the canvas centre (the
// world origin), a near-black canvas, the drawing surface "ColiderCatcher", the runtime holder
// "ParentRuntimeHolder", the stroke templates and the stroke engine. Nodes that a component's
// field refers to are named after the field.
#include "scenes/MainScene.h"
#include "scenes/MainSceneUi.h"

#include "drawing/ColorDialogHelper.h"
#include "drawing/ColorPalletteControler.h"
#include "drawing/ColorPicker.h"
#include "drawing/ColorPickerDialog.h"
#include "drawing/DrawSim.h"
#include "drawing/MoveSlider.h"
#include "drawing/NavigationDotsControler.h"
#include "drawing/HexToColorScript.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowTexture.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scenes/SceneKit.h"
#include "screen/AnimationController.h"
#include "screen/ArrangeFooterIcons.h"
#include "screen/DialogController.h"
#include "screen/FooterController.h"
#include "screen/HeaderController.h"
#include "screen/HudControls.h"
#include "screen/ResetDialogController.h"
#include "shell/CustomEvents.h"
#include "tools/EasterBrushComponent.h"
#include "tools/NewYearBrushComponent.h"
#include "tools/SetBackgroundElements.h"
#include "tools/SetBrushComponent.h"
#include "tools/SetHalloweenBrushComponent.h"
#include "tools/SetPatternElement.h"
#include "tools/ValentinesDayBrushComponent.h"
#include "tools/WomensDayBrushComponent.h"

using engine::Node;
using engine::Ref;
using engine::Vector3;

namespace scenes {
namespace {

// World layout: the camera sits 30 units in front of the canvas plane z = 0 and looks along +z;
// strokes start 30 units in front of it (on the canvas plane) and each later stroke lies 0.1
// closer. The surface collider lies just behind the first stroke, within the pick length.
constexpr float kCameraZ = -30.0f;
constexpr float kOrthographicSize = 5.0f;  // half the canvas height in world units
constexpr engine::Color kCanvasColor{0.016f, 0.016f, 0.031f, 1.0f};

engine::Material* GlowLineMaterial(engine::Engine& engine) {
  auto* m = engine.CreateAsset<engine::Material>("GlowLine", engine::BlendMode::Additive, engine::Color::White(),
                                                 engine::GlowTexture::MakeGlowTexture());
  m->whiteCore = 0.55f;  // a white-hot core inside the coloured halo
  return m;
}

// The line materials of the brush set: entry 0 is never chosen; 1 to 11 are brushes 9 to 19.
std::vector<engine::Ref<engine::Material>> LineMaterials(engine::Engine& engine, engine::Material* glow) {
  struct Look {
    const char* texture;
    bool tile;        // the texture repeats along the stroke
    float whiteCore;  // how white the densest part turns
  };
  const Look looks[11] = {{"neon", false, 0.55f},  {"soft", false, 0.15f},    {"dotted", true, 0.35f},
                          {"dashed", true, 0.35f}, {"double", false, 0.35f},  {"sparkle", true, 0.4f},
                          {"ribbon", false, 0.3f}, {"chalk", true, 0.2f},     {"dashdot", true, 0.35f},
                          {"pencil", false, 0.5f}, {"mandala", false, 0.45f}};
  std::vector<engine::Ref<engine::Material>> materials{glow};
  for (const Look& look : looks) {
    engine::Texture2D* tex = engine::Resources::LoadTexture(std::string("lines/") + look.texture);
    auto* m = engine.CreateAsset<engine::Material>(look.texture, engine::BlendMode::Additive, engine::Color::White(),
                                                   tex ? tex : glow->mainTexture.Get());
    m->textureMode = look.tile ? engine::LineTextureMode::Tile : engine::LineTextureMode::Stretch;
    m->whiteCore = look.whiteCore;
    materials.push_back(m);
  }
  return materials;
}

std::vector<engine::Ref<engine::Sprite>> Sprites(const std::vector<std::string>& paths) {
  std::vector<engine::Ref<engine::Sprite>> out;
  for (const std::string& p : paths) out.push_back(LoadSprite(p));
  return out;
}

std::vector<engine::Ref<engine::Sprite>> StickerList(const std::string& kind) {
  return Sprites({"stickers/" + kind + "1", "stickers/" + kind + "2", "stickers/" + kind + "3"});
}

// What the later wiring steps add to: the shared tools node and the screen's controllers.
struct Wired {
  Node* tools = nullptr;
  screen::HudControls* hud = nullptr;
  screen::FooterController* footer = nullptr;
};

// The footer, its panels, the brush and pattern choosers, the colour palette and the drawing
// block, and what they need of each other. They share one node, where they find each other.
Wired WireDrawingTools(engine::Engine& engine, drawing::DrawSim& sim, engine::Camera& camera, const FooterNodes& f,
                       const ColorDialogNodes& d) {
  using engine::ui::Button;
  auto button = [](const engine::Ref<Node>& n) { return n->GetComponent<Button>(); };

  // The full-screen blocker in front of the canvas (behind the UI plane and the dialog), and the
  // close area of the open panel.
  Node* blocker = Node::Create("GlobalBoxColider");
  blocker->SetLocalPosition({0, 0, -5.0f});
  blocker->AddComponent<engine::BoxCollider>()->size = {100.0f, 100.0f, 0.0f};
  blocker->SetActive(false);
  Node* closeArea = Node::Create("HideAllFooterElements");
  closeArea->SetLocalPosition({0, 0, -6.0f});
  closeArea->AddComponent<engine::BoxCollider>()->size = {100.0f, 100.0f, 0.0f};
  closeArea->SetActive(false);

  auto* headerAnim = f.header->AddComponent<screen::AnimationController>();

  Node* hudNode = Node::Create("HudControls");
  auto* hud = hudNode->AddComponent<screen::HudControls>();

  Node* tools = Node::Create("DrawingTools");
  auto* footer = tools->AddComponent<screen::FooterController>();
  auto* patterns = tools->AddComponent<tools::SetPatternElement>();
  auto* halloween = tools->AddComponent<tools::SetHalloweenBrushComponent>();
  auto* newYear = tools->AddComponent<tools::NewYearBrushComponent>();
  auto* valentines = tools->AddComponent<tools::ValentinesDayBrushComponent>();
  auto* womens = tools->AddComponent<tools::WomensDayBrushComponent>();
  auto* easter = tools->AddComponent<tools::EasterBrushComponent>();
  auto* brushes = tools->AddComponent<tools::SetBrushComponent>();
  auto* arrange = tools->AddComponent<screen::ArrangeFooterIcons>();

  hud->animController = headerAnim;
  hud->footerController = footer;
  hud->GlobalBoxColider = blocker;
  hud->BackgroundButton = button(f.tabs[0]);
  hud->BrusshesButton = button(f.tabs[1]);
  hud->PatternsButton = button(f.tabs[2]);
  hud->ColorsButton = button(f.tabs[3]);

  footer->BackgroundButton = button(f.tabs[0]);
  footer->BrushesButton = button(f.tabs[1]);
  footer->PatternsButton = button(f.tabs[2]);
  footer->ColorsButton = button(f.tabs[3]);
  footer->CloseRainbowHelperDialog = button(d.helpCloseButton);
  footer->backgroundScrollRect = f.backgroundPanel;
  footer->brushesScrollRect = f.brushesPanel;
  footer->patternsScrollRect = f.patternsPanel;
  footer->NewCategoryHolder = f.newCategoryHolder;
  footer->halloweenBrushesScrollRect = f.seasonalPanels[0];
  footer->newYearBrushesScrollRect = f.seasonalPanels[1];
  footer->ValentinesDayBrushesScrollRect = f.seasonalPanels[2];
  footer->WomensDayBrushesScrollRect = f.seasonalPanels[3];
  footer->EasterBrushesScrollRect = f.seasonalPanels[4];
  footer->normalBackgroundButton = LoadSprite("ui/tab_background");
  footer->normalBrushesButton = LoadSprite("ui/tab_brushes");
  footer->normalPatternButton = LoadSprite("ui/tab_patterns");
  footer->normalColorButton = LoadSprite("ui/tab_colors");
  footer->clickedBackgroundButton = LoadSprite("ui/tab_background_on");
  footer->clickedBrushesButton = LoadSprite("ui/tab_brushes_on");
  footer->clickedPatternButton = LoadSprite("ui/tab_patterns_on");
  footer->clickedColorButton = LoadSprite("ui/tab_colors_on");
  footer->animController = headerAnim;
  footer->hudController = hud;
  footer->colorDialog = d.dialog;
  footer->RainbowModeHelpDialog = d.helpDialog;
  footer->HideAllFooterElements = closeArea;

  arrange->mainCamera = &camera;
  arrange->backgroundHolder = f.backgroundHolder;
  arrange->brushesHolder = f.brushesHolder;
  arrange->halloweenBrushesHolder = f.seasonalHolders[0];
  arrange->newYearBrushesHolder = f.seasonalHolders[1];
  arrange->valentinesDayBrushesHolder = f.seasonalHolders[2];
  arrange->womensDayBrushesHolder = f.seasonalHolders[3];
  arrange->easterBrushesHolder = f.seasonalHolders[4];
  arrange->patternsHolder = f.patternsHolder;

  engine::Sprite* frameOn = LoadSprite("ui/frame_selected");
  engine::Sprite* frameOff = LoadSprite("ui/frame_normal");
  std::vector<std::string> previews;
  for (int i = 0; i < 20; ++i) previews.push_back((i < 10 ? "brushes/preview/brush0" : "brushes/preview/brush") + std::to_string(i));
  brushes->brushSpritesPreview = Sprites(previews);
  brushes->brushFlowersElements = StickerList("flower");
  brushes->brushSnowflakeElements = StickerList("snowflake");
  brushes->brushBubblesElements = StickerList("bubble");
  brushes->brushHeartsElements = StickerList("heart");
  brushes->brushStarsElements = StickerList("star");
  brushes->brushSingleElements = Sprites({"stickers/single5_butterfly", "stickers/single6_leaf",
                                          "stickers/single7_moon", "stickers/single8_sun"});
  brushes->selectedBrushFrame = frameOn;
  brushes->normalBrushFrame = frameOff;
  brushes->brushContainer = f.elementTemplate;
  brushes->patterntButton = button(f.tabs[2]);
  brushes->drawSimScript = &sim;
  brushes->hudController = hud;
  brushes->materialArray = LineMaterials(engine, sim.lineMaterial.Get());
  brushes->brushElementHolder = f.brushesHolder;
  for (tools::SeasonalBrushSet* set :
       std::initializer_list<tools::SeasonalBrushSet*>{halloween, newYear, valentines, womens, easter})
    set->normalBrushFrame = frameOff;
  halloween->brushElementHolder = f.seasonalHolders[0];
  newYear->brushElementHolder = f.seasonalHolders[1];
  valentines->brushElementHolder = f.seasonalHolders[2];
  womens->brushElementHolder = f.seasonalHolders[3];
  easter->brushElementHolder = f.seasonalHolders[4];

  patterns->patternSprites = Sprites({"patterns/pattern1", "patterns/pattern2", "patterns/pattern4", "patterns/pattern5",
                                      "patterns/pattern6", "patterns/pattern8", "patterns/pattern16",
                                      "patterns/pattern32"});
  patterns->patternElement = f.elementTemplate;
  patterns->selectedPatternFrame = frameOn;
  patterns->normalPatternFrame = frameOff;
  patterns->patternElementHolder = f.patternsHolder;
  patterns->drawSimScript = &sim;
  patterns->hudController = hud;

  // The colour dialog: its buttons, the palette on it and the page dots.
  Node* dialog = d.dialog.Get();
  auto* dialogs = dialog->AddComponent<screen::DialogController>();
  dialogs->RainbowDialogButton = button(d.helpCloseButton);
  dialogs->CloseColorDialogButton = button(d.closeButton);
  dialogs->OkColorDialogButton = button(d.okButton);
  dialogs->RainbowHelperDialog = d.helpDialog;
  dialogs->ColorDialog = d.dialog;
  dialogs->hudController = hud;

  auto* palette = dialog->AddComponent<drawing::ColorPalletteControler>();
  auto* dots = d.dotsHolder->AddComponent<drawing::NavigationDotsControler>();
  palette->penParent = d.penParent;
  palette->onePalleteHolder = d.pageTemplate;
  palette->penTemplate = d.swatchTemplate;
  palette->drawSimScript = &sim;
  palette->rainbowModeOff = d.rainbowModeOff;
  palette->rainbowModeOn = d.rainbowModeOn;
  palette->dialogBackground = d.backdrop;
  palette->rainbowHelpDialog = d.helpDialog;
  palette->thisDialog = d.dialog;
  palette->navigationControler = dots;
  palette->footerController = footer;
  palette->hudController = hud;
  palette->dialogController = dialogs;
  dots->colorControler = palette;
  dots->drawSimScript = &sim;
  dots->navigationButton = d.dotTemplate;
  dots->navigationButtonsHolder = d.dotsHolder;
  dots->choosenPalleteButton = LoadSprite("ui/dot_selected");
  dots->normalPalleteButton = LoadSprite("ui/dot_normal");

  sim.colorControler = palette;
  sim.setBrushComponenet = brushes;
  sim.setHalloweenBrushComponent = halloween;
  sim.setNewYearBrushComponent = newYear;
  sim.setValentinesDayBrushComponent = valentines;
  sim.setWomensDayBrushComponent = womens;
  sim.setEasterBrushComponent = easter;
  return {tools, hud, footer};
}

// The background chooser and the colour wheel: the pipette and the palette's picker button open
// the wheel; its set button colours the strokes or the background.
void WireColorPicker(const Wired& w, drawing::DrawSim& sim, engine::Camera& camera, const FooterNodes& f,
                     const ColorDialogNodes& d, const PickerDialogNodes& p, Node* background) {
  Node* tools = w.tools;
  screen::FooterController* footer = w.footer;
  screen::HudControls* hud = w.hud;
  auto* palette = d.dialog->GetComponent<drawing::ColorPalletteControler>();
  auto* dialogs = d.dialog->GetComponent<screen::DialogController>();

  auto* chooser = tools->AddComponent<tools::SetBackgroundElements>();
  chooser->backgroundElement = f.elementTemplate;
  chooser->setBackgroundColor = f.backgroundHolder;
  chooser->selectedColor = LoadSprite("ui/frame_selected");
  chooser->pippete = LoadSprite("ui/pipette");
  chooser->hudController = hud;
  chooser->background = background;
  chooser->colorPickerDialog = p.dialog;
  footer->SetBackgroundElementsController = chooser;

  auto* knob = p.knob->AddComponent<drawing::ColorPicker>();
  knob->color_bg_active = p.previews[0]->GetComponent<engine::SpriteRenderer>();
  knob->color_bg_active_mid = p.previews[1]->GetComponent<engine::SpriteRenderer>();
  knob->gradient = p.previews[2]->GetComponent<engine::SpriteRenderer>();
  knob->zaBojuKrugMali = p.previews[3]->GetComponent<engine::SpriteRenderer>();
  knob->zaBojuKrugVeci = p.previews[4]->GetComponent<engine::SpriteRenderer>();
  knob->previewColorMiddle = p.previews[5]->GetComponent<engine::SpriteRenderer>();
  knob->colorPaleta = p.paleta->GetComponent<engine::SpriteRenderer>();
  knob->plane = p.plane;
  knob->hudController = hud;
  knob->hudControls = hud;
  knob->mainCam = &camera;
  knob->setBackgroundElementsController = chooser;
  knob->knobDepth = -0.2f;

  auto* pickerDialog = p.dialog->AddComponent<drawing::ColorPickerDialog>();
  pickerDialog->HudCamera = &camera;
  pickerDialog->dialogController = dialogs;
  pickerDialog->hudController = hud;
  pickerDialog->hudControl = hud;
  pickerDialog->setBackgroundElementsController = chooser;
  pickerDialog->setBackgroundElementsScript = chooser;
  pickerDialog->footerController = footer;
  pickerDialog->colorPickerScript = knob;

  auto* helper = d.dialog->AddComponent<drawing::ColorDialogHelper>();
  helper->BackgroundObject = d.backdrop;
  helper->rainbowModeHelpDialog = d.helpDialog;
  helper->OkButton = d.okButton->GetComponent<engine::ui::Button>();
  helper->CloseDialog = d.closeButton->GetComponent<engine::ui::Button>();
  helper->hudController = hud;
  helper->HudCamera = &camera;
  if (Node* line = d.helpDialog->FindInSubtree("HelpLine0")) helper->helperText = line->GetComponent<engine::TextMesh>();
  palette->dialogHelper = helper;
  palette->colorPickerDialog = p.dialog;
  footer->colorDialogHelperController = helper;
  d.pickerButton->SetActive(true);

  sim.colorPickerScript = knob;

  auto* slider = p.sliderKnob->AddComponent<drawing::MoveSlider>();
  slider->levo = p.sliderLeft;
  slider->desno = p.sliderRight;
  slider->mainCam = &camera;
  slider->snapshotSource = p.sliderSnapshot;
  slider->color_bg_active = p.previews[0]->GetComponent<engine::SpriteRenderer>();
  slider->color_bg_active_mid = p.previews[1]->GetComponent<engine::SpriteRenderer>();
  slider->knobDepth = -0.25f;
}

// The header's buttons, the reset and quit dialogs, the pointing hand and the rest of what the
// drawing screen controller looks after.
void WireHeader(const Wired& w, drawing::DrawSim& sim, engine::Camera& camera, const FooterNodes& f,
                const ColorDialogNodes& d, const PickerDialogNodes& p) {
  using engine::ui::Button;
  auto button = [](const engine::Ref<Node>& n) { return n->GetComponent<Button>(); };
  engine::Engine* e = engine::Engine::Current();
  screen::HudControls* hud = w.hud;

  auto* header = f.header->AddComponent<screen::HeaderController>();
  header->BackButton = button(f.backButton);
  header->NewButton = button(f.newButton);
  header->UndoButton = button(f.undoButton);
  header->SettingsButton = button(f.settingsButton);
  header->ShareButton = button(f.shareButton);
  header->QuitDialog = f.quitDialog;
  header->ResetDialog = f.resetDialog;
  header->hudController = hud;
  header->drawSimetrical = &sim;
  header->HudCamera = &camera;

  // The settings panel and the saving of works come with screens of their own; until then their
  // buttons are shown dimmed and take no taps, so that neither leaves the canvas blocked.
  for (const Ref<Node>& n : {f.settingsButton, f.shareButton}) {
    button(n)->interactable = false;
    n->GetChild(0)->GetComponent<engine::ui::Image>()->color = {1, 1, 1, 0.3f};
  }

  auto* reset = f.resetDialog->AddComponent<screen::ResetDialogController>();
  reset->NeverAskMeAgainBUtton = button(f.neverAskButton);
  reset->CancelButton = button(f.resetCancel);
  reset->OkButton = button(f.resetOk);
  reset->HeaderText = f.resetTitle->GetComponent<engine::ui::Label>();
  reset->hudController = hud;
  reset->HudCamera = &camera;

  // The quit confirmation (its own controller comes with the start screen): stay closes it,
  // leave goes to the start screen, or ends the app while there is none.
  Ref<Node> quitDialog = f.quitDialog;
  button(f.quitCancel)->AddListener([quitDialog] {
    quitDialog->SetActive(false);
    shell::CustomEvents::enableDrawingEvent.Raise();
  });
  button(f.quitOk)->AddListener([] {
    engine::Engine* engine = engine::Engine::Current();
    if (engine->Scenes().HasScene("1. StartScene")) {
      engine->Scenes().LoadScene("1. StartScene");
    } else {
      engine::Application::Quit(0);
    }
  });

  // The saved work shown behind the strokes when a drawing is continued.
  Node* imageHolder = Node::Create("imageHolder");
  imageHolder->SetLayer(kBackgroundLayer);
  imageHolder->SetLocalPosition({0, 0, 0.9f});
  const float side = 2.0f * camera.orthographicSize * std::min(1.0f, camera.Aspect());
  imageHolder->SetLocalScale({side, side, 1});
  auto* mesh = imageHolder->AddComponent<engine::MeshRenderer>();
  mesh->SetSharedMaterial(e->CreateAsset<engine::Material>("SavedWork", engine::BlendMode::Alpha));
  imageHolder->SetActive(false);
  Node* saveImage = Node::Create("saveImage");
  saveImage->SetActive(false);
  Node* saveImageCamera = Node::Create("saveImageCamera");
  saveImageCamera->SetActive(false);

  hud->headerController = header;
  hud->imageHolder = imageHolder;
  hud->helperHand = f.helperHand;
  hud->loadingScreen = f.loadingScreen;
  hud->HeaderObject = f.header;
  hud->FooterObject = f.footer;
  hud->saveImage = saveImage;
  hud->saveImageCamera = saveImageCamera;
  hud->mainCamera = &camera;
  // The dialogs first (eight places), then the footer panels.
  hud->dialogsAndElements = {f.resetDialog, f.quitDialog, d.dialog, d.helpDialog, p.dialog, {}, {}, {},
                             f.backgroundPanel, f.brushesPanel, f.patternsPanel, f.newCategoryHolder};
}

}  // namespace

void BuildMainScene(engine::Engine& engine) {
  // The screen uses nearly every picture of the app: decode them all at once, in parallel.
  engine::Resources::PreloadAllTextures();
  Node* cameraNode = Node::Create("Main Camera");
  cameraNode->SetLocalPosition({0, 0, kCameraZ});
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->orthographicSize = kOrthographicSize;
  camera->backgroundColor = kCanvasColor;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 100.0f;

  Node* surface = Node::Create("ColiderCatcher");
  surface->SetLocalPosition({0, 0, 0.2f});
  surface->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 0.0f};

  Node* runtime = Node::Create("ParentRuntimeHolder");

  // Templates: a dot carries the copy's line strip (disabled until its stroke starts) and, as
  // its first child, the second strip of mandala mode.
  engine::Material* glow = GlowLineMaterial(engine);
  Node* dot = Node::CreateTemplate("dotTemplate");
  auto* strip = dot->AddComponent<engine::LineStrip>();
  strip->SetSharedMaterial(glow);
  strip->SetEnabled(false);
  Node* mirror = Node::Create("mandalaTrail", dot);
  auto* second = mirror->AddComponent<engine::LineStrip>();
  second->SetSharedMaterial(glow);
  second->SetColors({1, 1, 1, 0.35f}, {1, 1, 1, 0.35f});  // a soft white core over the colour
  Node* pivot = Node::CreateTemplate("pivotTemplate");
  Node* step = Node::CreateTemplate("HolderForStep");

  Node* sticker = Node::CreateTemplate("spriteDot");
  Node* stickerImage = Node::Create("stickerImage", sticker);
  auto* sr = stickerImage->AddComponent<engine::SpriteRenderer>();
  if (engine::Texture2D* tex = engine::Resources::LoadTexture("stickers/star"))
    sr->SetSprite(engine.CreateAsset<engine::Sprite>(tex, 100.0f));
  stickerImage->SetLocalScale({0.1f, 0.1f, 0.1f});

  Node* converter = Node::Create("HexToColorScript");
  converter->AddComponent<drawing::HexToColorScript>();

  Node* simNode = Node::Create("DrawSim");
  auto* sim = simNode->AddComponent<drawing::DrawSim>();
  sim->dotTemplate = dot;
  sim->pivotTemplate = pivot;
  sim->stepTemplate = step;
  sim->parentRuntimeHolder = runtime;
  sim->spriteDot = sticker;
  sim->lineMaterial = glow;

  // The strokes go on a clear layer over the background camera's picture.
  camera->backgroundColor = {0, 0, 0, 0};
  camera->cullingMask = ~(1u << kBackgroundLayer);
  Node* background = BuildBackground(*camera);

  FooterNodes footer = BuildFooter(camera);
  ColorDialogNodes colorDialog = BuildColorDialog(*camera);
  PickerDialogNodes picker = BuildPickerDialog(*camera);
  sim->cpDialog = colorDialog.dialog;
  const Wired wired = WireDrawingTools(engine, *sim, *camera, footer, colorDialog);
  WireColorPicker(wired, *sim, *camera, footer, colorDialog, picker, background);
  WireHeader(wired, *sim, *camera, footer, colorDialog, picker);
}

}  // namespace scenes
