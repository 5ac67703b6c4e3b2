// The desktop host. Index:
//   texts       the host's messages in the user's language
//   wallpaper   the worker job, the copy, the desktops' commands
//   pictures    the user's pictures folder and the share copies put into it
//   clipboard, toasts, reminders, reachability
#include "platform/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/DataFolder.h"
#include "localization/ArabicShaper.h"
#include "localization/LanguageTables.h"
#include "localization/xmlParser.h"
#include "platform/ChildProcess.h"
#include "platform/Toast.h"

namespace platform {
namespace {

// ---- texts -------------------------------------------------------------------------------------

// Entry n as the scene's table holder gives it; without one, the stored language's table (then
// English), shaped as the holder would; fallback when no table has it.
std::string HostText(int entry, const char* fallback) {
  // The scene's own table holder comes first, so the host speaks the language shown on screen.
  // With no engine, no such node, no parser on it or an empty text, control falls through to the
  // stored language below.
  if (engine::Engine* engine = engine::Engine::Current())
    if (engine::Node* node = engine->Find("Localization"))
      if (auto* parser = node->GetComponent<localization::xmlParser>()) {
        std::string text = parser->VratiMiTekst(entry);
        if (!text.empty()) return text;
      }
  const std::string language = localization::xmlParser::StoredLanguage();
  // When the stored language is already English its table is simply looked at twice, with the same
  // result.
  for (const std::string& name : {language, std::string("English")}) {
    const localization::LanguageTable* table = localization::LanguageTables::Get(name);
    // The bounds check comes before the cast to size_t, since a negative entry would turn into a
    // huge index.
    if (!table || entry < 0 || entry >= static_cast<int>(table->entries.size())) continue;
    const std::string& text = table->entries[static_cast<size_t>(entry)].text;
    // An empty text counts as missing, so a gap in one language's table is filled from English
    // before the caller's fallback is used.
    if (text.empty()) continue;
    // The test is on the table the text came from, not on the stored language: an Arabic user who
    // gets the English entry gets it unshaped.
    return name == "Arabic" ? localization::ArabicShaper::Shape(text, false, true) : text;
  }
  return fallback;
}

void ShowToast(const std::string& text) {
  // With no Toast the text is dropped, which is why callers with a failure to report also write it
  // to the log.
  if (Toast* toast = Toast::Get()) toast->Show(text);
}

std::string Lower(std::string text) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7F would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// ---- wallpaper ---------------------------------------------------------------------------------

bool IsPng(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test must come first, or std::equal would read past the end of a short file. Only the
  // signature is compared; the picture is not decoded.
  return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// Runs one command; the outcome's detail names what went wrong.
bool RunStep(const std::vector<std::string>& argv, double timeLimit,
             const std::atomic<bool>* cancel, std::string& detail, std::string* output = nullptr) {
  const ChildResult r = ChildProcess::Run(argv, timeLimit, cancel);
  // The output is handed over on failure too. On success detail is left untouched, so a caller can
  // pass its outcome's detail straight in.
  if (output) *output = r.output;
  if (r.Succeeded()) return true;
  detail = r.error;
  // Without a newline, find gives npos and substr takes the whole output. A failed command thus
  // reports its error, then ": " and the first line it printed, if that line is not empty.
  const std::string firstLine = r.output.substr(0, r.output.find('\n'));
  if (!firstLine.empty()) detail += ": " + firstLine;
  return false;
}

// Xfce keeps one "last-image" property per monitor and workspace; each is set.
bool SetXfceWallpaper(const std::string& path, double timeLimit, const std::atomic<bool>* cancel,
                      std::string& detail) {
  std::string listing;
  if (!RunStep({"xfconf-query", "-c", "xfce4-desktop", "-l"}, timeLimit, cancel, detail, &listing))
    return false;
  std::istringstream lines(listing);
  std::string property;
  int set = 0;
  while (std::getline(lines, property)) {
    // The suffix is compared at the very end of the line, so trailing white space would keep a
    // property from matching.
    while (!property.empty() && std::isspace(static_cast<unsigned char>(property.back())))
      property.pop_back();
    const std::string suffix = "/last-image";
    // The length test keeps the subtraction in compare from wrapping below zero. A line such as
    // "/backdrop/screen0/monitor0/workspace0/last-image" passes, while headings and other
    // properties are skipped.
    if (property.size() <= suffix.size() || property.front() != '/' ||
        property.compare(property.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // The first failure ends the loop; properties set before it keep the new picture.
    if (!RunStep({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s", path}, timeLimit,
                 cancel, detail))
      return false;
    ++set;
  }
  // The listing may succeed without holding a single matching property. Nothing was changed then,
  // so this counts as a failure and needs a detail of its own, since RunStep set none.
  if (set == 0) detail = "xfconf-query lists no last-image property of xfce4-desktop";
  return set > 0;
}

bool RunDesktopCommand(DesktopHost::Desktop desktop, const std::string& path, double timeLimit,
                       const std::atomic<bool>* cancel, std::string& detail) {
  using Desktop = DesktopHost::Desktop;
  // GNOME and Cinnamon take a file URI; the other commands below take the plain path.
  const std::string uri = DesktopHost::FileUri(path);
  switch (desktop) {
    case Desktop::Gnome:
      if (!RunStep({"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
                   timeLimit, cancel, detail))
        return false;
      {
        // The dark style's key came later (GNOME 42); a desktop without it has set the one above.
        std::string ignored;
        // The failure text goes into a string of its own, so that a missing key leaves no error in
        // the detail of a request that succeeded.
        RunStep({"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri},
                timeLimit, cancel, ignored);
      }
      return true;
    case Desktop::Mate:
      return RunStep({"gsettings", "set", "org.mate.background", "picture-filename", path},
                     timeLimit, cancel, detail);
    case Desktop::Cinnamon:
      return RunStep({"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", uri},
                     timeLimit, cancel, detail);
    case Desktop::Kde:
      return RunStep({"plasma-apply-wallpaperimage", path}, timeLimit, cancel, detail);
    case Desktop::Xfce:
      return SetXfceWallpaper(path, timeLimit, cancel, detail);
    case Desktop::Other:
      break;
  }
  // Only an unrecognised desktop gets here, as the other cases return. The tools are looked up
  // first so that their absence gives the message below rather than a failed command; feh wins
  // when both are installed.
  if (!ChildProcess::FindOnPath("feh").empty())
    return RunStep({"feh", "--bg-fill", path}, timeLimit, cancel, detail);
  if (!ChildProcess::FindOnPath("xwallpaper").empty())
    return RunStep({"xwallpaper", "--zoom", path}, timeLimit, cancel, detail);
  detail = "no wallpaper command for this desktop (XDG_CURRENT_DESKTOP), and no feh or xwallpaper";
  return false;
}

}  // namespace

// A request a worker carries out; the main thread reads the outcome once done is set. The
// texts are the main thread's, chosen when the request is made.
struct DesktopHost::Job {
  // Set by the host's destructor and handed by pointer down to ChildProcess::Run, so that a
  // running command can be ended early.
  std::atomic<bool> cancel{false};
  // Set last by the worker, after outcome is stored; whoever sees it true may take the outcome.
  std::atomic<bool> done{false};
  std::mutex mutex;
  Outcome outcome;  // under mutex
  std::string okLog, failLog;      // log lines, the outcome's detail after them
  std::string okToast, failToast;  // toasts
  std::string home;                // set: the success toast ends with ": " and the shown path
};

// The job is taken by value, so the coroutine's frame shares ownership of it. The wait therefore
// goes on correctly when a later request replaces job_, and being static it touches nothing of the
// host.
engine::Task DesktopHost::ToastOutcome(std::shared_ptr<Job> job) {
  while (!job->done.load()) co_await engine::WaitForSeconds{0.1f};
  Outcome outcome;
  {
    // The outcome is copied out and the lock released before logging and toasting, neither of
    // which needs it.
    const std::lock_guard<std::mutex> lock(job->mutex);
    outcome = job->outcome;
  }
  if (outcome.ok) {
    engine::Log::Message(job->okLog + outcome.detail);
    // On success the detail is the path written. Wallpaper jobs leave home empty and toast the
    // bare text; a share copy gives, for example, "Saved: ~/Pictures/Mandalight/work.png".
    ShowToast(job->home.empty() ? job->okToast
                                : job->okToast + ": " + ShownPath(outcome.detail, job->home));
  } else {
    engine::Log::Error(job->failLog + outcome.detail);
    ShowToast(job->failToast);
  }
}

DesktopHost::DesktopHost() : DesktopHost(Options{}) {}

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
  // The cancel flag must be set before the join, or closing could take as long as the commands'
  // time limits. The copy worker has no cancel flag and is waited for. Both joins are needed
  // because destroying a joinable std::thread ends the program.
  if (job_) job_->cancel = true;
  if (worker_.joinable()) worker_.join();
  if (copyWorker_.joinable()) copyWorker_.join();
}

int64_t DesktopHost::Now() const {
  if (options_.now) return options_.now();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void DesktopHost::StopFakeFlash(const std::string&) {}

std::string DesktopHost::WallpaperPath(int which) {
  // The value 0 names the first file and any other value the second; callers here pass 0 or 1.
  return engine::Application::persistentDataPath +
         (which == 0 ? "/wallpaper-a.png" : "/wallpaper-b.png");
}

std::string DesktopHost::RemindersPath() {
  return engine::Application::persistentDataPath + "/reminders.json";
}

// The order of the entries decides, not the order of the tests below. Prefix matching lets
// variants such as "gnome-classic" count as GNOME; Unity, Budgie and Pantheon go to the same case
// and so to the same gsettings key.
DesktopHost::Desktop DesktopHost::DesktopFrom(const std::string& xdgCurrentDesktop) {
  std::istringstream entries(xdgCurrentDesktop);
  std::string entry;
  while (std::getline(entries, entry, ':')) {
    const std::string name = Lower(entry);
    if (name == "x-cinnamon" || name == "cinnamon") return Desktop::Cinnamon;
    if (name == "mate") return Desktop::Mate;
    if (name == "kde") return Desktop::Kde;
    if (name == "xfce") return Desktop::Xfce;
    if (name.rfind("gnome", 0) == 0 || name == "unity" || name.rfind("budgie", 0) == 0 ||
        name == "pantheon")
      return Desktop::Gnome;
  }
  return Desktop::Other;
}

std::string DesktopHost::FileUri(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file://";
  // The unsigned type keeps c >> 4 within 0 to 15; a negative char would index outside kHex.
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      // A space is 0x20: the high half gives '2' and the low half '0', so "%20". A UTF-8 letter is
      // encoded byte by byte, é (C3 A9) becoming "%C3%A9".
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Each step fills outcome.detail and returns with ok still false when it fails, so the desktop's
// command is run only once a complete PNG lies at target. The function uses no member of the host,
// which lets the worker call it.
DesktopHost::Outcome DesktopHost::SetWallpaperNow(const std::string& source,
                                                  const std::string& target, Desktop desktop,
                                                  double timeLimit,
                                                  const std::atomic<bool>* cancel) {
  Outcome outcome;
  std::vector<uint8_t> bytes;
  if (!engine::DataFolder::ReadFile(source, engine::FileKind::Picture, bytes, outcome.detail))
    return outcome;
  if (!IsPng(bytes)) {
    outcome.detail = source + ": not a PNG picture";
    return outcome;
  }
  // The desktop gets a copy of its own, so that deleting the work later keeps the wallpaper.
  if (!engine::DataFolder::WriteFileAtomically(target, bytes, outcome.detail)) return outcome;
  if (!RunDesktopCommand(desktop, target, timeLimit, cancel, outcome.detail)) return outcome;
  outcome.ok = true;
  // From here on the detail means the path rather than an error; ToastOutcome logs it after okLog.
  outcome.detail = target;
  return outcome;
}

// False before the first request. It turns false as soon as the worker sets done, which can be
// before the toast has appeared.
bool DesktopHost::IsWallpaperRunning() const { return job_ && !job_->done.load(); }

void DesktopHost::WaitForWallpaper() {
  if (worker_.joinable()) worker_.join();
}

void DesktopHost::SetImageAsWallpaper(const std::string& imagePath) {
  // Checked here on the main thread so that a bad path is answered at once and neither uses up a
  // target file nor starts a thread.
  if (imagePath.empty() || !engine::DataFolder::FileExists(imagePath)) {
    engine::Log::Error("wallpaper refused: " + (imagePath.empty() ? std::string("no picture given")
                                                                  : imagePath + " is not a file"));
    ShowToast(HostText(kWallpaperFailedEntry, "The wallpaper could not be set."));
    return;
  }
  if (IsWallpaperRunning()) {
    engine::Log::Message("wallpaper request dropped: the previous one is still running");
    return;
  }
  // The join is required: assigning a new thread to worker_ while the old one is still joinable
  // would call std::terminate.
  if (worker_.joinable()) worker_.join();  // done already; this only reclaims the thread
  // With only the first file present the second is chosen (1). With neither, both or only the
  // second, the first is chosen (0).
  if (nextWallpaper_ < 0) {
    // A new run continues with the file that is not the current wallpaper.
    nextWallpaper_ = engine::DataFolder::FileExists(WallpaperPath(0)) &&
                             !engine::DataFolder::FileExists(WallpaperPath(1))
                         ? 1
                         : 0;
  }
  // Starting at 0, the target is the -a file and the previous one the -b file, then the index
  // flips to 1 and the next request swaps the two roles.
  const std::string target = WallpaperPath(nextWallpaper_);
  const std::string previous = WallpaperPath(1 - nextWallpaper_);
  nextWallpaper_ = 1 - nextWallpaper_;
  // The environment is read here, on the main thread, never on the worker.
  const char* xdg = std::getenv("XDG_CURRENT_DESKTOP");
  // An unset variable gives a null pointer, which must not reach std::string; the empty text ends
  // up as Desktop::Other.
  const Desktop desktop = DesktopFrom(xdg ? xdg : "");
  const double timeLimit = options_.commandTimeLimit;
  // Each request gets a fresh Job, so an earlier request's ToastOutcome still reads its own
  // outcome and texts.
  job_ = std::make_shared<Job>();
  job_->okLog = "wallpaper set: ";
  job_->failLog = "wallpaper not set: ";
  // HostText looks into the scene, so both possible texts are fetched now, before the worker
  // starts; the worker never touches them.
  job_->okToast = HostText(kWallpaperSetEntry, "The wallpaper is set.");
  job_->failToast = HostText(kWallpaperFailedEntry, "The wallpaper could not be set.");
  // Everything is captured by value and not the host itself, so the worker shares only the Job
  // with the main thread.
  worker_ = std::thread([job = job_, imagePath, target, previous, desktop, timeLimit] {
    Outcome outcome = SetWallpaperNow(imagePath, target, desktop, timeLimit, &job->cancel);
    if (outcome.ok) {
      std::string ignored;
      // Removed only after success: when the command fails, the desktop may still be showing this
      // file. That it may not exist, as on a first run, is no failure of the request, so the error
      // is discarded.
      engine::DataFolder::RemoveFile(previous, ignored);  // the wallpaper before this one
    }
    {
      const std::lock_guard<std::mutex> lock(job->mutex);
      job->outcome = std::move(outcome);
    }
    // This must follow the store above; set earlier, ToastOutcome could take a default outcome and
    // report a failure.
    job->done = true;
  });
  // Logging the outcome is also ToastOutcome's work, so without a Toast the result is neither
  // shown nor logged.
  if (Toast* toast = Toast::Get()) toast->StartTask(ToastOutcome(job_));
}

// ---- pictures ----------------------------------------------------------------------------------

namespace {

// A folder path without the slashes at its end ("/" stays).
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // For example "/home/user//" becomes "/home/user", and an empty path stays empty.
  return path;
}

const char* AbsoluteEnv(const char* name) {
  // A relative value counts as unset. The pointer leads into the environment itself, so callers
  // copy it into a string before keeping it.
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string DesktopHost::PicturesFolderFrom(const std::string& userDirs, const std::string& home) {
  static const std::string kKey = "XDG_PICTURES_DIR";
  std::string found;
  std::istringstream lines(userDirs);
  for (std::string line; std::getline(lines, line);) {
    size_t i = line.find_first_not_of(" \t");
    // Comment lines and other keys fail this comparison. A longer name that merely starts with the
    // key passes here but fails at the '=' test, where its next character stands.
    if (i == std::string::npos || line.compare(i, kKey.size(), kKey) != 0) continue;
    i = line.find_first_not_of(" \t", i + kKey.size());
    if (i == std::string::npos || line[i] != '=') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"') continue;
    ++i;
    std::string value;
    bool closed = false;
    for (; i < line.size(); ++i) {
      // An escaped quote is added to the value instead of closing it. A backslash as the line's
      // last character is taken literally, but the value is then unclosed and the line is dropped.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    std::string path;
    // "$HOME" is five characters: "$HOME/Images" gives home plus "/Images", while "$HOMES/x" has
    // 'S' at index 5 and is rejected below.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      // With no home, "$HOME/Images" would turn into "/Images" at the root of the file system.
      if (home.empty()) continue;
      path = home + value.substr(5);
    } else if (!value.empty() && value[0] == '/') {
      path = value;
    } else {
      continue;  // relative, or another variable: not a folder this format can name
    }
    // Overwritten by each valid line, so the last one wins; an invalid line after it leaves the
    // earlier value standing.
    found = WithoutTrailingSlashes(path);
  }
  if (!found.empty() && found == WithoutTrailingSlashes(home)) return {};
  return found;
}

std::string DesktopHost::PicturesFolder() {
  const char* homeEnv = AbsoluteEnv("HOME");
  if (!homeEnv) return {};
  const std::string home = WithoutTrailingSlashes(homeEnv);
  const char* config = AbsoluteEnv("XDG_CONFIG_HOME");
  const std::string file =
      (config ? WithoutTrailingSlashes(config) : home + "/.config") + "/user-dirs.dirs";
  std::string text;
  std::string error;
  // A missing user-dirs.dirs is normal and passes silently, as error stays empty; only a file that
  // exists but cannot be read is logged. Both cases end at the default below.
  if (engine::DataFolder::FileExists(file) &&
      engine::DataFolder::ReadFile(file, engine::FileKind::Text, text, error)) {
    const std::string named = PicturesFolderFrom(text, home);
    if (!named.empty()) return named;
  } else if (!error.empty()) {
    engine::Log::Error(error);
  }
  // The folder need not exist yet, since CopyToPictures creates the path it writes into.
  return home + "/Pictures";
}

std::string DesktopHost::ShownPath(const std::string& path, const std::string& home) {
  const std::string h = WithoutTrailingSlashes(home);
  // The slash test keeps a neighbour apart: with home "/home/user", "/home/user/a.png" becomes
  // "~/a.png" but "/home/user2/a.png" stays whole. A home of "/" is left out, as it would shorten
  // every absolute path.
  if (h.size() > 1 && path.size() > h.size() && path.compare(0, h.size(), h) == 0 &&
      path[h.size()] == '/')
    return "~" + path.substr(h.size());
  return path;
}

DesktopHost::Outcome DesktopHost::CopyToPictures(const std::string& source,
                                                 const std::string& picturesFolder) {
  Outcome outcome;
  if (picturesFolder.empty()) {
    outcome.detail = "there is no pictures folder (HOME is not set)";
    return outcome;
  }
  std::vector<uint8_t> bytes;
  if (!engine::DataFolder::ReadFile(source, engine::FileKind::Picture, bytes, outcome.detail))
    return outcome;
  if (!IsPng(bytes)) {
    outcome.detail = source + ": not a PNG picture";
    return outcome;
  }
  const std::string folder = picturesFolder + "/" + kPicturesSubfolder;
  if (!engine::DataFolder::CreateDirectory(folder, outcome.detail)) return outcome;
  // The share copy's own name, or the first free one after it: nothing of the user's is ever
  // written over, not even a file that appears while this runs.
  std::string name = source.substr(source.find_last_of('/') + 1);
  const size_t dot = name.rfind('.');
  // Only the last dot splits: "a.b.png" gives "a.b" and ".png". A name whose only dot comes first,
  // such as ".png", is all stem and has no extension.
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? "" : name.substr(stem.size());
  constexpr int kMaxNames = 1000;
  // For "work.png" the tries are "work.png", "work-2.png", "work-3.png" and so on up to
  // "work-1000.png".
  for (int k = 1; k <= kMaxNames; ++k) {
    const std::string target =
        folder + "/" + (k == 1 ? name : stem + "-" + std::to_string(k) + extension);
    bool taken = false;
    if (engine::DataFolder::WriteNewFile(target, bytes, outcome.detail, &taken)) {
      outcome.ok = true;
      outcome.detail = target;
      return outcome;
    }
    // Only a taken name is worth another try. Another failure, such as a full disk, would likely
    // repeat for the next name, so its detail is returned as it is.
    if (!taken) return outcome;
  }
  outcome.detail = folder + ": no free name for " + name;
  return outcome;
}

void DesktopHost::WaitForPictureCopy() {
  if (copyWorker_.joinable()) copyWorker_.join();
}

void DesktopHost::ShareImageSaved(const std::string& path) {
  // One copy at a time; a second request in a row waits for the first (a file copy).
  WaitForPictureCopy();
  const char* home = AbsoluteEnv("HOME");
  auto job = std::make_shared<Job>();
  job->okLog = "share copy put in the pictures folder: ";
  job->failLog = "share copy not put in the pictures folder: ";
  job->okToast = HostText(kSavedEntry, "Saved");
  job->failToast = HostText(kSomethingWrongEntry, "Something went wrong.");
  // Never left empty, because an empty home would make ToastOutcome leave the path out. With "/"
  // ShownPath returns the full path.
  job->home = home ? home : "/";
  // Read here because it uses the environment. An empty result is not handled on this side:
  // CopyToPictures turns it into a failed outcome, which is then toasted like any other.
  const std::string pictures = PicturesFolder();
  copyWorker_ = std::thread([job, path, pictures] {
    Outcome outcome = CopyToPictures(path, pictures);
    {
      const std::lock_guard<std::mutex> lock(job->mutex);
      job->outcome = std::move(outcome);
    }
    job->done = true;
  });
  // This job is kept in no member; the worker and the coroutine own it together, and
  // IsWallpaperRunning knows nothing of it.
  if (Toast* toast = Toast::Get()) toast->StartTask(ToastOutcome(job));
}

// ---- clipboard, toasts, reminders, reachability ---------------------------------------------

void DesktopHost::ShareAppDefault(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Log::Error(std::string("cannot put the text on the clipboard: ") + SDL_GetError());
    ShowToast(HostText(kSomethingWrongEntry, "Something went wrong."));
    return;
  }
  ShowToast(HostText(kCopiedEntry, "Copied to the clipboard."));
}

void DesktopHost::Toastuj(const std::string& text) { ShowToast(text); }

void DesktopHost::SqueduleNotif(int32_t notifID, const std::string& notifText, int32_t seconds) {
  // The address of the text marks this as an addition; a null pointer, as passed by
  // UnSqueduleNotif, means removal only.
  SaveReminder(notifID, &notifText, seconds);
}

void DesktopHost::UnSqueduleNotif(int32_t notifID) { SaveReminder(notifID, nullptr, 0); }

// The file: {"reminders": [{"id": 1000, "text": "...", "due": 1710000000}, ...]}, due in seconds
// since the epoch. A file that cannot be read as that starts a new list.
void DesktopHost::SaveReminder(int32_t notifID, const std::string* text, int32_t seconds) {
  const std::string path = RemindersPath();
  nlohmann::json reminders = nlohmann::json::array();
  std::string bytes;
  std::string error;
  if (engine::DataFolder::FileExists(path)) {
    if (engine::DataFolder::ReadFile(path, engine::FileKind::Text, bytes, error)) {
      // With exceptions turned off, bad JSON yields a discarded value, for which is_object is
      // false, and the "not a reminder list" branch handles it.
      const nlohmann::json read = nlohmann::json::parse(bytes, nullptr, false);
      if (read.is_object() && read.contains("reminders") && read["reminders"].is_array())
        reminders = read["reminders"];
      else
        engine::Log::Error("reminders " + path + ": not a reminder list; starting a new one");
    } else {
      engine::Log::Error(error);
    }
  }
  nlohmann::json kept = nlohmann::json::array();
  // Entries that are not objects are dropped, as is each one with this ID; other objects are
  // carried over with their fields unchanged. Removing first is what makes a repeated ID a
  // replacement instead of a duplicate.
  for (const nlohmann::json& r : reminders)
    if (r.is_object() && !(r.contains("id") && r["id"] == notifID)) kept.push_back(r);
  // At 1710000000, a reminder 60 seconds ahead is stored as due 1710000060. Now is 64-bit, so the
  // sum does not overflow as an int32_t would.
  if (text) kept.push_back({{"id", notifID}, {"text", *text}, {"due", Now() + seconds}});
  const nlohmann::json file = {{"reminders", kept}};
  // By default dump throws on text that is not valid UTF-8; the replace handler writes a
  // substitute character instead, so one bad text cannot stop the file from being saved.
  const std::string out = file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!engine::DataFolder::WriteFileAtomically(path, out, error)) engine::Log::Error(error);
}

engine::NetworkReachability DesktopHost::Reachability() const {
  // A forced state is answered without reading any system file.
  switch (options_.network) {
    case NetworkOverride::Online:
      return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    case NetworkOverride::Offline:
      return engine::NetworkReachability::NotReachable;
    case NetworkOverride::None:
      break;
  }
  return ReachabilityFromRoutes(options_.routeTable, options_.interfaceFolder);
}

engine::NetworkReachability DesktopHost::ReachabilityFromRoutes(
    const std::string& routeTable, const std::string& interfaceFolder) {
  using engine::NetworkReachability;
  std::string table;
  std::string error;
  if (!engine::DataFolder::ReadFile(routeTable, engine::FileKind::Text, table, error))
    return NetworkReachability::NotReachable;
  constexpr unsigned long kRouteUp = 0x1;  // RTF_UP
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // the header
  NetworkReachability best = NetworkReachability::NotReachable;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refCnt, use, metric, mask;
    // Only the first eight columns are needed, the mask being the last of them; a shorter line is
    // skipped.
    if (!(fields >> iface >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask))
      continue;
    // A default route has both destination and mask zero. The mask matters, as a zero destination
    // with another mask covers only part of the addresses.
    if (destination != "00000000" || mask != "00000000") continue;
    char* end = nullptr;
    // The flags are hexadecimal: "0003" has bit 0x1 set and counts as up, "0002" does not. An
    // unmoved end pointer means that there was no number at all.
    const unsigned long bits = std::strtoul(flags.c_str(), &end, 16);
    if (end == flags.c_str() || !(bits & kRouteUp)) continue;
    // The name becomes part of a path below, so one that could lead out of the interface folder is
    // skipped.
    if (iface.find('/') != std::string::npos || iface == "." || iface == "..") continue;
    std::string state;
    // A state that cannot be read does not rule the route out, and neither does one outside the
    // list below, such as "unknown", which some interfaces report while working.
    if (engine::DataFolder::ReadFile(interfaceFolder + "/" + iface + "/operstate",
                                     engine::FileKind::Text, state, error)) {
      // The file's text ends in a newline, so "down\n" has to be cut to "down" before it is
      // compared.
      state = Lower(state.substr(0, state.find_first_of(" \n")));
      if (state == "down" || state == "lowerlayerdown" || state == "notpresent" ||
          state == "dormant")
        continue;
    }
    const bool mobile =
        iface.rfind("wwan", 0) == 0 || iface.rfind("ppp", 0) == 0 || iface.rfind("rmnet", 0) == 0;
    // Any other interface settles the answer at once, while a mobile one is only remembered: wwan0
    // followed by eth0 gives the local network, wwan0 alone gives carrier data.
    if (!mobile) return NetworkReachability::ReachableViaLocalAreaNetwork;
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  return best;
}

}  // namespace platform
