// Enabling and disabling components, and their frame tasks; the order of callbacks is kept by
// Node and Engine (see Component.h).
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

void Component::DumpState(nlohmann::json&) const {}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && node_ && node_->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine* engine = Engine::Current();
  if (!node_ || engine->IsBuilding() || !node_->IsActiveInHierarchy()) return;
  if (enabled && !enableCalled_ && !destroyQueued_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    enableCalled_ = true;
    engine->RegisterActive(this);
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    engine->UnregisterActive(this);
    OnDisable();
  }
}

TaskHandle Component::StartTask(Task task, const std::string& name) {
  // A component on an inactive node cannot run tasks (they would stop at once).
  if (!node_ || !node_->IsActiveInHierarchy()) return {};
  return Engine::Current()->Tasks().Start(this, std::move(task), name, Time::time, Time::frameCount);
}

void Component::StopTask(TaskHandle handle) { Engine::Current()->Tasks().Stop(handle); }
void Component::StopTask(const std::string& name) { Engine::Current()->Tasks().Stop(this, name); }
void Component::StopAllTasks() { Engine::Current()->Tasks().StopAll(this); }

}  // namespace engine
