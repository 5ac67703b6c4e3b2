// SavedWorks: the naming rules of saved works on disk: the work tag of a work number and the
// names and paths of a work's files under the persistent data folder. Every reader and writer of
// saved works builds its names here, so that a large image and its thumbnail always agree. It
// touches no file and keeps no state.
#pragma once

#include <string>

namespace works {

class SavedWorks {
 public:
  // The text of a work number in file names: decimal, with one "0" in front for 0..9
  // (7 -> "07", 10 -> "10", 123 -> "123"); no further zeros from 100 on.
  static std::string WorkTag(int number);
  // The large image's file name without its extension: "SavedWork" + tag.
  static std::string SavedWorkName(const std::string& tag);
  // persistent data folder + "/SavedWorks/SavedWork" + tag + ".png"
  static std::string SavedWorkPath(const std::string& tag);
};

}  // namespace works
