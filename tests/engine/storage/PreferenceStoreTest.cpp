// PreferenceStore: values by type, the file round trip, and every kind of damaged prefs.json
// (fixtures in tests/data/prefs/) failing cleanly: defaults or the good keys, the original kept
// beside it, exactly one log line.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/RunApp.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::DataFolder;
using engine::Log;
using engine::PreferenceStore;
using enginetest::TempFolder;

// Gives a file's raw bytes. It returns a value, so it can't use ASSERT; a failed read records a
// failure with the path and the test goes on with whatever was read.
std::string Slurp(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(DataFolder::ReadFile(path, bytes)) << path;
  return bytes;
}

// The store and the log are reached through static calls and outlive a test, so both are cleared
// before each one. The store is reset again in TearDown, which runs before tmp is destroyed, so no
// later test finds it holding this folder's path.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::Reset();
    Log::ClearLines();
  }
  void TearDown() override { PreferenceStore::Reset(); }
  TempFolder tmp;
};

TEST_F(PreferenceStoreTest, IntsAndStringsKeepTheirTypes) {
  EXPECT_FALSE(PreferenceStore::HasKey("numberOfLines"));
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines"), 0);
  // The fallback belongs to the call, not to the key: the same missing key reads as 0 without one
  // and as 16 with one.
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines", 16), 16);
  EXPECT_EQ(PreferenceStore::GetString("language"), "");
  EXPECT_EQ(PreferenceStore::GetString("language", "en"), "en");

  PreferenceStore::SetInt("numberOfLines", 8);
  PreferenceStore::SetString("language", "sl");
  EXPECT_TRUE(PreferenceStore::HasKey("numberOfLines"));
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines", 16), 8);
  EXPECT_EQ(PreferenceStore::GetString("language", "en"), "sl");
  // Asking for the other type gives the default, as if the key were not there.
  EXPECT_EQ(PreferenceStore::GetString("numberOfLines", "none"), "none");
  EXPECT_EQ(PreferenceStore::GetInt("language", -1), -1);
  // Setting the other type replaces the value.
  PreferenceStore::SetString("numberOfLines", "many");
  // A key holds one value, not one per type: after the string took its place the old 8 is gone, so
  // the read falls back to 16.
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines", 16), 16);
  EXPECT_EQ(PreferenceStore::GetString("numberOfLines"), "many");

  PreferenceStore::DeleteKey("numberOfLines");
  EXPECT_FALSE(PreferenceStore::HasKey("numberOfLines"));
  EXPECT_EQ(PreferenceStore::Keys(), std::vector<std::string>{"language"});
  PreferenceStore::DeleteAll();
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  // Missing keys and reads of the wrong type are normal use and must not log.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferenceStoreTest, SaveAndOpenRoundTrip) {
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));  // no file yet: a first run
  EXPECT_EQ(PreferenceStore::FilePath(), tmp / "prefs.json");
  // The two ends of int32_t would show a value narrowed or changed on its way through the file.
  // Zero checks that a stored 0 is told apart from a missing key.
  const std::map<std::string, int32_t> ints = {{"min", std::numeric_limits<int32_t>::min()},
                                               {"max", std::numeric_limits<int32_t>::max()},
                                               {"zero", 0}};
  // These need care in JSON: quotes in a key, a line break and a tab in a value, characters of two
  // and four bytes, and an empty key, which JSON allows.
  const std::map<std::string, std::string> strings = {
      {"language", "sl"}, {"empty", ""}, {"quoted \"key\"", "line\nbreak\ttab"},
      {"unicode", "\xc5\xa1\xc4\x8d \xf0\x9f\x8c\x9f"}, {"", "empty key"}};
  for (const auto& [k, v] : ints) PreferenceStore::SetInt(k, v);
  for (const auto& [k, v] : strings) PreferenceStore::SetString(k, v);
  ASSERT_TRUE(PreferenceStore::Save());

  // The file is one JSON object of integers and strings.
  const nlohmann::json doc = nlohmann::json::parse(Slurp(tmp / "prefs.json"));
  ASSERT_TRUE(doc.is_object());
  // No key is in both maps, so the count is the plain sum, 3 + 5 = 8. A larger number would mean
  // that the store adds entries of its own.
  EXPECT_EQ(doc.size(), ints.size() + strings.size());
  // doc is const, so operator[] can't add a missing key and needs it to be there already.
  EXPECT_TRUE(doc["max"].is_number_integer());
  EXPECT_TRUE(doc["language"].is_string());

  // Emptying the store first means that the values read below can only come from the file.
  PreferenceStore::Reset();
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  // The fallbacks 7 and "?" are not among the stored values, so a lost key can't pass as a kept
  // one. With a fallback of 0, losing "zero" would go unseen.
  for (const auto& [k, v] : ints) EXPECT_EQ(PreferenceStore::GetInt(k, 7), v) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(PreferenceStore::GetString(k, "?"), v) << k;
  // The first save replaces nothing, so there is no backup, and no temporary file may be left
  // behind.
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()), std::vector<std::string>{"prefs.json"});
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferenceStoreTest, InvalidUtf8StringsStillSave) {
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  // The bytes 0xff and 0xfe never occur in UTF-8, and by default nlohmann's dump() throws on such
  // text. One bad string must not keep the other preferences from being saved.
  PreferenceStore::SetString("name", "ok \xff\xfe end");
  PreferenceStore::SetInt("numberOfLines", 12);
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Reset();
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines"), 12);
  const std::string name = PreferenceStore::GetString("name");
  // Only the valid text around the two bad bytes is fixed, three bytes before and four after. What
  // stands in their place is left open.
  EXPECT_EQ(name.substr(0, 3), "ok ");
  EXPECT_EQ(name.substr(name.size() - 4), " end");
}

TEST_F(PreferenceStoreTest, ReadsTheGoodFixture) {
  tmp.CopyFixture("prefs/good.json", "prefs.json");
  EXPECT_TRUE(PreferenceStore::Open(tmp.Path()));
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines"), 8);
  EXPECT_EQ(PreferenceStore::GetString("language"), "de");
  // Compared as UTF-8 bytes: the four bytes are the single character U+1F31F.
  EXPECT_EQ(PreferenceStore::GetString("emoji"), "\xf0\x9f\x8c\x9f");
  EXPECT_TRUE(Log::Lines().empty());
}

// Files with nothing usable: the store starts empty, the file is moved aside whole.
TEST_F(PreferenceStoreTest, UnreadableFilesStartWithDefaults) {
  // reason is the exact text expected inside the brackets of the log line.
  struct Case {
    const char* fixture;
    const char* reason;
  };
  // Three kinds of file: those with no content, where whitespace alone counts as empty; those that
  // fail to parse, mostly with the byte position; and valid JSON whose top level is not an object,
  // where the line names the type found.
  const Case cases[] = {
      {"empty.json", "empty"},
      {"whitespace.json", "empty"},
      {"truncated.json", "not valid JSON at byte 50"},
      {"notjson.json", "not valid JSON at byte 3"},
      {"binary.json", "not valid JSON at byte 1"},
      {"nul_then_junk.json", "not valid JSON at byte 8 (a NUL byte)"},
      {"trailing.json", "not valid JSON at byte 23"},
      {"badutf8.json", "not valid JSON at byte 15"},
      {"overflow.json", "not valid JSON"},
      {"array.json", "not an object but array"},
      {"string.json", "not an object but string"},
      {"null.json", "not an object but null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // A fresh folder for each case, so the kept file is number 1 every time.
    TempFolder dir;
    dir.CopyFixture(std::string("prefs/") + c.fixture, "prefs.json");
    // Read before Open, which moves the file away; the kept copy is compared with it byte for
    // byte.
    const std::string original = Slurp(dir / "prefs.json");
    // Open must replace what is in memory, not add to it. Besides this key, the numberOfLines
    // saved by the case before is still in the store here.
    PreferenceStore::SetInt("stale", 1);
    Log::ClearLines();

    EXPECT_FALSE(PreferenceStore::Open(dir.Path()));
    EXPECT_TRUE(PreferenceStore::Keys().empty());
    EXPECT_EQ(PreferenceStore::GetInt("numberOfLines", 16), 16);
    // ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0], std::string("warning: prefs.json was damaged (") + c.reason +
                                   "); kept it as prefs.json.damaged-1 and started with defaults");
    // Only the numbered file is left, so the damaged one was moved and not copied.
    EXPECT_EQ(DataFolder::ListFiles(dir.Path()), std::vector<std::string>{"prefs.json.damaged-1"});
    EXPECT_EQ(Slurp(dir / "prefs.json.damaged-1"), original);

    // The app goes on: the next save writes a fresh file beside the kept one.
    PreferenceStore::SetInt("numberOfLines", 4);
    ASSERT_TRUE(PreferenceStore::Save());
    // Parsed values are compared, so spacing doesn't matter. nlohmann turns a braced list of pairs
    // that start with a string into an object, here {"numberOfLines": 4}.
    EXPECT_EQ(nlohmann::json::parse(Slurp(dir / "prefs.json")), nlohmann::json({{"numberOfLines", 4}}));
  }
}

// Anything at the path that is not a readable regular file of a sane size is not a first run: it
// is moved aside whole (a link as the link itself) and never replaced unseen, and reading it
// neither blocks (a FIFO), nor reads for ever (/dev/zero), nor allocates its size.
TEST_F(PreferenceStoreTest, WhatIsNotAPreferencesFileIsMovedAside) {
  // make puts the strange thing at the path it is given. Its own result is not checked; the lstat
  // below fails the test if nothing was created.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string reason;  // after "preferences <path>: "
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { ::mkdir(p.c_str(), 0700); },
       "not a regular file (a folder)"},
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       "not a regular file (a FIFO)"},
      {"link to /dev/zero", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); },
       "not a regular file (a symbolic link)"},
      {"dangling link",
       [](const std::string& p) { ::symlink("/nonexistent/prefs.json", p.c_str()); },
       "not a regular file (a symbolic link)"},
      {"64 GB sparse file",
       [](const std::string& p) {
         // The stream is a temporary, closed at the end of this statement, so "{}" is on disk
         // before truncate extends the file. The rest, up to 64 * 2^30 = 68719476736 bytes, is a
         // hole that takes up almost no disk space. The content starts as valid JSON, so the size
         // is what must turn it away.
         std::ofstream(p) << "{}";
         ::truncate(p.c_str(), off_t{64} << 30);
       },
       "too large (64 GB, at most 1 MB)"},
      {"2 GB sparse file",
       [](const std::string& p) {
         // 2 * 2^30 = 2147483648 is one more than the largest signed 32-bit number, so a size held
         // in such a type would come out negative and slip under the limit.
         std::ofstream(p) << "{}";
         ::truncate(p.c_str(), off_t{2} << 30);
       },
       "too large (2 GB, at most 1 MB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir / "prefs.json";
    c.make(path);
    struct stat before {};
    // lstat looks at the link itself. stat would follow it, and so fail on the dangling link and
    // describe the device for /dev/zero.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    Log::ClearLines();
    EXPECT_FALSE(PreferenceStore::Open(dir.Path()));
    EXPECT_TRUE(PreferenceStore::Keys().empty());
    EXPECT_EQ(Log::Lines(),
              std::vector<std::string>{"warning: prefs.json was damaged (preferences " + path +
                                       ": " + c.reason +
                                       "); kept it as prefs.json.damaged-1 and "
                                       "started with defaults"});
    struct stat kept {};
    ASSERT_EQ(::lstat((dir / "prefs.json.damaged-1").c_str(), &kept), 0);
    // A rename within a folder keeps the inode number, while a copy would get a new one.
    EXPECT_EQ(kept.st_ino, before.st_ino);  // the very thing, moved
    PreferenceStore::SetInt("numberOfLines", 4);
    EXPECT_TRUE(PreferenceStore::Save());
    // The path is free again after the move, so Save makes an ordinary file there and writes
    // nothing through a link or into a FIFO.
    EXPECT_EQ(nlohmann::json::parse(Slurp(path)), nlohmann::json({{"numberOfLines", 4}}));
  }
}

// The app itself starts on such a file and ends normally, saying what it did.
TEST_F(PreferenceStoreTest, TheAppStartsOnAHugeOrStrangePreferencesFile) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"64 GB sparse file",
       [](const std::string& p) {
         std::ofstream(p) << "{}";
         ::truncate(p.c_str(), off_t{64} << 30);
       }},
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"link to /dev/zero", [](const std::string& p) { ::symlink("/dev/zero", p.c_str()); }},
  };
  // RunApp waits until the app exits, so a start that blocked on the FIFO would hang this test and
  // not merely fail it.
  const std::string replay = std::string(MANDALIGHT_TEST_DATA) + "/storage/one_frame.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::string error;
    // The data folder must exist before the app runs, because the strange file is put into it. The
    // log and the captured output go to the folder above, away from the data.
    ASSERT_TRUE(DataFolder::CreateDirectory(dir / "data", error)) << error;
    c.make(dir / "data/prefs.json");
    const enginetest::AppRun run = enginetest::RunApp(
        dir.Path(), dir / "data", {"--replay", replay, "--log", dir / "log.txt"});
    // RunApp gives -1 when the app was ended by a signal, so 0 also rules out a crash.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The warning is expected twice, on stderr and in the log file. The path that follows
    // "preferences " differs on each run, so only the fixed part is searched for.
    EXPECT_NE(run.err.find("warning: prefs.json was damaged (preferences "), std::string::npos)
        << run.err;
    const std::string log = enginetest::ReadWhole(dir / "log.txt");
    EXPECT_NE(log.find("warning: prefs.json was damaged (preferences "), std::string::npos) << log;
    EXPECT_NE(log.find("kept it as prefs.json.damaged-1"), std::string::npos) << log;
    EXPECT_TRUE(DataFolder::Exists(dir / "data/prefs.json.damaged-1"));
    // The strange file was moved aside, so a file here was written by the app during its run.
    EXPECT_TRUE(DataFolder::FileExists(dir / "data/prefs.json"));
  }
}

// prefs.json keeps the version it replaces as prefs.json.bak; a prefs.json with nothing usable
// falls back to it before defaults.
TEST_F(PreferenceStoreTest, ADamagedFileFallsBackToTheBackup) {
  // The values by save: the first writes 12 and has nothing to back up; the second writes 20 and
  // the backup holds 12; the third adds the language and the backup holds 20 alone.
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  PreferenceStore::SetInt("numberOfLines", 12);
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_FALSE(DataFolder::Exists(tmp / "prefs.json.bak"));  // nothing was replaced yet
  const std::string first = Slurp(tmp / "prefs.json");
  PreferenceStore::SetInt("numberOfLines", 20);
  ASSERT_TRUE(PreferenceStore::Save());
  // The backup is the replaced file byte for byte, not the old values written out again.
  EXPECT_EQ(Slurp(tmp / "prefs.json.bak"), first);
  PreferenceStore::Reset();
  // Opening again before the third save checks that a file read from disk is backed up just like
  // one this store wrote itself.
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  PreferenceStore::SetString("language", "sl");
  ASSERT_TRUE(PreferenceStore::Save());
  const std::string second = Slurp(tmp / "prefs.json.bak");
  EXPECT_EQ(nlohmann::json::parse(second), nlohmann::json({{"numberOfLines", 20}}));

  // prefs.json damaged: the backup's values, the damaged file kept, prefs.json written anew.
  tmp.CopyFixture("prefs/nul_then_junk.json", "prefs.json");
  PreferenceStore::Reset();
  Log::ClearLines();
  // The result is false although usable values were found: it reports that prefs.json was damaged,
  // not that the store is empty.
  EXPECT_FALSE(PreferenceStore::Open(tmp.Path()));
  // The backup is one save behind, so numberOfLines is back but the language set before the last
  // save is lost.
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines"), 20);
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(Log::Lines(), std::vector<std::string>{
                              "warning: prefs.json was damaged (not valid JSON at byte 8 (a NUL "
                              "byte)); kept it as prefs.json.damaged-1 and started with "
                              "prefs.json.bak"});
  // No value is set in between, yet Save has to write: values taken from the backup count as
  // unsaved, since prefs.json itself was moved away.
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(nlohmann::json::parse(Slurp(tmp / "prefs.json")),
            nlohmann::json({{"numberOfLines", 20}}));
  // There was no prefs.json to replace at that save, so the good backup stays as it was. Putting
  // the damaged file in its place would have lost the last good copy.
  EXPECT_EQ(Slurp(tmp / "prefs.json.bak"), second);

  // Both damaged: defaults, and the line says why the backup did not help.
  tmp.CopyFixture("prefs/notjson.json", "prefs.json");
  tmp.CopyFixture("prefs/array.json", "prefs.json.bak");
  PreferenceStore::Reset();
  Log::ClearLines();
  EXPECT_FALSE(PreferenceStore::Open(tmp.Path()));
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  // The number is 2 because the first damaged file is still in the folder.
  EXPECT_EQ(Log::Lines(), std::vector<std::string>{
                              "warning: prefs.json was damaged (not valid JSON at byte 3); kept it "
                              "as prefs.json.damaged-2 and started with defaults (prefs.json.bak "
                              "is damaged too: not an object but array)"});

  // A missing prefs.json is a first run even with a backup beside it.
  tmp.CopyFixture("prefs/backup.json", "prefs.json.bak");
  // The check below means something only if prefs.json is really missing.
  ASSERT_FALSE(DataFolder::Exists(tmp / "prefs.json"));  // moved aside above
  PreferenceStore::Reset();
  Log::ClearLines();
  // The result is true with no keys and no log line: the backup serves a damaged file and is not
  // looked to when there is none.
  EXPECT_TRUE(PreferenceStore::Open(tmp.Path()));
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferenceStoreTest, WrongTypedValuesAreDroppedAndTheRestKept) {
  tmp.CopyFixture("prefs/wrongtypes.json", "prefs.json");
  const std::string original = Slurp(tmp / "prefs.json");
  EXPECT_FALSE(PreferenceStore::Open(tmp.Path()));
  // Keys are compared as a list, so their sorted order counts too.
  EXPECT_EQ(PreferenceStore::Keys(),
            (std::vector<std::string>{"language", "maxInt", "minInt", "numberOfLines"}));
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines"), 16);
  EXPECT_EQ(PreferenceStore::GetString("language"), "sl");
  // Both ends of the int32_t range are themselves accepted; only values beyond them are out of
  // range.
  EXPECT_EQ(PreferenceStore::GetInt("maxInt"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PreferenceStore::GetInt("minInt"), std::numeric_limits<int32_t>::min());
  // The fallback -1 shows that the float was dropped and not rounded to some integer.
  EXPECT_EQ(PreferenceStore::GetInt("brushSize", -1), -1);
  ASSERT_EQ(Log::Lines().size(), 1u);
  // However many values are dropped, there is one line, with the keys in sorted order. wholeFloat
  // shows that a float is refused even when it has no fraction.
  EXPECT_EQ(Log::Lines()[0],
            "warning: prefs.json was damaged (wrong types: brushSize: float, huge: integer out of "
            "range, mirror: boolean, nothing: null, palette: array, tooBig: integer out of range, "
            "tooSmall: integer out of range, wholeFloat: float, window: object); kept it as "
            "prefs.json.damaged-1 and started with the other keys");
  EXPECT_EQ(Slurp(tmp / "prefs.json.damaged-1"), original);
  // Until the next save the original stays in place, so a crash loses nothing.
  EXPECT_EQ(Slurp(tmp / "prefs.json"), original);
  // Dropping keys counts as a change, so Save writes without any value being set first.
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(nlohmann::json::parse(Slurp(tmp / "prefs.json")),
            nlohmann::json({{"language", "sl"},
                            {"maxInt", std::numeric_limits<int32_t>::max()},
                            {"minInt", std::numeric_limits<int32_t>::min()},
                            {"numberOfLines", 16}}));
}

TEST_F(PreferenceStoreTest, DeepNestingIsJustAWrongType) {
  tmp.CopyFixture("prefs/deep.json", "prefs.json");
  // An array under a key is one value of the wrong type, however deep it goes. The line names only
  // the outer key and its type.
  EXPECT_FALSE(PreferenceStore::Open(tmp.Path()));
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("(wrong types: a: array)"), std::string::npos);
}

TEST_F(PreferenceStoreTest, DamagedCopiesNeverOverwriteEachOther) {
  for (int round = 1; round <= 3; ++round) {
    tmp.CopyFixture("prefs/notjson.json", "prefs.json");
    Log::ClearLines();
    EXPECT_FALSE(PreferenceStore::Open(tmp.Path()));
    ASSERT_EQ(Log::Lines().size(), 1u);
    // The space after the number makes the match exact: without it, "damaged-1" would also be
    // found in "damaged-10".
    EXPECT_NE(Log::Lines()[0].find("kept it as prefs.json.damaged-" + std::to_string(round) + " "),
              std::string::npos);
  }
  // All three copies are there, and no prefs.json, since nothing was saved after the last round.
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()),
            (std::vector<std::string>{"prefs.json.damaged-1", "prefs.json.damaged-2",
                                      "prefs.json.damaged-3"}));
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyWhatChanged) {
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  PreferenceStore::SetInt("numberOfLines", 16);
  ASSERT_TRUE(PreferenceStore::Save());
  // Rewriting the file by hand shows whether the next Save touches it.
  std::string error;
  ASSERT_TRUE(DataFolder::WriteFileAtomically(tmp / "prefs.json", std::string("{\"x\": 1}"), error));
  PreferenceStore::SetInt("numberOfLines", 16);  // the same value: no change
  // Having nothing to write counts as success.
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(Slurp(tmp / "prefs.json"), "{\"x\": 1}");
  PreferenceStore::SetInt("numberOfLines", 17);
  ASSERT_TRUE(PreferenceStore::Save());
  // The hand-written x is gone: Save writes the store's own values over the file and does not
  // merge the two.
  EXPECT_EQ(nlohmann::json::parse(Slurp(tmp / "prefs.json")),
            nlohmann::json({{"numberOfLines", 17}}));
}

TEST_F(PreferenceStoreTest, FailedSaveLogsOnceAndKeepsValues) {
  // A missing folder looks like a missing file, so Open takes it for a first run and succeeds. The
  // trouble shows only at the save.
  ASSERT_TRUE(PreferenceStore::Open(tmp / "gone"));
  PreferenceStore::SetString("language", "sl");
  EXPECT_FALSE(PreferenceStore::Save());  // the folder does not exist
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0], "error: cannot save the preferences: cannot write " +
                                 (tmp / "gone/prefs.json") + ": No such file or directory");
  EXPECT_EQ(PreferenceStore::GetString("language"), "sl");
  // Once the folder is there, the next save writes what was kept.
  std::string error;
  ASSERT_TRUE(DataFolder::CreateDirectory(tmp / "gone", error));
  // No value is set again, so this passes only if the failed save left the change marked as
  // unsaved.
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(nlohmann::json::parse(Slurp(tmp / "gone/prefs.json")),
            nlohmann::json({{"language", "sl"}}));
}

// A file size limit makes the write fail part way, as a full disk does.
TEST_F(PreferenceStoreTest, FullDiskKeepsTheOldFile) {
  ASSERT_TRUE(PreferenceStore::Open(tmp.Path()));
  PreferenceStore::SetInt("numberOfLines", 16);
  ASSERT_TRUE(PreferenceStore::Save());
  const std::string before = Slurp(tmp / "prefs.json");
  // 100000 bytes are far above the 4096 allowed below, while the small file saved before fits
  // easily and can still be copied to the backup.
  PreferenceStore::SetString("big", std::string(100000, 'x'));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
  // store can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. A process without privileges can raise it again up to the hard
  // limit, but could not undo a lowered hard one.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, because the limit holds for the whole process. It is
  // lifted first, so that a test report written to a file is not cut short too.
  const bool ok = PreferenceStore::Save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0], "error: cannot save the preferences: cannot write " +
                                 (tmp / "prefs.json") + ": File too large");
  EXPECT_EQ(Slurp(tmp / "prefs.json"), before);
  // The backup already holds the current version when the new one fails, so both files carry the
  // same good content.
  EXPECT_EQ(Slurp(tmp / "prefs.json.bak"), before);
  // The half-written file must not be left in the folder.
  EXPECT_EQ(DataFolder::ListFiles(tmp.Path()),
            (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
  EXPECT_EQ(PreferenceStore::GetString("big").size(), 100000u);
}

TEST_F(PreferenceStoreTest, SaveWithoutAFileDoesNothing) {
  PreferenceStore::SetInt("numberOfLines", 16);
  // After Reset there is no file to save to. Save returns false as for a failed write, but logs
  // nothing, and the values stay in memory.
  EXPECT_FALSE(PreferenceStore::Save());
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(PreferenceStore::GetInt("numberOfLines"), 16);
}

}  // namespace
