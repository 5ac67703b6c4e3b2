// The table holder: the first-start choice, the language switch with its text fill and fonts,
// lookups, and what it does with tables that are missing or broken. Each test builds its own
// asset folder of tables, so the rules show on small fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageTables.h"
#include "localization/Languages.h"
#include "localization/xmlParser.h"
#include "shell/CustomEvents.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using localization::xmlParser;

// A temporary asset folder holding the given tables, made the app's asset folder for the test.
class Tables {
 public:
  Tables() : folder_(fs::temp_directory_path() / ("mandalight-tables-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Localization");
    savedAssets_ = engine::Application::assetPath;
    savedLanguage_ = engine::Application::language;
    engine::Application::assetPath = folder_.string();
    engine::PreferenceStore::DeleteAll();
    localization::LanguageTables::Forget();
    engine::Log::ClearLines();
  }
  ~Tables() {
    engine::Application::assetPath = savedAssets_;
    engine::Application::language = savedLanguage_;
    engine::PreferenceStore::DeleteAll();
    localization::LanguageTables::Forget();
    fs::remove_all(folder_);
  }
  void Write(const std::string& language, const std::string& xml) {
    std::ofstream(folder_ / "Localization" / (language + ".xml")) << xml;
    localization::LanguageTables::Forget();
  }
  // A table of n entries "<prefix> k", each with scale 0.5 + k / 100.
  void WriteNumbered(const std::string& language, const std::string& prefix, int n) {
    std::string xml = "<L>";
    for (int k = 0; k < n; ++k)
      xml += "<t s=\"" + std::to_string(0.5 + k / 100.0).substr(0, 4) + "\">" + prefix + " " +
             std::to_string(k) + "</t>\n";
    Write(language, xml + "</L>");
  }

 private:
  fs::path folder_;
  std::string savedAssets_;
  std::string savedLanguage_;
};

bool LogHas(const std::string& part) {
  for (const std::string& l : engine::Log::Lines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

std::string Stored() { return engine::PreferenceStore::GetString("currentLanguage", "<none>"); }

// A holder on a "Localization" node with n registered labels (entry k shows on label k), made
// inside a scene build so that its life runs as in a scene: created, enabled, then started.
struct Holder {
  explicit Holder(int n, int stopAt = -1) {
    engine.BeginBuild();
    Node* canvas = Node::Create("Texts");
    for (int k = 0; k < n; ++k) {
      Node* label = Node::Create("Text" + std::to_string(k), canvas);
      label->AddComponent<engine::ui::Label>()->text = "scene " + std::to_string(k);
      labels.push_back(label);
    }
    Node* node = Node::Create("Localization");
    parser = node->AddComponent<xmlParser>();
    parser->BoldFont = "bold";
    parser->StandardFont = "standard";
    parser->thaiFont = "thai";
    for (int k = 0; k < n; ++k) {
      xmlParser::Texts t;
      t.textTransform = labels[static_cast<size_t>(k)];
      t.xmlIndex = k;
      t.lokalizuj = k != stopAt;
      t.zameniFont = k % 2 == 0;
      parser->texts.push_back(t);
    }
    engine.EndBuild();
    engine.Frame(1.0f / 60);
  }
  std::string Text(int k) const { return labels[static_cast<size_t>(k)]->GetComponent<engine::ui::Label>()->text; }
  std::string Font(int k) const { return labels[static_cast<size_t>(k)]->GetComponent<engine::ui::Label>()->font; }
  float Scale(int k) const { return labels[static_cast<size_t>(k)]->GetLocalScale().x; }

  engine::Engine engine;
  std::vector<Node*> labels;
  engine::Ref<xmlParser> parser;
};

TEST(xmlParserTest, FirstStartTakesTheDeviceLanguageOnce) {
  struct Case {
    const char* device;
    const char* stored;  // before the start; "" for none
    const char* expected;
  };
  const Case cases[] = {
      {"pt", "", "Portuguese"},  {"pt_BR", "", "Portuguese"}, {"fr", "", "French"},
      {"frx", "", "French"},     {"xyz", "", "English"},      {"en", "", "English"},
      {"ko", "", "Korean"},      {"zh", "", "Chinese"},       {"fr", "German", "German"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device + std::string(" / ") + c.stored);
    Tables tables;
    tables.WriteNumbered("English", "en", 3);
    engine::Application::language = c.device;
    if (*c.stored) engine::PreferenceStore::SetString("currentLanguage", c.stored);
    Holder h(1);
    EXPECT_EQ(Stored(), c.expected);
    const std::string code = std::string(c.device).substr(0, 2);
    EXPECT_TRUE(LogHas("Default localization ---> Android lang: " + code));
    EXPECT_EQ(h.parser->deviceLanguageCode, code);
  }
  // No locale to ask: English, and the line that says so.
  Tables tables;
  engine::Application::language.clear();
  Holder h(1);
  EXPECT_EQ(Stored(), "English");
  EXPECT_TRUE(LogHas("Default localization ---> locale null"));
}

TEST(xmlParserTest, TheFillStopsAtTheFirstTextLeftOutAndTwoPositionsKeepTheirScale) {
  Tables tables;
  tables.WriteNumbered("French", "fr", 30);
  engine::Application::language = "fr";
  {
    Holder h(6, /*stopAt=*/3);
    EXPECT_EQ(h.Text(0), "fr 0");
    EXPECT_EQ(h.Text(2), "fr 2");
    EXPECT_EQ(h.Text(3), "scene 3") << "left out";
    EXPECT_EQ(h.Text(4), "scene 4") << "after the first left out, even though it takes part";
    EXPECT_FLOAT_EQ(h.Scale(2), 0.52f);
    EXPECT_FLOAT_EQ(h.parser->texts[2].textScale, 0.52f);
    EXPECT_FLOAT_EQ(h.Scale(4), 1.0f);
    // Fonts go to every text, filled or not: French is in the bold group.
    EXPECT_EQ(h.Font(4), "bold");
    EXPECT_EQ(h.Font(5), "standard");
  }
  Holder h(30);
  EXPECT_EQ(h.Text(15), "fr 15");
  EXPECT_EQ(h.Text(27), "fr 27");
  EXPECT_FLOAT_EQ(h.Scale(15), 1.0f) << "position 15 keeps its scale";
  EXPECT_FLOAT_EQ(h.Scale(27), 1.0f) << "position 27 keeps its scale";
  EXPECT_FLOAT_EQ(h.Scale(16), 0.66f);
  EXPECT_FLOAT_EQ(h.parser->VratiVelicinu(16), 0.66f);
}

TEST(xmlParserTest, FontGroupsFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* even;  // a text that takes the bold font
    const char* odd;   // one that does not
  };
  const Case cases[] = {{"Korean", "bold", "standard"},
                        {"Chinese", "standard", "standard"},
                        {"Thai", "thai", "thai"},
                        {"Arabic", "standard", "standard"},
                        {"German", "bold", "standard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Tables tables;
    tables.WriteNumbered(c.language, "x", 2);
    engine::PreferenceStore::SetString("currentLanguage", c.language);
    Holder h(2);
    EXPECT_EQ(h.Font(0), c.even);
    EXPECT_EQ(h.Font(1), c.odd);
  }
}

TEST(xmlParserTest, ArabicIsShapedInLookupsAndInRegisteredTexts) {
  Tables tables;
  const std::string word = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 1";  // "مرحبا 1"
  tables.Write("Arabic", "<L><t s=\"1\">" + word + "</t><t s=\"1\">abc</t></L>");
  tables.Write("German", "<L><t s=\"1\">" + word + "</t></L>");
  engine::PreferenceStore::SetString("currentLanguage", "Arabic");
  Holder h(1);
  const std::string shaped = localization::ArabicShaper::Shape(word, false, true);
  ASSERT_NE(shaped, word);
  EXPECT_EQ(h.parser->VratiMiTekst(0), shaped);
  EXPECT_EQ(h.parser->VratiMiTekst2(0), shaped);
  EXPECT_EQ(h.parser->VratiMiTekst(1), "abc");
  EXPECT_EQ(h.Text(0), shaped) << "the registered text is shaped after the fill";
  // Every lookup reads the stored language afresh.
  engine::PreferenceStore::SetString("currentLanguage", "German");
  EXPECT_EQ(h.parser->VratiMiTekst(0), word);
  // A change of language reaches the holder through its channel.
  shell::CustomEvents::changeLanguageEvent.Raise();
  EXPECT_EQ(h.Text(0), word);
}

TEST(xmlParserTest, BrokenTablesAnswerInEnglishAndNeverStopTheApp) {
  struct Case {
    const char* name;
    const char* xml;  // nullptr: no file at all
  };
  const Case cases[] = {{"missing", nullptr},
                        {"empty", ""},
                        {"not XML", "<L><t>unclosed"},
                        {"no entries", "<L></L>"},
                        {"too few entries", "<L><t s=\"1\">eins</t></L>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tables tables;
    tables.WriteNumbered("English", "en", 3);
    if (c.xml) tables.Write("German", c.xml);
    engine::PreferenceStore::SetString("currentLanguage", "German");
    Holder h(3);
    EXPECT_EQ(h.parser->VratiMiTekst(2), "en 2");
    EXPECT_TRUE(LogHas("Localization/German")) << "one line names the table";
    EXPECT_EQ(h.parser->VratiMiTekst(7), "") << "not in English either";
    if (!c.xml) {
      EXPECT_FALSE(h.parser->proveriLokalizaciju);
      EXPECT_EQ(h.Text(0), "scene 0") << "no table: the scene's texts stay";
    }
  }
}

TEST(xmlParserTest, ABlankStoredLanguageBecomesEnglish) {
  Tables tables;
  tables.WriteNumbered("English", "en", 2);
  engine::PreferenceStore::SetString("currentLanguage", " ");
  Holder h(2);
  // No table is named " ": the start-up load leaves the scene's texts; lookups answer in
  // English all the same.
  EXPECT_EQ(h.Text(1), "scene 1");
  EXPECT_EQ(h.parser->VratiMiTekst(1), "en 1");
  // The switch repairs the value.
  shell::CustomEvents::changeLanguageEvent.Raise();
  EXPECT_EQ(Stored(), "English");
  EXPECT_EQ(h.Text(1), "en 1");
}

TEST(xmlParserTest, EntriesAreTheRootsChildNodesInDocumentOrder) {
  std::string error;
  const auto table = localization::LanguageTables::Parse(
      "<L>\n  <a s=\"0.85\">one <b>two</b> &amp; three</a>\n  <!-- a note -->\n  <c>x&#10;y</c>"
      "\n  <d s=\"1,5\">comma</d></L>",
      error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->entries.size(), 4u) << "whitespace is no entry, a comment is one";
  EXPECT_EQ(table->entries[0].text, "one two & three");
  EXPECT_FLOAT_EQ(*table->entries[0].scale, 0.85f);
  EXPECT_EQ(table->entries[1].text, " a note ");
  EXPECT_EQ(table->entries[2].text, "x\ny");
  EXPECT_FALSE(table->entries[2].scale) << "no attribute";
  EXPECT_FALSE(table->entries[3].scale) << "a decimal is written with a point";
}

}  // namespace
