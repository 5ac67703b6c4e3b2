// EventChannel: an ordered list of listeners (component, handler) that a raise calls
// synchronously, in subscription order. Kinds: no argument, a string, a bool. A raise walks a
// copy of the list, so handlers may subscribe, unsubscribe and raise other channels (those run to
// their end first). A listener whose component has been destroyed is skipped and dropped, so no
// component stays subscribed after it is gone. Not thread-safe: the app has one thread.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace shell {

template <typename... Args>
class EventChannel {
 public:
  // Appends a listener: a member function of a component.
  template <typename T>
  void Subscribe(T* component, void (T::*handler)(Args...)) {
    Listener l;
    l.component = component;
    l.identity = Identity(handler);
    l.call = [component, handler](Args... args) { (component->*handler)(args...); };
    listeners_.push_back(std::move(l));
  }
  // Removes that component's listener for that handler (the first match, like a delegate).
  template <typename T>
  void Unsubscribe(T* component, void (T::*handler)(Args...)) {
    const std::string id = Identity(handler);
    const engine::Component* c = component;
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
      return l.component.Get() == c && l.identity == id;
    });
    if (it != listeners_.end()) listeners_.erase(it);
  }
  void Raise(Args... args) {
    if (listeners_.empty()) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.component.IsEmpty(); });
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
      if (!l.component.IsEmpty()) l.call(args...);
  }
  size_t ListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const Listener& l) { return !l.component.IsEmpty(); }));
  }

 private:
  struct Listener {
    engine::Ref<engine::Component> component;
    std::string identity;  // the bytes of the member function pointer
    std::function<void(Args...)> call;
  };
  template <typename M>
  static std::string Identity(M handler) {
    std::string bytes(sizeof handler, '\0');
    std::memcpy(bytes.data(), &handler, sizeof handler);
    return bytes;
  }
  std::vector<Listener> listeners_;
};

using VoidEvent = EventChannel<>;
using StringEvent = EventChannel<const std::string&>;
using BoolEvent = EventChannel<bool>;

}  // namespace shell
