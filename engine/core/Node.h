// Node: a named scene node with a transform, an active flag, children and components.
// Rules:
// - A parent owns its children; root nodes are owned by the Engine. Everything else holds
//   Ref<Node>, which reads as empty once the node is deleted.
// - Transforms: local position, rotation and scale relative to the parent; world values are
//   derived. SetParent keeps the world placement unless told otherwise.
// - A node is active in the hierarchy when it and all its ancestors are active. Only then do its
//   components get callbacks, draw and take part in picks.
// - Clone deep-copies the subtree (names, transforms, activity, layer, components with their
//   fields) and names the copy after the original with "(Clone)" appended.
// - Destroy is deferred to the end of the frame: until then the node is still a child and still
//   counted. Then its components get OnDisable and OnDestroy, every handle into the subtree reads
//   as empty, and its memory is deleted a slice per frame over the next frames.
// - Templates (CreateTemplate) live outside the scene: never updated, drawn or picked; they exist
//   to be cloned, and their components get callbacks only in their clones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Node final : public Object {
 public:
  ~Node() override;

  // Creates a node, active, at the parent's origin (or the world origin for a root).
  static Node* Create(const std::string& name, Node* parent = nullptr);
  // Creates a template root: outside the scene, destroyed with the scene that made it.
  static Node* CreateTemplate(const std::string& name);
  // Clones the subtree of original as a new root with original's world placement.
  static Node* Instantiate(const Node& original);
  // Clones at a world position and rotation; the clone is a root.
  static Node* Instantiate(const Node& original, Vector3 position, Quaternion rotation);
  // Clones under a parent, keeping original's local values relative to that parent.
  static Node* Instantiate(const Node& original, Node* parent);

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int GetLayer() const { return layer_; }  // render layer, 0..31, matched by camera masks
  void SetLayer(int layer);

  // Hierarchy.
  Node* GetParent() const { return parent_; }
  void SetParent(Node* parent, bool worldPositionStays = true);
  size_t GetChildCount() const { return children_.size(); }
  Node* GetChild(size_t index) const { return children_.at(index).get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Node* Root();
  // First direct child with that name, or null.
  Node* FindChild(const std::string& name) const;
  // First node with that name in this subtree (depth first, this node included), or null.
  Node* FindInSubtree(const std::string& name, bool activeOnly = false);
  bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
  bool IsTemplate() const;
  bool IsQueuedForDestroy() const { return destroyQueued_; }

  // Activation.
  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const;
  // Marks this root to survive scene loads (it is made a root if it is not one).
  void DontDestroyOnLoad();
  bool SurvivesLoads() const { return survivesLoads_; }

  // Transform, local.
  Vector3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  // Transform, world.
  Vector3 GetPosition() const;
  void SetPosition(Vector3 p);
  Quaternion GetRotation() const;
  void SetRotation(Quaternion q);
  Vector3 GetLossyScale() const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
  // Rotates about an axis of the node's own frame by degrees (the "view axis" z: {0, 0, 1}).
  void RotateLocal(Vector3 axis, float degrees);
  Vector3 Forward() const { return GetRotation() * Vector3{0, 0, 1}; }
  Vector3 Up() const { return GetRotation() * Vector3{0, 1, 0}; }
  Vector3 Right() const { return GetRotation() * Vector3{1, 0, 0}; }

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // First T on this node or any descendant (depth first); inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || IsActiveInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  explicit Node(const std::string& name);
  Node(const Node&) = delete;
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Node> Detach();  // removes from the parent or the engine's lists
  std::unique_ptr<Node> CloneTree(bool isCloneRoot) const;
  void NotifyTransformChanged();
  // Runs Awake/OnEnable or OnDisable for the subtree after an activity change.
  void PropagateActivation(bool nowActive);
  void DisableSubtree();  // OnDisable for this node's enabled components, then its children's

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isTemplateRoot_ = false;
  bool survivesLoads_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine
