// Resources: assets by path in the asset folder, the texture cache and its release policy, and
// missing or broken assets failing with a clear log line.
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::Application;
using engine::DataFolder;
using engine::Log;
using engine::Ref;
using engine::Resources;
using engine::Texture2D;
using enginetest::TempFolder;

// A 2x3 RGBA picture.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb9,
    0xea, 0xde, 0x81, 0x00, 0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x30, 0x80, 0x00, 0x97, 0x88, 0x9c,
    0x06, 0x00, 0x9f, 0x49, 0x09, 0xdc, 0x85, 0xbf, 0xef, 0xc3, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The asset folder is a static setting, so each test points it at its own temporary folder and
// clears it afterwards. TearDown runs while the engine still exists. Members are destroyed in
// reverse order, so the engine goes before the folder that its assets came from.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::assetPath = assets.Path();
    Log::ClearLines();
  }
  void TearDown() override {
    Resources::UnloadUnusedAssets();
    Application::assetPath.clear();
  }
  // Writes an asset, making its folder first: "Stickers/star.png" creates Stickers, while
  // "Credits" has no slash and goes straight into the asset folder. A failed ASSERT here leaves
  // only this helper; the test itself goes on.
  void Put(const std::string& path, const std::string& bytes) const {
    std::string error;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) {
      ASSERT_TRUE(DataFolder::CreateDirectory(assets / path.substr(0, slash), error)) << error;
    }
    ASSERT_TRUE(DataFolder::WriteFileAtomically(assets / path, bytes, error)) << error;
  }
  // Built from iterators, the string keeps the zero bytes that a picture contains; built from a
  // char pointer it would end at the first one.
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) const {
    Put(path, std::string(bytes.begin(), bytes.end()));
  }
  TempFolder assets;
  engine::Engine e;
};

TEST_F(ResourcesTest, TextTriesXmlThenTxtThenJsonThenTheExactName) {
  Put("Languages/en.xml", "<xml/>");
  Put("Languages/en.txt", "txt");
  Put("Languages/de.txt", "txt de");
  Put("Languages/de.json", "{}");
  Put("Languages/fr.json", "{\"fr\": 1}");
  Put("Credits", "exact");
  Put("notes.md", "markdown");
  struct Case {
    const char* path;
    const char* text;
  };
  // Each case shows one step of the order: en has .xml and .txt and gives the .xml, de has .txt
  // and .json and gives the .txt, fr has only .json. The last three are found under the exact
  // name, extension included.
  const Case cases[] = {{"Languages/en", "<xml/>"}, {"Languages/de", "txt de"},
                        {"Languages/fr", "{\"fr\": 1}"}, {"Credits", "exact"},
                        {"notes.md", "markdown"}, {"Languages/en.txt", "txt"}};
  for (const Case& c : cases) {
    const std::optional<std::string> text = Resources::LoadText(c.path);
    ASSERT_TRUE(text.has_value()) << c.path;
    EXPECT_EQ(*text, c.text) << c.path;
  }
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ResourcesTest, MissingAssetsAreNamedInTheLog) {
  // This file really exists one level above the folder used below, so "../secret" has to be
  // refused for its path and not because nothing is there.
  Put("secret", "outside");
  Application::assetPath = assets / "inner";
  std::string error;
  ASSERT_TRUE(DataFolder::CreateDirectory(assets / "inner/Languages", error));
  struct Case {
    const char* path;
    const char* line;
  };
  const Case cases[] = {
      {"Languages/xx", "error: missing asset: Languages/xx"},
      {"Languages", "error: missing asset: Languages"},  // a folder is not an asset
      {"../secret", "error: missing asset: ../secret (not a path inside the asset folder)"},
      {"/etc/passwd", "error: missing asset: /etc/passwd (not a path inside the asset folder)"},
      {"", "error: missing asset:  (not a path inside the asset folder)"},
  };
  // The three loaders share the same rules for paths, so each must give the same single line.
  for (const Case& c : cases) {
    Log::ClearLines();
    EXPECT_FALSE(Resources::LoadText(c.path).has_value()) << c.path;
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{c.line});
    Log::ClearLines();
    EXPECT_EQ(Resources::LoadTexture(c.path), nullptr) << c.path;
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{c.line});
    Log::ClearLines();
    EXPECT_EQ(Resources::LoadAudioClip(c.path), nullptr) << c.path;
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{c.line});
  }
}

TEST_F(ResourcesTest, TexturesAreDecodedNamedAndCachedByPath) {
  Put("Stickers/star.png", kPng);
  // The path is given without .png, and the name is its last part, without the folder.
  Texture2D* star = Resources::LoadTexture("Stickers/star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->Width(), 2);
  EXPECT_EQ(star->Height(), 3);
  EXPECT_EQ(star->name, "star");
  // A second load gives the same object, and the cache still counts one entry. It does count as a
  // further user, though, which needs its own Release.
  EXPECT_EQ(Resources::LoadTexture("Stickers/star"), star);
  EXPECT_EQ(Resources::CachedTextureCount(), 1u);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ResourcesTest, BrokenPicturesFailWithoutLeavingAnAsset) {
  Put("Stickers/broken.png", "not a picture at all");
  const size_t assetsBefore = e.AssetCount();
  EXPECT_EQ(Resources::LoadTexture("Stickers/broken"), nullptr);
  // One line, naming the asset and its file once.
  EXPECT_EQ(Log::Lines(),
            std::vector<std::string>{"error: cannot load asset Stickers/broken: picture " +
                                     (assets / "Stickers/broken.png") +
                                     ": not a PNG file (bad signature)"});
  // Destroyed objects go only at a flush, so a texture begun before decoding failed could still be
  // counted until then.
  e.FlushDestroyed();
  EXPECT_EQ(e.AssetCount(), assetsBefore);
  EXPECT_EQ(Resources::CachedTextureCount(), 0u);
}

TEST_F(ResourcesTest, TexturesAreFreedOnlyWhenEveryLoadIsReleased) {
  Put("Frames/gold.png", kPng);
  Put("Frames/silver.png", kPng);
  // A Ref turns false once its object is destroyed, so the checks below can ask about a texture
  // without touching freed memory.
  Ref<Texture2D> gold = Resources::LoadTexture("Frames/gold");
  Ref<Texture2D> silver = Resources::LoadTexture("Frames/silver");
  ASSERT_TRUE(gold && silver);
  Resources::LoadTexture("Frames/gold");  // a second user
  Resources::UnloadUnusedAssets();        // nothing released yet
  e.FlushDestroyed();
  EXPECT_TRUE(gold && silver);

  // Loads still open: gold had two and this leaves one, silver had one and the next line leaves
  // none. Release takes either the path or the texture.
  Resources::Release("Frames/gold");
  Resources::Release(silver.Get());
  Resources::UnloadUnusedAssets();
  e.FlushDestroyed();
  EXPECT_TRUE(gold);  // still has a user
  EXPECT_FALSE(silver);

  // This is gold's last user. Release by itself destroys nothing, so the pointer is still good for
  // the extra call that follows.
  Resources::Release(gold.Get());
  Resources::Release(gold.Get());  // one release too many is ignored
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(gold);  // freed at the end of the frame, like every destruction
  // A whole frame is run here in place of a bare flush, to show that the normal loop frees the
  // texture.
  e.Frame(1.0 / 60.0);
  EXPECT_FALSE(gold);
  EXPECT_EQ(Resources::CachedTextureCount(), 0u);
  // Loading again makes a fresh texture.
  Texture2D* again = Resources::LoadTexture("Frames/gold");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Resources::CachedTextureCount(), 1u);
}

TEST_F(ResourcesTest, ATextureDestroyedElsewhereIsLoadedAfresh) {
  Put("Icons/home.png", kPng);
  Ref<Texture2D> first = Resources::LoadTexture("Icons/home");
  // Destroy goes round Release, so the cache is not told. The next load has to notice that its
  // entry is dead and not hand it out.
  engine::Object::Destroy(first.Get());
  e.FlushDestroyed();
  ASSERT_FALSE(first);
  Texture2D* second = Resources::LoadTexture("Icons/home");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Width(), 2);
  {
    engine::Engine other;  // a new run: the old engine's textures are not handed out
    Texture2D* third = Resources::LoadTexture("Icons/home");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
  }
}

TEST_F(ResourcesTest, SoundsAreLoadedAsClips) {
  Put("Sounds/tap.wav", enginetest::WavBytes(22050, 1, 16, 5512));
  Put("Sounds/bad.wav", "RIFF but not really");
  engine::AudioClip* tap = Resources::LoadAudioClip("Sounds/tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->name, "tap");
  // 5512 samples at 22050 per second last 0.24998 s, which is within the tolerance of 0.25.
  EXPECT_NEAR(tap->Length(), 0.25f, 1e-4f);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(Resources::LoadAudioClip("Sounds/bad"), nullptr);
  ASSERT_EQ(Log::Lines().size(), 1u);
  // rfind with position 0 matches only at the start, so this checks a prefix. The decoder's own
  // reason comes after it and is left open.
  EXPECT_EQ(Log::Lines()[0].rfind("error: cannot load asset Sounds/bad: cannot decode the sound bad: ", 0), 0u)
      << Log::Lines()[0];
}

TEST(ResourcesFolderTest, AssetFolderBesideTheBinaryElseTheBuildFolder) {
  TempFolder install;
  std::string error;
  ASSERT_TRUE(DataFolder::CreateDirectory(install / "bin/assets", error));
  ASSERT_TRUE(DataFolder::CreateDirectory(install / "other", error));
  // No mandalight file is created in either folder: the path is only used to look for an assets
  // folder beside it.
  EXPECT_EQ(Resources::FindAssetFolder(install / "bin/mandalight"), install / "bin/assets");
  // other has no assets folder, so the answer is the folder set when the tests were built.
  EXPECT_EQ(Resources::FindAssetFolder(install / "other/mandalight"), MANDALIGHT_BUILD_ASSET_DIR);
}

}  // namespace
