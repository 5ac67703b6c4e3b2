// Hex colour text to byte colours, and the one converter that lives for the whole run.
#include <gtest/gtest.h>

#include "drawing/HexToColorScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

using drawing::HexToColorScript;
using engine::Color32;

// Checks text conversion through static calls, with no engine built, and then the life of the
// shared instance in a running engine. TryConvert reports refused text as an empty optional, while
// Convert turns it into a fully transparent black and leaves one log line. The second test loads
// the same scene twice, so each load makes a converter, and the static instance must still be the
// first one.
TEST(HexToColorScriptTest, ConvertsSixAndEightDigitText) {
  struct Case {
    const char* text;
    std::optional<Color32> expected;
  };
  const Case cases[] = {
      {"ffe006", Color32{255, 224, 6, 255}},    {"676767FF", Color32{103, 103, 103, 255}},
      {"3C3C3C80", Color32{60, 60, 60, 128}},   {"3C3C3C8", Color32{60, 60, 60, 255}},  // 7: alpha 255
      {"711963FF", Color32{113, 25, 99, 255}},  {"fff", std::nullopt},
      {"GG0000", std::nullopt},                 {"00000Z", std::nullopt},
      {"000000ZZ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HexToColorScript::TryConvert(c.text), c.expected) << c.text;
  // Emptied so that the count below covers the single Convert call and nothing logged earlier.
  engine::Log::ClearLines();
  EXPECT_EQ(HexToColorScript::Convert("GG0000"), (Color32{0, 0, 0, 0})) << "refused, never fatal";
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST(HexToColorScriptTest, OneInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
  engine::Engine engine;
  engine.Scenes().Register("S", [](engine::Engine&) {
    engine::Node::Create("HexToColorScript")->AddComponent<HexToColorScript>();
  });
  engine.LoadSceneNow("S");
  HexToColorScript* first = HexToColorScript::instance.Get();
  ASSERT_NE(first, nullptr);
  engine.Scenes().LoadScene("S");
  engine.Frame(0.1);  // the scene again: its converter is a later copy
  engine.Frame(0.1);
  // Pointer equality shows that the first object itself lived through the load, not an equal
  // replacement.
  EXPECT_EQ(HexToColorScript::instance.Get(), first);
  int converters = 0;
  // The scene puts its converter on a node without a parent, so looking through the roots finds
  // each copy.
  for (const auto& root : engine.Roots())
    if (root->GetComponent<HexToColorScript>()) ++converters;
  EXPECT_EQ(converters, 1);
}
