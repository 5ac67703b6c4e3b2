// What the drawing screen's ask-first dialogs (reset, leave) share: the never-ask-again toggle
// that is stored at every tap, and the close that waits until the canvas is free again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace screen {

class HudControls;

// Flips the toggle's tick (its child 0) and stores the new state as the bool preference key,
// flushed at once. Nothing happens for a missing toggle or one without a tick.
void FlipNeverAskToggle(engine::ui::Button* toggle, const std::string& key);

// Frame task: looks at once and then every 0.5 s of app time; the moment the drawing screen's
// blocker is inactive (or gone), deactivates dialog and ends.
engine::Task CloseOnceDrawingIsFree(engine::Ref<HudControls> hud, engine::Ref<engine::Node> dialog);

}  // namespace screen
