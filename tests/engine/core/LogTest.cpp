// The log's sinks and the safety of what it writes: which lines reach stderr, what the log file
// holds, and how bytes that could drive a terminal are written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

using engine::Log;

namespace {

// Sends lines through the static Log and checks them where they end up: captured stderr, a
// temporary file, the in-memory lines and the text Printable returns. Echo decides what reaches
// stderr and has no effect on the other two sinks. Control and malformed bytes come out as visible
// escapes, and long messages are cut with a count of what was dropped.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearLines(); }
  // The echo level and open file are static and would otherwise carry over into the next test.
  void TearDown() override {
    Log::CloseFile();
    Log::SetEcho(Log::Echo::Problems);
    Log::ClearLines();
  }
};

TEST_F(LogTest, WarningsAndErrorsReachStderrAndDebugLinesDoNot) {
  const struct {
    Log::Echo echo;
    std::string expected;
  } cases[] = {
      {Log::Echo::Problems, "mandalight: warning: w\nmandalight: error: e\n"},
      {Log::Echo::All, "mandalight: m\nmandalight: warning: w\nmandalight: error: e\n"},
      {Log::Echo::None, ""},
  };
  // Three messages in each of three rounds give the 9 lines counted at the end, as SetUp cleared
  // the list.
  for (const auto& c : cases) {
    Log::SetEcho(c.echo);
    ::testing::internal::CaptureStderr();
    Log::Message("m");
    Log::Warning("w");
    Log::Error("e");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
  }
  // The in-memory lines hold every line whatever the echo.
  EXPECT_EQ(Log::Lines().size(), 9u);
}

TEST_F(LogTest, TheLogFileHoldsEveryLineWithItsBytesEscaped) {
  char pattern[] = "/tmp/mandalight-logtest-XXXXXX";
  const int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  // mkstemp is needed just for a unique name. OpenFile opens the path itself.
  close(fd);
  ASSERT_TRUE(Log::OpenFile(pattern));
  Log::SetEcho(Log::Echo::None);
  // The length is given because the text holds a nul: 6 + 1 + 5 = 12 bytes.
  Log::Message(std::string("before\0after", 12));
  Log::Warning("red \x1b[31mtext");
  Log::CloseFile();
  std::ifstream in(pattern, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(pattern);
  EXPECT_EQ(text.str(), "before\\x00after\nwarning: red \\x1b[31mtext\n");
  EXPECT_EQ(Log::Lines().back(), "warning: red \\x1b[31mtext");
}

TEST_F(LogTest, PrintableEscapesWhatCouldDriveATerminal) {
  // The C1 literal is split after \x9b because a hex escape would otherwise swallow the digits 31.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, 100% (a/b)", "plain text, 100% (a/b)"},
      {"tab\tnew\nreturn\r", "tab\\tnew\\nreturn\\r"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b]0;title\x07 bell \x7f del \x0c ff \x0b vt",
       "\\x1b]0;title\\x07 bell \\x7f del \\x0c ff \\x0b vt"},
      {"\xc2\x9b"
       "31m C1 CSI, \xc2\x85 NEL",
       "\\u009b31m C1 CSI, \\u0085 NEL"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      {"lone \x9b byte, cut \xe2\x82, overlong \xc0\xaf, surrogate \xed\xa0\x80, end \xf0",
       "lone \\x9b byte, cut \\xe2\\x82, overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80, end "
       "\\xf0"},
  };
  for (const auto& [raw, printable] : cases) EXPECT_EQ(Log::Printable(raw), printable) << printable;
}

TEST_F(LogTest, AVeryLongMessageIsCutWithItsSize) {
  const std::string huge(50u << 20, 'x');
  const std::string line = Log::Printable(huge);
  EXPECT_EQ(line, std::string(Log::kMaxMessageBytes, 'x') + "... (" +
                      std::to_string(huge.size() - Log::kMaxMessageBytes) + " more bytes)");
  // Escapes count at their written size, so a line of control bytes is cut as soon.
  const std::string escapes = Log::Printable(std::string(100000, '\x01'));
  // Each \x01 takes four bytes once escaped, so uncut this would be 400000 bytes. The 40 leaves
  // room for the "more bytes" suffix.
  EXPECT_LE(escapes.size(), Log::kMaxMessageBytes + 40);
  Log::SetEcho(Log::Echo::None);
  Log::Error(huge);
  EXPECT_LT(Log::Lines().back().size(), Log::kMaxMessageBytes + 40);
}

}  // namespace
