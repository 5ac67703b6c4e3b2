// Component: behaviour attached to a node. The engine calls it, in this order and no other:
//   Awake      once, when it is created on a node active in the hierarchy, or when its node is
//              first activated (a node created inactive gets Awake when first activated);
//   OnEnable   each time it becomes enabled and its node active in the hierarchy;
//   Start      once, before its first Update;
//   Update     every frame while enabled and active in the hierarchy;
//   OnDisable  each time it stops being enabled or active in the hierarchy;
//   OnDestroy  once, at the end of the frame in which it (or its node) was destroyed,
//              after OnDisable; only for components that got Awake.
//   OnApplicationPause(paused) reaches every live, awake component.
// Components of a node inactive in the hierarchy get no callbacks at all.
// Frame tasks started by a component stop when its node is deactivated or destroyed; disabling
// the component alone does not stop them (see engine/tasks/Task.h).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class Node;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies the fields; the copy is unattached and fresh
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Node* GetNode() const { return node_; }
  bool IsEnabled() const { return enabled_; }
  // Enabling or disabling calls OnEnable/OnDisable at once when the node is active.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return awoken_; }

  // Type name for state dumps ("DrawSim"); set by ENGINE_COMPONENT.
  virtual const char* TypeName() const = 0;
  // A copy of this component with all its fields, for cloning a node; set by ENGINE_COMPONENT.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // Adds the component's visible state to its node's dump entry (renderers and widgets do).
  virtual void DumpState(nlohmann::json& node) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // Called after the node's world transform may have changed (it or an ancestor moved).
  virtual void OnTransformChanged() {}
  // False for engine parts that never need Update (renderers, colliders, widgets), which keeps
  // the every-frame pass as short as the app's own behaviour.
  virtual bool WantsUpdate() const { return true; }

  // Starts a frame task that runs at once up to its first wait; see engine/tasks/Task.h.
  TaskHandle StartTask(Task task, const std::string& name = {});
  void StopTask(TaskHandle handle);
  void StopTask(const std::string& name);  // every task started under that name
  void StopAllTasks();

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;  // the owner; owns this component
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyQueued_ = false;
  int32_t activeIndex_ = -1;  // slot in the engine's update list, -1 when not registered
};

// Declares the type name and the copy used for cloning; put it in the public part of a class.
#define ENGINE_COMPONENT(Type)                                                   \
  const char* TypeName() const override { return #Type; }                        \
  std::unique_ptr<::engine::Component> CloneComponent() const override {         \
    return std::make_unique<Type>(*this);                                        \
  }

}  // namespace engine
