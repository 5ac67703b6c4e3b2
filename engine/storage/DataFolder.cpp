// DataFolder: POSIX file calls (open, fsync, rename), which Linux and Android share; errors are
// reported with strerror so a message reads like the system's own ("No space left on device").
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// WriteFileAtomically's temporary files are "<name>.tmp-" and six characters from mkstemp.
constexpr const char* kTemporarySuffix = ".tmp-";
constexpr size_t kTemporaryRandom = 6;

std::string Reason(int err) { return std::strerror(err); }

// Absolute, lexically normal, without a trailing separator (except for "/" itself).
std::string Normalise(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes all of size bytes, retrying short writes and interruptions.
bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

const char* KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Preferences:
      return "preferences";
    case FileKind::Replay:
      return "replay";
    case FileKind::Picture:
      return "picture";
    case FileKind::Table:
      return "table";
    case FileKind::Text:
      break;
  }
  return "file";
}

// What a non-regular file is, for messages: "a FIFO", "a folder", ...
const char* FileTypeName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

// "1 MB", "64 GB", "1048577 bytes": whole units only, so that no size reads as smaller than it is.
std::string SizeText(uint64_t bytes) {
  constexpr uint64_t kMegabyte = uint64_t{1} << 20;
  constexpr uint64_t kGigabyte = uint64_t{1} << 30;
  if (bytes >= kGigabyte && bytes % kGigabyte == 0)
    return std::to_string(bytes / kGigabyte) + " GB";
  if (bytes >= kMegabyte && bytes % kMegabyte == 0)
    return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

template <typename Bytes>
bool ReadInto(const std::string& path, FileKind kind, Bytes& bytes, std::string& error) {
  bytes.clear();
  const std::string what = std::string(KindName(kind)) + " " + path;
  // Not following a final symlink keeps a link to a device or to another user's file from being
  // read as data; non-blocking, so that a FIFO in the file's place is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    const int err = errno;
    struct stat link {};
    if (err == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      error = what + ": not a regular file (a symbolic link)";
    } else {
      error = what + ": " + Reason(err);
    }
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = what + ": " + Reason(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = what + ": not a regular file (" + FileTypeName(st.st_mode) + ")";
    ::close(fd);
    return false;
  }
  const size_t limit = DataFolder::MaxBytes(kind);
  const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  if (size > limit) {
    error = what + ": too large (" + SizeText(size) + ", at most " + SizeText(limit) + ")";
    ::close(fd);
    return false;
  }
  bytes.reserve(static_cast<size_t>(size));
  // The file may grow after fstat; read at most one byte past the limit to notice that.
  uint8_t buffer[65536] = {};
  for (;;) {
    const size_t room = limit + 1 - bytes.size();
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = what + ": " + Reason(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > limit) {
      error = what + ": too large (over " + SizeText(limit) + ")";
      ::close(fd);
      bytes.clear();
      return false;
    }
  }
  ::close(fd);
  return true;
}

// Renames from over to; when nothing was at to before (existed false), something that has
// appeared there since is not replaced either.
bool RenameInto(const std::string& from, const std::string& to, bool existed, int& err) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
  if (!existed) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    // EINVAL: a file system without RENAME_NOREPLACE; check again below, then rename.
    if (errno != EINVAL && errno != ENOSYS) {
      err = errno;
      return false;
    }
  }
#endif
  if (!existed) {
    struct stat now {};
    if (::lstat(to.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
      err = EEXIST;
      return false;
    }
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    err = errno;
    return false;
  }
  return true;
}

// Puts from in place at to only while nothing is there: renameat2 without replacing, or, on a
// file system without it, a hard link (which fails when to exists) and from unlinked.
bool LinkInto(const std::string& from, const std::string& to, int& err) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    err = errno;
    return false;
  }
#endif
  if (::link(from.c_str(), to.c_str()) != 0) {
    err = errno;
    return false;
  }
  ::unlink(from.c_str());
  return true;
}

// True for "<name>.tmp-XXXXXX" with six letters or digits, as WriteFileAtomically names them.
bool IsTemporaryName(const std::string& name) {
  const size_t suffix = std::strlen(kTemporarySuffix);
  if (name.size() <= suffix + kTemporaryRandom) return false;
  const size_t at = name.size() - kTemporaryRandom - suffix;
  if (name.compare(at, suffix, kTemporarySuffix) != 0) return false;
  return std::all_of(name.end() - kTemporaryRandom, name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Creates path and its missing parents, from the top down; 0, or the errno of the first part
// that could not be made (named in failed).
int MakeDirectories(const std::string& path, std::string& failed) {
  if (path.empty()) {
    failed = path;
    return ENOENT;
  }
  size_t pos = 0;
  while (pos <= path.size()) {
    const size_t slash = path.find('/', pos);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    const std::string current = path.substr(0, end);
    pos = end + 1;
    if (current.empty() || current == "." || current == "..") continue;
    struct stat st {};
    if (::stat(current.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        failed = current;
        return ENOTDIR;
      }
      continue;
    }
    if (::mkdir(current.c_str(), 0777) != 0 && errno != EEXIST) {
      failed = current;
      return errno;
    }
  }
  return 0;
}

}  // namespace

std::string DataFolder::Resolve(const std::string& overrideDir, std::string& error) {
  if (!overrideDir.empty()) return Normalise(overrideDir);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return Normalise(std::string(xdg) + "/mandalight");
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return Normalise(std::string(home) + "/.local/share/mandalight");
  error = "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)";
  return {};
}

bool DataFolder::Prepare(const std::string& overrideDir, std::string& error) {
  const std::string dir = Resolve(overrideDir, error);
  if (dir.empty()) return false;
  std::string failed;
  if (const int err = MakeDirectories(dir, failed); err != 0) {
    error = "cannot create the data folder " + dir + ": " +
            (failed == dir ? Reason(err) : failed + ": " + Reason(err));
    return false;
  }
  // A folder that exists may still refuse files (read-only mount, permissions): try one.
  const std::string probe = Join(dir, ".write-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write the data folder " + dir + ": " + Reason(errno);
    return false;
  }
  ::close(fd);
  if (::unlink(probe.c_str()) != 0) {
    error = "cannot write the data folder " + dir + ": " + Reason(errno);
    return false;
  }
  Application::persistentDataPath = dir;
  SweepTemporaryFiles(dir);
  return true;
}

int DataFolder::SweepTemporaryFiles(const std::string& dir) {
  // The data folder and the folders directly in it (saved works); symlinks are not followed.
  std::vector<std::string> folders{dir};
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
      folders.push_back(it->path().string());
    }
  }
  const uid_t user = ::geteuid();
  int removed = 0;
  for (const std::string& folder : folders) {
    for (const std::string& name : ListFiles(folder)) {
      if (!IsTemporaryName(name)) continue;
      const std::string path = Join(folder, name);
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != user) continue;
      if (::unlink(path.c_str()) == 0) ++removed;
    }
  }
  return removed;
}

bool DataFolder::WriteFileAtomically(const std::string& path, const void* data, size_t size,
                                     std::string& error) {
  return WriteAtomically(path, data, size, true, error, nullptr);
}

bool DataFolder::WriteNewFile(const std::string& path, const void* data, size_t size,
                              std::string& error, bool* taken) {
  if (taken) *taken = false;
  return WriteAtomically(path, data, size, false, error, taken);
}

bool DataFolder::WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes,
                              std::string& error, bool* taken) {
  return WriteNewFile(path, bytes.data(), bytes.size(), error, taken);
}

bool DataFolder::WriteAtomically(const std::string& path, const void* data, size_t size,
                                 bool replace, std::string& error, bool* taken) {
  // Only a regular file is ever replaced: renaming over a symlink, a device or a FIFO would put
  // the new bytes where the user never meant them to go (and a device node would be lost).
  struct stat old {};
  const bool existed = ::lstat(path.c_str(), &old) == 0;
  if (existed && !replace) {
    if (taken) *taken = true;
    error = "cannot write " + path + ": " + Reason(EEXIST);
    return false;
  }
  if (existed && !S_ISREG(old.st_mode)) {
    error = "cannot write " + path + ": not a regular file (" + FileTypeName(old.st_mode) + ")";
    return false;
  }
  const std::string dir = ParentOf(path);
  std::string tempName = path + kTemporarySuffix + "XXXXXX";
  std::vector<char> pattern(tempName.begin(), tempName.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + Reason(errno);
    return false;
  }
  tempName = pattern.data();
  auto fail = [&](int err) {
    ::unlink(tempName.c_str());
    error = "cannot write " + path + ": " + Reason(err);
    return false;
  };
  // mkstemp makes the file private; every file written gets the mode of a new file, never the
  // old one's (which may have been world-writable).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0644 & ~mask);
  int err = 0;
  if (!WriteAll(fd, static_cast<const uint8_t*>(data), size, err)) {
    ::close(fd);
    return fail(err);
  }
  if (::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    return fail(err);
  }
  if (::close(fd) != 0) return fail(errno);
  if (!(replace ? RenameInto(tempName, path, existed, err) : LinkInto(tempName, path, err))) {
    if (taken && err == EEXIST) *taken = true;
    return fail(err);
  }
  // Make the rename itself durable; a folder that cannot be synced is not an error.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool DataFolder::WriteFileAtomically(const std::string& path, std::string_view bytes,
                                     std::string& error) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}

bool DataFolder::WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                     std::string& error) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}

bool DataFolder::AppendToFile(const std::string& path, std::string_view bytes,
                              std::string& error) {
  // As for reads: a final symlink is not followed and a FIFO is refused rather than waited on.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int err = errno;
    struct stat link {};
    if (err == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      error = "cannot write " + path + ": not a regular file (a symbolic link)";
    else
      error = "cannot write " + path + ": " + Reason(err);
    return false;
  }
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = "cannot write " + path + ": not a regular file (" + FileTypeName(st.st_mode) + ")";
    ::close(fd);
    return false;
  } else {
    WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), err);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    error = "cannot write " + path + ": " + Reason(err);
    return false;
  }
  return true;
}

size_t DataFolder::MaxBytes(FileKind kind) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  switch (kind) {
    case FileKind::Preferences:
      return 1 * kMegabyte;
    case FileKind::Replay:
      return 64 * kMegabyte;
    case FileKind::Picture:
      return 64 * kMegabyte;
    case FileKind::Table:
      return 4 * kMegabyte;
    case FileKind::Text:
      break;
  }
  return 16 * kMegabyte;
}

bool DataFolder::ReadFile(const std::string& path, FileKind kind, std::string& bytes,
                          std::string& error) {
  return ReadInto(path, kind, bytes, error);
}

bool DataFolder::ReadFile(const std::string& path, FileKind kind, std::vector<uint8_t>& bytes,
                          std::string& error) {
  return ReadInto(path, kind, bytes, error);
}

bool DataFolder::ReadFile(const std::string& path, std::string& bytes, std::string* error) {
  std::string reason;
  const bool ok = ReadInto(path, FileKind::Text, bytes, reason);
  if (!ok && error) *error = reason;
  return ok;
}

bool DataFolder::ReadFile(const std::string& path, std::vector<uint8_t>& bytes,
                          std::string* error) {
  std::string reason;
  const bool ok = ReadInto(path, FileKind::Text, bytes, reason);
  if (!ok && error) *error = reason;
  return ok;
}

bool DataFolder::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DataFolder::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool DataFolder::DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DataFolder::CreateDirectory(const std::string& path, std::string& error) {
  std::string failed;
  const int err = MakeDirectories(path, failed);
  if (err == 0) return true;
  error = "cannot create the folder " + path + ": " +
          (failed == path ? Reason(err) : failed + ": " + Reason(err));
  return false;
}

bool DataFolder::RemoveFile(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = "cannot remove " + path + ": " + Reason(errno);
  return false;
}

std::vector<std::string> DataFolder::ListFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string DataFolder::Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace engine
