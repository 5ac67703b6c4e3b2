// Scenes by name. A scene is a builder that creates its root nodes. Loading takes effect at the
// end of the frame: every root not marked to survive loads is destroyed (with the templates the
// old scene made), then the new scene is built, and its components get their first callbacks
// once the whole tree stands, so fields "set in the scene" are set before Awake runs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Engine;

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;
  void Register(const std::string& name, Builder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  std::vector<std::string> SceneNames() const;
  // Requests a load; it happens at the end of the current frame. Unknown names log an error.
  void LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return active_; }
  bool HasPendingLoad() const { return !pending_.empty(); }

 private:
  friend class Engine;
  std::map<std::string, Builder> scenes_;
  std::string active_;
  std::string pending_;
};

}  // namespace engine
