// The stroke engine's frame routine, stroke tree, steps and keys (see DrawSim.h for the rules).
// The pointer is the engine's primary pointer (Input::Pointer).
#include "drawing/DrawSim.h"
#include "shell/Picks.h"

#include <cmath>
#include <cstring>

#include "drawing/ColorPalletteControler.h"
#include "drawing/ColorPicker.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/CommunicationController.h"
#include "tools/SeasonalBrushSet.h"
#include "tools/SeasonalSets.h"
#include "tools/SetBrushComponent.h"

using engine::Input;
using engine::KeyCode;
using engine::LineStrip;
using engine::Node;
using engine::Vector3;

namespace drawing {
namespace {

// The screen point this frame's branch works at: in the press frame the point where the press
// went down (a fast stroke has moved on by the time the frame begins), else the pointer's.
Vector3 PointerPosition() { return Input::Pointer().EventPosition(); }

LineStrip* StripOf(Node* n) { return n ? n->GetComponent<LineStrip>() : nullptr; }
LineStrip* SecondStripOf(Node* n) {
  return n && n->GetChildCount() > 0 ? n->GetChild(0)->GetComponent<LineStrip>() : nullptr;
}

}  // namespace

void DrawSim::Start() {
  lineWidth = 0.2f;
  if (Node* tmpl = stepTemplate.Get()) {
    // The container is the clone of the step template: "HolderForStep(Clone)".
    Node* container = Node::Instantiate(*tmpl);
    ParentRuntimeHolderForSteps = container;
    parentForUndo = container;
  }
  if (ColorPalletteControler* palette = colorControler.Get()) palette->GenerateColorsPallette();
}

void DrawSim::Update() {
  // 1. keyboard colour and width keys
  ChangeColor();
  SetLineWidht();
  // 2. mandala mode
  if (Input::GetKeyUp(KeyCode::M)) mandalaMod = !mandalaMod;
  // 3. colour hand-over: picker, palette choice, rainbow mode, each may overwrite the last
  if (ColorPicker::colorChanged) {
    ColorPicker::colorChanged = false;
    if (ColorPicker* picker = colorPickerScript.Get()) colorValue = picker->selectedColor;
    if (ColorPalletteControler* palette = colorControler.Get()) palette->RainbowModeControler(false);
    upaliRainbowModePosleOvoga = true;
  }
  if (ColorPalletteControler* palette = colorControler.Get()) {
    if (palette->setNewColor) {
      palette->setNewColor = false;
      colorValue = palette->newSelectedColor;
    }
    if (palette->rainbowModeStatus) colorValue = palette->ReturnNewColorFromPallete();
  }
  // 4. exactly one of press, held, release; a cancelled touch ends its stroke as a release
  // does, so the stroke is kept and none is left in progress
  const engine::PrimaryPointer& pointer = Input::Pointer();
  if (pointer.pressed) {
    PressBranch();
  } else if (pointer.held) {
    HeldBranch();
  } else if (pointer.released || pointer.cancelled) {
    ReleaseBranch();
  }
}

Vector3 DrawSim::StrokePoint() const {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  Vector3 screen = PointerPosition();
  screen.z = zAxisOffset;
  return cam->ScreenToWorldPoint(screen);
}

void DrawSim::PressBranch() {
  rez2dKamera = RaycastFunct2DCamera(PointerPosition());
  const bool starts =
      rez2dKamera == "ColiderCatcher" && dotTemplate && pivotTemplate && parentRuntimeHolder;
  if (starts) {
    clickOnColider = true;
    const int n = numberOfLines;
    dots.assign(static_cast<size_t>(n), {});
    lastSpritePosition.assign(static_cast<size_t>(n), Vector3{1000.0f, 1000.0f, 0.0f});
    for (int i = 0; i < n; ++i) {
      Node* pivot = Node::Instantiate(*pivotTemplate, Vector3{}, engine::Quaternion::Identity());
      pivot->SetParent(parentRuntimeHolder.Get(), true);
      pivot->RotateLocal({0, 0, 1}, static_cast<float>(i) * 360.0f / static_cast<float>(n));
      Node* dot = Node::Instantiate(*dotTemplate, Vector3{}, engine::Quaternion::Identity());
      dot->SetName("swipe" + std::to_string(i));
      dots[static_cast<size_t>(i)] = dot;
      dot->SetParent(pivot, true);
    }
    const Vector3 p = StrokePoint();
    for (const auto& d : dots) d->SetLocalPosition(p);
    EnableTrail();
  }
  RefreshStickerTemplate();
  // The stroke begins where the press went down, not at the first held frame's pointer: a fast
  // stroke has moved on by then. Stamps come after the refresh, so they show this press's sticker.
  if (starts) ExtendStroke();
}

void DrawSim::RefreshStickerTemplate() {
  Node* sticker = spriteDot.Get();
  if (!sticker || sticker->GetChildCount() == 0) return;
  Node* child = sticker->GetChild(0);
  if (auto* sr = child->GetComponent<engine::SpriteRenderer>()) {
    sr->SetColor(colorValue);
  }
  if (newCategoryModeSelected) {
    // The first set whose category flag is on decides; no flag, or a missing set, counts as 0.
    int index = 0;
    if (const tools::SeasonalSets::Row* set =
            tools::SeasonalSets::FirstFlagged(platform::CommunicationController::instance.Get()))
      if (const tools::SeasonalBrushSet* brushes = set->brushSet(*this))
        index = brushes->globalSpriteIndex;
    const float s = GetStickerSize(index);
    child->SetLocalScale({s, s, s});
  } else if (tools::SetBrushComponent* brushes = setBrushComponenet.Get()) {
    const int b = brushes->globalSpriteIndex;
    auto setImage = [&] {
      if (auto* sr = child->GetComponent<engine::SpriteRenderer>()) {
        sr->SetSprite(brushes->ReturnRandomSprite());
      }
    };
    if (b <= 2) {
      child->SetLocalScale({0.1f, 0.1f, 0.1f});
      setImage();
    } else if (b <= 4) {
      child->SetLocalScale({0.15f, 0.15f, 0.15f});
      setImage();
    } else if (b <= 7) {
      child->SetLocalScale({0.2f, 0.2f, 0.2f});
    } else if (b == 8) {
      child->SetLocalScale({0.3f, 0.3f, 0.3f});
    }
  }
  sticker->SetLocalPosition({0, 0, 0});
}

void DrawSim::HeldBranch() {
  if (!clickOnColider) return;
  ExtendStroke();
}

void DrawSim::ExtendStroke() {
  // One stamp gate for all copies: at most one stamp per copy every 0.1 s.
  bool stampAllowed = false;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup);
  if (now - timeOfLastSprite > 0.1f) {
    stampAllowed = true;
    timeOfLastSprite = now;
  }
  if (dots.empty() || !dots[0]) return;
  dots[0]->SetLocalPosition(StrokePoint());
  const Vector3 p = dots[0]->GetLocalPosition();
  const int n = static_cast<int>(dots.size());
  for (int j = 0; j < n; ++j) {
    Node* dot = dots[static_cast<size_t>(j)].Get();
    if (!dot) continue;
    if (j > 0) dot->SetLocalPosition(mandalaMod && j % 2 == 1 ? Vector3{-p.x, p.y, p.z} : p);
    const Vector3 world = dot->GetPosition();
    if (lineType == TypeOfLine::Line) {
      if (LineStrip* strip = StripOf(dot)) strip->AddPosition(world);
      if (mandalaMod)
        if (LineStrip* second = SecondStripOf(dot)) second->AddPosition(world);
    } else if (stampAllowed) {
      Vector3& last = lastSpritePosition[static_cast<size_t>(j)];
      if (Vector3::Distance(last, world) > 0.01f && spriteDot && parentRuntimeHolder) {
        last = world;
        // The stamp keeps the template's rotation and scale; it is not turned with its copy.
        Node* stamp = Node::Instantiate(*spriteDot);
        stamp->SetPosition(world);
        stamp->SetParent(parentRuntimeHolder.Get(), true);
      }
    }
  }
}

void DrawSim::ReleaseBranch() {
  if (!clickOnColider) return;
  clickOnColider = false;
  CopySteps();
  zAxisOffset -= 0.1f;
}

void DrawSim::EnableTrail() {
  for (const auto& ref : dots) {
    Node* dot = ref.Get();
    if (!dot) continue;
    SetLine(dot);
    LineStrip* strip = StripOf(dot);
    if (!strip) continue;
    strip->SetEnabled(true);
    strip->SetSharedMaterial(lineMaterial.Get());
    if (rainbowModeMultipleLines)
      colorValue = engine::Color::HSVToRGB(engine::Random::Value(), engine::Random::Value(), engine::Random::Value());
    // The dot's instance of the material takes the colour as its tint.
    if (engine::Material* tinted = TintedLineMaterial(colorValue)) {
      strip->SetSharedMaterial(tinted);
    } else if (engine::Material* own = strip->GetMaterial()) {
      own->color = colorValue;
    }
  }
}

engine::Material* DrawSim::TintedLineMaterial(engine::Color tint) {
  const engine::Material* base = lineMaterial.Get();
  if (!base) return nullptr;
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return static_cast<uintptr_t>(u);
  };
  const std::array<uintptr_t, 5> key{reinterpret_cast<uintptr_t>(base), bits(tint.r), bits(tint.g),
                                     bits(tint.b), bits(tint.a)};
  auto it = tinted_.find(key);
  // A copy stays valid while the base keeps the settings it was copied with.
  if (it != tinted_.end()) {
    const engine::Material* m = it->second.Get();
    if (m && m->name == base->name && m->blend == base->blend &&
        m->mainTexture.Get() == base->mainTexture.Get() && m->textureMode == base->textureMode &&
        m->whiteCore == base->whiteCore)
      return it->second.Get();
  }
  if (tintedMade_.size() >= kMaxTinted) return nullptr;
  // New, or the base changed since: a fresh copy (the old one stays for the strips that use it).
  engine::Material* copy = engine::Engine::Current()->CreateAsset<engine::Material>(*base);
  copy->color = tint;
  tinted_[key] = copy;
  tintedMade_.emplace_back(copy);
  return copy;
}

void DrawSim::OnDestroy() {
  for (auto& ref : tintedMade_) engine::Object::Destroy(ref.Get());
  tintedMade_.clear();
  tinted_.clear();
}

void DrawSim::SetLine(Node* node) {
  if (LineStrip* strip = StripOf(node)) {
    strip->SetSharedMaterial(lineMaterial.Get());
    strip->SetUseWorldSpace(true);
    strip->SetPositionCount(0);
    strip->SetWidth(lineWidth, lineWidth);
    strip->SetColors(colorValue, colorValue);
  }
  if (mandalaMod)
    if (LineStrip* second = SecondStripOf(node)) {
      second->SetPositionCount(0);
      second->SetWidth(lineWidth, lineWidth);
    }
}

float DrawSim::GetStickerSize(int stickerIndex) {
  return tools::SeasonalSets::StickerSize(platform::CommunicationController::instance.Get(),
                                          stickerIndex);
}

std::string DrawSim::RaycastFunct2DCamera(Vector3 point) {
  return shell::Picks::PickName(engine::Camera::Main(), point);
}

engine::Material* DrawSim::ChangeMaterial() { return lineMaterial.Get(); }

void DrawSim::CopySteps() {
  if (!stepTemplate || !parentRuntimeHolder) return;
  Node* holder = Node::Instantiate(*stepTemplate);
  Node* runtime = parentRuntimeHolder.Get();
  // Sticker mode takes everything (pivots and stamps); line mode the stroke's copy pivots.
  const size_t count = lineType == TypeOfLine::Sticker ? runtime->GetChildCount()
                                                      : static_cast<size_t>(numberOfLines);
  for (size_t k = 0; k < count && runtime->GetChildCount() > 0; ++k)
    runtime->GetChild(0)->SetParent(holder, true);
  if (Node* container = ParentRuntimeHolderForSteps.Get()) {
    holder->SetParent(container, true);
    holder->SetName("HolderForStep_" + std::to_string(static_cast<int>(container->GetChildCount()) - 1));
  }
}

void DrawSim::Undo() {
  Node* container = parentForUndo.Get();
  if (!container || container->GetChildCount() == 0) return;
  engine::Object::Destroy(container->GetChild(container->GetChildCount() - 1));
}

void DrawSim::ClearSteps() {
  for (Node* holder : {ParentRuntimeHolderForSteps.Get(), parentRuntimeHolder.Get()}) {
    if (!holder) continue;
    for (size_t i = holder->GetChildCount(); i > 0; --i)
      engine::Object::Destroy(holder->GetChild(i - 1));
  }
}

void DrawSim::ChangeColor() {
  if (Input::GetKeyUp(KeyCode::L)) {
    rainbowModeSingleLine = false;
    rainbowModeMultipleLines = !rainbowModeMultipleLines;
  } else if (Input::GetKeyUp(KeyCode::K)) {
    rainbowModeMultipleLines = false;
    if (rainbowModeSingleLine) {
      rainbowModeSingleLine = false;
      return;
    }
    rainbowModeSingleLine = true;
    colorValue = GenerateColor();
  }
  if (rainbowModeSingleLine) colorValue = GenerateColor();
}

engine::Color DrawSim::GenerateColor() {
  const float r = engine::Random::Value();
  const float g = engine::Random::Value();
  const float b = engine::Random::Value();
  return {r, g, b, 1.0f};
}

void DrawSim::CallColorPicker() {
  if (Node* dialog = cpDialog.Get()) dialog->SetActive(true);
  ColorPalletteControler* palette = colorControler.Get();
  if (palette) palette->ShowAppropriatePallete(indexOfShownPallete);
  if (upaliRainbowModePosleOvoga) {
    if (palette) {
      palette->ResetColorSprites();
      palette->RainbowModeControler(true);
    }
    upaliRainbowModePosleOvoga = false;
  }
}

void DrawSim::SetLineWidht() {
  if (Input::GetKeyUp(KeyCode::P) && lineWidth < 1.0f) lineWidth += 0.1f;
  // Compared in double precision: a width stepped to 0.3 in single precision still counts as
  // greater than 0.3, so O can take it down to 0.2.
  if (Input::GetKeyUp(KeyCode::O) && static_cast<double>(lineWidth) > 0.3) lineWidth -= 0.1f;
}

}  // namespace drawing
