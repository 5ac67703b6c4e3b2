// Stored forms of bools and colours, with the damaged and foreign values that must not throw.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/PrefsConversions.h"

using engine::Color;
using engine::PreferenceStore;
using shell::PrefsConversions;

namespace {
// The preference store and the log are both static, so each test starts with them emptied;
// otherwise a key or log line left by an earlier test would decide the result.
struct PrefsConversionsTest : ::testing::Test {
  void SetUp() override {
    PreferenceStore::Reset();
    engine::Log::ClearLines();
  }
  void TearDown() override { PreferenceStore::Reset(); }
};
}  // namespace

TEST_F(PrefsConversionsTest, BoolIsOneOrFalse) {
  struct Case {
    std::optional<int> stored;
    bool withoutDefault, withTrueDefault, withFalseDefault;
  };
  // The default counts only when the key is absent. A stored 2 with a default of true still reads
  // false, because a present value is compared with 1 and never replaced by the default.
  const Case cases[] = {
      {std::nullopt, false, true, false}, {1, true, true, true}, {0, false, false, false},
      {2, false, false, false},           {-1, false, false, false},
  };
  for (const Case& c : cases) {
    // Clearing the keys for each row keeps the absent case truly absent, wherever it stands in the
    // table.
    PreferenceStore::DeleteAll();
    if (c.stored) PreferenceStore::SetInt("NeverAskMeAgain", *c.stored);
    EXPECT_EQ(PrefsConversions::GetBool("NeverAskMeAgain"), c.withoutDefault);
    EXPECT_EQ(PrefsConversions::GetBool("NeverAskMeAgain", true), c.withTrueDefault);
    EXPECT_EQ(PrefsConversions::GetBool("NeverAskMeAgain", false), c.withFalseDefault);
  }
  PrefsConversions::SetBool("k", true);
  EXPECT_EQ(PreferenceStore::GetInt("k"), 1);
  PrefsConversions::SetBool("k", false);
  EXPECT_EQ(PreferenceStore::GetInt("k"), 0);
}

TEST_F(PrefsConversionsTest, ColourBlockIsExactAndRoundTrips) {
  PrefsConversions::SetColor("lastBackgroundColor", {1, 0, 0, 1});
  // The text is compared literally because it is the form kept in users' preferences: a change of
  // layout that still round-trips would fail here.
  EXPECT_EQ(PreferenceStore::GetString("lastBackgroundColor"), "AAAAgD8AAAAAAAAAAAAAgD8=");
  EXPECT_EQ(PrefsConversions::GetColor("lastBackgroundColor"), (Color{1, 0, 0, 1}));
  // 0.1f and 0.3333333f have no exact binary form, unlike 0.25f and 0.5f, so they are the channels
  // that a lossy stored form would alter.
  const Color odd{0.1f, 0.25f, 0.3333333f, 0.5f};
  PrefsConversions::SetColor("myColor12", odd);
  EXPECT_EQ(PrefsConversions::GetColor("myColor12"), odd);
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(PrefsConversionsTest, DamagedColoursReadAsClearWithTheirLogLines) {
  struct Case {
    std::string stored;
    std::string logLine;  // empty: no line
  };
  // 13 bytes are one leading type byte and three 4-byte floats, one float short of a colour. The
  // type byte is acceptable, so the row expects a clear colour with no log line.
  const std::vector<uint8_t> threeFloats(13, 0);
  std::vector<uint8_t> intBlock(17, 0);
  // The length is right for a colour, 1 + 4 * 4 = 17, so only the type byte can cause the
  // rejection.
  intBlock[0] = 2;
  const Case cases[] = {
      {PrefsConversions::Base64Encode(threeFloats), ""},
      {PrefsConversions::Base64Encode(intBlock), "myColor0 is not a Float array"},
      {PrefsConversions::Base64Encode({0, 1, 2, 3, 4, 5}), "Corrupt preference file for myColor0"},
      {"not base64!", "Corrupt preference file for myColor0"},
      {"", "Corrupt preference file for myColor0"},
  };
  for (const Case& c : cases) {
    // Log lines pile up across rows, so without this the count of exactly one would fail from the
    // second logged row on.
    engine::Log::ClearLines();
    PreferenceStore::SetString("myColor0", c.stored);
    EXPECT_EQ(PrefsConversions::GetColor("myColor0"), (Color{0, 0, 0, 0})) << c.stored;
    if (c.logLine.empty()) {
      EXPECT_TRUE(engine::Log::Lines().empty()) << c.stored;
    } else {
      ASSERT_EQ(engine::Log::Lines().size(), 1u) << c.stored;
      EXPECT_EQ(engine::Log::Lines()[0], c.logLine);
    }
    // Reading must not repair or delete a damaged value.
    EXPECT_EQ(PreferenceStore::GetString("myColor0"), c.stored) << "the stored value stays";
  }
  EXPECT_EQ(PrefsConversions::GetColor("lastBackgroundColor"), (Color{0, 0, 0, 0})) << "absent";
}
