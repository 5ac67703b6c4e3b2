// PreferenceStore: the app's key → value store (32-bit integers and strings), in memory, flushed
// by Save (also called at quit) to prefs.json in the data folder: one JSON object, written
// atomically; the version it replaces, when that was good, is kept as prefs.json.bak. Reads never
// throw; a damaged file keeps what it can, is kept beside as prefs.json.damaged-<N> and costs one
// log line; a file with nothing usable falls back to prefs.json.bak, then to defaults. No floats,
// nesting or change notifications; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  static bool HasKey(const std::string& key);
  // The integer under key; defaultValue when the key is missing or holds a string.
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  // The string under key; defaultValue when the key is missing or holds an integer.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);  // engine use only; the app never deletes
  static void DeleteAll();                        // engine use only (tests, a reset)
  static std::vector<std::string> Keys();         // sorted, for dumps and tests

  // Replaces the values with those of the file at path and remembers path for Save. Nothing at
  // path is a first run: the store starts empty and nothing is logged. A damaged file, or one
  // that is not a regular file or is over 1 MB: see above.
  // True when the file was absent or read without damage.
  static bool Load(const std::string& path);
  // Load of prefs.json in dataFolder (normally Application::persistentDataPath).
  static bool Open(const std::string& dataFolder);
  // Writes the values to the file when they changed since the last Load or Save. On failure
  // (unwritable folder, full disk) logs one line and returns false; values stay in memory and
  // the old file stays as it was. False without a log line when no file was ever loaded.
  static bool Save();
  // The file Save writes to; empty before Load or Open.
  static const std::string& FilePath();
  // Forgets the values and the file without saving (tests, tear-down).
  static void Reset();
};

}  // namespace engine
