// Event channels: order, nesting, unsubscribe, enabled-only listeners, destroyed listeners.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "shell/CustomEvents.h"

using shell::CustomEvents;

namespace {

// The record is shared by both listener types and outlives a single test, so each test clears it
// before its first raise.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Listens to channel 4 while enabled and answers it by raising channel 5, like the start
// screen's controller; records what reaches it.
struct Listener : engine::Component {
  ENGINE_COMPONENT(Listener)
  std::string tag;
  void OnEnable() override {
    CustomEvents::mainScreenButtonsLoadedEvent.Subscribe(this, &Listener::ShowMainButtons);
    CustomEvents::showCreditsEvent.Subscribe(this, &Listener::ShowCredits);
  }
  // Drops the same two subscriptions that OnEnable adds, so disabling and enabling again puts the
  // listener at the end of the order instead of registering it twice.
  void OnDisable() override {
    CustomEvents::mainScreenButtonsLoadedEvent.Unsubscribe(this, &Listener::ShowMainButtons);
    CustomEvents::showCreditsEvent.Unsubscribe(this, &Listener::ShowCredits);
  }
  void ShowMainButtons() {
    // Recorded before the raise, so this entry comes ahead of whatever the nested channel's
    // listeners add.
    Heard().push_back(tag + ".loaded");
    CustomEvents::showMainScreenButtonsEvent.Raise();
  }
  void ShowCredits(bool show) { Heard().push_back(tag + (show ? ".credits" : ".nocredits")); }
};

// A listener on a node of its own, tagged with the node's name.
Listener* TaggedListener(const std::string& name) {
  Listener* l = engine::Node::Create(name)->AddComponent<Listener>();
  // OnEnable has already run inside AddComponent, so the tag is set after subscribing; an event
  // raised in between would be recorded with an empty tag.
  l->tag = name;
  return l;
}

// Subscribes before it raises, because the answer arrives while Raise is still running; with the
// two swapped, ShowButtons would miss it.
struct Buttons : engine::Component {
  ENGINE_COMPONENT(Buttons)
  void OnEnable() override {
    CustomEvents::showMainScreenButtonsEvent.Subscribe(this, &Buttons::ShowButtons);
    CustomEvents::mainScreenButtonsLoadedEvent.Raise();
    Heard().push_back("enable step returns");
  }
  void OnDisable() override { CustomEvents::showMainScreenButtonsEvent.Unsubscribe(this, &Buttons::ShowButtons); }
  void ShowButtons() { Heard().push_back("buttons shown"); }
};

}  // namespace

TEST(CustomEventsTest, NestedRaisesRunToTheirEndBeforeTheOuterStepReturns) {
  engine::Engine engine;
  Heard().clear();
  CustomEvents::mainScreenButtonsLoadedEvent.Raise();  // no listener: nothing happens
  EXPECT_TRUE(Heard().empty());
  engine::Node* n = engine::Node::Create("screen");
  // Has to be listening before Buttons is added, since Buttons raises the loaded event only once,
  // as it is enabled.
  n->AddComponent<Listener>()->tag = "screen";
  engine::Node::Create("buttons")->AddComponent<Buttons>();
  // Adding Buttons raises the loaded event, Listener records "screen.loaded" and raises the show
  // event, ShowButtons records "buttons shown", and only then does OnEnable reach its own last
  // entry.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"screen.loaded", "buttons shown", "enable step returns"}));
}

TEST(CustomEventsTest, OnlyEnabledLiveListenersAreCalledInSubscriptionOrder) {
  engine::Engine engine;
  Heard().clear();
  Listener* a = TaggedListener("a");
  Listener* b = TaggedListener("b");
  CustomEvents::showCreditsEvent.Raise(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a.credits", "b.credits"}));
  Heard().clear();
  a->SetEnabled(false);
  CustomEvents::showCreditsEvent.Raise(false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b.nocredits"}));
  Heard().clear();
  a->SetEnabled(true);  // subscribes again, now after b
  CustomEvents::showCreditsEvent.Raise(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b.credits", "a.credits"}));
  Heard().clear();
  engine::Object::Destroy(b->GetNode());
  // The frame lets the destruction take effect before the next raise.
  engine.Frame(0.1);
  CustomEvents::showCreditsEvent.Raise(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a.credits"}));
  engine::Object::Destroy(a->GetNode());
  engine.Frame(0.1);
  // Both listeners subscribed twice or once and were destroyed, and no entry of either remains.
  EXPECT_EQ(CustomEvents::showCreditsEvent.ListenerCount(), 0u);
}

