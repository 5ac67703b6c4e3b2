// StateDump: walks the live tree in order (roots in creation order, children in sibling order).
#include "app/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"

namespace app {
namespace {

nlohmann::json Vec(engine::Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

nlohmann::json StateDump::DumpNode(const engine::Node& node) {
  nlohmann::json out = nlohmann::json::object();
  out["name"] = node.GetName();
  out["active"] = node.IsActiveSelf();
  out["activeInHierarchy"] = node.IsActiveInHierarchy();
  out["localPosition"] = Vec(node.GetLocalPosition());
  out["position"] = Vec(node.GetPosition());
  out["rotationZ"] = node.GetLocalRotation().EulerZ();
  out["localScale"] = Vec(node.GetLocalScale());
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : node.Components()) components.push_back(c->TypeName());
  out["components"] = components;
  for (const auto& c : node.Components()) c->DumpState(out);
  nlohmann::json children = nlohmann::json::array();
  for (size_t i = 0; i < node.GetChildCount(); ++i) children.push_back(DumpNode(*node.GetChild(i)));
  out["children"] = children;
  return out;
}

nlohmann::json StateDump::Dump(const engine::Engine& engine) {
  nlohmann::json out = nlohmann::json::object();
  out["scene"] = engine.Scenes().ActiveSceneName();
  out["screen"] = nlohmann::json::array({engine::Screen::width, engine::Screen::height});
  nlohmann::json roots = nlohmann::json::array();
  for (const auto& root : engine.Roots()) roots.push_back(DumpNode(*root));
  out["roots"] = roots;
  return out;
}

bool StateDump::Write(const engine::Engine& engine, const std::string& path, std::string& error) {
  // Names are the app's, but a byte that is not UTF-8 must not stop the dump.
  const std::string text =
      Dump(engine).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The writer's message names the file and why (a symlink or device there is never replaced).
  return engine::DataFolder::WriteFileAtomically(path, std::string_view(text), error);
}

std::vector<uint8_t> StateDump::Unpremultiply(const engine::Image& image) {
  std::vector<uint8_t> out(image.ByteSize());
  const uint8_t* in = image.Data();
  for (size_t i = 0; i + 3 < out.size(); i += 4) {
    const unsigned a = in[i + 3];
    for (size_t k = 0; k < 3; ++k) {
      const unsigned c = in[i + k];
      // Rounded c * 255 / a, clamped: a premultiplied channel never exceeds alpha, but a
      // rasteriser's rounding might.
      const unsigned straight = a == 0 ? 0u : (c * 255u + a / 2u) / a;
      out[i + k] = static_cast<uint8_t>(straight > 255u ? 255u : straight);
    }
    out[i + 3] = static_cast<uint8_t>(a);
  }
  return out;
}

bool StateDump::SaveScreenshot(const engine::Image& screen, const std::string& path,
                               std::string& error) {
  if (screen.Width() <= 0 || screen.Height() <= 0) {
    error = "cannot write the screenshot " + path + ": the screen is empty";
    return false;
  }
  const std::vector<uint8_t> straight = Unpremultiply(screen);
  const std::vector<uint8_t> png = engine::Png::Encode(straight.data(), screen.Width(),
                                                       screen.Height(),
                                                       static_cast<size_t>(screen.Width()) * 4);
  if (png.empty()) {
    error = "cannot encode the screenshot " + path;
    return false;
  }
  return engine::DataFolder::WriteFileAtomically(path, png, error);
}

}  // namespace app
