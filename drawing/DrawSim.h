// DrawSim: the symmetric stroke engine. Watches the primary pointer; a press on the drawing
// surface ("ColiderCatcher") starts a stroke drawn at once in numberOfLines copies rotated evenly
// about the canvas centre (every odd copy mirrored in mandala mode); the press and then every
// held frame extend each copy's line strip or stamp stickers (a stroke of k held frames has
// k + 1 points, the first where the press went down); the release gathers the stroke into one
// step holder, the unit of undo. It decides nothing about brushes, patterns or colours: other
// components write those into its fields, and it takes the stroke colour from the palette and
// the picker once per frame. Those components may be absent; then their hand-overs simply do
// not happen.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {
class Node;
}

namespace drawing {

class ColorPalletteControler;
class ColorPicker;

}  // namespace drawing

namespace tools {
class SetBrushComponent;
class SetHalloweenBrushComponent;
class NewYearBrushComponent;
class ValentinesDayBrushComponent;
class WomensDayBrushComponent;
class EasterBrushComponent;
}  // namespace tools

namespace drawing {

enum class TypeOfLine { Line = 0, Sticker = 1 };

class DrawSim : public engine::Component {
 public:
  ENGINE_COMPONENT(DrawSim)

  // Fields; "scene" marks what the scene sets.
  engine::Ref<engine::Node> dotTemplate;    // scene: a dot with a disabled line strip and, as
                                            // first child, a second strip for mandala mode
  engine::Ref<engine::Node> pivotTemplate;  // scene: an empty copy pivot
  std::vector<engine::Ref<engine::Node>> dots;  // the current (or last) stroke's dots, by copy
  engine::Ref<engine::Node> parentRuntimeHolder;  // scene: "ParentRuntimeHolder"
  engine::Ref<engine::Node> ParentRuntimeHolderForSteps;  // the step container, made in Start
  engine::Ref<engine::Node> stepTemplate;   // scene: the empty node "HolderForStep"
  bool mandalaMod = false;
  float lineWidth = 0.0f;                   // world units; 0.2 from Start
  TypeOfLine lineType = TypeOfLine::Line;
  bool newCategoryModeSelected = false;     // a seasonal brush set is in use
  engine::Ref<engine::Node> spriteDot;      // scene: the sticker template; child 0 shows it
  float timeOfLastSprite = 0.0f;            // seconds since start when stamping last opened
  std::vector<engine::Vector3> lastSpritePosition;  // per copy, world position of its last stamp
  engine::Ref<ColorPalletteControler> colorControler;
  engine::Color colorValue{1, 1, 1, 1};     // taken by a stroke when it starts
  int numberOfLines = 16;                   // copies per stroke; at least 1
  float zAxisOffset = 30.0f;                // distance in front of the camera of stroke points
  engine::Ref<engine::Node> cpDialog;       // scene: the colour dialog
  std::string rez2dKamera;                  // pick name of the last press
  bool clickOnColider = false;              // a stroke is in progress
  engine::Ref<ColorPicker> colorPickerScript;
  int indexOfShownPallete = 15;
  engine::Ref<tools::SetBrushComponent> setBrushComponenet;
  engine::Ref<tools::SetHalloweenBrushComponent> setHalloweenBrushComponent;
  engine::Ref<tools::NewYearBrushComponent> setNewYearBrushComponent;
  engine::Ref<tools::ValentinesDayBrushComponent> setValentinesDayBrushComponent;
  engine::Ref<tools::WomensDayBrushComponent> setWomensDayBrushComponent;
  engine::Ref<tools::EasterBrushComponent> setEasterBrushComponent;
  bool upaliRainbowModePosleOvoga = false;  // switch rainbow mode back on at CallColorPicker
  engine::Ref<engine::Material> lineMaterial;
  engine::Ref<engine::Node> parentForUndo;  // the step container again
  bool rainbowModeMultipleLines = false;    // keyboard L: a random colour per copy
  bool rainbowModeSingleLine = false;       // keyboard K: a random colour every frame

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnableTrail();
  void SetLine(engine::Node* node);
  float GetStickerSize(int stickerIndex);
  std::string RaycastFunct2DCamera(engine::Vector3 point);
  engine::Material* ChangeMaterial();
  void CopySteps();
  void Undo();
  // Clears the canvas: destroys every finished stroke (the step holders) and the pieces of the
  // stroke in progress (the runtime holder's children), the last first; the destruction takes
  // effect at the end of the frame. The step container itself stays.
  void ClearSteps();
  void ChangeColor();
  engine::Color GenerateColor();
  void CallColorPicker();
  void SetLineWidht();

 private:
  void PressBranch();
  void HeldBranch();
  // Moves every copy's dot to the stroke point and adds one point to its line (or, through the
  // stamp gate, a stamp): on the press, at the point where it went down, then once per held frame.
  void ExtendStroke();
  void ReleaseBranch();
  void RefreshStickerTemplate();
  engine::Vector3 StrokePoint() const;
  // The line material tinted with a colour, one copy per material and colour shared by every
  // dot drawn with them: a stroke's 32 copies take one material, not 32, and clearing a canvas
  // of a thousand strokes frees strips rather than tens of thousands of materials. Null once
  // kMaxTinted copies exist; the dot then takes its own instance.
  engine::Material* TintedLineMaterial(engine::Color tint);
  static constexpr size_t kMaxTinted = 512;
  std::map<std::array<uintptr_t, 5>, engine::Ref<engine::Material>> tinted_;
  std::vector<engine::Ref<engine::Material>> tintedMade_;  // every copy, for OnDestroy
};

}  // namespace drawing
