// The sixteen tables the app ships: each one is there, reads, and holds the same entries as the
// English one, none of them empty, every scale a decimal.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Font.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageTables.h"
#include "localization/Languages.h"

namespace {

using localization::LanguageTables;
using localization::Languages;

class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Application::assetPath;
    engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
    LanguageTables::Forget();
  }
  void TearDown() override {
    engine::Application::assetPath = saved_;
    LanguageTables::Forget();
  }
  std::string saved_;
};

TEST_F(ShippedTables, EveryLanguageHasAFullTable) {
  const localization::LanguageTable* english = LanguageTables::Get("English");
  ASSERT_TRUE(english);
  EXPECT_GE(english->entries.size(), 76u) << "the fixed entries reach 75";
  for (const localization::Language& l : Languages::All()) {
    SCOPED_TRACE(l.englishName);
    const localization::LanguageTable* t = LanguageTables::Get(l.englishName);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->entries.size(), english->entries.size());
    for (size_t i = 0; i < t->entries.size(); ++i) {
      const localization::TableEntry& e = t->entries[i];
      EXPECT_NE(e.text.find_first_not_of(" \n\t"), std::string::npos) << "entry " << i << " is empty";
      ASSERT_TRUE(e.scale) << "entry " << i << " has no scale";
      EXPECT_GT(*e.scale, 0.3f) << "entry " << i;
      EXPECT_LE(*e.scale, 1.0f) << "entry " << i;
    }
  }
}

// Every entry of every table, in its language's font group (Arabic as the app shows it,
// shaped), and every native name in the fonts the language list shows it in, has a glyph for
// each letter: no missing-glyph box anywhere.
TEST_F(ShippedTables, EveryLetterHasAGlyphInItsGroupsFonts) {
  auto missing = [](engine::Font& font, const std::string& text) {
    std::string out;
    for (char32_t c : font.MissingGlyphs(text)) out += " U+" + std::to_string(static_cast<uint32_t>(c));
    return out;
  };
  for (const localization::Language& l : Languages::All()) {
    SCOPED_TRACE(l.englishName);
    const localization::LanguageTable* t = LanguageTables::Get(l.englishName);
    ASSERT_TRUE(t);
    const localization::FontGroup group = Languages::GroupOf(l.englishName);
    // The bold and the standard font both show up in every language but Thai.
    std::vector<const char*> fonts{Languages::FontsOf(group)};
    if (group == localization::FontGroup::Bold) fonts.push_back(Languages::FontsOf(localization::FontGroup::Standard));
    for (const char* list : fonts) {
      engine::Font* font = engine::Font::Get(list, 32);
      ASSERT_TRUE(font) << list;
      for (size_t i = 0; i < t->entries.size(); ++i) {
        std::string text = t->entries[i].text;
        if (std::string(l.englishName) == "Arabic") text = localization::ArabicShaper::Shape(text, false, true);
        EXPECT_EQ(missing(*font, text), "") << "entry " << i << " in " << list;
      }
    }
    for (const char* list : {Languages::FontsOf(localization::FontGroup::Bold),
                             Languages::FontsOf(localization::FontGroup::Standard)}) {
      engine::Font* font = engine::Font::Get(list, 32);
      ASSERT_TRUE(font);
      EXPECT_EQ(missing(*font, localization::ArabicShaper::Shape(l.nativeName, false, true)), "") << list;
    }
  }
}

TEST(LanguagesTest, OrderCodesAndGroups) {
  const auto& all = Languages::All();
  EXPECT_STREQ(all[0].englishName, "English");
  EXPECT_STREQ(all[6].nativeName, "العربية");
  EXPECT_STREQ(all[15].englishName, "Korean");
  EXPECT_EQ(Languages::IndexOf("Thai"), 8);
  EXPECT_EQ(Languages::IndexOf("Klingon"), -1);
  EXPECT_EQ(Languages::GroupOf("Korean"), localization::FontGroup::Bold);
  EXPECT_EQ(Languages::GroupOf("Vietnamese"), localization::FontGroup::Standard);
  EXPECT_EQ(Languages::GroupOf("Thai"), localization::FontGroup::Thai);
  EXPECT_EQ(Languages::GroupOf("Klingon"), localization::FontGroup::Bold);
}

}  // namespace
