// MyWorksWrapperController: the one live wrapper of the gallery. It shows the gallery when
// showMyWorksEvent is raised and builds it when createMyWorksOnStart is raised; the viewer and
// the share screen reach the gallery through instance. A second wrapper removes its own node.
#pragma once

#include "engine/core/Node.h"
#include "shell/SingleInstance.h"

namespace works {

class MyWorksControler;

class MyWorksWrapperController : public shell::SingleInstance<MyWorksWrapperController> {
 public:
  ENGINE_COMPONENT(MyWorksWrapperController)

  engine::Ref<engine::Node> MyWorksWrapper;         // scene: the node that carries the gallery
  engine::Ref<MyWorksControler> myWorksController;  // scene: the gallery

  void Awake() override;      // becomes the instance, or removes its own node
  void OnEnable() override;   // listens to showMyWorksEvent and createMyWorksOnStart
  void OnDisable() override;  // stops listening
  void OnDestroy() override;

  // Activates MyWorksWrapper, then the gallery's AssignCamera and EnableMyWorksElements(true).
  void SetupMyWorksSettings();
  void CreateWorksOnStart();  // the gallery's CreateOnStart
  bool IsMyWorksActive() const;
};

}  // namespace works
