/*
 * Turns a language's XML text into numbered entries and remembers the outcome by name. Get checks
 * Exists, loads the resource and hands its text to Parse; later calls answer from the cache,
 * failures included, until Forget empties it. Parse itself touches no shared state, so it can be
 * used on any text.
 */
#include "localization/LanguageTables.h"

#include <charconv>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace localization {
namespace {

// read with an empty table records a failed attempt, which keeps it apart from a name not tried
// yet.
struct Slot {
  bool read = false;
  std::optional<LanguageTable> table;
};

// Map elements stay in place when others are added, so a pointer from Get survives the loading of
// further languages.
std::map<std::string, Slot>& Cache() {
  static std::map<std::string, Slot> cache;
  return cache;
}

// Walks depth first, so text in nested elements joins in document order: <s>Play <b>now</b></s>
// gives "Play now". Comments inside an entry add nothing.
void AppendText(const pugi::xml_node& node, std::string& out) {
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    out += node.value();
    return;
  }
  for (pugi::xml_node child : node.children()) AppendText(child, out);
}

// The whole string must be a number, and the locale plays no part: "1.5" gives 1.5, while "1,5"
// stops at the comma and gives none.
std::optional<float> ParseScale(const char* text) {
  const std::string s(text ? text : "");
  float value = 0.0f;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || s.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LanguageTable> LanguageTables::Parse(const std::string& xml, std::string& error) {
  pugi::xml_document doc;
  // Comments and processing instructions are nodes, so they take entry numbers as they would
  // in any XML reader that keeps them; the declaration is not a node.
  const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options);
  if (!result) {
    error = std::string("not XML (") + result.description() + " at byte " +
            std::to_string(result.offset) + ")";
    return std::nullopt;
  }
  // Since comments are kept as nodes, one placed before the root element would be taken as the
  // root and yield no entries.
  const pugi::xml_node root = doc.first_child();
  LanguageTable table;
  for (pugi::xml_node node : root.children()) {
    TableEntry entry;
    if (node.type() == pugi::node_element) {
      AppendText(node, entry.text);
      // The attribute's name is not looked at, so the scale has to be the first one.
      if (pugi::xml_attribute a = node.first_attribute()) entry.scale = ParseScale(a.value());
    } else {
      // Non-elements still fill a number: in element, comment, element, the second element is
      // entry 2.
      entry.text = node.value();
    }
    table.entries.push_back(std::move(entry));
  }
  if (table.entries.empty()) {
    error = "no entries";
    return std::nullopt;
  }
  return table;
}

const LanguageTable* LanguageTables::Get(const std::string& englishName) {
  Slot& slot = Cache()[englishName];
  if (!slot.read) {
    // Set before loading, so a missing or broken table is not read and logged again at each call.
    slot.read = true;
    const std::string path = kPath + englishName;
    if (Exists(englishName)) {
      if (std::optional<std::string> text = engine::Resources::LoadText(path)) {
        std::string error;
        slot.table = Parse(*text, error);
        if (!slot.table) engine::Log::Error("language table " + path + ": " + error);
      }
    } else {
      engine::Log::Error("language table " + path + ": missing");
    }
  }
  // Points into the cache; Forget makes it invalid.
  return slot.table ? &*slot.table : nullptr;
}

bool LanguageTables::Exists(const std::string& englishName) {
  static const char* const kExtensions[] = {".xml", ".txt", ".json", "", nullptr};
  if (englishName.empty()) return false;
  return !engine::Resources::FindAssetFile(kPath + englishName, kExtensions).empty();
}

void LanguageTables::Forget() { Cache().clear(); }

}  // namespace localization
