// A small drawing screen for the header, reset-dialog and screen-controller tests, built with
// the engine: the main camera, the canvas collider "ColiderCatcher", the stroke engine with its
// templates, the blocker, the footer's close area, one footer panel, a header of world buttons
// (a collider and a ui::Button each, clicked through the main camera), the reset and quit
// dialogs, the pointing hand, the continued-work holder and the save nodes. Nothing is drawn;
// the tests drive the real pointer and keys and read the node tree and the preference store.
#pragma once

#include <string>
#include <vector>

#include "drawing/DrawSim.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screen/AnimationController.h"
#include "screen/FooterController.h"
#include "screen/HeaderController.h"
#include "screen/HudControls.h"
#include "screen/ResetDialogController.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/SetBackgroundElements.h"

namespace hudfixture {

using engine::Node;

constexpr double kDt = 1.0 / 60.0;

struct HudScreen {
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  drawing::DrawSim* sim = nullptr;
  Node* runtime = nullptr;  // "ParentRuntimeHolder"
  Node* blocker = nullptr;
  Node* closeArea = nullptr;
  Node* brushPanel = nullptr;
  Node* header = nullptr;
  screen::AnimationController* anim = nullptr;
  Node* footerBar = nullptr;
  screen::FooterController* footer = nullptr;
  screen::HudControls* hud = nullptr;
  screen::HeaderController* headerController = nullptr;
  Node* resetDialog = nullptr;
  screen::ResetDialogController* reset = nullptr;
  engine::ui::Label* resetTitle = nullptr;
  Node* tick = nullptr;
  Node* quitDialog = nullptr;
  Node* hand = nullptr;
  Node* imageHolder = nullptr;
  Node* loadingScreen = nullptr;
  Node* saveImage = nullptr;
  Node* saveImageCamera = nullptr;
  Node* otherDialog = nullptr;  // a dialog at position 0 of dialogsAndElements
  Node* background = nullptr;   // the background plane, coloured by the background chooser

  int savedWidth = engine::Screen::width;
  int savedHeight = engine::Screen::height;

  // imageHolderActive: how the scene leaves the continued-work holder before the screen starts.
  explicit HudScreen(bool imageHolderActive = false) {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Input::Reset();
    engine::Log::ClearLines();
    engine.BeginBuild();
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetLocalPosition({0, 0, -30.0f});
    camera = cameraNode->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->orthographicSize = 5.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    // The canvas routes the pointer to buttons, the world ones included.
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();

    Node* surface = Node::Create("ColiderCatcher");
    surface->SetLocalPosition({0, 0, 0.2f});
    surface->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 0.0f};
    runtime = Node::Create("ParentRuntimeHolder");
    Node* dot = Node::CreateTemplate("dotTemplate");
    dot->AddComponent<engine::LineStrip>()->SetEnabled(false);
    Node::Create("mandalaTrail", dot)->AddComponent<engine::LineStrip>();
    sim = Node::Create("DrawSim")->AddComponent<drawing::DrawSim>();
    sim->dotTemplate = dot;
    sim->pivotTemplate = Node::CreateTemplate("pivotTemplate");
    sim->stepTemplate = Node::CreateTemplate("HolderForStep");
    sim->parentRuntimeHolder = runtime;
    sim->numberOfLines = 4;

    blocker = Node::Create("GlobalBoxColider");
    blocker->SetLocalPosition({0, 0, -5.0f});
    blocker->AddComponent<engine::BoxCollider>()->size = {100.0f, 100.0f, 0.0f};
    blocker->SetActive(false);
    closeArea = Node::Create("HideAllFooterElements");
    closeArea->SetLocalPosition({0, 0, -6.0f});
    closeArea->AddComponent<engine::BoxCollider>()->size = {100.0f, 100.0f, 0.0f};
    closeArea->SetActive(false);

    header = Node::Create("HeaderObject");
    anim = header->AddComponent<screen::AnimationController>();
    headerController = header->AddComponent<screen::HeaderController>();
    // Five world buttons along the top of the screen.
    const char* names[5] = {"BackButton", "NewButton", "UndoButton", "SettingsButton", "ShareButton"};
    engine::ui::Button* buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
      Node* b = Node::Create(names[i], header);
      b->SetLocalPosition({-2.0f + static_cast<float>(i), 4.4f, -10.0f});
      b->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.0f};
      buttons[i] = b->AddComponent<engine::ui::Button>();
      Node::Create("Icon", b)->AddComponent<engine::ui::Image>();
    }
    headerController->BackButton = buttons[0];
    headerController->NewButton = buttons[1];
    headerController->UndoButton = buttons[2];
    headerController->SettingsButton = buttons[3];
    headerController->ShareButton = buttons[4];
    headerController->drawSimetrical = sim;
    headerController->HudCamera = camera;

    footerBar = Node::Create("FooterObject");
    footer = footerBar->AddComponent<screen::FooterController>();
    brushPanel = Node::Create("brushesScrollRect", footerBar);
    brushPanel->SetActive(false);
    footer->brushesScrollRect = brushPanel;
    footer->HideAllFooterElements = closeArea;
    background = Node::Create("BackgroundPlane");
    background->AddComponent<engine::SpriteRenderer>()->SetColor({0.5f, 0.6f, 0.7f, 1.0f});
    auto* backgrounds = footerBar->AddComponent<tools::SetBackgroundElements>();
    backgrounds->background = background;
    footer->SetBackgroundElementsController = backgrounds;

    // Dialogs in world space in front of the blocker, each with full-screen colliders.
    resetDialog = Dialog("ResetDialog");
    reset = resetDialog->AddComponent<screen::ResetDialogController>();
    resetTitle = Node::Create("HeaderText", resetDialog)->AddComponent<engine::ui::Label>();
    reset->HeaderText = resetTitle;
    reset->OkButton = DialogButton(resetDialog, "OkButton", {1.0f, -1.0f});
    reset->CancelButton = DialogButton(resetDialog, "CancelButton", {-1.0f, -1.0f});
    engine::ui::Button* toggle = DialogButton(resetDialog, "NeverAskMeAgainBUtton", {0.0f, 1.0f});
    tick = Node::Create("Tick", toggle->GetNode());
    tick->SetSiblingIndex(0);
    tick->SetActive(false);
    reset->NeverAskMeAgainBUtton = toggle;
    reset->HudCamera = camera;
    quitDialog = Dialog("QuitDialog");
    otherDialog = Dialog("SettingsDialog");
    headerController->ResetDialog = resetDialog;
    headerController->QuitDialog = quitDialog;

    hand = Node::Create("helperHand");
    hand->SetActive(false);
    imageHolder = Node::Create("imageHolder");
    imageHolder->SetLocalPosition({0, 0, 1.0f});
    imageHolder->AddComponent<engine::MeshRenderer>();
    imageHolder->SetActive(imageHolderActive);
    loadingScreen = Node::Create("loadingScreen");
    loadingScreen->SetActive(false);
    saveImage = Node::Create("saveImage");
    saveImage->SetActive(false);
    saveImageCamera = Node::Create("saveImageCamera");
    saveImageCamera->SetActive(false);

    hud = Node::Create("HudControls")->AddComponent<screen::HudControls>();
    hud->mainCamera = camera;
    hud->animController = anim;
    hud->headerController = headerController;
    hud->footerController = footer;
    hud->imageHolder = imageHolder;
    hud->GlobalBoxColider = blocker;
    hud->helperHand = hand;
    hud->loadingScreen = loadingScreen;
    hud->HeaderObject = header;
    hud->FooterObject = footerBar;
    hud->saveImage = saveImage;
    hud->saveImageCamera = saveImageCamera;
    // The button behind the panels; clicked directly, since it has no collider here.
    hud->BlockDrawingButton = Node::Create("BlockDrawingButton")->AddComponent<engine::ui::Button>();
    // Positions 0..7 are the dialogs (unused ones empty), the footer panels come from 8 on.
    hud->dialogsAndElements.assign(8, {});
    hud->dialogsAndElements[0] = otherDialog;
    hud->dialogsAndElements[1] = resetDialog;
    hud->dialogsAndElements[2] = quitDialog;
    hud->dialogsAndElements.push_back(brushPanel);
    headerController->hudController = hud;
    reset->hudController = hud;
    footer->hudController = hud;
    footer->animController = anim;
    engine.EndBuild();
  }
  ~HudScreen() {
    engine::Input::Reset();
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
  }
  HudScreen(const HudScreen&) = delete;

  static Node* Dialog(const std::string& name) {
    Node* d = Node::Create(name);
    d->SetLocalPosition({0, 0, -12.0f});
    d->SetActive(false);
    return d;
  }
  static engine::ui::Button* DialogButton(Node* dialog, const std::string& name, engine::Vector2 at) {
    Node* b = Node::Create(name, dialog);
    b->SetLocalPosition({at.x, at.y, -1.0f});
    b->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.0f};
    return b->AddComponent<engine::ui::Button>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  engine::Vector2 ScreenOf(const Node* n) const {
    const engine::Vector3 p = camera->WorldToScreenPoint(n->GetPosition());
    return {p.x, p.y};
  }
  // A tap through the pointer at screen pixels (lower-left origin): one frame down, one up.
  void Tap(engine::Vector2 p) {
    engine::Input::QueueMouseButton(0, true, p);
    Frames(1);
    engine::Input::QueueMouseButton(0, false, p);
    Frames(1);
  }
  void TapNode(const std::string& name) { Tap(ScreenOf(engine.Find(name))); }
  // A stroke across the middle of the canvas, frames held frames long.
  void Stroke(int frames = 6) {
    engine::Vector2 p{400.0f, 900.0f};
    engine::Input::QueueMouseButton(0, true, p);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      p.x += 20.0f;
      p.y += 15.0f;
      engine::Input::QueueMouseMove(p);
      Frames(1);
    }
    engine::Input::QueueMouseButton(0, false, p);
    Frames(1);
  }
  void Key(engine::KeyCode key) {
    engine::Input::QueueKeyDown(key);
    Frames(1);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  }
  Node* Steps() const { return sim->ParentRuntimeHolderForSteps.Get(); }
  size_t StrokeCount() const { return Steps() ? Steps()->GetChildCount() : 0; }
  engine::Color BackgroundColor() const { return background->GetComponent<engine::SpriteRenderer>()->GetColor(); }
  engine::Color UndoIcon() const {
    return headerController->UndoButton->GetNode()->GetChild(0)->GetComponent<engine::ui::Image>()->color;
  }
  static bool LogHas(const std::string& line) {
    for (const std::string& l : engine::Log::Lines())
      if (l == line) return true;
    return false;
  }
};

inline engine::Color Hex(const std::string& hex) {
  const unsigned long v = std::stoul(hex, nullptr, 16);
  return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

// Fresh preferences (no file) for every test, and the run-wide statics back to their start.
inline void ResetRunState() {
  engine::PreferenceStore::Reset();
  screen::HudControls::continueEditing = false;
  screen::HudControls::imageIndexForFullScreen.clear();
  engine::Application::quitRequested = false;
}

}  // namespace hudfixture
