// LoadingScript: opens the gallery as a scene of its own ("4. MyWorks") once the gallery has
// listed the saved thumbnails (showMyWorksScreen, set by the gallery and never cleared). It asks
// for that scene only when it is not already the active scene and no other load is pending, so
// wherever it sits it loads "4. MyWorks" at most once and cannot reload the scene it lives in
// every frame. The start scene does not carry it: there the gallery is an overlay.
#pragma once

#include "engine/core/Component.h"

namespace shell {

class LoadingScript : public engine::Component {
 public:
  ENGINE_COMPONENT(LoadingScript)
  static inline bool showMyWorksScreen = false;  // the gallery has counted its thumbnails

  void Update() override;  // while the flag is set: "4. MyWorks", unless it is there or coming
};

}  // namespace shell
