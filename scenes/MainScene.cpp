// "2. MainScene", the drawing screen: its builders in the order they are made (see
// scenes/main/MainSceneParts.h). Each builder wires its components to the parts made before it.
#include "scenes/MainScene.h"

#include "engine/core/Engine.h"
#include "engine/storage/Resources.h"
#include "scenes/BridgeBuilder.h"
#include "scenes/SoundBuilder.h"
#include "scenes/main/MainSceneParts.h"
#include "scenes/settings/SettingsBuilder.h"

namespace scenes {

DrawingScreenParts BuildDrawingScreen(engine::Engine& engine) {
  DrawingScreenParts p;
  p.stroke = BuildStrokeEngine(engine);
  p.background = BuildBackground(p.stroke);
  p.hud = BuildHud(p.stroke);
  p.header = BuildHeader(p.stroke, p.hud);
  p.footer = BuildFooter(engine, p.stroke, p.background, p.hud, p.header);
  p.colors = BuildColorDialog(p.stroke, p.hud, p.footer);
  p.picker = BuildPickerDialog(p.stroke, p.hud, p.footer, p.colors);
  p.localization = BuildLocalization(p);
  ListDialogsAndPanels(p);
  return p;
}

void BuildMainScene(engine::Engine& engine) {
  // The screen uses nearly every picture of the app: decode them all at once, in parallel.
  engine::Resources::PreloadAllTextures();
  BuildBridge();
  // A run that starts on the drawing screen (--scene) has its sound controller made here.
  BuildSoundController();
  BuildSettingsPanels();
  BuildDrawingScreen(engine);
}

}  // namespace scenes
