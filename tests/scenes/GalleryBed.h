// The test bed of the My Works gallery: the real app headless on the start scene (offline, so
// the gallery's elements are built in the first frame) over a data folder that a test fills
// first, with the host's calls written to a log the test reads back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"
#include "screen/HudControls.h"
#include "shell/LoadingScript.h"
#include "shell/SceneNames.h"
#include "tests/engine/storage/TempFolder.h"
#include "works/MyWorksControler.h"
#include "works/MyWorksWrapperController.h"
#include "works/SavedWorks.h"

namespace gallerybed {

// A work on disk: its 256 x 256 thumbnail and a small large image, each of one colour, so a
// test can tell the pictures apart.
inline void WriteWork(const std::string& dataDir, const std::string& tag, uint8_t red = 200,
                      int largeSide = 32) {
  std::filesystem::create_directories(dataDir + "/SavedWorks/thumbs");
  const std::vector<engine::Color32> thumb(256 * 256, engine::Color32{red, 40, 90, 255});
  ASSERT_TRUE(engine::Png::EncodeFile(dataDir + "/SavedWorks/thumbs/thumb" + tag + ".png", thumb,
                                      256, 256));
  const std::vector<engine::Color32> large(static_cast<size_t>(largeSide) * largeSide,
                                           engine::Color32{red, 40, 90, 255});
  ASSERT_TRUE(engine::Png::EncodeFile(dataDir + "/SavedWorks/SavedWork" + tag + ".png", large,
                                      largeSide, largeSide));
}

inline void WriteWorks(const std::string& dataDir, const std::vector<std::string>& tags) {
  for (const std::string& tag : tags) WriteWork(dataDir, tag);
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::string error;
  ASSERT_TRUE(engine::DataFolder::WriteFileAtomically(path, bytes, error)) << error;
}

// The calls into the host written so far, one JSON object per line.
inline std::vector<nlohmann::json> HostCalls(const std::string& path, const std::string& method) {
  std::string log;
  std::vector<nlohmann::json> calls;
  if (!engine::DataFolder::ReadFile(path, log)) return calls;
  size_t start = 0;
  while (start < log.size()) {
    const size_t end = log.find('\n', start);
    const nlohmann::json line = nlohmann::json::parse(log.substr(start, end - start));
    if (line["method"] == method) calls.push_back(line);
    start = end == std::string::npos ? log.size() : end + 1;
  }
  return calls;
}

// The run-wide statics the gallery, the viewer and the drawing screen share, put back after.
struct RunStatics {
  RunStatics() { Clear(); }
  ~RunStatics() { Clear(); }
  static void Clear() {
    works::MyWorksControler::imageIndexForFullScreen.clear();
    screen::HudControls::continueEditing = false;
    shell::LoadingScript::showMyWorksScreen = false;
  }
};

struct Options {
  int width = 720;
  int height = 1280;
  bool touch = false;
};

struct GalleryRun {
  RunStatics statics;
  enginetest::TempFolder dir;
  app::Harness h;

  explicit GalleryRun(const std::function<void(const std::string&)>& prepare, Options options = {})
      : h([&] {
          prepare(dir.Path());
          engine::Log::ClearLines();
          app::HarnessOptions o;
          o.width = options.width;
          o.height = options.height;
          o.touch = options.touch;
          o.dataDir = dir.Path();
          o.hostLogFile = dir / "host.jsonl";
          o.network = app::Network::Offline;
          o.scene = shell::SceneNames::StartScene;
          return o;
        }()) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    if (h.IsStarted()) h.Frames(1);
  }

  works::MyWorksControler* Gallery() {
    works::MyWorksWrapperController* w = works::MyWorksWrapperController::instance.Get();
    return w ? w->myWorksController.Get() : nullptr;
  }
  engine::Node* Wrapper() {
    works::MyWorksWrapperController* w = works::MyWorksWrapperController::instance.Get();
    return w ? w->MyWorksWrapper.Get() : nullptr;
  }
  bool Shown() {
    engine::Node* n = Wrapper();
    return n && n->IsActiveInHierarchy();
  }
  bool Active(const std::string& name) {
    engine::Node* n = h.Find(name);
    return n && n->IsActiveInHierarchy();
  }
  std::string Scene() { return h.GetEngine().Scenes().ActiveSceneName(); }

  // Opens the gallery with the start screen's My works button and waits for its pictures.
  void Open() {
    ASSERT_TRUE(h.TapNode("MyWorksButton"));
    h.Frames(1);
    ASSERT_TRUE(Shown());
    WaitForPictures();
  }
  // Frames until every thumbnail has come back from the workers. Only how long this takes
  // depends on the machine, never what it leads to.
  void WaitForPictures() {
    for (int i = 0; i < 5000 && Gallery() && Gallery()->ThumbnailsPending() > 0; ++i) {
      h.Frames(1);
      if (Gallery()->ThumbnailsPending() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.Frames(1);
  }

  // The names of the elements, in screen order (those destroyed this frame left out).
  std::vector<std::string> Elements() {
    std::vector<std::string> names;
    works::MyWorksControler* g = Gallery();
    engine::Node* holder = g ? g->myWorkElementHolder.Get() : nullptr;
    for (size_t i = 0; holder && i < holder->GetChildCount(); ++i)
      if (!holder->GetChild(i)->IsQueuedForDestroy())
        names.push_back(holder->GetChild(i)->GetName());
    return names;
  }
  // The selection list as the element names it stands for, and which are ticked.
  std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    if (works::MyWorksControler* g = Gallery())
      for (const auto& pair : g->listOfSelectedImages)
        names.push_back("MyWork" + works::SavedWorks::WorkTag(pair.First));
    return names;
  }
  std::vector<std::string> Ticked() {
    std::vector<std::string> names;
    if (works::MyWorksControler* g = Gallery())
      for (const auto& pair : g->listOfSelectedImages)
        if (pair.Second) names.push_back(works::SavedWorks::WorkTag(pair.First));
    return names;
  }
  bool ChildShown(const std::string& element, size_t child) {
    engine::Node* e = h.Find(element);
    return e && e->GetChildCount() > child && e->GetChild(child)->IsActiveInHierarchy();
  }
  size_t Toasts() { return HostCalls(dir / "host.jsonl", "Toastuj").size(); }
  bool Exists(const std::string& file) { return std::filesystem::exists(dir / file); }
  // Log lines that contain text.
  int LogLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : engine::Log::Lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  // A press held still on a node for that long, then released there.
  void HoldOn(const std::string& name, double seconds) { ASSERT_TRUE(h.HoldNode(name, seconds)); }
};

}  // namespace gallerybed
