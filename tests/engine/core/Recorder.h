// A component that writes every callback it gets into a shared log, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace enginetest {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public engine::Component {
 public:
  ENGINE_COMPONENT(Recorder)
  std::string tag = "r";
  int value = 0;  // a field, to show that clones copy fields
  void Awake() override { Calls().push_back(tag + ".Awake"); }
  void OnEnable() override { Calls().push_back(tag + ".OnEnable"); }
  void Start() override { Calls().push_back(tag + ".Start"); }
  void Update() override { Calls().push_back(tag + ".Update"); }
  void OnDisable() override { Calls().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { Calls().push_back(tag + (p ? ".Pause" : ".Resume")); }
};

}  // namespace enginetest
