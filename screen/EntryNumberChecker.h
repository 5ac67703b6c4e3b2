// EntryNumberChecker: answers whether this run is the first entry into the app, from the entry
// counter "NumberOfEntryes" that the start scene's loader keeps. It never writes the counter.
#pragma once

namespace screen {

class EntryNumberChecker {
 public:
  // True when "NumberOfEntryes" is absent or holds exactly 1; false for any other value.
  static bool IsFirstEntry();
};

}  // namespace screen
