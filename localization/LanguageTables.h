// LanguageTables: the language tables, one XML text resource per language under
// "Localization/" + its English name, read once and kept. The root is the document's first
// node; each of its child nodes is one entry, numbered from 0 in document order (whitespace
// between elements is none, a comment would be one); an entry's text is all its character data
// joined, its scale the first attribute read as a decimal with ".".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace localization {

struct TableEntry {
  std::string text;
  std::optional<float> scale;  // empty: no first attribute, or not a decimal number
};

struct LanguageTable {
  std::vector<TableEntry> entries;
};

class LanguageTables {
 public:
  static constexpr const char* kPath = "Localization/";
  // The table of a language by English name; null when its resource is missing, empty, not
  // XML or holds no entries (the reason is logged once per table).
  static const LanguageTable* Get(const std::string& englishName);
  // Whether a resource exists for the language, without reading it.
  static bool Exists(const std::string& englishName);
  // Parses a table's text; null on a parse error or no entries (why, in error).
  static std::optional<LanguageTable> Parse(const std::string& xml, std::string& error);
  // Forgets the tables read so far (tests, and an asset folder that changed).
  static void Forget();
};

}  // namespace localization
