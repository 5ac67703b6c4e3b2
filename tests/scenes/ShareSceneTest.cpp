// "3. ShareScene" in the real app over a data folder with a saved work: where its parts sit on
// tall, wide and nearly square screens (the work square, on the screen, clear of the texts and
// buttons), every text fitting its box in every language, a tap leading to the drawing screen,
// and its golden image at 1080 x 1920.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"
#include "shell/SceneNames.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/scenes/Golden.h"

namespace scenes {
namespace {

// A 1024 x 1024 work drawn by a formula, the same on every run: glowing rings and petals on a
// dark ground, as a finished mandala might look.
void WriteMandala(const std::string& dataDir, const std::string& tag) {
  // The picture depends only on the pixel position, so the golden image test can compare the whole
  // screen with this work in it.
  constexpr int kSide = 1024;
  std::vector<engine::Color32> pixels(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Offsets run from -512 to 511, which puts the centre of the drawing on pixel (512, 512).
      const float dx = static_cast<float>(x - kSide / 2), dy = static_cast<float>(y - kSide / 2);
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);
      // The petal outline is a radius that swings eight times a turn: 400 at angle 0, where the
      // cosine is 1, and 120 at an eighth of pi, where it is -1.
      const float petal = 260.0f + 140.0f * std::cos(8.0f * a);
      // Brightness falls off as a bell curve around radius 420: 1 on the ring itself, about 0.37
      // nine pixels to either side.
      const float ring = std::exp(-std::pow((r - 420.0f) / 9.0f, 2.0f));
      const float edge = std::exp(-std::pow((r - petal) / 7.0f, 2.0f));
      // Only the upper end needs a clamp, since every term added is positive. On the ring the blue
      // sum is at least 26 + 255 = 281, which does not fit in a byte.
      const auto c = [](float v) { return static_cast<uint8_t>(std::min(255.0f, v)); };
      pixels[static_cast<size_t>(y) * kSide + x] = {c(10 + 240 * edge + 60 * ring),
                                                    c(10 + 80 * edge + 210 * ring),
                                                    c(26 + 200 * edge + 255 * ring), 255};
    }
  }
  // Creating the thumbs folder also creates SavedWorks above it, which must exist before the PNG
  // is written there.
  std::filesystem::create_directories(dataDir + "/SavedWorks/thumbs");
  // A failed ASSERT returns from this function only; the Screen constructor that called it carries
  // on and starts the app without the work.
  ASSERT_TRUE(engine::Png::EncodeFile(dataDir + "/SavedWorks/SavedWork" + tag + ".png", pixels,
                                      kSide, kSide));
}

// The app running on the share scene over a folder of its own. The order of the members matters:
// dir is built first because the initialiser of h writes into it and passes its path on, and it is
// destroyed last, after the app has gone.
struct Screen {
  enginetest::TempFolder dir;
  app::Harness h;
  Screen(int width, int height, const std::string& lang = "", bool withWork = true)
      : h([&] {
          // The work is written while the options are still being made, so it is on disk before
          // the harness starts.
          if (withWork) WriteMandala(dir.Path(), "07");
          app::HarnessOptions o;
          o.hostLogFile = dir / "host.jsonl";
          o.width = width;
          o.height = height;
          o.dataDir = dir.Path();
          o.lang = lang;
          o.scene = shell::SceneNames::ShareScene;
          return o;
        }()) {
    // A constructor cannot use ASSERT, so a failed start is recorded here and the test body still
    // runs.
    EXPECT_TRUE(h.IsStarted()) << h.StartError();
    h.Frames(2);
  }
  // The node's rectangle in screen pixels. A missing node or component is recorded as a failure
  // under its name, and the caller gets a default rectangle instead of a null pointer.
  engine::Rect RectOf(const std::string& name) {
    const engine::Node* n = h.Find(name);
    const auto* rect = n ? n->GetComponent<engine::ui::RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << name;
    return rect ? rect->ScreenRect() : engine::Rect{};
  }
};

// The comparisons are strict, so parts that only touch do not overlap: one ending at x = 100 and
// another starting at 100 are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const engine::Rect& r, float width, float height) {
  constexpr float kSlack = 0.5f;  // a rectangle may reach past the edge by rounding only
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= width + kSlack &&
         r.y + r.height <= height + kSlack;
}

// The work is the largest thing on the screen on every shape of screen, square, whole, and
// clear of everything else; the buttons and texts are whole and apart.
TEST(ShareSceneTest, ThePartsFitTallWideAndNearlySquareScreens) {
  const std::pair<int, int> sizes[] = {{1080, 1920}, {720, 1280}, {720, 1600}, {1280, 720},
                                       {2560, 1080}, {1000, 900}, {900, 1000}, {600, 600}};
  for (const auto& [w, hgt] : sizes) {
    // Each size starts a new app with its own folder, so no layout carries over from the size
    // before.
    Screen s(w, hgt);
    const std::string where = std::to_string(w) + "x" + std::to_string(hgt);
    const float fw = static_cast<float>(w), fh = static_cast<float>(hgt);
    const engine::Rect work = s.RectOf("WorkFrame");
    const engine::Rect image = s.RectOf("imageHolder");
    EXPECT_NEAR(image.width, image.height, 1.0f) << where << ": the work is square";
    // The bound follows the shorter side: at 1280 x 720 the image must be wider than 288 pixels.
    EXPECT_GT(image.width, 0.4f * std::min(fw, fh)) << where << ": the work is large";
    EXPECT_TRUE(Inside(work, fw, fh)) << where;
    const std::vector<std::string> others = {"HeaderObject", "Title", "SavedNote",
                                             "SetAsWallpaperButton", "StartNewButton"};
    for (size_t i = 0; i < others.size(); ++i) {
      const engine::Rect r = s.RectOf(others[i]);
      EXPECT_TRUE(Inside(r, fw, fh)) << where << ": " << others[i] << " is cut off";
      EXPECT_FALSE(Overlap(r, work)) << where << ": " << others[i] << " covers the work";
      // Starting at i + 1 compares each pair once and never a part with itself.
      for (size_t j = i + 1; j < others.size(); ++j)
        EXPECT_FALSE(Overlap(r, s.RectOf(others[j])))
            << where << ": " << others[i] << " and " << others[j];
    }
  }
}

TEST(ShareSceneTest, EveryTextFitsItsBoxInEveryLanguage) {
  for (const localization::Language& l : localization::Languages::All()) {
    for (const auto& [w, hgt] : {std::pair{1080, 1920}, std::pair{720, 1600}, std::pair{1280, 720},
                                 std::pair{1000, 900}, std::pair{600, 600}}) {
      Screen s(w, hgt, l.deviceCode);
      engine::Node* holder = s.h.GetEngine().Find("Localization");
      auto* parser = holder ? holder->GetComponent<localization::xmlParser>() : nullptr;
      ASSERT_NE(parser, nullptr);
      // The exact count keeps the loop below from passing on an empty or shortened list.
      ASSERT_EQ(parser->texts.size(), 4u);
      for (const localization::xmlParser::Texts& t : parser->texts) {
        const engine::Node* node = t.textTransform.Get();
        ASSERT_NE(node, nullptr) << t.description;
        const auto* label = node->GetComponent<engine::ui::Label>();
        const auto* rect = node->GetComponent<engine::ui::RectTransform>();
        const auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
        ASSERT_TRUE(label && rect && canvas) << t.description;
        // Checked before measuring, so that the size below belongs to this language's entry and
        // not to a text left in the label.
        EXPECT_EQ(label->text, parser->VratiMiTekst(t.xmlIndex))
            << l.englishName << " " << t.description;
        const engine::Rect r = rect->ScreenRect();
        const engine::Vector2 size = label->LaidOutSize(r, canvas->ScaleFactor());
        EXPECT_TRUE(size.x <= r.width + 0.5f && size.y <= r.height + 0.5f)
            << l.englishName << " at " << w << "x" << hgt << ": " << t.description << " \""
            << label->text << "\" needs " << size.x << "x" << size.y << " in " << r.width << "x"
            << r.height;
      }
    }
  }
}

TEST(ShareSceneTest, ItsButtonsAndTheBackKeyLeadToTheDrawingScreen) {
  // "Back" is a key press and the other two are nodes to tap. Each way needs its own Screen
  // because it leaves the share scene.
  for (const char* way : {"StartNewButton", "BackButton", "Back"}) {
    Screen s(720, 1280);
    if (std::string(way) == "Back") {
      ASSERT_TRUE(s.h.Key("Back"));
    } else {
      ASSERT_TRUE(s.h.TapNode(way)) << way;
    }
    s.h.Frames(1);
    EXPECT_EQ(s.h.GetEngine().Scenes().ActiveSceneName(), shell::SceneNames::MainScene) << way;
  }
}

// The recording host writes the call down as one JSON line: the absolute path of the work.
TEST(ShareSceneTest, ItsWallpaperButtonAsksTheHostWithTheAbsolutePathOfTheWork) {
  Screen s(1080, 1920);
  ASSERT_TRUE(s.h.TapNode("SetAsWallpaperButton"));
  s.h.Frames(1);
  std::string log;
  ASSERT_TRUE(engine::DataFolder::ReadFile(s.dir / "host.jsonl", log));
  std::vector<nlohmann::json> wallpaper;
  size_t start = 0;
  while (start < log.size()) {
    // On a last line without a newline, end is npos; substr then stops at the end of the log, and
    // start is set to its size to finish the loop. After a closing newline start already equals
    // the size, so no empty string is parsed.
    const size_t end = log.find('\n', start);
    const nlohmann::json line = nlohmann::json::parse(log.substr(start, end - start));
    if (line["method"] == "SetImageAsWallpaper") wallpaper.push_back(line);
    start = end == std::string::npos ? log.size() : end + 1;
  }
  // Other host calls may be in the log, but one tap must give exactly one wallpaper request.
  ASSERT_EQ(wallpaper.size(), 1u) << log;
  const std::string expected = s.dir.Path() + "/SavedWorks/SavedWork07.png";
  EXPECT_EQ(wallpaper[0]["args"], nlohmann::json::array({expected}));
  // The comparison above would also hold if the folder's path were relative on both sides, so
  // absoluteness is checked separately.
  EXPECT_TRUE(std::filesystem::path(expected).is_absolute());
}

TEST(ShareSceneTest, MatchesTheGoldenImage) {
  Screen s(1080, 1920);
  ExpectMatchesGolden(s.h, "share");
}

}  // namespace
}  // namespace scenes
