// Scene registration and load requests; the load itself runs in Engine at the end of a frame.
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
  scenes_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::SceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : scenes_) out.push_back(name);
  return out;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("no scene named \"" + name + "\"");
    return;
  }
  pending_ = name;
}

}  // namespace engine
