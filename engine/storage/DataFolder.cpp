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

template <typename Bytes>
bool ReadInto(const std::string& path, Bytes& bytes, std::string* error) {
  bytes.clear();
  // Non-blocking, so that a pipe in the file's place is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = "cannot read " + path + ": " + Reason(errno);
    return false;
  }
  struct stat st {};
  int statError = 0;
  if (::fstat(fd, &st) != 0) statError = errno;
  else if (S_ISDIR(st.st_mode)) statError = EISDIR;
  else if (!S_ISREG(st.st_mode)) statError = EINVAL;
  if (statError != 0) {
    ::close(fd);
    if (error) *error = "cannot read " + path + ": " + Reason(statError);
    return false;
  }
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[65536] = {};
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      bytes.clear();
      if (error) *error = "cannot read " + path + ": " + Reason(err);
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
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
  return true;
}

bool DataFolder::WriteFileAtomically(const std::string& path, const void* data, size_t size,
                                     std::string& error) {
  const std::string dir = ParentOf(path);
  std::string tempName = path + ".tmp-XXXXXX";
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
  // mkstemp makes the file private; give it the old file's mode, or the usual one for new files.
  struct stat old {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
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
  if (::rename(tempName.c_str(), path.c_str()) != 0) return fail(errno);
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

bool DataFolder::ReadFile(const std::string& path, std::string& bytes, std::string* error) {
  return ReadInto(path, bytes, error);
}

bool DataFolder::ReadFile(const std::string& path, std::vector<uint8_t>& bytes,
                          std::string* error) {
  return ReadInto(path, bytes, error);
}

bool DataFolder::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
