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

// What a file read is for; each kind has its own size limit, checked before anything is
// allocated, so a huge or sparse file costs nothing.
enum class FileKind { Preferences, Replay, Picture, Table, Text };

class DataFolder {
 public:
  // The folder the app would use, without touching the disk: overrideDir when not empty, else
  // $XDG_DATA_HOME/mandalight when that is an absolute path, else $HOME/.local/share/mandalight.
  // Absolute and without a trailing separator; empty (with error set) when none can be found.
  static std::string Resolve(const std::string& overrideDir, std::string& error);
  // Resolves the folder, creates it with its parents and checks that a file can be created and
  // removed in it. On success sets Application::persistentDataPath, sweeps the temporary files
  // that interrupted writes left there and returns true; otherwise returns false with a message
  // naming the folder and the reason, and changes nothing.
  static bool Prepare(const std::string& overrideDir, std::string& error);
  // Removes the temporary files ("<name>.tmp-XXXXXX", regular files of this user) that
  // WriteFileAtomically leaves when the process is killed mid-write, from dir and the folders
  // directly in it. Returns how many were removed.
  static int SweepTemporaryFiles(const std::string& dir);

  // Replaces the file at path with bytes, atomically. Only a regular file (or nothing) at path
  // is replaced: a symlink, device, FIFO or folder there is an error and nothing is written. A
  // new file gets mode 0644 (less the umask), whatever the old file's mode was. On failure the old
  // file (if any) is kept as it was, no temporary file is left behind, and error names the file
  // and the reason.
  static bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                                  std::string& error);
  static bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                                  std::string& error);
  static bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                  std::string& error);
  // Writes a new file at path the same way, but only while nothing at all is there: when
  // anything is (or appears before the file is put in place) nothing is replaced, and taken,
  // when given, is set so that the caller may try another name.
  static bool WriteNewFile(const std::string& path, const void* data, size_t size,
                           std::string& error, bool* taken = nullptr);
  static bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string& error, bool* taken = nullptr);
  // Appends bytes to the end of a regular file, creating it (mode 0644 less the umask) when
  // there is none; what the file held stays. A symlink, device, FIFO or folder at path is an
  // error and nothing is written. One write call: lines appended by one process do not mix.
  // Not atomic, and not synced: for logs, which are the caller's files.
  static bool AppendToFile(const std::string& path, std::string_view bytes, std::string& error);
  // The largest file of a kind that is read: Preferences 1 MB, Replay 64 MB, Picture 64 MB,
  // Table 4 MB, Text 16 MB.
  static size_t MaxBytes(FileKind kind);
  // Reads a whole regular file of the given kind. The last part of path is not followed when it
  // is a symlink, and a FIFO, device, folder or a file over MaxBytes(kind) is refused before
  // anything is read or allocated. False (bytes emptied) with a one-line error naming the kind
  // and path ("replay /x: not a regular file (a FIFO)") when the file cannot be read.
  static bool ReadFile(const std::string& path, FileKind kind, std::string& bytes,
                       std::string& error);
  static bool ReadFile(const std::string& path, FileKind kind, std::vector<uint8_t>& bytes,
                       std::string& error);
  // ReadFile with FileKind::Text.
  static bool ReadFile(const std::string& path, std::string& bytes, std::string* error = nullptr);
  static bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes,
                       std::string* error = nullptr);
  static bool FileExists(const std::string& path);       // a regular file (symlinks followed)
  static bool Exists(const std::string& path);           // anything at path, a dangling symlink too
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

 private:
  static bool WriteAtomically(const std::string& path, const void* data, size_t size, bool replace,
                              std::string& error, bool* taken);
};

}  // namespace engine
