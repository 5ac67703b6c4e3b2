// TempFolder: a fresh folder under the system's temporary folder for one test, removed with
// everything in it when the test ends. Also copies fixtures from tests/data into it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace enginetest {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mandalight-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    path_ = made ? made : "";
  }
  ~TempFolder() {
    std::error_code ec;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Copies tests/data/<fixture> to <folder>/<name>.
  void CopyFixture(const std::string& fixture, const std::string& name) const {
    std::filesystem::copy_file(std::string(MANDALIGHT_TEST_DATA) + "/" + fixture, *this / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::string path_;
};

// A TempFolder that is the app's persistent data folder while it lives.
class TempDataFolder : public TempFolder {
 public:
  TempDataFolder() { engine::Application::persistentDataPath = Path(); }
  ~TempDataFolder() { engine::Application::persistentDataPath = saved_; }

 private:
  std::string saved_ = engine::Application::persistentDataPath;
};

}  // namespace enginetest
