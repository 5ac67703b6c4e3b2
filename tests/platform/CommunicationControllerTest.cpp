// The bridge: the watermark band, the seasonal categories by exact name, share copies made from
// a copy of the image, the first-start record, reachability, and its calls into the host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "localization/LanguageTables.h"
#include "localization/xmlParser.h"
#include "platform/CommunicationController.h"
#include "platform/RecordingHost.h"
#include "tests/engine/storage/TempFolder.h"

using engine::Color32;
using engine::Node;
using engine::Texture2D;
using platform::CommunicationController;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A temporary persistent data folder while it lives.
struct TempData : enginetest::TempDataFolder {
  // The base class is constructed before this member, so Path() can already be asked here.
  const std::string dir = Path();
};

// A bare engine with the bridge on its node, a recording host writing to a log in the data
// folder, and an empty preference store.
struct Bridge {
  // Declared first because hostLog is built from its dir. Members are destroyed in reverse order,
  // so the engine goes before the temporary folder does.
  TempData data;
  std::string hostLog = data.dir + "/host.jsonl";
  engine::Engine engine;
  CommunicationController* bridge = nullptr;

  // The callback runs after the store is emptied and before the node is built. That is the one
  // point where a test can plant a preference that the bridge finds at its start.
  explicit Bridge(const std::function<void()>& beforeBuild = {}) {
    engine::PreferenceStore::Reset();
    // A fixed seed makes the numbers drawn for the share file names the same on each run, which
    // the test of two copies relies on to get two different names.
    engine::Random::Seed(3);
    // A path that is already set is kept; the build's asset folder only fills an empty one. The
    // last test reads the real English table through it.
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    // The host has to be current before the build, because the bridge calls "StopFakeFlash" on
    // being enabled and that call must land in the log.
    platform::HostActivity::SetCurrent(std::make_unique<platform::RecordingHost>(hostLog));
    if (beforeBuild) beforeBuild();
    engine.BeginBuild();
    bridge = Node::Create("CommunicationController")->AddComponent<CommunicationController>();
    engine.EndBuild();
  }
  ~Bridge() {
    // This body runs before the members are destroyed, so the engine and its bridge are torn down
    // with no host current.
    platform::HostActivity::SetCurrent(nullptr);
    engine::PreferenceStore::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Reads the log back as one JSON object per line, in the order written. A log that does not
  // exist gives an empty list, and a malformed line throws.
  std::vector<nlohmann::json> HostCalls() const {
    std::vector<nlohmann::json> calls;
    std::ifstream in(hostLog);
    for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }
};

Texture2D* Filled(engine::Engine& engine, int w, int h, Color32 c) {
  auto* t = engine.CreateAsset<Texture2D>(w, h);
  t->SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * h, c));
  t->Apply();
  return t;
}

// The pixel the band formula gives, rounded to bytes as the bridge rounds.
Color32 Blend(Color32 b, Color32 w) {
  // The watermark's alpha is the weight for all four channels, the image's own alpha among them.
  const float a = w.a / 255.0f;
  const auto mix = [a](uint8_t from, uint8_t to) {
    const float f = from / 255.0f;
    // The cast cuts off decimals, so adding 0.5 rounds to the nearest byte. Example: 30 under 255
    // at alpha 100 gives 30 + 225 * 100 / 255 = 118.2, stored as 118.
    return static_cast<uint8_t>((f + (to / 255.0f - f) * a) * 255.0f + 0.5f);
  };
  return {mix(b.r, w.r), mix(b.g, w.g), mix(b.b, w.b), mix(b.a, w.a)};
}

// Calls the static method on a bare engine with no bridge node, then compares the whole image
// pixel by pixel with Blend: rows 0 to 99 must be blended, rows 100 to 1023 must be untouched.
TEST(CommunicationControllerTest, TheWatermarkChangesOnlyItsRowsFromTheBottomInAllFourChannels) {
  engine::Engine engine;
  const Color32 base{200, 40, 90, 255};
  Texture2D* image = Filled(engine, 1024, 1024, base);
  // Columns by kind: transparent, opaque (alpha included), half, a quarter over a see-through
  // image pixel; the watermark's rows differ too, so that a row mix-up shows.
  Texture2D* mark = engine.CreateAsset<Texture2D>(1024, 100);
  std::vector<Color32> marks(1024 * 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 1024; ++x) {
      // Runs from 0 to 198, so it fits a byte and gives neighbouring rows different colours.
      const uint8_t v = static_cast<uint8_t>(y * 2);
      Color32 w{};
      switch (x % 4) {
        case 0:
          // White with alpha 0: if the alpha were ignored, these columns would turn white.
          w = {255, 255, 255, 0};
          break;
        case 1:
          w = {v, 10, 250, 255};
          break;
        case 2:
          w = {255, v, 0, 128};
          break;
        default:
          w = {0, 0, v, 64};
          break;
      }
      marks[static_cast<size_t>(y) * 1024 + x] = w;
    }
  mark->SetPixels32(marks);
  std::vector<Color32> before = image->GetPixels32();
  before[3] = {10, 20, 30, 0};  // a see-through pixel in the band keeps its own colour below
  image->SetPixels32(before);
  // Taken after the last SetPixels32 of the test, so that a different value later can come only
  // from AddWatermark.
  const uint64_t revision = image->Revision();

  EXPECT_EQ(CommunicationController::AddWatermark(image, mark), image);
  EXPECT_NE(image->Revision(), revision) << "the changed pixels are applied";
  const std::vector<Color32>& after = image->GetPixels32();
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      const size_t i = static_cast<size_t>(y) * 1024 + x;
      // One index serves both pictures because the watermark is as wide as the image, 1024 pixels,
      // and both count rows from the same edge.
      const Color32 expected = y < 100 ? Blend(before[i], marks[i]) : before[i];
      // An assertion that ends the test at the first wrong pixel; an expectation could report up
      // to a million of them.
      ASSERT_EQ(after[i], expected) << "x " << x << " y " << y;
    }
  EXPECT_EQ(after[0], before[0]) << "a transparent watermark pixel keeps the image";
  EXPECT_EQ(after[1], marks[1]) << "an opaque one replaces it, alpha included";
  // Pixel 3 of the bottom row has image alpha 0 under watermark alpha 64: 64 * 64 / 255 = 16.1, so
  // 16 is stored.
  EXPECT_EQ(after[3].a, Blend(before[3], marks[3]).a) << "alpha blends as the colours do";
}

// A name that differs in case, has a trailing blank, is unknown or is empty matches nothing. It
// still clears the category that was on and the active mark.
TEST(CommunicationControllerTest, CategoriesAreSwitchedOnByTheirExactName) {
  struct Case {
    const char* name;
    bool active;
    std::vector<bool> flags;  // Halloween, NewYear, ValentinesDay, WomansDay, Easter
  };
  const Case cases[] = {
      {"Halloween", true, {1, 0, 0, 0, 0}},     {"NewYear", true, {0, 1, 0, 0, 0}},
      {"ValentinesDay", true, {0, 0, 1, 0, 0}}, {"WomansDay", true, {0, 0, 0, 1, 0}},
      {"Easter", true, {0, 0, 0, 0, 1}},        {"easter", false, {0, 0, 0, 0, 0}},
      {"EASTER", false, {0, 0, 0, 0, 0}},       {"Easter ", false, {0, 0, 0, 0, 0}},
      {"Christmas", false, {0, 0, 0, 0, 0}},    {"", false, {0, 0, 0, 0, 0}},
  };
  Bridge b;
  for (const Case& c : cases) {
    // Each starts from another category being on, which the new name must switch off.
    b.bridge->ActivateNewCategory("Halloween");
    b.bridge->ActivateNewCategory(c.name);
    CommunicationController& cc = *b.bridge;
    EXPECT_EQ(cc.newCateoryActive, c.active) << c.name;
    EXPECT_EQ((std::vector<bool>{cc.HalloweenCategory, cc.NewYearCategory, cc.ValentinesDayCategory,
                                 cc.WomansDayCategory, cc.EasterCategory}),
              c.flags)
        << c.name;
  }
  // Leaves the mark and one flag on, so the reset has both to act on. Afterwards the mark is true
  // with no category on, so the mark alone does not tell that a category is set.
  b.bridge->ActivateNewCategory("NewYear");
  b.bridge->ResetAllCategories();
  EXPECT_TRUE(b.bridge->newCateoryActive) << "a reset leaves the active mark as it was";
  EXPECT_FALSE(b.bridge->HalloweenCategory || b.bridge->NewYearCategory ||
               b.bridge->ValentinesDayCategory || b.bridge->WomansDayCategory ||
               b.bridge->EasterCategory);
}

// Share copies: made a frame after the request, into the share folder, from a copy of the image:
// the image stays clean and a second copy equals the first.
TEST(CommunicationControllerTest, ShareCopiesAreMadeFromACopyOfTheImage) {
  Bridge b;
  // The first frame makes the SavedWorks folder. Without it the stream below could not create its
  // file, since a stream makes no directories.
  b.Frames(1);
  Texture2D* image = Filled(b.engine, 1024, 1024, {30, 60, 200, 255});
  Texture2D* mark = Filled(b.engine, 1024, 100, {255, 255, 255, 100});
  b.bridge->texture = image;
  b.bridge->watermarkTex = mark;
  const std::vector<Color32> clean = image->GetPixels32();
  const uint64_t revision = image->Revision();
  const std::string guard = b.data.dir + "/SavedWorks/SavedWork00.png";
  // The temporary stream closes at the end of this statement, so the file is there when the
  // request comes. Its content is no picture, so the copy's pixels can come only from the texture.
  std::ofstream(guard) << "x";

  std::vector<std::string> copies;
  for (int k = 0; k < 2; ++k) {
    b.bridge->SaveNewImage(guard);
    // On the second round the path still names the first copy, so a request does not clear the
    // earlier result.
    EXPECT_EQ(b.bridge->shareImagePathWithWatermark, k == 0 ? "" : copies.back())
        << "nothing is written before the next frame has ended";
    b.Frames(4);
    copies.push_back(b.bridge->shareImagePathWithWatermark);
  }
  // With equal names the second copy would overwrite the first, and the comparison below would
  // compare a file with itself.
  ASSERT_NE(copies[0], copies[1]) << "the seed draws two different numbers";
  const std::string folder = b.data.dir + "/SavedWorks/SharedImages/ShareImage";
  for (const std::string& path : copies) {
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".png");
    // What is left after the prefix is like "4821.png"; stoi reads the digits and stops at the
    // dot.
    const int number = std::stoi(path.substr(folder.size()));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 99999);
  }
  const std::optional<engine::PngPicture> first = engine::Png::DecodeFile(copies[0]);
  const std::optional<engine::PngPicture> second = engine::Png::DecodeFile(copies[1]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->pixels, second->pixels) << "the watermark is not blended in twice";
  // By the band formula 30, 60, 200 and alpha 255 become 118, 136, 222 and alpha 194.
  EXPECT_EQ(first->pixels[0], Blend({30, 60, 200, 255}, {255, 255, 255, 100}));
  // Index 1024 * 100 is the first pixel of row 100, the first row above the band.
  EXPECT_EQ(first->pixels[1024 * 100], (Color32{30, 60, 200, 255}));
  EXPECT_EQ(image->GetPixels32(), clean) << "the image the share screen shows stays clean";
  EXPECT_EQ(image->Revision(), revision);
}

// Takes away one condition at a time: first the image is set and the file is missing, then the
// file exists and the image is gone.
TEST(CommunicationControllerTest, AShareRequestForAMissingFileOrWithoutAnImageWritesNothing) {
  Bridge b;
  b.Frames(1);
  b.bridge->texture = Filled(b.engine, 16, 16, {1, 2, 3, 255});
  b.bridge->SaveNewImage(b.data.dir + "/SavedWorks/SavedWork99.png");  // no such file
  b.Frames(4);
  EXPECT_EQ(b.bridge->shareImagePathWithWatermark, "");
  const std::string guard = b.data.dir + "/SavedWorks/SavedWork00.png";
  std::ofstream(guard) << "x";
  b.bridge->texture.Reset();
  b.bridge->SaveNewImage(guard);
  b.Frames(4);
  EXPECT_EQ(b.bridge->shareImagePathWithWatermark, "");
  EXPECT_TRUE(engine::DataFolder::ListFiles(b.data.dir + "/SavedWorks/SharedImages").empty());
}

// Both requests come before a frame has run, so the first has written nothing yet when the second
// replaces it. No watermark texture is set here, and a copy is expected all the same.
TEST(CommunicationControllerTest, ANewShareRequestStopsTheRunningOne) {
  Bridge b;
  b.Frames(1);
  b.bridge->texture = Filled(b.engine, 8, 8, {1, 2, 3, 255});
  const std::string guard = b.data.dir + "/SavedWorks/SavedWork00.png";
  std::ofstream(guard) << "x";
  b.bridge->SaveNewImage(guard);
  b.bridge->SaveNewImage(guard);
  b.Frames(4);
  EXPECT_EQ(engine::DataFolder::ListFiles(b.data.dir + "/SavedWorks/SharedImages").size(), 1u);
}

TEST(CommunicationControllerTest,
     TheFirstStartIsRecordedOnceAndTheWorksFolderMadeBeforeTheFirstFrame) {
  {
    Bridge b;
    // Read before any frame has run: building the node is enough to record the start, while the
    // folder checked below needs the first frame.
    const std::string first = engine::PreferenceStore::GetString("startTime");
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(engine::DataFolder::DirectoryExists(b.data.dir + "/SavedWorks"));
    b.Frames(1);
    EXPECT_TRUE(engine::DataFolder::DirectoryExists(b.data.dir + "/SavedWorks"));
    EXPECT_FALSE(engine::DataFolder::DirectoryExists(b.data.dir + "/SavedWorks/thumbs"))
        << "the works folder alone";
  }
  // A later start, with the value already stored, leaves it.
  Bridge again([] { engine::PreferenceStore::SetString("startTime", "the first start"); });
  EXPECT_EQ(engine::PreferenceStore::GetString("startTime"), "the first start");
}

TEST(CommunicationControllerTest, IsOnlineFollowsThePlatformsReport) {
  using engine::NetworkReachability;
  struct Case {
    NetworkReachability reach;
    bool online;
  };
  const Case cases[] = {{NetworkReachability::NotReachable, false},
                        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                        {NetworkReachability::ReachableViaLocalAreaNetwork, true}};
  Bridge b;
  // The report is a static value shared with other tests, so it is put back at the end. The loop
  // uses expectations, not assertions, so a failure still reaches that line.
  const NetworkReachability saved = engine::Application::internetReachability;
  for (const Case& c : cases) {
    engine::Application::internetReachability = c.reach;
    EXPECT_EQ(b.bridge->IsOnline(), c.online) << static_cast<int>(c.reach);
  }
  engine::Application::internetReachability = saved;
}

// Every host call of the bridge, with its arguments in order: "StopFakeFlash" when it is
// enabled, then the five operations; a later copy of the bridge calls nothing.
TEST(CommunicationControllerTest, TheBridgeCallsTheHostWithItsArgumentsInOrder) {
  Bridge b;
  engine::PreferenceStore::SetString("currentLanguage", "English");  // whatever the device says
  // A second build adds another bridge beside the running one; instance must go on pointing to the
  // first.
  b.engine.BeginBuild();
  Node::Create("CommunicationController")->AddComponent<CommunicationController>();
  // The parser sits on a node not called "Localization", so the bridge cannot find it by that name
  // and gets it only once the field is set.
  Node* tables = Node::Create("Tables");
  auto* parser = tables->AddComponent<localization::xmlParser>();
  b.engine.EndBuild();
  b.Frames(1);
  EXPECT_EQ(CommunicationController::instance.Get(), b.bridge);

  b.bridge->ShareAppDefault();  // no "Localization" node and no field: no text to share
  b.bridge->localization = parser;
  b.bridge->ShareAppDefault();
  b.bridge->SetImageAsWallpaper("/data/SavedWorks/SavedWork07.png");
  b.bridge->ShowToast("The drawing is deleted.");
  b.bridge->SqueduleNotif(1001, "Come and draw", 86400);
  b.bridge->UnSqueduleNotif(1001);
  const localization::LanguageTable* english = localization::LanguageTables::Get("English");
  ASSERT_TRUE(english);
  // Calls without an argument of their own are logged with one empty string. "StopFakeFlash"
  // stands here once although two bridges were built, and the shared text is entry 34, counted
  // from 0.
  const std::vector<nlohmann::json> expected = {
      {{"method", "StopFakeFlash"}, {"args", {""}}},
      {{"method", "ShareAppDefault"}, {"args", {""}}},
      {{"method", "ShareAppDefault"}, {"args", {english->entries[34].text}}},
      {{"method", "SetImageAsWallpaper"}, {"args", {"/data/SavedWorks/SavedWork07.png"}}},
      {{"method", "Toastuj"}, {"args", {"The drawing is deleted."}}},
      {{"method", "SqueduleNotif"}, {"args", {1001, "Come and draw", 86400}}},
      {{"method", "UnSqueduleNotif"}, {"args", {1001}}},
  };
  // Comparing whole lists also catches a call too many or one out of order.
  EXPECT_EQ(b.HostCalls(), expected);
}

}  // namespace
