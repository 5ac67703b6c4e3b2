// SavedWorks: the work tag and the names of a work's files.
#include "works/SavedWorks.h"

#include "engine/core/Application.h"

namespace works {

std::string SavedWorks::WorkTag(int number) {
  const std::string digits = std::to_string(number);
  return number >= 0 && number <= 9 ? "0" + digits : digits;
}

std::string SavedWorks::SavedWorkName(const std::string& tag) { return "SavedWork" + tag; }

std::string SavedWorks::SavedWorkPath(const std::string& tag) {
  // Plain concatenation: the data folder path has no trailing separator.
  return engine::Application::persistentDataPath + "/SavedWorks/" + SavedWorkName(tag) + ".png";
}

}  // namespace works
