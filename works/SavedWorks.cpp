// SavedWorks: the work tag, the names of a work's files, tags read back and sorted listings.
#include "works/SavedWorks.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"

namespace works {

namespace {

constexpr const char* kExtension = ".png";

// Plain concatenation: the data folder path has no trailing separator.
std::string InData(const std::string& rest) {
  return engine::Application::persistentDataPath + rest;
}

}  // namespace

std::string SavedWorks::WorkTag(int number) {
  const std::string digits = std::to_string(number);
  return number >= 0 && number <= 9 ? "0" + digits : digits;
}

std::string SavedWorks::SavedWorkName(const std::string& tag) { return kSavedWorkPrefix + tag; }

std::string SavedWorks::SavedWorkPath(const std::string& tag) {
  return InData("/SavedWorks/" + SavedWorkName(tag) + kExtension);
}

std::string SavedWorks::ThumbName(const std::string& tag) { return kThumbPrefix + tag; }

std::string SavedWorks::ThumbPath(const std::string& tag) {
  return InData("/SavedWorks/thumbs/" + ThumbName(tag) + kExtension);
}

std::string SavedWorks::ShareImagePath(int64_t number) {
  return InData("/SavedWorks/SharedImages/" + std::string(kShareImagePrefix) +
                std::to_string(number) + kExtension);
}

std::string SavedWorks::WorksFolder() { return InData("/SavedWorks"); }
std::string SavedWorks::ThumbsFolder() { return InData("/SavedWorks/thumbs"); }
std::string SavedWorks::ShareFolder() { return InData("/SavedWorks/SharedImages"); }

std::string SavedWorks::TagFromFileName(const std::string& fileName, size_t prefixLength) {
  const size_t slash = fileName.find_last_of('/');
  const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const std::string stem = name.substr(0, name.find('.'));
  return stem.size() > prefixLength ? stem.substr(prefixLength) : std::string();
}

std::optional<int32_t> SavedWorks::TagNumber(const std::string& tag) {
  // from_chars takes an optional "-", then digits only: no spaces, "+", hex or trailing text.
  int32_t value = 0;
  const char* first = tag.data();
  const char* last = first + tag.size();
  const auto [end, error] = std::from_chars(first, last, value, 10);
  if (tag.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::vector<WorkFile> SavedWorks::ListWorkFiles(const std::string& folder,
                                                const std::string& prefix) {
  std::vector<WorkFile> files;
  for (const std::string& name : engine::DataFolder::ListFiles(folder)) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string tag = TagFromFileName(name, prefix.size());
    const std::optional<int32_t> number = TagNumber(tag);
    // Only the one spelling every writer uses: "thumb7.png", "thumb07.png.tmp-..." or
    // "thumb07.PNG" would otherwise be taken for work 7 beside the real one.
    if (!number || *number < 0 || tag != WorkTag(*number)) continue;
    if (name != prefix + tag + kExtension) continue;
    files.push_back({*number, tag, name, engine::DataFolder::Join(folder, name)});
  }
  std::sort(files.begin(), files.end(),
            [](const WorkFile& a, const WorkFile& b) { return a.number < b.number; });
  return files;
}

std::vector<WorkFile> SavedWorks::ListSavedWorks() {
  return ListWorkFiles(WorksFolder(), kSavedWorkPrefix);
}

std::vector<WorkFile> SavedWorks::ListThumbnails() {
  return ListWorkFiles(ThumbsFolder(), kThumbPrefix);
}

}  // namespace works
