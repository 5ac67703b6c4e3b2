// SavedWorks: the layout of saved works on disk: the work tag of a work number, the names and
// paths of a work's files and of the three folders under the persistent data folder, reading a
// tag back from a file name, and the listings of the works and thumbnail folders in ascending
// work-number order. Every reader and writer of saved works builds its names here, so that a
// large image and its thumbnail always agree. It writes nothing and keeps no state; listings go
// through engine/storage's DataFolder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace works {

// One file of a listing: a work number and how its file is named.
struct WorkFile {
  int32_t number = 0;  // the work number, never negative
  std::string tag;     // WorkTag(number), as it stands in the file name
  std::string name;    // the file name, without folder
  std::string path;    // the folder + "/" + name
};

class SavedWorks {
 public:
  static constexpr const char* kSavedWorkPrefix = "SavedWork";  // 9 characters
  static constexpr const char* kThumbPrefix = "thumb";          // 5 characters
  static constexpr const char* kShareImagePrefix = "ShareImage";
  static constexpr size_t kSavedWorkPrefixLength = 9;
  static constexpr size_t kThumbPrefixLength = 5;

  // The text of a work number in file names: decimal, with one "0" in front for 0..9
  // (7 -> "07", 10 -> "10", 123 -> "123"); no further zeros from 100 on.
  static std::string WorkTag(int number);
  // The large image's file name without its extension: "SavedWork" + tag.
  static std::string SavedWorkName(const std::string& tag);
  // persistent data folder + "/SavedWorks/SavedWork" + tag + ".png"
  static std::string SavedWorkPath(const std::string& tag);
  // The thumbnail's file name without its extension: "thumb" + tag.
  static std::string ThumbName(const std::string& tag);
  // persistent data folder + "/SavedWorks/thumbs/thumb" + tag + ".png"
  static std::string ThumbPath(const std::string& tag);
  // persistent data folder + "/SavedWorks/SharedImages/ShareImage" + number + ".png"
  static std::string ShareImagePath(int64_t number);

  static std::string WorksFolder();   // persistent data folder + "/SavedWorks"
  static std::string ThumbsFolder();  // persistent data folder + "/SavedWorks/thumbs"
  static std::string ShareFolder();   // persistent data folder + "/SavedWorks/SharedImages"

  // The tag in a file name: the name without its folder, cut at the first ".", less the first
  // prefixLength characters (kThumbPrefixLength, kSavedWorkPrefixLength). Empty when the piece
  // before the "." is no longer than the prefix.
  static std::string TagFromFileName(const std::string& fileName, size_t prefixLength);
  // A tag as a signed 32-bit decimal integer ("07" -> 7, "-3" -> -3); nothing for an empty
  // text, any character that is not a digit (but a leading "-"), or a value out of range.
  static std::optional<int32_t> TagNumber(const std::string& tag);

  // The large images in the works folder, ascending by work number. Only names of the exact
  // form "SavedWork" + WorkTag(n) + ".png" with n >= 0 are listed: temporary files, other
  // spellings of a number ("SavedWork7.png") and anything else are skipped. Empty when the
  // folder cannot be read.
  static std::vector<WorkFile> ListSavedWorks();
  // The thumbnails in the thumbnail folder, the same way ("thumb" + tag + ".png").
  static std::vector<WorkFile> ListThumbnails();
  // The listing of any folder by prefix, as the two above.
  static std::vector<WorkFile> ListWorkFiles(const std::string& folder, const std::string& prefix);
};

}  // namespace works
