// SingleInstance<T>: the app's single-instance components. The first one created registers
// itself in T::instance; a later copy destroys its own node (at the end of the frame, as every
// destruction is). Those that live for the whole run mark their node to survive scene loads.
// The handle reads as empty once the registered one is gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace shell {

template <typename T>
class SingleInstance : public engine::Component {
 public:
  static inline engine::Ref<T> instance;

 protected:
  // True when this one is (now) the instance; false when it is a later copy removing itself.
  bool RegisterInstance(bool surviveLoads) {
    T* self = static_cast<T*>(this);
    if (instance && instance.Get() != self) {
      engine::Object::Destroy(GetNode());
      return false;
    }
    instance = self;
    if (surviveLoads) GetNode()->DontDestroyOnLoad();
    return true;
  }
  bool IsInstance() const { return instance.Get() == static_cast<const T*>(this); }
};

}  // namespace shell
