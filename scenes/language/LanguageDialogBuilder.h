// The language dialog: a node of its own that survives scene loads, with a canvas drawn over
// every scene and the settings panel. The settings panel's builder calls BuildLanguageDialog
// (every scene that can open settings does, through it); the first call builds the dialog and
// later calls answer the dialog already built.
#pragma once

#include <array>

#include "engine/core/Object.h"
#include "localization/Languages.h"

namespace engine {
class Node;
}
namespace localization {
class LanguageDialogController;
}

namespace scenes {

struct LanguageDialogParts {
  engine::Ref<engine::Node> root;           // "LanguageDialog": its canvas and controller
  engine::Ref<engine::Node> dialogWrapper;  // "DialogWrapper": shade and card, inactive
  engine::Ref<engine::Node> shade;          // "LanguageShade": a tap on it closes the dialog
  engine::Ref<engine::Node> title;          // "LanguageTitle": entry 15
  engine::Ref<engine::Node> closeButton;    // "CloseLanguageDialogButton"
  engine::Ref<engine::Node> flagsHolder;    // "FlagsHolder"
  // "EnglishButton" ... "KoreanButton": child 0 the flag, 1 the mark, 2 the native name
  std::array<engine::Ref<engine::Node>, localization::Languages::kCount> flags;
  engine::Ref<localization::LanguageDialogController> controller;
};

// Builds the dialog in the engine being built, unless the run has it already.
LanguageDialogParts BuildLanguageDialog();

}  // namespace scenes
