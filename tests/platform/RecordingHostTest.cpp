// The recording host: one JSON line per call, appended, integers as numbers; nothing without a
// file; and the same writer for the host's calls into the app.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "platform/RecordingHost.h"

namespace {

// Gives each test its own folder, removed with its contents when the test ends. mkdtemp overwrites
// the X's in place, so the pattern is a writable array and not a string literal; if it fails, dir
// stays empty.
struct TempDir {
  std::string dir;
  TempDir() {
    char pattern[] = "/tmp/mandalight-hostlog-XXXXXX";
    if (mkdtemp(pattern)) dir = pattern;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Binary mode keeps the bytes exact for comparison; a file that can't be opened reads as an empty
// string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RecordingHostTest, EachCallIsOneLineAppendedToTheLog) {
  TempDir t;
  const std::string log = t.dir + "/host.jsonl";
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // host exists. A host that truncated the log would lose it.
  std::ofstream(log) << "{\"method\": \"earlier run\", \"args\": []}\n";
  platform::RecordingHost host(log);
  host.StopFakeFlash("");
  host.SetImageAsWallpaper("/home/u/My \"works\"/SavedWork07.png");
  host.ShareAppDefault("Come and try it!");
  host.Toastuj("تم حذف الرسمة.");
  // The raw line break must come out as backslash and n, or this one call would span two lines.
  host.SqueduleNotif(1001, "Draw\nsomething", 86400);
  host.UnSqueduleNotif(-7);
  // 0xff never occurs in UTF-8; the log must hold U+FFFD, bytes EF BF BD, in its place.
  host.Toastuj(std::string("bad \xff byte"));
  // The host is still alive here, so its lines must reach the file without waiting for its
  // destructor.
  EXPECT_EQ(Read(log),
            "{\"method\": \"earlier run\", \"args\": []}\n"
            "{\"method\": \"StopFakeFlash\", \"args\": [\"\"]}\n"
            "{\"method\": \"SetImageAsWallpaper\", \"args\": "
            "[\"/home/u/My \\\"works\\\"/SavedWork07.png\"]}\n"
            "{\"method\": \"ShareAppDefault\", \"args\": [\"Come and try it!\"]}\n"
            "{\"method\": \"Toastuj\", \"args\": [\"تم حذف الرسمة.\"]}\n"
            "{\"method\": \"SqueduleNotif\", \"args\": [1001,\"Draw\\nsomething\",86400]}\n"
            "{\"method\": \"UnSqueduleNotif\", \"args\": [-7]}\n"
            "{\"method\": \"Toastuj\", \"args\": [\"bad \xef\xbf\xbd byte\"]}\n");
}

TEST(RecordingHostTest, WithoutALogFileNothingIsWritten) {
  TempDir t;
  platform::RecordingHost host;
  host.Toastuj("x");
  host.SqueduleNotif(1, "y", 2);
  EXPECT_TRUE(std::filesystem::is_empty(t.dir));
}

TEST(RecordingHostTest, TheHostsCallsIntoTheAppUseTheSameLinesAndALinkIsRefused) {
  TempDir t;
  const std::string log = t.dir + "/host.jsonl";
  std::string error;
  ASSERT_TRUE(app::Driver::AppendHostLog(log, "ActivateNewCategory", {"Easter"}, error)) << error;
  EXPECT_EQ(Read(log), platform::RecordingHost::CallLine("ActivateNewCategory", {"Easter"}));
  // The literal text also catches a format change that both writers share.
  EXPECT_EQ(Read(log), "{\"method\": \"ActivateNewCategory\", \"args\": [\"Easter\"]}\n");
  // The log is the caller's regular file; a link in its place is not written through.
  const std::string target = t.dir + "/elsewhere";
  // The target exists with known text, so a write through the link would show as something added
  // after "keep".
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, t.dir + "/link.jsonl");
  EXPECT_FALSE(app::Driver::AppendHostLog(t.dir + "/link.jsonl", "SaveNewImage", {"/x"}, error));
  EXPECT_NE(error.find("link.jsonl"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "keep");
}

}  // namespace
