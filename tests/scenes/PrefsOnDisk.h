// A preference file in a fresh temporary folder for a drawing-screen test, and what the file on
// disk holds under a key, so a test sees what was flushed rather than what is in memory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace bed {

struct PrefsOnDisk {
  std::string dir;
  explicit PrefsOnDisk(const std::string& name)
      : dir(::testing::TempDir() + name + "_" + std::to_string(::getpid())) {
    std::filesystem::remove_all(dir);
    std::string error;
    EXPECT_TRUE(engine::DataFolder::CreateDirectory(dir, error)) << error;
  }
  ~PrefsOnDisk() {
    engine::PreferenceStore::Reset();
    std::filesystem::remove_all(dir);
  }
  PrefsOnDisk(const PrefsOnDisk&) = delete;
  PrefsOnDisk& operator=(const PrefsOnDisk&) = delete;

  bool Open() const { return engine::PreferenceStore::Open(dir); }
  // The integer the file holds under key; -1 when the file or the key is missing.
  int Stored(const std::string& key) const {
    std::ifstream in(dir + "/prefs.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains(key) ? doc[key].get<int>() : -1;
  }
};

}  // namespace bed
