// Node hierarchy, transforms, activation and cloning (see Node.h for the rules). Callbacks
// caused by activity changes walk snapshots, so app code may change the tree meanwhile.
#include "engine/core/Node.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"

namespace engine {

Node::Node(const std::string& name) : name_(name) {}

Node::~Node() {
  // Children first, then components, so that nothing sees a half-deleted parent.
  children_.clear();
  components_.clear();
}

Node* Node::Create(const std::string& name, Node* parent) {
  Engine* engine = Engine::Current();
  std::unique_ptr<Node> owned(new Node(name));
  Node* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    ++engine->treeRevision_;
  } else {
    engine->roots_.push_back(std::move(owned));
  }
  return raw;
}

Node* Node::CreateTemplate(const std::string& name) {
  std::unique_ptr<Node> owned(new Node(name));
  owned->isTemplateRoot_ = true;
  Node* raw = owned.get();
  Engine::Current()->templates_.push_back(std::move(owned));
  return raw;
}

// Only the root of a template carries the flag, so a node deep inside one has to climb to the top
// to find out.
bool Node::IsTemplate() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->isTemplateRoot_;
}

// The copy comes back unplaced: it has no parent and sits in no engine list, so the caller must
// store it. Template, survives-loads and destroy-queued flags are not copied and keep their
// defaults, which is what turns a clone of a template into an ordinary scene node.
std::unique_ptr<Node> Node::CloneTree(bool isCloneRoot) const {
  std::unique_ptr<Node> copy(new Node(isCloneRoot ? name_ + "(Clone)" : name_));
  copy->localPosition_ = localPosition_;
  copy->localRotation_ = localRotation_;
  copy->localScale_ = localScale_;
  copy->layer_ = layer_;
  copy->activeSelf_ = activeSelf_;
  for (const auto& c : components_) {
    std::unique_ptr<Component> cc = c->CloneComponent();
    // The owner is set directly instead of through Attach, which could run Awake while the copied
    // tree is still half built. Instantiate starts the callbacks once the whole copy is in place.
    cc->node_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& child : children_) {
    std::unique_ptr<Node> cc = child->CloneTree(false);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

Node* Node::Instantiate(const Node& original) {
  return Instantiate(original, original.GetPosition(), original.GetRotation());
}

Node* Node::Instantiate(const Node& original, Vector3 position, Quaternion rotation) {
  Engine* engine = Engine::Current();
  std::unique_ptr<Node> copy = original.CloneTree(true);
  copy->localPosition_ = position;
  copy->localRotation_ = rotation;
  // A root's local values are its world values, so the scale inherited from original's ancestors
  // is folded in here. A local scale of 3 under a parent scaled by 2 gives the clone 6.
  copy->localScale_ = original.GetLossyScale();
  Node* raw = copy.get();
  engine->roots_.push_back(std::move(copy));
  // This runs last so that Awake and OnEnable find the clone complete and already in the roots
  // list.
  if (!engine->IsBuilding() && raw->IsActiveInHierarchy()) raw->PropagateActivation(true);
  return raw;
}

Node* Node::Instantiate(const Node& original, Node* parent) {
  Engine* engine = Engine::Current();
  std::unique_ptr<Node> copy = original.CloneTree(true);
  Node* raw = copy.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    ++engine->treeRevision_;
  } else {
    engine->roots_.push_back(std::move(copy));
  }
  if (!engine->IsBuilding() && raw->IsActiveInHierarchy()) raw->PropagateActivation(true);
  return raw;
}

void Node::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); NotifyTransformChanged(); }

std::unique_ptr<Node> Node::Detach() {
  Engine* engine = Engine::Current();
  // The owning list follows from parent_ and isTemplateRoot_, so both must still hold their old
  // values here.
  auto& list = parent_ ? parent_->children_ : (isTemplateRoot_ ? engine->templates_ : engine->roots_);
  // From the back: the newest children go first (undo, a cleared canvas), which keeps emptying a
  // large parent linear.
  auto rit =
      std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == this; });
  if (rit == list.rend()) return nullptr;
  // A reverse iterator's base lies one element past the one it refers to, hence the extra step. If
  // the match is the last of three children, rit.base() is end(), while next(rit).base() is index
  // 2.
  auto it = std::next(rit).base();
  std::unique_ptr<Node> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  ++engine->treeRevision_;
  return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // a node cannot go under its own subtree
  // Activity and world values depend on the ancestors, so they are read before Detach clears
  // parent_.
  const bool wasActive = IsActiveInHierarchy();
  const Vector3 worldPos = GetPosition();
  const Quaternion worldRot = GetRotation();
  const Vector3 worldScale = GetLossyScale();
  Engine* engine = Engine::Current();
  std::unique_ptr<Node> owned = Detach();
  if (!owned) return;
  // A template root counts as inactive whatever its own flag says; without this reset, a template
  // moved into the scene could never become active.
  isTemplateRoot_ = false;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(owned));
    ++engine->treeRevision_;
  } else {
    engine->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(worldPos);
      // World rotation is parent times local, so the local part is the parent's inverse times the
      // world rotation.
      localRotation_ = (parent->GetRotation().Inverse() * worldRot).Normalized();
      const Vector3 ps = parent->GetLossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3. A parent axis of 0 cannot be
      // divided out, so that axis keeps the world value.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  NotifyTransformChanged();
  const bool nowActive = IsActiveInHierarchy();
  // Only a change of effective activity causes callbacks: moving between two active parents runs
  // neither OnDisable nor OnEnable.
  if (wasActive != nowActive && !engine->IsBuilding()) PropagateActivation(nowActive);
}

int Node::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = Engine::Current()->roots_;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : Engine::Current()->roots_;
  const int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == index) return;
  std::unique_ptr<Node> owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal, so the node ends up exactly there. Moving A to 2
  // in A B C D leaves B C D, then gives B C A D.
  list.insert(list.begin() + index, std::move(owned));
  NotifyTransformChanged();
}

void Node::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : Engine::Current()->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::FindChild(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::FindInSubtree(const std::string& name, bool activeOnly) {
  // An inactive node rules out its whole subtree, since none of its descendants can be active in
  // the hierarchy.
  if (activeOnly && !IsActiveInHierarchy()) return nullptr;
  if (name_ == name) return this;
  for (const auto& c : children_)
    if (Node* n = c->FindInSubtree(name, activeOnly)) return n;
  return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

bool Node::IsActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
    if (n->isTemplateRoot_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = IsActiveInHierarchy();
  activeSelf_ = active;
  const bool now = IsActiveInHierarchy();
  // Under an inactive ancestor was and now are both false, so only the flag changes. It takes
  // effect when that ancestor is activated and the walk reaches this node.
  if (was != now && !Engine::Current()->IsBuilding()) PropagateActivation(now);
}

void Node::DontDestroyOnLoad() {
  if (parent_) SetParent(nullptr, true);
  survivesLoads_ = true;
}

void Node::PropagateActivation(bool nowActive) {
  Engine* engine = Engine::Current();
  if (nowActive) {
    // A node deactivated again by a callback further up stops the walk below it.
    if (!IsActiveInHierarchy()) return;
    // Snapshot: callbacks may add components or children.
    std::vector<Ref<Component>> comps(components_.begin(), components_.end());
    for (const Ref<Component>& ref : comps) {
      Component* c = ref.Get();
      // Checked afresh for each component, because an earlier callback may have deleted it or
      // deactivated this node.
      if (!c || !IsActiveInHierarchy()) continue;
      if (!c->awoken_) {
        // Set before the call and not cleared on deactivation, so Awake runs once per component
        // even if it triggers another walk.
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have disabled the component, deactivated the node or queued a destroy, so
      // everything is tested again. enableCalled_ pairs each OnEnable with one later OnDisable.
      if (c->enabled_ && !c->enableCalled_ && IsActiveInHierarchy() && !c->destroyQueued_) {
        c->enableCalled_ = true;
        engine->RegisterActive(c);
        c->OnEnable();
      }
    }
    std::vector<Ref<Node>> kids(children_.begin(), children_.end());
    // The parent check skips children that a callback has moved elsewhere.
    for (const Ref<Node>& ref : kids)
      if (Node* k = ref.Get(); k && k->activeSelf_ && k->parent_ == this) k->PropagateActivation(true);
  } else {
    // Tasks of components in a deactivated subtree stop; their state stays. One pass of the
    // scheduler for the whole subtree: nothing in it can start a task while it is inactive.
    engine->Tasks().StopWhere([&](const TaskScheduler::Entry& e) {
      const Component* c = e.owner.Get();
      return c && c->GetNode() && c->GetNode()->IsChildOf(this);
    });
    DisableSubtree();
  }
}

void Node::DisableSubtree() {
  Engine* engine = Engine::Current();
  std::vector<Ref<Component>> comps(components_.begin(), components_.end());
  for (const Ref<Component>& ref : comps) {
    Component* c = ref.Get();
    // The test is enableCalled_, not enabled_: a component that never got OnEnable gets no
    // OnDisable.
    if (c && c->enableCalled_) {
      c->enableCalled_ = false;
      engine->UnregisterActive(c);
      c->OnDisable();
    }
  }
  std::vector<Ref<Node>> kids(children_.begin(), children_.end());
  // Children with their own flag off were already inactive, so their subtrees need no second pass.
  for (const Ref<Node>& ref : kids)
    if (Node* k = ref.Get(); k && k->activeSelf_) k->DisableSubtree();
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  Engine* engine = Engine::Current();
  ++engine->treeRevision_;
  // Here awoken_ stays false, and the first activation walk that reaches the component runs Awake.
  if (engine->IsBuilding() || !IsActiveInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->enableCalled_ && IsActiveInHierarchy() && !c->destroyQueued_) {
    c->enableCalled_ = true;
    engine->RegisterActive(c);
    c->OnEnable();
  }
}

// World values derive from ancestors, so the whole subtree is told. This walks the live lists, not
// snapshots: OnTransformChanged must not add or remove components or children.
void Node::NotifyTransformChanged() {
  for (auto& c : components_) c->OnTransformChanged();
  for (auto& child : children_) child->NotifyTransformChanged();
}

void Node::SetLocalPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  NotifyTransformChanged();
}

void Node::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  NotifyTransformChanged();
}

void Node::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  NotifyTransformChanged();
}

Matrix4x4 Node::LocalToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // The parent's matrix stands on the left, so a point passes through the local transform first.
  // Nothing is cached; the cost grows with depth.
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Node::WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }

Vector3 Node::GetPosition() const {
  // The node's own rotation and scale play no part. With an unrotated parent at x = 10 scaled by
  // 2, local x = 1 gives world x = 12.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Node::GetRotation() const {
  return parent_ ? (parent_->GetRotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? (parent_->GetRotation().Inverse() * q).Normalized() : q);
}

Vector3 Node::GetLossyScale() const {
  // A per-axis product that ignores rotation, so it is exact only while no rotated node sits under
  // a non-uniform scale.
  return parent_ ? Vector3::Scale(parent_->GetLossyScale(), localScale_) : localScale_;
}

void Node::RotateLocal(Vector3 axis, float degrees) {
  // Multiplying on the right turns about the node's own axis; on the left it would be the
  // parent's.
  SetLocalRotation((localRotation_ * Quaternion::AngleAxis(degrees, axis)).Normalized());
}

}  // namespace engine
