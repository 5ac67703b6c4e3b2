// DataFolder: where the data folder is, that it is made and checked, and that writes never cost
// the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/RunApp.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::Application;
using engine::DataFolder;
using engine::FileKind;
using enginetest::TempFolder;

// Reads through DataFolder::ReadFile, so it shares that call's limits: a symbolic link is refused,
// which is why the tests below pass the link's target here and not the link. A failed read marks
// the test as failed with the path but does not stop it.
std::string Slurp(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(DataFolder::ReadFile(path, bytes)) << path;
  return bytes;
}

// Writes with a plain stream, so that fixtures do not depend on the code under test. The temporary
// stream closes at the end of the statement, so the bytes are in the file before the next line
// runs. A failure to open goes unreported.
void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  // A value of nullopt removes the variable, while an empty string sets it to empty; Resolve is
  // tested with both.
  void Set(const char* name, const std::optional<std::string>& value) {
    // Saves on the first call for a name only. A second Set of the same name would otherwise
    // record the test's own value as the one to restore.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copies the text at once, because the pointer from getenv may not outlive the setenv below.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  // Puts back a variable that was set and removes one that was not, also when a failed ASSERT
  // leaves the test early.
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  // Name to value before the first Set; nullopt means the variable did not exist.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
  // A relative override is resolved against the working directory, so the expected path has to be
  // built at run time.
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    const char* what;
    std::string overrideDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;  // empty: no folder can be found
  };
  // The override is used as the folder itself, while the XDG and HOME bases get a subfolder added.
  // Paths come out normalised: "/data/dir/" loses its slash and "rel/./dir" loses its dot step.
  const Case cases[] = {
      {"override wins", "/data/dir/", "/xdg", "/home/u", "/data/dir"},
      {"relative override made absolute", "rel/./dir", "/xdg", "/home/u", cwd + "/rel/dir"},
      {"xdg", "", "/xdg/data", "/home/u", "/xdg/data/mandalight"},
      {"xdg with trailing slash", "", "/xdg/data/", "/home/u", "/xdg/data/mandalight"},
      {"relative xdg is ignored", "", "xdg", "/home/u", "/home/u/.local/share/mandalight"},
      {"empty xdg is ignored", "", "", "/home/u", "/home/u/.local/share/mandalight"},
      {"no xdg", "", std::nullopt, "/home/u", "/home/u/.local/share/mandalight"},
      {"nothing set", "", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Made inside the loop, so the real environment is back before the next row is set up.
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    std::string error;
    EXPECT_EQ(DataFolder::Resolve(c.overrideDir, error), c.expected) << c.what;
    // The error must be set exactly when no folder is found: an empty expected path needs a
    // message, and any other path needs none.
    EXPECT_EQ(error.empty(), !c.expected.empty()) << c.what << ": " << error;
  }
}

TEST(DataFolderTest, PrepareCreatesTheFolderAndLeavesNoProbe) {
  TempFolder tmp;
  ScopedEnv env;
  // Several levels of this path do not exist yet, so Prepare has to make the parents too.
  env.Set("XDG_DATA_HOME", tmp / "deep/er/share");
  // A marker value, so that the check after Prepare cannot pass on a path left by another test.
  Application::persistentDataPath = "unchanged";
  std::string error;
  ASSERT_TRUE(DataFolder::Prepare("", error)) << error;
  EXPECT_EQ(Application::persistentDataPath, tmp / "deep/er/share/mandalight");
  EXPECT_TRUE(DataFolder::DirectoryExists(Application::persistentDataPath));
  // Prepare finds out whether the folder can be written, and nothing from that check may stay
  // behind.
  EXPECT_TRUE(DataFolder::ListFiles(Application::persistentDataPath).empty());
  // Preparing an existing folder again is fine and keeps what is in it.
  Spit(tmp / "deep/er/share/mandalight/keep", "x");
  ASSERT_TRUE(DataFolder::Prepare(tmp / "deep/er/share/mandalight/", error)) << error;
  EXPECT_EQ(Application::persistentDataPath, tmp / "deep/er/share/mandalight");
  EXPECT_EQ(Slurp(tmp / "deep/er/share/mandalight/keep"), "x");
  // The path is static and shared by the whole test process, so it is cleared for the tests that
  // follow.
  Application::persistentDataPath.clear();
}

TEST(DataFolderTest, PrepareFailsWithTheFolderAndTheReason) {
  TempFolder tmp;
  Spit(tmp / "file", "not a folder");
  struct Case {
    std::string dir;
    std::string message;
  };
  // In the first row the folder itself is a regular file, so the path appears once. In the second
  // the obstacle is a parent: the message gives the wanted folder, then the part of the path that
  // blocks it.
  const Case cases[] = {
      {tmp / "file", "cannot create the data folder " + (tmp / "file") + ": Not a directory"},
      {tmp / "file/sub/dir", "cannot create the data folder " + (tmp / "file/sub/dir") + ": " +
                                 (tmp / "file") + ": Not a directory"},
  };
  for (const Case& c : cases) {
    // Set again for each row, to show that a failed Prepare leaves the published path alone.
    Application::persistentDataPath = "unchanged";
    std::string error;
    EXPECT_FALSE(DataFolder::Prepare(c.dir, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(Application::persistentDataPath, "unchanged");
  }
  Application::persistentDataPath.clear();
}

TEST(DataFolderTest, PrepareRefusesAFolderItCannotWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempFolder tmp;
  // Mode 0500 allows listing and entering but not creating entries. Prepare thus fails in two ways
  // below: the existing folder cannot be written, and a new folder inside it cannot be created.
  ASSERT_EQ(::mkdir((tmp / "ro").c_str(), 0500), 0);
  std::string error;
  EXPECT_FALSE(DataFolder::Prepare(tmp / "ro", error));
  EXPECT_EQ(error, "cannot write the data folder " + (tmp / "ro") + ": Permission denied");
  EXPECT_FALSE(DataFolder::Prepare(tmp / "ro/sub", error));
  EXPECT_EQ(error, "cannot create the data folder " + (tmp / "ro/sub") + ": Permission denied");
}

// Sets the umask for one test and puts the old one back afterwards.
class ScopedUmask {
 public:
  // umask() returns the previous mask as it sets the new one, so one call does both. The mask
  // belongs to the whole process, so no other thread should be creating files meanwhile.
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// Keeps the permission bits together with setuid, setgid and sticky, and drops the file type.
// Without the upper bits a surviving 04000 would go unseen.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Every write gets the mode of a new file: an old file's world-writable mode is not carried on.
TEST(DataFolderTest, AtomicWriteReplacesTheFileWithTheModeOfANewFile) {
  TempFolder tmp;
  // Fixes the mask so that the expected mode does not depend on the caller's shell: 0666 without
  // 022 is 0644.
  ScopedUmask mask(022);
  const std::string path = tmp / "work.png";
  std::string error;
  // The length is given because the data holds zero bytes; built from the bare literal, the string
  // would end after the first four bytes.
  const std::string binary("\x89PNG\0\0\x01\xff", 8);
  ASSERT_TRUE(DataFolder::WriteFileAtomically(path, binary, error)) << error;
  EXPECT_EQ(Slurp(path), binary);
  EXPECT_EQ(ModeOf(path), 0644u);
  // One mode wider than 0644, one narrower and one with setuid. All three must end as 0644, so the
  // old mode is neither copied nor merged.
  for (const mode_t old : {0666u, 0600u, 04755u}) {
    ASSERT_EQ(::chmod(path.c_str(), old), 0);
    const std::vector<uint8_t> second = {1, 2, 3};
    ASSERT_TRUE(DataFolder::WriteFileAtomically(path, second, error)) << error;
    std::vector<uint8_t> back;
    ASSERT_TRUE(DataFolder::ReadFile(path, FileKind::Picture, back, error)) << error;
    EXPECT_EQ(back, second);
    EXPECT_EQ(ModeOf(path), 0644u) << std::oct << old;
  }
  {
    // With 077 the new file's 0666 becomes 0600. The scope ends the stricter mask before the
    // remaining checks. The default string_view also covers data that is null with length zero,
    // which must still replace the old content with an empty file.
    ScopedUmask strict(077);
    ASSERT_TRUE(DataFolder::WriteFileAtomically(path, std::string_view(), error)) << error;
    EXPECT_EQ(ModeOf(path), 0600u);  // the umask still has its say
  }
  EXPECT_EQ(Slurp(path), "");
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()), std::vector<std::string>{"work.png"});
}

// Something that is not a regular file at the path is left exactly as it is, and nothing is
// written anywhere: not through a link, not over a FIFO or a device node.
TEST(DataFolderTest, AtomicWriteReplacesNothingButARegularFile) {
  TempFolder tmp;
  Spit(tmp / "target", "the link's target");
  ASSERT_EQ(::symlink((tmp / "target").c_str(), (tmp / "link").c_str()), 0);
  // Its target does not exist, so a write that followed the link would create "nowhere"; that is
  // checked at the end.
  ASSERT_EQ(::symlink((tmp / "nowhere").c_str(), (tmp / "dangling").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", (tmp / "devlink").c_str()), 0);
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0666), 0);
  ASSERT_EQ(::mkdir((tmp / "folder").c_str(), 0700), 0);
  struct Case {
    std::string name;
    std::string kind;
  };
  std::vector<Case> cases = {
      {"link", "a symbolic link"}, {"dangling", "a symbolic link"}, {"devlink", "a symbolic link"},
      {"pipe", "a FIFO"},          {"folder", "a folder"},
  };
  // A device node of its own (a twin of /dev/null) can be made by root only.
  if (::mknod((tmp / "device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
    // When mknod is not permitted, this row is left out and the others still run.
    cases.push_back({"device", "a character device"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct stat before {};
    // lstat describes the link itself. stat would follow it, and would fail on the dangling one.
    ASSERT_EQ(::lstat((tmp / c.name).c_str(), &before), 0);
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomically(tmp / c.name, std::string("new bytes"), error));
    EXPECT_EQ(error, "cannot write " + (tmp / c.name) + ": not a regular file (" + c.kind + ")");
    struct stat after {};
    ASSERT_EQ(::lstat((tmp / c.name).c_str(), &after), 0);
    // A replacement renamed over the path would have another inode, so an equal inode and mode
    // show that the same object is still there.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
  EXPECT_EQ(Slurp(tmp / "target"), "the link's target");
  EXPECT_FALSE(DataFolder::Exists(tmp / "nowhere"));
  // No temporary file left either (ListFiles follows the link to its target).
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()), (std::vector<std::string>{"link", "target"}));
}

// The app's own outputs take the same path: a replay cannot make the app replace a link, a FIFO
// or a device node with its dump or screenshot.
TEST(DataFolderTest, TheAppWritesNoDumpOrScreenshotOverALink) {
  for (const char* replay : {"dump_to_target.txt", "screenshot_to_target.txt"}) {
    SCOPED_TRACE(replay);
    TempFolder tmp;
    Spit(tmp / "victim", "keep me");
    ASSERT_EQ(::symlink((tmp / "victim").c_str(), (tmp / "target").c_str()), 0);
    const enginetest::AppRun run =
        enginetest::RunApp(tmp.Path(), tmp / "data",
                           {"--replay", std::string(MANDALIGHT_TEST_DATA) + "/storage/" + replay});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, -1) << run.err;
    EXPECT_NE(run.err.find("not a regular file (a symbolic link)"), std::string::npos) << run.err;
    struct stat st {};
    // Must be lstat: stat would report the victim, and S_ISLNK would then fail even with the link
    // intact.
    ASSERT_EQ(::lstat((tmp / "target").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Slurp(tmp / "victim"), "keep me");
  }
}

// A file size limit makes write() fail part way, as a full disk does.
TEST(DataFolderTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder tmp;
  const std::string path = tmp / "prefs.json";
  const std::string old = "{\"numberOfLines\": 16}";
  Spit(path, old);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets write() return the error "File too
  // large" that the test expects.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowers the soft limit only, so the saved value can be restored without privileges. The 100000
  // bytes written below pass 4096, so the write fails after a part has been accepted.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The result is kept and checked after the limit and the handler are restored, since the limit
  // covers the whole process, including test output sent to a file.
  const bool ok = DataFolder::WriteFileAtomically(path, std::string(100000, 'x'), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "cannot write " + path + ": File too large");
  EXPECT_EQ(Slurp(path), old);
  // The partly written temporary file must be gone as well, not just the old content kept.
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(DataFolderTest, FailedWritesNameTheFileAndTheReason) {
  TempFolder tmp;
  ASSERT_EQ(::mkdir((tmp / "folder").c_str(), 0700), 0);
  struct Case {
    std::string path;
    std::string message;
  };
  // A missing parent folder is an error here and is not created. The message names the path the
  // caller gave, not the temporary file's.
  const Case cases[] = {
      {tmp / "missing/prefs.json",
       "cannot write " + (tmp / "missing/prefs.json") + ": No such file or directory"},
      {tmp / "folder", "cannot write " + (tmp / "folder") + ": not a regular file (a folder)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomically(c.path, std::string("data"), error));
    EXPECT_EQ(error, c.message);
  }
  EXPECT_TRUE(DataFolder::DirectoryExists(tmp / "folder"));
  EXPECT_TRUE(DataFolder::ListFiles(tmp.Path()).empty());
}

// What is not a regular file is refused from the open descriptor, without waiting on a FIFO or
// reading a device, and a link is not followed; the error names the kind of read and the path.
TEST(DataFolderTest, ReadFileRefusesWhatIsNotARegularFile) {
  TempFolder tmp;
  Spit(tmp / "file", "bytes");
  ASSERT_EQ(::mkdir((tmp / "folder").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((tmp / "file").c_str(), (tmp / "link").c_str()), 0);
  // A link to an endless device: the message expected below calls it a symbolic link, so the
  // refusal concerns the link and not what it points to.
  ASSERT_EQ(::symlink("/dev/zero", (tmp / "zero").c_str()), 0);
  struct Case {
    std::string path;
    FileKind kind;
    std::string message;
  };
  const Case cases[] = {
      {tmp / "missing", FileKind::Preferences,
       "preferences " + (tmp / "missing") + ": No such file or directory"},
      {tmp / "folder", FileKind::Replay,
       "replay " + (tmp / "folder") + ": not a regular file (a folder)"},
      {tmp / "pipe", FileKind::Replay,
       "replay " + (tmp / "pipe") + ": not a regular file (a FIFO)"},
      {tmp / "link", FileKind::Picture,
       "picture " + (tmp / "link") + ": not a regular file (a symbolic link)"},
      {tmp / "zero", FileKind::Preferences,
       "preferences " + (tmp / "zero") + ": not a regular file (a symbolic link)"},
      {"/dev/zero", FileKind::Table, "table /dev/zero: not a regular file (a character device)"},
      {"/dev/null", FileKind::Text, "file /dev/null: not a regular file (a character device)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts with content, to show that a failed read empties the output and does not leave old
    // bytes that look like a result.
    std::string bytes = "stale";
    std::string error;
    EXPECT_FALSE(DataFolder::ReadFile(c.path, c.kind, bytes, error));
    EXPECT_EQ(error, c.message);
    EXPECT_TRUE(bytes.empty());
    // The older calls read as FileKind::Text.
    std::vector<uint8_t> other = {1};
    std::string oldError;
    EXPECT_FALSE(DataFolder::ReadFile(c.path, other, &oldError));
    // The first word depends on the kind, such as "replay" against "file", so both messages are
    // compared from their first space on: the path and the reason must agree.
    EXPECT_EQ(oldError.substr(oldError.find(' ')), c.message.substr(c.message.find(' ')));
    EXPECT_TRUE(other.empty());
  }
}

// Each kind's limit is checked from the size before anything is read: a 64 GB sparse file
// costs nothing. Sizes are made with truncate, so the files take no room on disk.
TEST(DataFolderTest, ReadFileRefusesWhatIsOverItsKindsLimitBeforeReading) {
  constexpr size_t kMB = size_t{1} << 20;
  EXPECT_EQ(DataFolder::MaxBytes(FileKind::Preferences), 1 * kMB);
  EXPECT_EQ(DataFolder::MaxBytes(FileKind::Replay), 64 * kMB);
  EXPECT_EQ(DataFolder::MaxBytes(FileKind::Picture), 64 * kMB);
  EXPECT_EQ(DataFolder::MaxBytes(FileKind::Table), 4 * kMB);
  EXPECT_EQ(DataFolder::MaxBytes(FileKind::Text), 16 * kMB);
  TempFolder tmp;
  struct Case {
    FileKind kind;
    off_t size;
    std::string message;  // empty: read whole
  };
  const std::string path = tmp / "big";
  // The limit is inclusive: 1048576 bytes of preferences are read whole and 1048577 are refused.
  // Sizes that are whole gigabytes are shown in GB, while one byte over a limit is shown in bytes,
  // since "1 MB, at most 1 MB" would explain nothing.
  const Case cases[] = {
      {FileKind::Preferences, off_t{1} << 20, ""},
      {FileKind::Preferences, (off_t{1} << 20) + 1,
       "preferences " + path + ": too large (1048577 bytes, at most 1 MB)"},
      {FileKind::Preferences, off_t{64} << 30,
       "preferences " + path + ": too large (64 GB, at most 1 MB)"},
      {FileKind::Preferences, off_t{2} << 30,
       "preferences " + path + ": too large (2 GB, at most 1 MB)"},
      {FileKind::Table, off_t{4} << 20, ""},
      {FileKind::Table, (off_t{4} << 20) + 1,
       "table " + path + ": too large (4194305 bytes, at most 4 MB)"},
      {FileKind::Replay, (off_t{64} << 20) + 1,
       "replay " + path + ": too large (67108865 bytes, at most 64 MB)"},
      {FileKind::Picture, off_t{64} << 30,
       "picture " + path + ": too large (64 GB, at most 64 MB)"},
      {FileKind::Text, (off_t{16} << 20) + 1,
       "file " + path + ": too large (16777217 bytes, at most 16 MB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size));
    Spit(path, "");
    // Extending an empty file this way leaves a hole that reads as zeros, so the accepted sizes
    // return real content of the full length.
    ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
    std::string bytes;
    std::string error;
    const bool ok = DataFolder::ReadFile(path, c.kind, bytes, error);
    EXPECT_EQ(ok, c.message.empty()) << error;
    EXPECT_EQ(error, c.message);
    // A refused file must give no bytes at all, not the part that would fit the limit.
    EXPECT_EQ(bytes.size(), ok ? static_cast<size_t>(c.size) : 0u);
  }
}

// Killed writes leave "<name>.tmp-XXXXXX" files; preparing the data folder removes them (also
// in the folders directly in it) and nothing else.
TEST(DataFolderTest, PrepareSweepsTheTemporaryFilesOfKilledWrites) {
  TempFolder tmp;
  std::string error;
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "data/works", error)) << error;
  // A folder whose name fits the temporary pattern; the sweep must leave it, as it removes files
  // only.
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "data/works.tmp-abcDEF", error)) << error;
  // The pattern is a name, then ".tmp-", then exactly six letters or digits at the end. One file
  // lies in the data folder and one in a folder directly below it.
  const char* stale[] = {"data/prefs.json.tmp-Ab3xYz", "data/works/work-1.png.tmp-000000"};
  // Near misses that must stay: four and seven characters in place of six, an extension after the
  // suffix, nothing before ".tmp-", and an underscore among the six.
  const char* kept[] = {"data/prefs.json",           "data/prefs.json.bak",
                        "data/prefs.json.tmp-Ab3x",  "data/prefs.json.tmp-Ab3xYz7",
                        "data/notes.tmp-abcdef.txt", "data/works/work-1.png",
                        "data/.tmp-abcdef",          "data/prefs.json.tmp-Ab_xYz"};
  for (const char* name : stale) Spit(tmp / name, "half a file");
  for (const char* name : kept) Spit(tmp / name, "keep");
  // A link whose own name fits the pattern. Both the link and the file it points to must survive
  // the sweep.
  ASSERT_EQ(::symlink((tmp / "data/prefs.json").c_str(), (tmp / "data/link.tmp-qwerty").c_str()),
            0);
  ASSERT_TRUE(DataFolder::Prepare(tmp / "data", error)) << error;
  for (const char* name : stale) EXPECT_FALSE(DataFolder::Exists(tmp / name)) << name;
  for (const char* name : kept) EXPECT_EQ(Slurp(tmp / name), "keep") << name;
  EXPECT_TRUE(DataFolder::Exists(tmp / "data/link.tmp-qwerty"));
  EXPECT_TRUE(DataFolder::DirectoryExists(tmp / "data/works.tmp-abcDEF"));
  Application::persistentDataPath.clear();

  // The app sweeps at start.
  Spit(tmp / "data/prefs.json.tmp-Zz9Zz9", "half a file");
  const enginetest::AppRun run = enginetest::RunApp(
      tmp.Path(), tmp / "data",
      {"--replay", std::string(MANDALIGHT_TEST_DATA) + "/storage/one_frame.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(DataFolder::Exists(tmp / "data/prefs.json.tmp-Zz9Zz9"));
}

TEST(DataFolderTest, FolderHelpers) {
  TempFolder tmp;
  std::string error;
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "works/thumbs", error)) << error;
  // Creating a folder that already exists counts as success.
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "works", error)) << error;
  for (const char* name : {"b.png", "a.png", "B.png", "works.json"}) Spit(tmp / ("works/" + std::string(name)), name);
  // Names come in byte order, so "B.png" precedes "a.png", and the subfolder "thumbs" is left out.
  EXPECT_EQ(DataFolder::ListFiles(tmp / "works"),
            (std::vector<std::string>{"B.png", "a.png", "b.png", "works.json"}));
  // A folder that does not exist gives an empty list, so callers cannot tell it from an empty
  // folder by this call.
  EXPECT_TRUE(DataFolder::ListFiles(tmp / "none").empty());
  EXPECT_TRUE(DataFolder::FileExists(tmp / "works/a.png"));
  EXPECT_FALSE(DataFolder::FileExists(tmp / "works/thumbs"));
  EXPECT_TRUE(DataFolder::DirectoryExists(tmp / "works/thumbs"));
  EXPECT_FALSE(DataFolder::DirectoryExists(tmp / "works/a.png"));
  EXPECT_TRUE(DataFolder::RemoveFile(tmp / "works/a.png", error));
  EXPECT_TRUE(DataFolder::RemoveFile(tmp / "works/a.png", error));  // already gone is fine
  EXPECT_FALSE(DataFolder::FileExists(tmp / "works/a.png"));
  // "b.png" is a regular file, so nothing can be made below it; the message names that part as the
  // obstacle.
  EXPECT_FALSE(DataFolder::CreateDirectory(tmp / "works/b.png/x", error));
  EXPECT_EQ(error, "cannot create the folder " + (tmp / "works/b.png/x") + ": " +
                       (tmp / "works/b.png") + ": Not a directory");
  // Join puts exactly one slash between the parts whether or not the folder ends in one. An empty
  // folder adds none, so "b" stays relative and does not become "/b".
  EXPECT_EQ(DataFolder::Join("/a/", "b"), "/a/b");
  EXPECT_EQ(DataFolder::Join("/a", "b"), "/a/b");
  EXPECT_EQ(DataFolder::Join("", "b"), "b");
}

}  // namespace
