// The app killed with SIGKILL in the middle of saves, a few hundred times: this test binary runs
// itself as the app's process (the disabled child test below), which draws and saves over and
// over in a data folder kept from run to run, and is killed either by the parent after a random
// delay or by itself at a chosen step of a save (SaveTexture::faultHook). After every kill:
// every PNG under a work's name decodes completely, prefs.json parses, every work the app had
// reported saved is there whole, and no thumbnail stands without its large image.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Harness.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/SceneNames.h"
#include "tests/works/SaveFixtures.h"
#include "works/SaveTexture.h"
#include "works/SavedWorks.h"

extern char** environ;

namespace works {
namespace {

constexpr const char* kDataVariable = "MANDALIGHT_TEST_SAVE_CHILD_DATA";
constexpr const char* kJournalVariable = "MANDALIGHT_TEST_SAVE_CHILD_JOURNAL";
constexpr const char* kStepVariable = "MANDALIGHT_TEST_SAVE_CHILD_STEP";
constexpr int kChildSaves = 30;

// The child's journal: "ready" once the drawing screen runs, then the number of every save the
// app has reported done (the share scene asked for). Plain appends: a killed process loses
// nothing it wrote.
int journal = -1;
int stepsLeft = 0;  // kill at this many steps from the start; 0: never

void Note(const std::string& line) {
  const std::string text = line + "\n";
  if (journal >= 0 && write(journal, text.data(), text.size()) < 0) std::abort();
}

void AtStep(SaveStep step) {
  if (step == SaveStep::SceneRequested)
    Note(std::to_string(engine::PreferenceStore::GetInt(SaveTexture::kCounterKey) - 1));
  if (stepsLeft > 0 && --stepsLeft == 0) raise(SIGKILL);
}

// The child: run only as the parent starts it.
TEST(SaveTextureCrashChild, DISABLED_SavesUntilStopped) {
  const char* data = std::getenv(kDataVariable);
  const char* journalPath = std::getenv(kJournalVariable);
  if (!data || !journalPath) GTEST_SKIP() << "run by SaveTextureCrashTest only";
  journal = open(journalPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (const char* step = std::getenv(kStepVariable)) stepsLeft = std::atoi(step);
  SaveTexture::faultHook = AtStep;
  app::HarnessOptions o;
  o.width = 270;
  o.height = 480;
  o.scene = shell::SceneNames::MainScene;
  o.dataDir = data;
  app::Harness h(o);
  ASSERT_TRUE(h.IsStarted()) << h.StartError();
  h.Frames(1);
  Note("ready");
  engine::Engine& engine = h.GetEngine();
  for (int i = 0; i < kChildSaves; ++i) {
    h.Drag(60, 150, 210, 330, 3);
    ASSERT_TRUE(h.TapNode("ShareButton"));
    // The save draws its picture over a few frames, then the share screen is asked for.
    for (int f = 0; f < 60 && engine.Scenes().ActiveSceneName() == shell::SceneNames::MainScene; ++f)
      h.Frames(1);
    if (engine.Scenes().ActiveSceneName() != shell::SceneNames::MainScene) {
      engine.Scenes().LoadScene(shell::SceneNames::MainScene);
      h.Frames(2);
    }
  }
  SaveTexture::faultHook = nullptr;
}

struct Lane {
  std::string data;     // the child's data folder, kept from run to run
  std::string journal;  // the child's journal, likewise
  std::vector<std::string> problems;
  int runs = 0;
  int killed = 0;      // runs that ended by SIGKILL
  int tornWrites = 0;  // kills that left a temporary file (a write cut short)
  int halfWorks = 0;   // kills that left a large image without its thumbnail
};

pid_t StartChild(const Lane& lane, int step) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kDataVariable) + "=" + lane.data);
  env.push_back(std::string(kJournalVariable) + "=" + lane.journal);
  if (step > 0) env.push_back(std::string(kStepVariable) + "=" + std::to_string(step));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string disabled = "--gtest_also_run_disabled_tests";
  std::string filter = "--gtest_filter=SaveTextureCrashChild.DISABLED_SavesUntilStopped";
  std::vector<char*> argv{self.data(), disabled.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

size_t ReadyCount(const std::string& journal) {
  std::stringstream lines(savefix::ReadBytes(journal));
  size_t n = 0;
  for (std::string line; std::getline(lines, line);) n += line == "ready" ? 1 : 0;
  return n;
}

// Everything a kill must never break, checked on the lane's folder as it stands.
void Check(Lane& lane) {
  auto problem = [&](const std::string& what) {
    lane.problems.push_back("run " + std::to_string(lane.runs) + ": " + what);
  };
  const std::string works = lane.data + "/SavedWorks";
  const std::string thumbs = works + "/thumbs";
  int32_t counter = 0;
  const std::string prefsPath = lane.data + "/prefs.json";
  if (std::filesystem::exists(prefsPath)) {
    const nlohmann::json prefs =
        nlohmann::json::parse(savefix::ReadBytes(prefsPath), nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) {
      problem("prefs.json does not parse");
    } else if (prefs.contains(SaveTexture::kCounterKey)) {
      counter = prefs[SaveTexture::kCounterKey].get<int32_t>();
    }
  }
  std::set<int32_t> larges, smalls;
  for (const auto& [folder, prefix, size, out] :
       {std::tuple{works, SavedWorks::kSavedWorkPrefix, 1024, &larges},
        std::tuple{thumbs, SavedWorks::kThumbPrefix, 256, &smalls}}) {
    for (const WorkFile& f : SavedWorks::ListWorkFiles(folder, prefix)) {
      const std::optional<engine::PngPicture> p = savefix::Decode(f.path);
      if (!p || p->width != size || p->height != size) problem(f.name + " is not a whole picture");
      out->insert(f.number);
    }
  }
  for (int32_t n : smalls)
    if (!larges.count(n)) problem("thumbnail " + std::to_string(n) + " without its large image");
  for (int32_t n : larges) {
    if (smalls.count(n)) continue;
    ++lane.halfWorks;
    if (n < counter) problem("counted work " + std::to_string(n) + " without its thumbnail");
  }
  for (const std::string& folder : {works, thumbs})
    for (const std::string& name : savefix::Names(folder))
      if (name.find(".tmp-") != std::string::npos) {
        ++lane.tornWrites;
        break;
      }
  std::stringstream lines(savefix::ReadBytes(lane.journal));
  for (std::string line; std::getline(lines, line);) {
    if (line == "ready") continue;
    const int32_t n = std::stoi(line);
    if (!larges.count(n) || !smalls.count(n)) problem("reported work " + line + " is missing");
    if (n >= counter) problem("reported work " + line + " is not counted");
  }
}

void RunLane(Lane& lane, uint32_t seed, int randomKills, const std::vector<int>& steps) {
  std::mt19937 random(seed);
  // Kill moments spread over the first few saves after the screen is up (a save takes a few
  // frames of tens of milliseconds each).
  std::uniform_int_distribution<int> delay(0, 400);
  auto wait = [&](pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    ++lane.runs;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++lane.killed;
    Check(lane);
  };
  for (int step : steps) {
    const pid_t pid = StartChild(lane, step);
    if (pid < 0) {
      lane.problems.push_back("cannot start the app");
      return;
    }
    wait(pid);
  }
  for (int i = 0; i < randomKills; ++i) {
    const size_t ready = ReadyCount(lane.journal);
    const pid_t pid = StartChild(lane, 0);
    if (pid < 0) {
      lane.problems.push_back("cannot start the app");
      return;
    }
    // Wait for the screen to run (or the child to end), then a random delay, then the kill.
    for (int t = 0; t < 3000 && ReadyCount(lane.journal) == ready; ++t) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    kill(pid, SIGKILL);
    wait(pid);
  }
}

TEST(SaveTextureCrashTest, KilledAtAnyMomentOfASaveLosesNoWorkAndLeavesNoHalfFile) {
  savefix::TempData root;
  constexpr int kLanes = 4;
  constexpr int kRandomKills = 60;  // per lane
  // Every step of the first save, and of a later one (after six steps per save).
  std::vector<int> steps;
  for (int k = 1; k <= 6; ++k) steps.push_back(k);
  for (int k = 13; k <= 18; ++k) steps.push_back(k);
  std::vector<Lane> lanes(kLanes);
  std::vector<std::thread> threads;
  for (int i = 0; i < kLanes; ++i) {
    lanes[i].data = root.dir + "/lane" + std::to_string(i);
    lanes[i].journal = root.dir + "/journal" + std::to_string(i);
    std::filesystem::create_directories(lanes[i].data);
    threads.emplace_back(RunLane, std::ref(lanes[i]), 1234u + i, kRandomKills,
                         i == 0 ? steps : std::vector<int>{});
  }
  for (std::thread& t : threads) t.join();

  int runs = 0, killed = 0, torn = 0, half = 0;
  size_t reported = 0;
  std::vector<std::string> files;
  for (Lane& lane : lanes) {
    for (const std::string& p : lane.problems) ADD_FAILURE() << lane.data << ": " << p;
    runs += lane.runs;
    killed += lane.killed;
    torn += lane.tornWrites;
    half += lane.halfWorks;
    std::stringstream lines(savefix::ReadBytes(lane.journal));
    for (std::string line; std::getline(lines, line);) reported += line != "ready" ? 1 : 0;
    for (const std::string& folder : {lane.data + "/SavedWorks", lane.data + "/SavedWorks/thumbs"})
      for (const std::string& name : savefix::Names(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
          files.push_back(folder + "/" + name);
  }
  std::cout << "[ NOTE     ] " << runs << " runs, " << killed << " killed, " << reported
            << " saves reported, " << torn << " kills cut a write short, " << half
            << " left a large image without its thumbnail\n";
  EXPECT_EQ(runs, kLanes * kRandomKills + static_cast<int>(steps.size()));
  EXPECT_GT(killed, runs * 3 / 4) << "most runs were killed, not finished";
#if defined(__SANITIZE_ADDRESS__)
  // Several times slower under AddressSanitizer: fewer saves end between two kills.
  constexpr size_t kLeastReported = 10;
#else
  constexpr size_t kLeastReported = 50;
#endif
  EXPECT_GT(reported, kLeastReported) << "saves were completed between the kills";
  std::string output;
  const std::optional<bool> checked = savefix::PngCheck(files, &output);
  if (!checked) {
    std::cout << "[ NOTE     ] pngcheck is not installed; the files were only decoded\n";
  } else {
    EXPECT_TRUE(*checked) << output;
  }
}

}  // namespace
}  // namespace works
