// The real app, headless: the bridge comes with the drawing screen and its watermark, the
// recording host logs the start-up signal, and the host's calls into the app (replay `host`
// lines) reach the bridge as well as the logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "platform/CommunicationController.h"
#include "shell/SceneNames.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HostCallsTest, TheHostsCallsReachTheBridgeOfTheRunningApp) {
  char pattern[] = "/tmp/mandalight-hostcalls-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  const std::string log = std::string(pattern) + "/host.jsonl";
  app::HarnessOptions options;
  options.scene = shell::SceneNames::MainScene;
  options.hostLogFile = log;
  app::Harness h(options);
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Frames(2);
  platform::CommunicationController* bridge = platform::CommunicationController::instance.Get();
  ASSERT_TRUE(bridge);
  const engine::Texture2D* mark = bridge->watermarkTex.Get();
  ASSERT_TRUE(mark) << "the scene sets the watermark picture";
  EXPECT_EQ(mark->Width(), 1024);
  EXPECT_EQ(mark->Height(), 100);

  std::string error;
  ASSERT_TRUE(h.GetDriver().Host("ActivateNewCategory", "Easter", error)) << error;
  EXPECT_TRUE(bridge->EasterCategory);
  EXPECT_TRUE(bridge->newCateoryActive);

  // A share copy of a work: the guard file exists, the pixels come from the bridge's image.
  const std::string work = h.DataDir() + "/SavedWorks/SavedWork00.png";
  std::ofstream(work) << "guard";
  auto* image = h.GetEngine().CreateAsset<engine::Texture2D>(1024, 1024);
  bridge->texture = image;
  ASSERT_TRUE(h.GetDriver().Host("SaveNewImage", work, error)) << error;
  h.Frames(3);
  EXPECT_FALSE(bridge->shareImagePathWithWatermark.empty());
  EXPECT_TRUE(engine::DataFolder::FileExists(bridge->shareImagePathWithWatermark));
  const std::string copy = bridge->shareImagePathWithWatermark;
  h.Quit();

  EXPECT_EQ(Read(log),
            "{\"method\": \"StopFakeFlash\", \"args\": [\"\"]}\n"
            "{\"method\": \"ActivateNewCategory\", \"args\": [\"Easter\"]}\n"
            "{\"method\": \"SaveNewImage\", \"args\": [\"" +
                work + "\"]}\n" +
                // The recording host is told of the copy, as the desktop host would be.
                "{\"method\": \"ShareImageSaved\", \"args\": [\"" + copy + "\"]}\n");
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace
