// DataFolder: finds, creates and checks the persistent data folder (--data-dir, else
// $XDG_DATA_HOME/mandalight, else $HOME/.local/share/mandalight), and the small file helpers the
// app writes its data with. Writes are atomic: a temporary file in the same folder, written,
// flushed to disk and renamed over the target, so a failed write (a full disk) never costs the
// old file. It does not watch folders or lock files: the app is single-threaded and single-user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
 public:
  // The folder the app would use, without touching the disk: overrideDir when not empty, else
  // $XDG_DATA_HOME/mandalight when that is an absolute path, else $HOME/.local/share/mandalight.
  // Absolute and without a trailing separator; empty (with error set) when none can be found.
  static std::string Resolve(const std::string& overrideDir, std::string& error);
  // Resolves the folder, creates it with its parents and checks that a file can be created and
  // removed in it. On success sets Application::persistentDataPath and returns true; otherwise
  // returns false with a message naming the folder and the reason, and changes nothing.
  static bool Prepare(const std::string& overrideDir, std::string& error);

  // Replaces the file at path with bytes, atomically. On failure the old file (if any) is kept
  // as it was, no temporary file is left behind, and error names the file and the reason.
  static bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                                  std::string& error);
  static bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                                  std::string& error);
  static bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                  std::string& error);
  // Reads a whole regular file; false (bytes emptied, error set when given) when it cannot.
  static bool ReadFile(const std::string& path, std::string& bytes, std::string* error = nullptr);
  static bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes,
                       std::string* error = nullptr);
  static bool FileExists(const std::string& path);       // a regular file (symlinks followed)
  static bool DirectoryExists(const std::string& path);  // a folder (symlinks followed)
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path, std::string& error);
  // Removes a file; true when it is gone afterwards (also when it never existed).
  static bool RemoveFile(const std::string& path, std::string& error);
  // Names (not paths) of the regular files directly in dir, sorted bytewise; empty when dir
  // cannot be read.
  static std::vector<std::string> ListFiles(const std::string& dir);
  // dir + "/" + name, without doubling a separator; name alone when dir is empty.
  static std::string Join(const std::string& dir, const std::string& name);
};

}  // namespace engine
