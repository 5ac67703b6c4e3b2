// ReplayFuzz: libFuzzer on the replay reader. Each input is parsed as a replay file; a parse
// must never crash, what it accepts must keep to the grammar's ranges, and what it refuses must
// say so in one printable line that names the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Replay.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::ReplayLimits limits;
  limits.width = 360;
  limits.height = 640;
  app::Replay replay;
  std::string error;
  if (!replay.Parse(text, "fuzz", error, limits)) {
    Check(replay.Commands().empty());
    Check(error.rfind("fuzz:", 0) == 0);
    for (const char c : error) Check(static_cast<unsigned char>(c) >= 0x20);
    return 0;
  }
  Check(error.empty());
  for (const app::ReplayCommand& c : replay.Commands()) {
    Check(c.line >= 1);
    for (const double n : c.numbers) {
      Check(std::isfinite(n));
      Check(std::fabs(n) <= static_cast<double>(limits.MaxFrames()));
    }
  }
  return 0;
}
