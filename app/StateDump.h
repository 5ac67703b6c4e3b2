// StateDump: the app's state as JSON for replays and tests, and screenshots as PNG. The dump is
// {"scene", "screen": [W, H], "roots": [NODE...]} over every live root (survivors of scene loads
// included, templates not); a NODE is name, active, activeInHierarchy, localPosition, position,
// rotationZ (local, degrees), localScale, components (type names) and children, plus what each
// component adds through DumpState. Positions are [x, y, z]. Fields may be added, never renamed.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class Image;
class Node;
}  // namespace engine

namespace app {

class StateDump {
 public:
  static nlohmann::json Dump(const engine::Engine& engine);
  static nlohmann::json DumpNode(const engine::Node& node);
  // Writes Dump as indented JSON, atomically; false with a message naming the file.
  static bool Write(const engine::Engine& engine, const std::string& path, std::string& error);
  // The screen picture as straight-alpha PNG (the premultiplied pixels are divided back).
  static bool SaveScreenshot(const engine::Image& screen, const std::string& path,
                             std::string& error);
  // Premultiplied RGBA8 to straight RGBA8, same row order.
  static std::vector<uint8_t> Unpremultiply(const engine::Image& image);
};

}  // namespace app
