// PreferenceStore: values in a sorted map, parsed and written with nlohmann-json. Parsing is done
// with exceptions caught here, so nothing a damaged file holds can escape as a throw.
#include "engine/storage/PreferenceStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, std::string>;

struct Store {
  std::map<std::string, Value> values;
  std::string path;
  bool dirty = false;    // values changed since the last Load or successful Save
  std::string lastGood;  // the file's bytes as last read undamaged or written; empty if none
};

std::string BackupPath(const std::string& path) { return path + ".bak"; }

Store& State() {
  static Store store;
  return store;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first "<path>.damaged-<N>" where nothing is yet (not even a dangling link), N from 1.
std::string DamagedName(const std::string& path) {
  for (int n = 1;; ++n) {
    const std::string candidate = path + ".damaged-" + std::to_string(n);
    if (!DataFolder::Exists(candidate)) return candidate;
  }
}

// Why a JSON value cannot be a preference, or empty when it can.
std::string WrongType(const nlohmann::json& v) {
  if (v.is_string()) return {};
  if (v.is_number_integer()) {
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    return fits ? std::string{} : std::string("integer out of range");
  }
  if (v.is_number_float()) return "float";
  return v.type_name();  // "null", "boolean", "array", "object", "binary"
}

// Parses the file's bytes; on success fills values (good keys only) and bad with "key: why"
// entries; on failure returns false with the reason the whole file is unusable.
bool Parse(const std::string& bytes, std::map<std::string, Value>& values,
           std::vector<std::string>& bad, std::string& reason) {
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
    reason = "empty";
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::parse_error& e) {
    reason = "not valid JSON at byte " + std::to_string(e.byte);
    return false;
  } catch (const std::exception&) {
    reason = "not valid JSON";
    return false;
  }
  // The JSON reader takes a NUL for the end of its input, so "{...}" followed by a NUL and
  // anything at all would otherwise read as good.
  if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
    reason = "not valid JSON at byte " + std::to_string(nul + 1) + " (a NUL byte)";
    return false;
  }
  if (!doc.is_object()) {
    reason = std::string("not an object but ") + doc.type_name();
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    const std::string why = WrongType(v);
    if (!why.empty()) {
      bad.push_back(it.key() + ": " + why);
    } else if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
    } else {
      values[it.key()] = static_cast<int32_t>(v.get<int64_t>());
    }
  }
  return true;
}

}  // namespace

bool PreferenceStore::HasKey(const std::string& key) { return State().values.count(key) != 0; }

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
  const auto it = State().values.find(key);
  if (it == State().values.end()) return defaultValue;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  const auto it = State().values.find(key);
  if (it != State().values.end() && it->second == Value(value)) return;
  State().values[key] = value;
  State().dirty = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  const auto it = State().values.find(key);
  if (it == State().values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  const auto it = State().values.find(key);
  if (it != State().values.end() && it->second == Value(value)) return;
  State().values[key] = value;
  State().dirty = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (State().values.erase(key) != 0) State().dirty = true;
}

void PreferenceStore::DeleteAll() {
  if (!State().values.empty()) State().dirty = true;
  State().values.clear();
}

std::vector<std::string> PreferenceStore::Keys() {
  std::vector<std::string> keys;
  keys.reserve(State().values.size());
  for (const auto& [key, value] : State().values) keys.push_back(key);
  return keys;
}

bool PreferenceStore::Load(const std::string& path) {
  Store& s = State();
  s.values.clear();
  s.path = path;
  s.dirty = false;
  s.lastGood.clear();
  // Only nothing at all is a first run: a FIFO, a device or a link in the file's place is read
  // (and refused) like any other file, so that it is moved aside rather than replaced unseen.
  if (!DataFolder::Exists(path)) return true;

  const std::string name = FileName(path);
  std::string bytes;
  std::map<std::string, Value> values;
  std::vector<std::string> bad;
  std::string reason;
  // A file that cannot even be read (a folder in its place, no permission, too large) is moved
  // aside too, so that the next Save does not replace something nobody has looked at.
  const bool readable = DataFolder::ReadFile(path, FileKind::Preferences, bytes, reason);
  if (!readable || !Parse(bytes, values, bad, reason)) {
    // Nothing in it can be used: move it aside whole, so the next Save starts a fresh file.
    const std::string kept = DamagedName(path);
    std::string message = name + " was damaged (" + reason + "); ";
    if (std::rename(path.c_str(), kept.c_str()) == 0) {
      message += "kept it as " + FileName(kept);
    } else {
      message += "could not keep it as " + FileName(kept) + " (" + std::strerror(errno) + ")";
    }
    // The last good version, when there is one, is better than defaults.
    const std::string backup = BackupPath(path);
    std::string backupBytes;
    std::map<std::string, Value> backupValues;
    std::vector<std::string> backupBad;
    std::string backupReason;
    if (DataFolder::Exists(backup) &&
        DataFolder::ReadFile(backup, FileKind::Preferences, backupBytes, backupReason) &&
        Parse(backupBytes, backupValues, backupBad, backupReason)) {
      s.values = std::move(backupValues);
      if (backupBad.empty()) s.lastGood = backupBytes;
      s.dirty = true;
      Log::Warning(message + " and started with " + FileName(backup));
    } else if (!backupReason.empty()) {
      Log::Warning(message + " and started with defaults (" + FileName(backup) +
                   " is damaged too: " + backupReason + ")");
    } else {
      Log::Warning(message + " and started with defaults");
    }
    return false;
  }
  s.values = std::move(values);
  if (bad.empty()) {
    s.lastGood = std::move(bytes);
    return true;
  }
  // Some values are unusable: keep a copy of the original and let the next Save write the rest.
  std::string joined;
  for (const std::string& b : bad) joined += (joined.empty() ? "" : ", ") + b;
  const std::string kept = DamagedName(path);
  std::string copyError;
  if (DataFolder::WriteFileAtomically(kept, bytes, copyError)) {
    Log::Warning(name + " was damaged (wrong types: " + joined + "); kept it as " +
                 FileName(kept) + " and started with the other keys");
  } else {
    Log::Warning(name + " was damaged (wrong types: " + joined + "); " + copyError +
                 "; started with the other keys");
  }
  s.dirty = true;
  return false;
}

bool PreferenceStore::Open(const std::string& dataFolder) {
  return Load(DataFolder::Join(dataFolder, "prefs.json"));
}

bool PreferenceStore::Save() {
  Store& s = State();
  if (s.path.empty()) return false;
  if (!s.dirty && DataFolder::FileExists(s.path)) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  // Strings that are not valid UTF-8 are written with replacement characters rather than
  // making the whole file unwritable.
  const std::string text =
      doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  // The version being replaced, when it was good, becomes the backup that a damaged file falls
  // back to. A backup that cannot be written does not stop the save.
  if (!s.lastGood.empty() && s.lastGood != text &&
      !DataFolder::WriteFileAtomically(BackupPath(s.path), s.lastGood, error)) {
    Log::Warning("cannot keep a backup of the preferences: " + error);
  }
  if (!DataFolder::WriteFileAtomically(s.path, text, error)) {
    Log::Error("cannot save the preferences: " + error);
    return false;
  }
  s.lastGood = text;
  s.dirty = false;
  return true;
}

const std::string& PreferenceStore::FilePath() { return State().path; }

void PreferenceStore::Reset() {
  State().values.clear();
  State().path.clear();
  State().dirty = false;
  State().lastGood.clear();
}

}  // namespace engine
