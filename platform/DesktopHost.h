// DesktopHost: the host of windowed runs on a Linux desktop. Toasts are drawn by the app
// (Toast); a wallpaper is copied into the data folder and set with the desktop's own command,
// chosen from XDG_CURRENT_DESKTOP and run as an argument vector with a time limit on a worker
// thread, its outcome toasted in the user's language; each share copy is copied into the user's
// pictures folder under "Mandalight", never over a file, and where it went is toasted; sharing
// the app puts the text on the clipboard; reminders are kept in a file in the data folder
// (delivering them is not done here); reachability is a default route on an interface that is
// up. Main thread only, but for the workers it starts itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/tasks/Task.h"
#include "platform/HostActivity.h"

namespace platform {

class DesktopHost : public HostActivity {
 public:
  enum class NetworkOverride { None, Online, Offline };
  struct Options {
    NetworkOverride network = NetworkOverride::None;  // --online / --offline
    double commandTimeLimit = 10.0;  // seconds (steady clock) each desktop command may take
    std::string routeTable = "/proc/net/route";
    std::string interfaceFolder = "/sys/class/net";  // <interface>/operstate
    std::function<int64_t()> now;  // seconds since the epoch; empty: the system clock
  };

  // Language-table entries of the host's own messages.
  static constexpr int kWallpaperSetEntry = 35;
  static constexpr int kWallpaperFailedEntry = 36;
  static constexpr int kCopiedEntry = 37;
  static constexpr int kSavedEntry = 83;  // "Saved", before the path of a share copy
  static constexpr int kSomethingWrongEntry = 89;
  static constexpr const char* kPicturesSubfolder = "Mandalight";

  DesktopHost();
  explicit DesktopHost(Options options);
  ~DesktopHost() override;  // stops a running wallpaper command and waits for the worker
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void StopFakeFlash(const std::string& unused) override;  // nothing to do on the desktop
  // Refuses an empty path or one that names no file (with a toast); otherwise copies the image
  // and sets it on the worker, and toasts the outcome when it is back. A request while one is
  // being carried out is dropped.
  void SetImageAsWallpaper(const std::string& imagePath) override;
  void ShareAppDefault(const std::string& text) override;  // the clipboard, then a toast
  void Toastuj(const std::string& text) override;
  // Keeps (ID, text, due time) in the reminders file; an ID already there is replaced.
  void SqueduleNotif(int32_t notifID, const std::string& notifText, int32_t seconds) override;
  void UnSqueduleNotif(int32_t notifID) override;  // removes the reminder with that ID
  // Copies the share copy into the pictures folder's "Mandalight" folder on a worker and
  // toasts where it went (or that it could not be copied). A copy still running is waited for
  // first.
  void ShareImageSaved(const std::string& path) override;
  engine::NetworkReachability Reachability() const override;

  // The desktop whose wallpaper command is used.
  enum class Desktop { Gnome, Mate, Cinnamon, Kde, Xfce, Other };
  // The first entry of the colon-separated XDG_CURRENT_DESKTOP that names a known desktop,
  // letter case ignored ("ubuntu:GNOME" is GNOME); Other for none.
  static Desktop DesktopFrom(const std::string& xdgCurrentDesktop);
  // "file://" and the path with every byte but unreserved ones and "/" percent-encoded.
  static std::string FileUri(const std::string& path);
  // Reachable when the route table holds a default route that is up on an interface whose
  // operstate (in interfaceFolder) is not down; a mobile-data interface (wwan*, ppp*, rmnet*)
  // reports carrier data. Not reachable when the table cannot be read.
  static engine::NetworkReachability ReachabilityFromRoutes(const std::string& routeTable,
                                                            const std::string& interfaceFolder);

  // The reminders file and the two files a wallpaper is copied to, in turn, so that each new
  // wallpaper has a name the desktop has not cached (data folder + "/wallpaper-a.png", "-b").
  static std::string RemindersPath();
  static std::string WallpaperPath(int which);

  bool IsWallpaperRunning() const;  // a request is on the worker
  void WaitForWallpaper();          // blocks until the worker is done; its toast follows on a frame
  void WaitForPictureCopy();        // the same for the copy into the pictures folder

  // The user's pictures folder: the last valid XDG_PICTURES_DIR line of user-dirs.dirs in
  // $XDG_CONFIG_HOME (an absolute path), else ~/.config; else home + "/Pictures". Reads the
  // environment (main thread only); empty when HOME is not an absolute path.
  static std::string PicturesFolder();
  // The folder a user-dirs.dirs text names for XDG_PICTURES_DIR, read as the xdg-user-dirs
  // format is, never through a shell: a double-quoted value, backslash escaping the next
  // character, either absolute or "$HOME" followed by "/" or nothing; nothing else is expanded.
  // Empty when no line is valid, or when the value is the home folder itself (which the format
  // uses for "none").
  static std::string PicturesFolderFrom(const std::string& userDirs, const std::string& home);
  // "~" for the home folder at the start of path, for showing it.
  static std::string ShownPath(const std::string& path, const std::string& home);

  struct Outcome {
    bool ok = false;
    std::string detail;  // for the log
  };
  // What the worker does: copy source to target, then set target with the desktop's command.
  // Blocking; public for tests.
  static Outcome SetWallpaperNow(const std::string& source, const std::string& target,
                                 Desktop desktop, double timeLimit,
                                 const std::atomic<bool>* cancel = nullptr);
  // What the copy worker does: reads the PNG at source and writes it into picturesFolder +
  // "/Mandalight" (made with its parents when missing) under source's name, or the first of
  // name-2.png, name-3.png, ... that nothing is at; nothing is ever replaced. The detail of a
  // success is the path written. Blocking; public for tests.
  static Outcome CopyToPictures(const std::string& source, const std::string& picturesFolder);

 private:
  struct Job;
  // Waits for the worker a tenth of a second at a time (so that the window sleeps in between)
  // and toasts its outcome.
  static engine::Task ToastOutcome(std::shared_ptr<Job> job);
  int64_t Now() const;
  void SaveReminder(int32_t notifID, const std::string* text, int32_t seconds);

  Options options_;
  std::shared_ptr<Job> job_;
  std::thread worker_;
  std::thread copyWorker_;  // the copy into the pictures folder
  int nextWallpaper_ = -1;  // which of the two files the next wallpaper goes to; -1: not chosen
};

}  // namespace platform
