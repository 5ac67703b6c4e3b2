// zalepiLevo: pins its node to the left screen edge once, before its first frame: the node's
// world x becomes the world x of screen pixel (0, 0) as GlavnaKameran sees it; y and z stay.
// Later changes of the screen size are not followed.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace screen {

class zalepiLevo : public engine::Component {
 public:
  ENGINE_COMPONENT(zalepiLevo)
  engine::Ref<engine::Camera> GlavnaKameran;  // scene: the camera whose view defines the edges

  void Start() override;

 private:
  float xPoz = 0.0f;  // world x of the left edge
};

}  // namespace screen
