// The desktop host: each desktop's own wallpaper command, run by fake programs on a temporary
// PATH that record their argument vector; a path no shell could pass safely reaching them as
// one argument; a command that hangs stopped at the time limit; refused requests; reachability
// from route table fixtures; the reminders file; and the toast.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/ChildProcess.h"
#include "platform/DesktopHost.h"
#include "platform/Toast.h"

using platform::DesktopHost;

namespace {

namespace fs = std::filesystem;
// One frame at 60 per second. The frame counts in these tests are seconds times 60, so 6 frames
// are 0.1 s and 200 frames about 3.3 s.
constexpr double kDt = 1.0 / 60.0;

// Sets an environment variable while it lives (unset: nullptr).
struct ScopedEnv {
  std::string name;
  // Empty optional means the variable was not set, which is kept apart from a variable set to an
  // empty string, so that the destructor can put back exactly what it found.
  std::optional<std::string> saved;
  ScopedEnv(const char* n, const char* value) : name(n) {
    // The old value is copied before setenv runs, because the pointer getenv returns need not
    // survive a change to the environment.
    if (const char* v = std::getenv(n)) saved = v;
    if (value)
      setenv(n, value, 1);
    else
      unsetenv(n);
  }
  ~ScopedEnv() {
    // Guards on the same variable may be nested: locals are destroyed in reverse order, so the
    // inner one restores the outer one's value and the outer one the original.
    if (saved)
      setenv(name.c_str(), saved->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

// A file that is missing or cannot be opened reads as an empty string, with no error. The wait for
// a killed process below counts on this, since its /proc entry vanishes.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text, bool executable = false) {
  // The stream is a temporary, closed at the end of this statement. The text is therefore on disk,
  // and no writer holds the file open, before it is made executable and run.
  std::ofstream(path, std::ios::binary) << text;
  if (executable) chmod(path.c_str(), 0755);
}

// What every fake program does: record its name and arguments (NUL-separated, one file per
// call, numbered), answer xfconf-query's listing, and fail when asked to.
const char* const kFakeProgram = R"SH(#!/bin/sh
name=$(basename "$0")
n=$(ls "$FAKE_RECORD_DIR" | wc -l)
file="$FAKE_RECORD_DIR/$(printf '%03d' "$n")"
printf '%s\0' "$name" > "$file"
for a in "$@"; do printf '%s\0' "$a" >> "$file"; done
if [ "$name" = xfconf-query ] && [ "$3" = -l ]; then
  echo /backdrop/screen0/monitorHDMI-1/workspace0/last-image
  echo /backdrop/screen0/monitorHDMI-1/workspace0/image-style
  echo /backdrop/screen0/monitoreDP-1/workspace0/last-image
fi
for a in "$@"; do
  if [ -n "$FAKE_FAIL_ARG" ] && [ "$a" = "$FAKE_FAIL_ARG" ]; then echo "no such key" >&2; exit 3; fi
done
exit 0
)SH";

// A data folder whose path has spaces, quotes and a command substitution in it, a source
// picture, and a folder of fake programs first on PATH.
struct Desk {
  std::string root;
  std::string data;
  std::string bin;
  std::string records;
  std::string source;
  // This initializer runs before the constructor's body replaces the global path, so it holds the
  // value from before this object, and the destructor puts that back.
  std::string savedData = engine::Application::persistentDataPath;
  // These are pointers because their values depend on folders that the constructor's body makes
  // first. As members they are destroyed after the destructor's body, so the environment is
  // restored once the folder is gone.
  std::unique_ptr<ScopedEnv> path, recordDir, fail;

  explicit Desk(const std::vector<std::string>& programs = {
                    "gsettings", "plasma-apply-wallpaperimage", "xfconf-query"}) {
    char pattern[] = "/tmp/mandalight-desk-XXXXXX";
    if (mkdtemp(pattern)) root = pattern;
    // If a shell ever expanded this path, its command substitution would create a file named pwned
    // in that shell's working directory, which NothingWasRunByAShell looks for.
    data = root + "/My \"works\" $(touch pwned) 'q' ;x";
    bin = root + "/bin";
    records = root + "/records";
    fs::create_directories(data);
    fs::create_directories(bin);
    fs::create_directories(records);
    // All fakes are the same script. It tells which program it stands for from the name it was
    // started under, so the file name given here matters.
    for (const std::string& p : programs) WriteFile(bin + "/" + p, kFakeProgram, true);
    source = root + "/SavedWork07.png";
    // The length 8 is that of the PNG signature. Only this signature is real, the rest is plain
    // text, so the picture passes a check of its first bytes but could not be decoded.
    WriteFile(source, std::string("\x89PNG\r\n\x1a\n", 8) + "the picture's bytes");
    // WallpaperPath follows this global, so a test must build its Desk before asking for a target
    // path; asked earlier, the path would lie in the previous data folder.
    engine::Application::persistentDataPath = data;
    // Only the fakes and the shell's own tools: a real gsettings must not be reached.
    path = std::make_unique<ScopedEnv>("PATH", (bin + ":/usr/bin:/bin").c_str());
    recordDir = std::make_unique<ScopedEnv>("FAKE_RECORD_DIR", records.c_str());
    // Unset here so that a value inherited from outside cannot make the fakes fail. Tests that
    // want a failure put their own guard over it.
    fail = std::make_unique<ScopedEnv>("FAKE_FAIL_ARG", nullptr);
  }
  ~Desk() {
    engine::Application::persistentDataPath = savedData;
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // Every recorded call, in order, as its argument vector (the program's name first).
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(records)) files.push_back(e.path().string());
    // The fakes name each record after the number of records already there, padded to three
    // digits, so sorting by name gives the order of the calls as long as there are at most 1000.
    // Programs running at the same moment could pick the same number; the calls must come one
    // after another.
    std::sort(files.begin(), files.end());
    std::vector<std::vector<std::string>> calls;
    for (const std::string& f : files) {
      const std::string bytes = Read(f);
      std::vector<std::string> argv;
      size_t begin = 0;
      // Each argument ends in a NUL, so an empty argument survives as an empty string. For a
      // record of "feh" and "--bg-fill", the first NUL is at 3 and the second at 13, giving pieces
      // 0 to 3 and 4 to 13; the search from 14 finds nothing and ends the loop.
      for (size_t end; (end = bytes.find('\0', begin)) != std::string::npos; begin = end + 1)
        argv.push_back(bytes.substr(begin, end - begin));
      calls.push_back(argv);
    }
    return calls;
  }
  void ClearCalls() const {
    // Emptying the folder also restarts the numbering at 000, because the fakes count the files
    // they find.
    for (const auto& e : fs::directory_iterator(records)) fs::remove(e.path());
  }
  bool NothingWasRunByAShell() const {
    // A substitution would write relative to wherever its shell was running, so the test's own
    // working directory, the data folder and the root are all checked.
    return !fs::exists("pwned") && !fs::exists(data + "/pwned") && !fs::exists(root + "/pwned");
  }
};

TEST(DesktopHostTest, TheDesktopIsTheFirstKnownEntryOfXdgCurrentDesktop) {
  using D = DesktopHost::Desktop;
  // Entries are separated by colons and matched without regard to case. An unknown entry is passed
  // over rather than ending the search: "LXQt:XFCE" gives Xfce, while "LXQt" alone gives Other.
  const std::pair<const char*, D> cases[] = {
      {"GNOME", D::Gnome},
      {"ubuntu:GNOME", D::Gnome},
      {"GNOME-Classic:GNOME", D::Gnome},
      {"Budgie:GNOME", D::Gnome},
      {"Unity", D::Gnome},
      {"Pantheon", D::Gnome},
      {"MATE", D::Mate},
      {"X-Cinnamon", D::Cinnamon},
      {"KDE", D::Kde},
      {"kde", D::Kde},
      {"XFCE", D::Xfce},
      {"LXQt", D::Other},
      {"", D::Other},
      {"sway", D::Other},
      {"LXQt:XFCE", D::Xfce},
  };
  for (const auto& [text, desktop] : cases)
    EXPECT_EQ(DesktopHost::DesktopFrom(text), desktop) << text;
}

TEST(DesktopHostTest, FileUrisEscapeEverythingButPlainPathCharacters) {
  EXPECT_EQ(DesktopHost::FileUri("/home/u/a-b_c.png"), "file:///home/u/a-b_c.png");
  // Escaping works byte by byte: the last letter of the name is two bytes in UTF-8 and becomes
  // %C3%BC. This source file must stay saved as UTF-8 for that to hold.
  EXPECT_EQ(DesktopHost::FileUri("/tmp/My \"w\" $(x) 'q';ü.png"),
            "file:///tmp/My%20%22w%22%20%24%28x%29%20%27q%27%3B%C3%BC.png");
}

// Each desktop's command, with the copy in the data folder as one argument however odd its path.
TEST(DesktopHostTest, EachDesktopGetsItsOwnCommandWithThePathAsOneArgument) {
  using D = DesktopHost::Desktop;
  Desk desk;
  const std::string target = DesktopHost::WallpaperPath(0);
  const std::string uri = DesktopHost::FileUri(target);
  struct Case {
    D desktop;
    std::vector<std::vector<std::string>> calls;
  };
  const std::string xfce = "xfce4-desktop";
  // The recorded calls are compared whole, so number, order and each argument count. Gnome and
  // Cinnamon take a file URI, the others the bare path. For Xfce the fake's listing has three
  // properties, and only the two ending in last-image may be set; image-style must be left alone.
  const Case cases[] = {
      {D::Gnome,
       {{"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
        {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}}},
      {D::Mate, {{"gsettings", "set", "org.mate.background", "picture-filename", target}}},
      {D::Cinnamon, {{"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", uri}}},
      {D::Kde, {{"plasma-apply-wallpaperimage", target}}},
      {D::Xfce,
       {{"xfconf-query", "-c", xfce, "-l"},
        {"xfconf-query", "-c", xfce, "-p", "/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
         "-s", target},
        {"xfconf-query", "-c", xfce, "-p", "/backdrop/screen0/monitoreDP-1/workspace0/last-image",
         "-s", target}}},
  };
  for (const Case& c : cases) {
    desk.ClearCalls();
    // The target is removed before each case, so that finding the picture there afterwards proves
    // this case copied it and not an earlier one.
    fs::remove(target);
    const DesktopHost::Outcome outcome =
        DesktopHost::SetWallpaperNow(desk.source, target, c.desktop, 10.0);
    EXPECT_TRUE(outcome.ok) << static_cast<int>(c.desktop) << ": " << outcome.detail;
    EXPECT_EQ(desk.Calls(), c.calls) << static_cast<int>(c.desktop);
    EXPECT_EQ(Read(target), Read(desk.source)) << "the desktop gets a copy of the picture";
  }
  // Makes sure the target really carried the command substitution; without it the shell check that
  // follows would prove nothing.
  EXPECT_NE(target.find("$(touch pwned)"), std::string::npos);
  EXPECT_TRUE(desk.NothingWasRunByAShell());
}

TEST(DesktopHostTest, AFailingCommandIsAFailureButGnomesMissingDarkKeyIsNot) {
  using D = DesktopHost::Desktop;
  Desk desk;
  const std::string target = DesktopHost::WallpaperPath(0);
  struct Case {
    D desktop;
    std::string failOn;  // the fakes fail when one of their arguments is this
    bool ok;
  };
  // The fakes compare whole arguments, so "picture-uri" does not also hit "picture-uri-dark", and
  // the two Gnome keys can fail separately. For Xfce, "-l" makes the listing fail, while the
  // target path lets the listing succeed and makes setting a property fail.
  const Case cases[] = {{D::Gnome, "picture-uri", false},
                        {D::Gnome, "picture-uri-dark", true},  // older GNOME has no dark key
                        {D::Kde, target, false},
                        {D::Mate, "picture-filename", false},
                        {D::Cinnamon, "org.cinnamon.desktop.background", false},
                        {D::Xfce, "-l", false},
                        {D::Xfce, target, false}};
  for (const Case& c : cases) {
    // Lives for one turn of the loop and then restores the unset state that Desk made, so one
    // case's failure does not leak into the next.
    ScopedEnv fail("FAKE_FAIL_ARG", c.failOn.c_str());
    const DesktopHost::Outcome outcome =
        DesktopHost::SetWallpaperNow(desk.source, target, c.desktop, 10.0);
    EXPECT_EQ(outcome.ok, c.ok) << static_cast<int>(c.desktop) << " " << c.failOn;
    if (!c.ok) {
      // The 3 is the fake script's exit status. Finding it in the detail shows that the command
      // ran and its status was reported, rather than the request failing for some earlier reason.
      EXPECT_NE(outcome.detail.find("exited with 3"), std::string::npos) << outcome.detail;
    }
  }
}

TEST(DesktopHostTest, OtherDesktopsFallBackToFehThenXwallpaper) {
  using D = DesktopHost::Desktop;
  const std::string place = "/wallpaper-a.png";
  {
    // With both programs present only feh may be called; the exact list of calls would show a
    // second one.
    Desk desk({"feh", "xwallpaper"});
    EXPECT_TRUE(DesktopHost::SetWallpaperNow(desk.source, desk.data + place, D::Other, 10.0).ok);
    EXPECT_EQ(desk.Calls(),
              (std::vector<std::vector<std::string>>{{"feh", "--bg-fill", desk.data + place}}));
  }
  {
    Desk desk({"xwallpaper"});
    EXPECT_TRUE(DesktopHost::SetWallpaperNow(desk.source, desk.data + place, D::Other, 10.0).ok);
    EXPECT_EQ(desk.Calls(),
              (std::vector<std::vector<std::string>>{{"xwallpaper", "--zoom", desk.data + place}}));
  }
  {
    Desk desk(std::vector<std::string>{});
    // Desk's own PATH still includes the system folders, where a real feh or xwallpaper could be
    // found. This narrows it to the empty folder of fakes, and it must come after desk so that it
    // overrides Desk's value and is undone first.
    ScopedEnv bareOnly("PATH", desk.bin.c_str());
    const DesktopHost::Outcome outcome =
        DesktopHost::SetWallpaperNow(desk.source, desk.data + place, D::Other, 10.0);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.detail.find("feh"), std::string::npos) << outcome.detail;
  }
}

TEST(DesktopHostTest, ACommandThatHangsIsStoppedAtTheTimeLimitWithWhatItStarted) {
  Desk desk;
  // Kept in root rather than the data folder, because the script below puts this path between
  // single quotes and the data folder's name contains some.
  const std::string pidFile = desk.root + "/sleeper.pid";
  // Replaces the usual fake by a script that starts a 30 second sleep in the background, notes its
  // process id and waits for it. Stopping the script alone would leave the sleep running, which is
  // what the later check looks for.
  WriteFile(desk.bin + "/plasma-apply-wallpaperimage",
            "#!/bin/sh\nsleep 30 &\necho $! > '" + pidFile + "'\nwait\n", true);
  const auto begin = std::chrono::steady_clock::now();
  // The limit of 0.3 s has to leave the script time to write the process id, because the test
  // parses that file afterwards and std::stol throws on an empty text.
  const DesktopHost::Outcome outcome = DesktopHost::SetWallpaperNow(
      desk.source, DesktopHost::WallpaperPath(0), DesktopHost::Desktop::Kde, 0.3);
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.detail.find("did not finish"), std::string::npos) << outcome.detail;
  // The bound is generous for a slow machine but still below the 30 seconds of the sleep, so it
  // fails if the command was waited for to its end.
  EXPECT_LT(took, 20.0) << "not waited out";
  // The sleep it left running went with it (its whole process group is killed); the kill is
  // sent, but the process may take a moment to show as gone.
  const std::string stat = "/proc/" + std::to_string(std::stol(Read(pidFile))) + "/stat";
  // The stat file reads as empty once the process is gone. A killed process that its parent has
  // not yet collected still has an entry, with the state Z after its name in parentheses, and
  // counts as gone too.
  const auto gone = [&] {
    const std::string text = Read(stat);
    return text.empty() || text.find(") Z") != std::string::npos;
  };
  // Polls every 10 ms, at most 200 times, so it gives up after about two seconds.
  for (int i = 0; i < 200 && !gone(); ++i) usleep(10000);
  EXPECT_TRUE(gone()) << Read(stat);
}

TEST(DesktopHostTest, AMissingProgramOrANonPictureIsAFailure) {
  Desk desk(std::vector<std::string>{});
  const std::string target = DesktopHost::WallpaperPath(0);
  DesktopHost::Outcome outcome =
      DesktopHost::SetWallpaperNow(desk.source, target, DesktopHost::Desktop::Kde, 10.0);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.detail.find("plasma-apply-wallpaperimage"), std::string::npos);
  const std::string text = desk.root + "/notes.txt";
  WriteFile(text, "not a picture");
  // The wallpaper program is still missing here, yet the detail speaks of the picture, so the
  // source is checked before a missing program is reported.
  outcome = DesktopHost::SetWallpaperNow(text, target, DesktopHost::Desktop::Kde, 10.0);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.detail.find("not a PNG"), std::string::npos) << outcome.detail;
}

// An engine for the toast; the stored language is English.
struct ToastScreen {
  // Declared before the engine, so the old size is saved first. The engine itself is built before
  // the constructor's body sets 1080 by 1920, and is destroyed after the destructor's body has put
  // the old size back.
  int savedW = engine::Screen::width, savedH = engine::Screen::height;
  engine::Engine engine;
  ToastScreen() {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::PreferenceStore::Reset();
    if (engine::Application::assetPath.empty())
      engine::Application::assetPath = MANDALIGHT_BUILD_ASSET_DIR;
  }
  ~ToastScreen() {
    engine::Screen::width = savedW;
    engine::Screen::height = savedH;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Gives an empty string both when no toast node exists yet and when the toast has finished, so
  // tests can compare the text without checking for null.
  std::string Toast() const {
    platform::Toast* t = platform::Toast::Get();
    return t ? t->Text() : std::string();
  }
};

TEST(DesktopHostTest, AWallpaperRequestIsRefusedOrCarriedOutAndEndsInAToast) {
  Desk desk;
  ToastScreen screen;
  ScopedEnv kde("XDG_CURRENT_DESKTOP", "KDE");
  DesktopHost host;
  // An empty path, a file that does not exist and a folder. The toast is read without running a
  // frame and nothing is left running, so a refusal happens within the call itself.
  for (const std::string& refused : {std::string(), desk.root + "/SavedWork99.png", desk.root}) {
    host.SetImageAsWallpaper(refused);
    EXPECT_EQ(screen.Toast(), "The wallpaper could not be set.") << refused;
    EXPECT_FALSE(host.IsWallpaperRunning());
  }
  EXPECT_TRUE(desk.Calls().empty());

  // Two in a row go to alternate files, so the desktop never keeps a cached picture; the one
  // before is removed once the new one is set.
  for (int k = 0; k < 2; ++k) {
    // 200 frames are about 3.3 s, longer than the 2.5 s a toast lasts. An empty text here ensures
    // that the one read afterwards belongs to the new request.
    screen.Frames(200);  // the refusal's toast is gone
    EXPECT_EQ(screen.Toast(), "");
    host.SetImageAsWallpaper(desk.source);
    host.WaitForWallpaper();
    // Ten frames, about 0.17 s, leave room for the finished request to turn into a toast, and are
    // far too few for that toast to be over.
    screen.Frames(10);
    EXPECT_EQ(screen.Toast(), "The wallpaper is set.");
    EXPECT_EQ(desk.Calls().back(), (std::vector<std::string>{"plasma-apply-wallpaperimage",
                                                             DesktopHost::WallpaperPath(k)}));
    EXPECT_TRUE(fs::exists(DesktopHost::WallpaperPath(k)));
    // With two files, 1 - k is the other one: after the first request file 1 must be absent, after
    // the second file 0 must have been removed.
    EXPECT_FALSE(fs::exists(DesktopHost::WallpaperPath(1 - k)));
  }

  // The two requests before used files 0 and 1, so the third returns to file 0, and the fake fails
  // on that path.
  ScopedEnv fail("FAKE_FAIL_ARG", DesktopHost::WallpaperPath(0).c_str());
  screen.Frames(200);
  host.SetImageAsWallpaper(desk.source);
  host.WaitForWallpaper();
  screen.Frames(10);
  EXPECT_EQ(screen.Toast(), "The wallpaper could not be set.");
  EXPECT_TRUE(desk.NothingWasRunByAShell());
}

TEST(DesktopHostTest, TheToastFadesInStaysAndFadesOutInTwoAndAHalfSeconds) {
  ToastScreen screen;
  DesktopHost host;
  host.Toastuj("The drawing is deleted.");
  platform::Toast* toast = platform::Toast::Get();
  ASSERT_TRUE(toast);
  EXPECT_TRUE(toast->IsShowing());
  EXPECT_EQ(toast->Text(), "The drawing is deleted.");
  // No frame has run since the toast was asked for, so the fade has not begun.
  EXPECT_FLOAT_EQ(toast->Opacity(), 0.0f);
  screen.Frames(6);  // 0.1 s
  EXPECT_GT(toast->Opacity(), 0.2f);
  EXPECT_LT(toast->Opacity(), 0.6f);
  screen.Frames(60);  // 1.1 s
  EXPECT_FLOAT_EQ(toast->Opacity(), 1.0f);
  // The toast is 1.1 s old here. Had its clock not started again, the 60 and 78 frames that follow
  // would bring it to 204 frames, or 3.4 s, and it would be gone when its opacity is checked.
  host.Toastuj("Copied to the clipboard.");  // replaces it and starts again
  screen.Frames(60);
  EXPECT_EQ(toast->Text(), "Copied to the clipboard.");
  screen.Frames(78);  // 2.3 s into the second
  EXPECT_GT(toast->Opacity(), 0.0f);
  EXPECT_LT(toast->Opacity(), 1.0f);
  // 60, 78 and 20 frames make 158, about 2.63 s since the second text, just past the 2.5 s.
  screen.Frames(20);
  EXPECT_FALSE(toast->IsShowing());
  EXPECT_EQ(toast->Text(), "");
  EXPECT_EQ(platform::Toast::Get(), toast) << "one toast node for the run";
}

TEST(DesktopHostTest, ReachabilityIsADefaultRouteOnAnInterfaceThatIsUpUnlessOverridden) {
  using R = engine::NetworkReachability;
  char pattern[] = "/tmp/mandalight-route-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  const std::string dir = pattern;
  const std::string header =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  // Builds one line in the layout of the kernel's route table, with tabs between the columns. A
  // default route has both destination and mask zero. Flags are hexadecimal: 0001 means the route
  // is up and 0002 that it uses a gateway, so 0003 is usable and 0002 alone is not.
  const auto row = [](const char* iface, const char* dest, const char* flags, const char* mask) {
    return std::string(iface) + "\t" + dest + "\t0102A8C0\t" + flags + "\t0\t0\t100\t" + mask +
           "\t0\t0\t0\n";
  };
  // Only eth0 and wlan0 get a state file. The mobile interface wwan0 has none and is still
  // expected to count, so a missing state must not be read as down.
  fs::create_directories(dir + "/sys/eth0");
  fs::create_directories(dir + "/sys/wlan0");
  WriteFile(dir + "/sys/eth0/operstate", "up\n");
  WriteFile(dir + "/sys/wlan0/operstate", "down\n");
  struct Case {
    const char* name;
    std::string table;  // empty: no file
    R expected;
  };
  // The kind of connection follows from the interface's name. In the case with both, the mobile
  // route comes first in the table and the cable still wins, so the answer does not depend on the
  // order of the lines.
  const Case cases[] = {
      {"default route on eth0", header + row("eth0", "00000000", "0003", "00000000"),
       R::ReachableViaLocalAreaNetwork},
      {"only a local network", header + row("eth0", "0002A8C0", "0001", "00FFFFFF"),
       R::NotReachable},
      {"default route not up", header + row("eth0", "00000000", "0002", "00000000"),
       R::NotReachable},
      {"interface down", header + row("wlan0", "00000000", "0003", "00000000"), R::NotReachable},
      {"mobile data only", header + row("wwan0", "00000000", "0003", "00000000"),
       R::ReachableViaCarrierDataNetwork},
      {"mobile data and cable",
       header + row("wwan0", "00000000", "0003", "00000000") +
           row("eth0", "00000000", "0003", "00000000"),
       R::ReachableViaLocalAreaNetwork},
      {"header only", header, R::NotReachable},
      {"garbage", "\x01\x02 nonsense\n\n\t\t", R::NotReachable},
      {"no table", "", R::NotReachable},
  };
  for (const Case& c : cases) {
    const std::string table = dir + "/route";
    // Removes the table of the case before; otherwise the case without a table would read an old
    // one.
    fs::remove(table);
    if (!c.table.empty()) WriteFile(table, c.table);
    EXPECT_EQ(DesktopHost::ReachabilityFromRoutes(table, dir + "/sys"), c.expected) << c.name;
    DesktopHost::Options options;
    options.routeTable = table;
    options.interfaceFolder = dir + "/sys";
    EXPECT_EQ(DesktopHost(options).Reachability(), c.expected) << c.name;
    // The overrides are tried on every table, so Online must answer reachable even with no table
    // at all, and Offline must answer not reachable even with a good route.
    options.network = DesktopHost::NetworkOverride::Online;
    EXPECT_EQ(DesktopHost(options).Reachability(), R::ReachableViaLocalAreaNetwork) << c.name;
    options.network = DesktopHost::NetworkOverride::Offline;
    EXPECT_EQ(DesktopHost(options).Reachability(), R::NotReachable) << c.name;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(DesktopHostTest, RemindersAreKeptByIdWithTheirDueTime) {
  Desk desk;
  DesktopHost::Options options;
  // A fixed clock makes the due times exact: the stored time is now plus the delay in seconds, so
  // 1,700,000,000 and 259,200 (three days) give 1,700,259,200.
  options.now = [] { return int64_t{1'700'000'000}; };
  DesktopHost host(options);
  host.SqueduleNotif(1000, "Your canvas misses you.", 86400);
  host.SqueduleNotif(1005, "New colours", 604800);
  host.SqueduleNotif(1000, "Draw something that glows today!", 259200);  // replaces the first
  host.UnSqueduleNotif(1005);
  host.UnSqueduleNotif(4242);  // none: nothing changes
  const nlohmann::json file = nlohmann::json::parse(Read(DesktopHost::RemindersPath()));
  // The whole file is compared, so a leftover of the first text or of id 1005 would show. The
  // extra pair of braces makes the value an array holding one object.
  EXPECT_EQ(file, (nlohmann::json{{"reminders",
                                   {{{"id", 1000},
                                     {"text", "Draw something that glows today!"},
                                     {"due", 1'700'000'000 + 259200}}}}}));
  // A damaged file is started afresh rather than kept broken.
  WriteFile(DesktopHost::RemindersPath(), "{not json");
  host.SqueduleNotif(1001, "A", 10);
  // One entry, not two: the reminder for id 1000 went with the damaged text, and the new one is
  // stored all the same.
  EXPECT_EQ(nlohmann::json::parse(Read(DesktopHost::RemindersPath()))["reminders"].size(), 1u);
}

}  // namespace

// ---- the pictures folder ----------------------------------------------------------------------

// user-dirs.dirs is read as its own format, never by a shell: only "$HOME" is expanded, an
// unquoted, relative or unterminated value is passed over, the last valid line wins, and the
// home folder itself means "none".
TEST(DesktopHostTest, ThePicturesFolderIsReadFromUserDirsAsItsFormatSays) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;
  };
  // A closing slash is dropped from the result. "$HOMEDIR" must not be taken for "$HOME" followed
  // by "DIR", nor XDG_PICTURES_DIRS for the shorter key. In the case with three lines, B is
  // relative and passed over, and C then replaces A.
  const Case cases[] = {
      {"the usual line", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
      {"a translated name",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/u/Bilder"},
      {"an absolute path", "XDG_PICTURES_DIR=\"/data/photos/\"", "/data/photos"},
      {"spaces and an escaped quote", "  XDG_PICTURES_DIR = \"$HOME/My \\\"best\\\" pictures\"",
       "/home/u/My \"best\" pictures"},
      {"no expansion but $HOME", "XDG_PICTURES_DIR=\"/x/$(touch pwned)/$USER\"",
       "/x/$(touch pwned)/$USER"},
      {"a relative path", "XDG_PICTURES_DIR=\"Pictures\"", ""},
      {"another variable", "XDG_PICTURES_DIR=\"$HOMEDIR/Pictures\"", ""},
      {"unquoted", "XDG_PICTURES_DIR=$HOME/Pictures", ""},
      {"unterminated", "XDG_PICTURES_DIR=\"$HOME/Pictures", ""},
      {"commented out", "#XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""},
      {"the home folder means none", "XDG_PICTURES_DIR=\"$HOME/\"", ""},
      {"the last valid line wins",
       "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"B\"\nXDG_PICTURES_DIR=\"$HOME/C\"\n",
       "/home/u/C"},
      {"another key", "XDG_PICTURES_DIRS=\"$HOME/P\"", ""},
      {"not text at all", "\x01\x02\xff\n\n", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopHost::PicturesFolderFrom(c.text, "/home/u"), c.expected) << c.what;
  EXPECT_EQ(DesktopHost::ShownPath("/home/u/Pictures/a.png", "/home/u"), "~/Pictures/a.png");
  // The home folder must match as a whole path component: "/home/user2" begins with the same
  // letters as "/home/u" but is not inside it, so it is shown in full.
  EXPECT_EQ(DesktopHost::ShownPath("/home/user2/a.png", "/home/u"), "/home/user2/a.png");
}

// HOME and XDG_CONFIG_HOME pointed at a temporary folder while it lives.
struct Home {
  std::string root;
  std::unique_ptr<ScopedEnv> home, config;
  Home() {
    char pattern[] = "/tmp/mandalight-home-XXXXXX";
    if (mkdtemp(pattern)) root = pattern;
    // Deliberately not named ".config", so that a test can tell whether the file was found through
    // XDG_CONFIG_HOME or at the default place under the home folder.
    fs::create_directories(root + "/config");
    home = std::make_unique<ScopedEnv>("HOME", root.c_str());
    config = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (root + "/config").c_str());
  }
  ~Home() {
    std::error_code ec;
    // Gives the owner full rights on the root again before removing it. Errors go to ec, because a
    // destructor should not throw over a failed clean-up.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  void UserDirs(const std::string& text) const { WriteFile(root + "/config/user-dirs.dirs", text); }
};

TEST(DesktopHostTest, ThePicturesFolderComesFromTheEnvironment) {
  Home h;
  EXPECT_EQ(DesktopHost::PicturesFolder(), h.root + "/Pictures") << "no user-dirs.dirs";
  h.UserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(DesktopHost::PicturesFolder(), h.root + "/Bilder");
  h.UserDirs("XDG_PICTURES_DIR=\"Bilder\"\n");
  // A file without any valid line is treated like no file: the answer falls back to Pictures in
  // the home folder instead of being empty.
  EXPECT_EQ(DesktopHost::PicturesFolder(), h.root + "/Pictures") << "an invalid line";
  {
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    fs::create_directories(h.root + "/.config");
    WriteFile(h.root + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(DesktopHost::PicturesFolder(), h.root + "/Fotos");
  }
  {
    // A user-dirs.dirs that is a folder, not a file, is passed over.
    fs::remove(h.root + "/config/user-dirs.dirs");
    fs::create_directories(h.root + "/config/user-dirs.dirs");
    EXPECT_EQ(DesktopHost::PicturesFolder(), h.root + "/Pictures");
  }
  ScopedEnv relativeHome("HOME", "somewhere");
  // A home folder that is not an absolute path cannot be a base for the fallback, so the answer is
  // empty.
  EXPECT_EQ(DesktopHost::PicturesFolder(), "");
}

// Each share copy lands in the pictures folder's Mandalight folder, made when missing; a name
// that is taken (a file, a folder, a dangling link) is never written over: the next free one is
// used. The toast says where it went.
TEST(DesktopHostTest, AShareCopyIsCopiedIntoThePicturesFolderUnderAFreeName) {
  Desk desk;
  Home h;
  ToastScreen screen;
  DesktopHost host;
  // The host is given a file in Desk's root, outside the home folder, so whatever appears under
  // Pictures was put there by the copy.
  const std::string shared = desk.root + "/ShareImage4711.png";
  WriteFile(shared, Read(desk.source));
  const std::string folder = h.root + "/Pictures/Mandalight";
  host.ShareImageSaved(shared);
  // The copy has to be finished before the frames run; the toast is read only after both.
  host.WaitForPictureCopy();
  screen.Frames(10);
  EXPECT_EQ(Read(folder + "/ShareImage4711.png"), Read(shared));
  EXPECT_EQ(screen.Toast(), "Saved: ~/Pictures/Mandalight/ShareImage4711.png");

  WriteFile(folder + "/ShareImage4711-2.png", "the user's own file");
  fs::create_directories(folder + "/ShareImage4711-3.png");
  // fs::exists follows links and reports false for this one, so a test for a free name built on it
  // would choose -4 and write through the link to the file it points at.
  fs::create_symlink(h.root + "/nowhere", folder + "/ShareImage4711-4.png");
  host.ShareImageSaved(shared);
  host.WaitForPictureCopy();
  screen.Frames(10);
  EXPECT_EQ(Read(folder + "/ShareImage4711-2.png"), "the user's own file");
  EXPECT_TRUE(fs::is_directory(folder + "/ShareImage4711-3.png"));
  EXPECT_FALSE(fs::exists(h.root + "/nowhere")) << "the link was not followed";
  // The plain name was taken by the first share, and -2, -3 and -4 by the user's file, the folder
  // and the link, which leaves -5 as the next free name.
  EXPECT_EQ(Read(folder + "/ShareImage4711-5.png"), Read(shared));
  EXPECT_EQ(screen.Toast(), "Saved: ~/Pictures/Mandalight/ShareImage4711-5.png");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // The five are the first copy and the names with -2, -3, -4 and -5. The listing includes
  // dangling links and hidden files, so a leftover of the copying would make it six.
  EXPECT_EQ(names.size(), 5u) << "no temporary file is left";
}

// A folder made read-only while it lives: a read-only bind mount for root (who may write
// anywhere), its mode for anyone else. False when neither can be done.
struct ReadOnlyFolder {
  std::string dir;
  bool mounted = false;
  bool Make(const std::string& folder) {
    dir = folder;
    // Mode 0500 lets the owner list and enter the folder but not create anything in it.
    if (geteuid() != 0) return chmod(folder.c_str(), 0500) == 0;
    // Binding the folder onto itself turns it into a mount of its own, so that it alone can be
    // made read-only. Linux ignores the read-only flag on a first bind, hence the second call, a
    // remount.
    mounted = mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (mounted &&
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      // The first step worked but the second did not, so the still writable mount is taken away
      // again and the folder is reported as not read-only.
      umount2(folder.c_str(), MNT_DETACH);
      mounted = false;
    }
    return mounted;
  }
  ~ReadOnlyFolder() {
    // The mount must be gone before the folder can be deleted. MNT_DETACH takes it out of the tree
    // at once, even if something still has it open.
    if (mounted) umount2(dir.c_str(), MNT_DETACH);
  }
};

// A pictures folder that cannot take the copy ends in the failure toast, nothing else.
TEST(DesktopHostTest, APicturesFolderThatCannotTakeTheCopyEndsInAFailureToast) {
  struct Case {
    const char* what;
    // Spoils the home folder; false: the case cannot be set up here.
    std::function<bool(const Home&, ReadOnlyFolder&)> spoil;
  };
  const Case cases[] = {
      {"Pictures is a file",
       [](const Home& h, ReadOnlyFolder&) {
         WriteFile(h.root + "/Pictures", "not a folder");
         return true;
       }},
      {"Mandalight is a file",
       [](const Home& h, ReadOnlyFolder&) {
         fs::create_directories(h.root + "/Pictures");
         WriteFile(h.root + "/Pictures/Mandalight", "not a folder");
         return true;
       }},
      {"the folder cannot be written",
       [](const Home& h, ReadOnlyFolder& readOnly) {
         fs::create_directories(h.root + "/Pictures/Mandalight");
         return readOnly.Make(h.root + "/Pictures/Mandalight");
       }},
      {"Pictures cannot be written and has no Mandalight",
       [](const Home& h, ReadOnlyFolder& readOnly) {
         fs::create_directories(h.root + "/Pictures");
         return readOnly.Make(h.root + "/Pictures");
       }},
  };
  for (const Case& c : cases) {
    Desk desk;
    Home h;
    // Must be declared after h: destroyed first, it unmounts the folder before Home deletes the
    // tree around it.
    ReadOnlyFolder readOnly;
    // Mounting needs rights that even root may lack, for example in a container. Such a case is
    // skipped with a note in the output instead of failing the test.
    if (!c.spoil(h, readOnly)) {
      std::cout << "[ NOTE     ] " << c.what << ": not checked (no read-only folder here)\n";
      continue;
    }
    ToastScreen screen;
    DesktopHost host;
    host.ShareImageSaved(desk.source);
    host.WaitForPictureCopy();
    screen.Frames(10);
    EXPECT_EQ(screen.Toast(), "Something went wrong.") << c.what;
    // The toast has one general text for these failures, so the copy is also called directly to
    // see that it fails and gives a reason in its detail.
    const DesktopHost::Outcome outcome =
        DesktopHost::CopyToPictures(desk.source, h.root + "/Pictures");
    EXPECT_FALSE(outcome.ok) << c.what;
    EXPECT_FALSE(outcome.detail.empty()) << c.what;
  }
  // No HOME at all.
  Desk desk;
  ToastScreen screen;
  // Declared before the host, so HOME is unset during the host's whole life and comes back only
  // after the host is destroyed.
  ScopedEnv noHome("HOME", nullptr);
  DesktopHost host;
  host.ShareImageSaved(desk.source);
  host.WaitForPictureCopy();
  screen.Frames(10);
  EXPECT_EQ(screen.Toast(), "Something went wrong.");
}
