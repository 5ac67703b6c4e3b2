// The capture: the thumbnail filter, the worker's job on real folders (free numbers, no
// overwriting, half works), the drawing screen's save hand-over with its failures (a folder
// that cannot be written, a full disk), and the whole save through the real app: files, counter,
// tags and the share scene.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/CommunicationController.h"
#include "shell/SceneNames.h"
#include "tests/scenes/DrawingScreenBed.h"
#include "tests/works/SaveFixtures.h"
#include "works/SaveTexture.h"

namespace works {
namespace {

using savefix::TempData;

constexpr const char* kSaveFailed = "The drawing could not be saved. Is the disk full?";

// A premultiplied picture of the large image's size filled with one colour.
engine::Image Canvas(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  engine::Image image(SaveTexture::kImageSize, SaveTexture::kImageSize);
  image.Clear(r, g, b, a);
  return image;
}

void Fill(engine::Image& image, int x0, int y0, int w, int h, const uint8_t px[4]) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) std::memcpy(image.Row(y) + x * 4, px, 4);
}

const uint8_t* ThumbPixel(const std::vector<uint8_t>& thumb, int x, int y) {
  return thumb.data() + (static_cast<size_t>(y) * SaveTexture::kThumbSize + x) * 4;
}

std::vector<uint8_t> Px(const uint8_t* p) { return {p[0], p[1], p[2], p[3]}; }

// The thumbnail is the whole drawing scaled down, each pixel the mean of a 4x4 block: a drawing
// near a corner shows in it (a crop of the canvas middle would show none of it), and a block
// that is half transparent keeps its colour instead of darkening towards black.
TEST(SaveTextureTest, TheThumbnailIsTheWholeCanvasAveragedInFourByFourBlocks) {
  const uint8_t dark[4] = {4, 4, 8, 255};
  engine::Image canvas = Canvas(4, 4, 8, 255);
  const uint8_t white[4] = {255, 255, 255, 255};
  const uint8_t red[4] = {255, 0, 0, 255};
  Fill(canvas, 8, 12, 4, 4, white);     // one whole block near the lower-left corner
  Fill(canvas, 1016, 1016, 2, 4, red);  // half of the top-right block
  Fill(canvas, 384, 640, 4, 2, white);  // half of a block just outside the old crop
  const std::vector<uint8_t> thumb = SaveTexture::Thumbnail(canvas);
  ASSERT_EQ(thumb.size(), 256u * 256u * 4u);
  EXPECT_EQ(Px(ThumbPixel(thumb, 2, 3)), (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(Px(ThumbPixel(thumb, 254, 254)), (std::vector<uint8_t>{130, 2, 4, 255}));
  EXPECT_EQ(Px(ThumbPixel(thumb, 96, 160)), (std::vector<uint8_t>{130, 130, 132, 255}));
  EXPECT_EQ(Px(ThumbPixel(thumb, 100, 100)), Px(dark));

  // Premultiplied means: half opaque red over transparency is red at half alpha.
  engine::Image clear = Canvas(0, 0, 0, 0);
  Fill(clear, 0, 0, 2, 4, red);
  const std::vector<uint8_t> soft = SaveTexture::Thumbnail(clear);
  EXPECT_EQ(Px(ThumbPixel(soft, 0, 0)), (std::vector<uint8_t>{255, 0, 0, 128}));
  EXPECT_EQ(Px(ThumbPixel(soft, 1, 0)), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(SaveTextureTest, TheLargeImageIsTheCanvasWithStraightAlpha) {
  engine::Image canvas = Canvas(0, 0, 0, 0);
  const uint8_t half[4] = {100, 50, 0, 128};
  const uint8_t opaque[4] = {10, 20, 30, 255};
  Fill(canvas, 0, 0, 1, 1, half);
  Fill(canvas, 1, 0, 1, 1, opaque);
  const std::vector<uint8_t> out = SaveTexture::Straight(canvas);
  EXPECT_EQ(Px(out.data()), (std::vector<uint8_t>{199, 100, 0, 128}));
  EXPECT_EQ(Px(out.data() + 4), Px(opaque));
  EXPECT_EQ(Px(out.data() + 8), (std::vector<uint8_t>{0, 0, 0, 0}));
}

SaveRequest Request(const TempData& data, int32_t first) {
  SaveRequest r;
  r.canvas = Canvas(4, 4, 8, 255);
  const uint8_t white[4] = {255, 255, 255, 255};
  Fill(r.canvas, 500, 500, 24, 24, white);
  r.worksFolder = data.Works();
  r.thumbsFolder = data.Thumbs();
  r.firstNumber = first;
  return r;
}

void MakeFolders(const TempData& data) { std::filesystem::create_directories(data.Thumbs()); }

// A whole large image (any picture 1024 a side) as another save would have left it.
void PutLargeImage(const std::string& tag) {
  std::vector<engine::Color32> pixels(1024 * 1024, engine::Color32{255, 255, 255, 255});
  ASSERT_TRUE(engine::Png::EncodeFile(SavedWorks::SavedWorkPath(tag), pixels, 1024, 1024));
}

// A name already taken is never written over and never stops the save: the number goes past
// every work on disk, so a deleted work's number never comes back and the newest work has the
// highest number. A large image whose thumbnail a stopped save never wrote is made whole first.
TEST(SaveTextureTest, TheWorkerTakesTheFirstFreeNumberAndNeverWritesOverAFile) {
  struct Case {
    const char* what;
    int32_t first;
    std::vector<std::string> largeBefore, thumbsBefore;  // files there before, by tag
    int32_t expected;
  };
  const Case cases[] = {
      {"a fresh folder", 0, {}, {}, 0},
      {"a negative counter counts as 0", -5, {}, {}, 0},
      {"the counter's own number is free", 3, {"00", "01", "02"}, {"00", "01", "02"}, 3},
      {"preferences reset over five works",
       0,
       {"00", "01", "02", "03", "04"},
       {"00", "01", "02", "03", "04"},
       5},
      {"a thumbnail alone takes its number", 0, {}, {"00"}, 1},
      {"a gap below the counter is not reused",
       5,
       {"00", "01", "03", "04"},
       {"00", "01", "03", "04"},
       5},
      {"a gap is not reused when the counter was lost",
       0,
       {"00", "01", "03", "04"},
       {"00", "01", "03", "04"},
       5},
      {"works far past the counter", 2, {"00", "41"}, {"00", "41"}, 42},
      {"a large image without its thumbnail", 9, {"09"}, {}, 10},
  };
  for (const Case& c : cases) {
    TempData data;
    MakeFolders(data);
    for (const std::string& tag : c.largeBefore) {
      if (c.thumbsBefore.empty()) {
        PutLargeImage(tag);  // a real picture, so that its thumbnail can be made from it
      } else {
        savefix::WriteBytes(SavedWorks::SavedWorkPath(tag), "user's own " + tag);
      }
    }
    for (const std::string& tag : c.thumbsBefore)
      savefix::WriteBytes(SavedWorks::ThumbPath(tag), "user's thumb " + tag);

    const SaveResult r = SaveTexture::WriteWork(Request(data, c.first));
    EXPECT_TRUE(r.saved) << c.what << ": " << r.error;
    EXPECT_EQ(r.number, c.expected) << c.what;
    savefix::ExpectWholeWork(SavedWorks::WorkTag(c.expected));
    if (!c.thumbsBefore.empty()) {
      for (const std::string& tag : c.largeBefore)
        EXPECT_EQ(savefix::ReadBytes(SavedWorks::SavedWorkPath(tag)), "user's own " + tag)
            << c.what;
      for (const std::string& tag : c.thumbsBefore)
        EXPECT_EQ(savefix::ReadBytes(SavedWorks::ThumbPath(tag)), "user's thumb " + tag) << c.what;
    } else {
      for (const std::string& tag : c.largeBefore) savefix::ExpectWholeWork(tag);
    }
    // Nothing but the works' own files is left in either folder.
    for (const std::string& dir : {data.Works(), data.Thumbs()})
      for (const std::string& name : savefix::Names(dir))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << c.what << ": " << name;
  }
}

// A thumbnail that cannot be written takes the large image with it: no half work is left, so
// the gallery's two listings stay in step. A large image that cannot be written leaves nothing.
TEST(SaveTextureTest, AFailedWriteLeavesNoFileUnderTheWorksName) {
  struct Case {
    const char* what;
    bool thumbsIsAFile;  // the thumbnail folder's name taken by a file
    bool worksIsAFile;   // the works folder's name taken by a file
  };
  for (const Case& c : {Case{"thumbnail folder unusable", true, false},
                        Case{"works folder unusable", false, true}}) {
    TempData data;
    if (c.worksIsAFile) {
      savefix::WriteBytes(data.Works(), "not a folder");
    } else {
      std::filesystem::create_directories(data.Works());
      if (c.thumbsIsAFile) savefix::WriteBytes(data.Thumbs(), "not a folder");
    }
    const SaveResult r = SaveTexture::WriteWork(Request(data, 0));
    EXPECT_FALSE(r.saved) << c.what;
    EXPECT_NE(r.error.find("Not a directory"), std::string::npos) << c.what << ": " << r.error;
    if (!c.worksIsAFile) {
      EXPECT_TRUE(SavedWorks::ListSavedWorks().empty()) << c.what << ": the large image is gone";
      for (const std::string& name : savefix::Names(data.Works()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << c.what << ": " << name;
    }
  }
  TempData data;
  MakeFolders(data);
  savefix::WriteBytes(SavedWorks::SavedWorkPath(SavedWorks::WorkTag(INT32_MAX - 1)), "x");
  const SaveResult r = SaveTexture::WriteWork(Request(data, INT32_MAX - 1));
  EXPECT_FALSE(r.saved) << "the counter could not go past INT_MAX";
}

// ---------------------------------------------------------------------------------------------
// The drawing screen on a bare engine: the save hand-over and what a failed save leaves.

struct HeadlessClock {
  bool saved = engine::Application::headless;
  HeadlessClock() { engine::Application::headless = true; }
  ~HeadlessClock() { engine::Application::headless = saved; }
};

struct SaveBed {
  HeadlessClock clock;
  TempData data;
  savefix::Toasts toasts;
  bed::DrawingScreen s;
  SaveBed() {
    s.Frames(1);
    s.Stroke();
  }
  void Finish() {
    s.TapNode(s.parts.header.shareButton);
    s.Frames(3);  // the capture's frame, its end, and the frame after the read-back
  }
  void ExpectGivenBack(const std::string& what) {
    EXPECT_FALSE(s.parts.header.loadingScreen->IsActiveSelf()) << what;
    EXPECT_TRUE(s.header->IsActiveSelf()) << what;
    EXPECT_TRUE(s.parts.footer.footer->IsActiveSelf()) << what;
    EXPECT_FALSE(s.parts.hud.saveImageCamera->IsActiveSelf()) << what;
    EXPECT_FALSE(s.parts.hud.saveImage->IsActiveSelf()) << what;
    EXPECT_EQ(s.StepCount(), 1u) << what << ": the drawing stays";
    s.Seconds(0.6);
    EXPECT_FALSE(s.IsBlocked()) << what << ": drawing goes on";
    EXPECT_FALSE(s.anim->headerIsHiden) << what;
  }
};

// Root mounts: a read-only view of a folder, or a small tmpfs; removed again.
struct Mount {
  std::string dir;
  bool mounted = false;
  static bool IsRoot() { return geteuid() == 0; }
  bool ReadOnly(const std::string& folder) {
    dir = folder;
    mounted = mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (mounted &&
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      Unmount();
    }
    return mounted;
  }
  bool Tmpfs(const std::string& folder, const char* options) {
    dir = folder;
    mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
    return mounted;
  }
  void Unmount() {
    if (mounted) umount2(dir.c_str(), MNT_DETACH);
    mounted = false;
  }
  ~Mount() { Unmount(); }
};

// A works folder that cannot be written: the drawing screen comes back as it was, the user is
// told, the counter stays; once the folder can be written again the same drawing saves.
TEST(SaveTextureTest, AReadOnlyWorksFolderKeepsTheDrawingAndTellsTheUser) {
  SaveBed b;
  std::filesystem::create_directories(b.data.Thumbs());
  Mount works;
  if (Mount::IsRoot()) {
    if (!works.ReadOnly(b.data.Works())) GTEST_SKIP() << "cannot mount a read-only folder";
  } else {
    chmod(b.data.Thumbs().c_str(), 0555);
    chmod(b.data.Works().c_str(), 0555);
  }
  b.Finish();
  EXPECT_EQ(b.toasts.texts, std::vector<std::string>{kSaveFailed});
  EXPECT_FALSE(engine::PreferenceStore::HasKey(SaveTexture::kCounterKey));
  bool logged = false;
  for (const std::string& line : engine::Log::Lines())
    logged |= line.find("the drawing could not be saved:") != std::string::npos &&
              (line.find("Read-only file system") != std::string::npos ||
               line.find("Permission denied") != std::string::npos);
  EXPECT_TRUE(logged) << "the log says why";
  b.ExpectGivenBack("read-only");
  EXPECT_TRUE(savefix::Names(b.data.Works()).empty());

  works.Unmount();
  chmod(b.data.Thumbs().c_str(), 0755);
  chmod(b.data.Works().c_str(), 0755);
  b.Finish();
  EXPECT_EQ(engine::PreferenceStore::GetInt(SaveTexture::kCounterKey), 1);
  savefix::ExpectWholeWork("00");
  EXPECT_EQ(b.toasts.texts.size(), 1u);
}

// A full disk: nothing is left under a work's name and no temporary file stays behind.
TEST(SaveTextureTest, AFullDiskKeepsTheDrawingAndTellsTheUser) {
  if (!Mount::IsRoot()) GTEST_SKIP() << "needs root to mount a small tmpfs as the data folder";
  SaveBed b;
  Mount disk;
  if (!disk.Tmpfs(b.data.dir, "size=256k")) GTEST_SKIP() << "cannot mount a tmpfs";
  std::filesystem::create_directories(b.data.Thumbs());
  // Fill every block that is left.
  const std::string filler = b.data.dir + "/filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size()) && out.flush()) {
    }
  }
  b.Finish();
  EXPECT_EQ(b.toasts.texts, std::vector<std::string>{kSaveFailed});
  EXPECT_FALSE(engine::PreferenceStore::HasKey(SaveTexture::kCounterKey));
  EXPECT_TRUE(savefix::Names(b.data.Works()).empty());
  EXPECT_TRUE(savefix::Names(b.data.Thumbs()).empty());
  b.ExpectGivenBack("full disk");

  std::filesystem::remove(filler);
  b.Finish();
  EXPECT_EQ(engine::PreferenceStore::GetInt(SaveTexture::kCounterKey), 1);
  savefix::ExpectWholeWork("00");
}

// A works folder that exists without its thumbnail folder gets one: otherwise every save after
// would fail.
TEST(SaveTextureTest, AMissingThumbnailFolderIsMadeAgain) {
  SaveBed b;
  std::filesystem::create_directories(b.data.Works());
  b.Finish();
  EXPECT_TRUE(b.toasts.texts.empty());
  EXPECT_EQ(engine::PreferenceStore::GetInt(SaveTexture::kCounterKey), 1);
  savefix::ExpectWholeWork("00");
}

// ---------------------------------------------------------------------------------------------
// The real app: finish in the header, the files, the counter and the share scene.

struct App {
  app::Harness h;
  App()
      : h([] {
          app::HarnessOptions o;
          o.width = 540;
          o.height = 960;
          o.scene = shell::SceneNames::MainScene;
          return o;
        }()) {
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(1);
  }
  std::string Data() const { return h.DataDir(); }
  bool HasShareScene() { return h.GetEngine().Scenes().HasScene(shell::SceneNames::ShareScene); }
  // A stroke, finish, and the frames the save takes; back to the drawing screen after.
  void DrawAndFinish() {
    h.Drag(150, 400, 390, 560, 8);
    ASSERT_TRUE(h.TapNode("ShareButton"));
    h.Frames(3);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveSceneName(),
              HasShareScene() ? shell::SceneNames::ShareScene : shell::SceneNames::MainScene);
    if (h.GetEngine().Scenes().ActiveSceneName() != shell::SceneNames::MainScene) {
      h.GetEngine().Scenes().LoadScene(shell::SceneNames::MainScene);
      h.Frames(2);
    }
  }
  int Counter() { return engine::PreferenceStore::GetInt(SaveTexture::kCounterKey, -1); }
};

TEST(SaveTextureScenario, FinishWritesBothFilesRaisesTheCounterAndOpensTheShareScreen) {
  App a;
  EXPECT_FALSE(engine::PreferenceStore::HasKey(SaveTexture::kCounterKey));
  a.h.Drag(150, 400, 390, 560, 8);
  ASSERT_TRUE(a.h.TapNode("ShareButton"));
  EXPECT_TRUE(a.h.Find("loadingScreen")->IsActiveSelf());
  a.h.Frames(3);
  EXPECT_EQ(a.Counter(), 1);
  savefix::ExpectWholeWork("00");
  // The counter is on disk, not only in memory.
  const std::string prefs = savefix::ReadBytes(a.Data() + "/prefs.json");
  EXPECT_NE(prefs.find("\"savedIUmageIndex\""), std::string::npos) << prefs;
  if (a.HasShareScene()) {
    EXPECT_EQ(a.h.GetEngine().Scenes().ActiveSceneName(), shell::SceneNames::ShareScene);
  } else {
    EXPECT_FALSE(a.h.Find("loadingScreen")->IsActiveSelf());
  }

  // The large image is the canvas: the stroke shows in it and in the thumbnail, on the
  // background colour.
  const std::optional<engine::PngPicture> large = savefix::Decode(SavedWorks::SavedWorkPath("00"));
  const std::optional<engine::PngPicture> thumb = savefix::Decode(SavedWorks::ThumbPath("00"));
  ASSERT_TRUE(large && thumb);
  auto lit = [](const engine::PngPicture& p) {
    size_t n = 0;
    for (const engine::Color32& c : p.pixels) n += c.r + c.g + c.b > 200 ? 1 : 0;
    return n;
  };
  EXPECT_GT(lit(*large), 1000u);
  EXPECT_GT(lit(*thumb), 60u);
  EXPECT_EQ(large->pixels[0], (engine::Color32{0, 0, 0, 255})) << "the background in a corner";
  // The share screen shows the picture the capture handed over, which is the file's picture.
  if (a.HasShareScene()) {
    const platform::CommunicationController* bridge =
        platform::CommunicationController::instance.Get();
    ASSERT_TRUE(bridge && bridge->texture);
    EXPECT_TRUE(bridge->texture->GetPixels32() == large->pixels);
  }
}

// However the save camera's picture is spread over frames, the saved work is the same picture,
// byte for byte: the read-back waits until the last part is in. A drawing of many strokes.
TEST(SaveTextureScenario, APictureDrawnInPartsIsSavedAsThePictureDrawnAtOnce) {
  struct Saved {
    std::vector<engine::Color32> large, thumb;
    int frames = 0;  // from the tap on finish to the share screen
  };
  auto save = [](uint64_t workPerFrame) {
    Saved out;
    App a;
    for (int i = 0; i < 12; ++i)
      a.h.Drag(120 + 25 * i, 300 + 20 * i, 420 - 10 * i, 650 - 15 * i, 6);
    for (const char* name : {"saveImageCamera", "saveImageBackgroundCamera"}) {
      engine::Node* node = a.h.Find(name);
      auto* camera = node ? node->GetComponent<engine::Camera>() : nullptr;
      EXPECT_TRUE(camera) << name;
      if (camera) camera->buildWorkPerFrame = workPerFrame;
    }
    EXPECT_TRUE(a.h.TapNode("ShareButton"));
    while (a.h.GetEngine().Scenes().ActiveSceneName() == shell::SceneNames::MainScene &&
           out.frames < 400) {
      a.h.Frames(1);
      ++out.frames;
    }
    const std::optional<engine::PngPicture> large =
        savefix::Decode(SavedWorks::SavedWorkPath("00"));
    const std::optional<engine::PngPicture> thumb = savefix::Decode(SavedWorks::ThumbPath("00"));
    EXPECT_TRUE(large && thumb);
    if (large) out.large = large->pixels;
    if (thumb) out.thumb = thumb->pixels;
    return out;
  };
  const Saved atOnce = save(0);
  const Saved inParts = save(20'000);
  ASSERT_EQ(atOnce.large.size(), 1024u * 1024u);
  EXPECT_GT(inParts.frames, atOnce.frames + 5) << "the picture took many frames";
  EXPECT_TRUE(inParts.large == atOnce.large) << "the large image differs";
  EXPECT_TRUE(inParts.thumb == atOnce.thumb) << "the thumbnail differs";
  size_t lit = 0;
  for (const engine::Color32& c : atOnce.large) lit += c.r + c.g + c.b > 200 ? 1 : 0;
  EXPECT_GT(lit, 20'000u) << "the strokes are in the picture";
}

TEST(SaveTextureScenario, TagsFollowTheCounterAndADeletedWorkIsNeverReused) {
  App a;
  for (const auto& [counter, tag] : {std::pair{9, "09"}, {10, "10"}, {100, "100"}}) {
    engine::PreferenceStore::SetInt(SaveTexture::kCounterKey, counter);
    a.DrawAndFinish();
    EXPECT_EQ(a.Counter(), counter + 1) << tag;
    savefix::ExpectWholeWork(tag);
  }
  std::vector<std::string> listed;
  for (const WorkFile& f : SavedWorks::ListSavedWorks()) listed.push_back(f.tag);
  EXPECT_EQ(listed, (std::vector<std::string>{"09", "10", "100"}));
}

TEST(SaveTextureScenario, ADeletedWorkIsNeverReusedAndAResetCounterSkipsTakenNames) {
  App a;
  for (int i = 0; i < 5; ++i) a.DrawAndFinish();
  EXPECT_EQ(a.Counter(), 5);
  std::filesystem::remove(SavedWorks::SavedWorkPath("02"));
  std::filesystem::remove(SavedWorks::ThumbPath("02"));
  a.DrawAndFinish();
  EXPECT_EQ(a.Counter(), 6);
  savefix::ExpectWholeWork("05");
  EXPECT_FALSE(std::filesystem::exists(SavedWorks::SavedWorkPath("02")));

  // The preferences lost (a reset): the save steps over works 00 .. 05 instead of failing.
  engine::PreferenceStore::DeleteAll();
  const std::string before = savefix::ReadBytes(SavedWorks::SavedWorkPath("00"));
  a.DrawAndFinish();
  EXPECT_EQ(a.Counter(), 7);
  savefix::ExpectWholeWork("06");
  EXPECT_EQ(savefix::ReadBytes(SavedWorks::SavedWorkPath("00")), before) << "never overwritten";
}

}  // namespace
}  // namespace works
