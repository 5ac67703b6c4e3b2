// CommunicationController: the one bridge to the host: the single instance that survives scene
// loads and carries the seasonal category flags the stroke engine, the footer and its layout
// read. It makes no host calls; those belong to the host interface.
#pragma once

#include "shell/SingleInstance.h"

namespace platform {

class CommunicationController : public shell::SingleInstance<CommunicationController> {
 public:
  ENGINE_COMPONENT(CommunicationController)
  bool showLoader = true;
  bool myWorksAllreadyCreated = false;
  bool newCateoryActive = false;
  bool HalloweenCategory = false;
  bool NewYearCategory = false;
  bool ValentinesDayCategory = false;
  bool WomansDayCategory = false;
  bool EasterCategory = false;

  void Awake() override;
};

}  // namespace platform
