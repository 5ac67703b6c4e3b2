// ArabicShaper: turns UTF-8 text that holds Arabic (or another right-to-left script) into the
// form that a renderer drawing code points left to right, one after the other, shows correctly:
// Arabic letters joined into their presentation forms (lam-alef ligatures included) and every
// line put into visual order by the Unicode bidi algorithm. Joining, shaping and reordering are
// fribidi's; this class only prepares the code points and feeds fribidi one line at a time.
// It does no font work and no line breaking.
#pragma once

#include <cstddef>
#include <string>

namespace localization {

class ArabicShaper {
 public:
  // Longest input that is shaped, in bytes; a longer text comes back unchanged. Interface texts
  // are a few hundred bytes at most; the cap bounds the work and the buffers for a text that
  // is not one.
  static constexpr size_t kMaxInputBytes = 64 * 1024;

  // The visual form of `utf8`.
  // - Text with no right-to-left letter (Arabic, Hebrew, Syriac, ...: a character of strong
  //   right-to-left bidi type) comes back unchanged, byte for byte.
  // - Otherwise every line ('\n'; a '\r' before it stays at the line's end) is shaped and
  //   reordered on its own as a right-to-left paragraph. Latin words and numbers inside it keep
  //   their left-to-right order, and mirrored pairs such as brackets are swapped in right-to-left
  //   runs so that they still face the text they enclose.
  // - keepDiacritics false removes the Arabic combining marks (the harakat and tashkeel, Quranic
  //   annotation marks) before joining, so that a lam and an alef with a mark between them still
  //   make their ligature. The removed set is every nonspacing mark of the Arabic blocks:
  //   U+0610..U+061A, U+064B..U+065F, U+0670, U+06D6..U+06DC, U+06DF..U+06E4, U+06E7..U+06E8,
  //   U+06EA..U+06ED, U+0898..U+089F, U+08CA..U+08E1, U+08E3..U+08FF. Tatweel, the small waw and
  //   yeh, the end-of-ayah signs and the spacing forms of U+FE70..U+FE7F are kept.
  // - arabicIndicDigits true writes the ASCII digits 0..9 as U+0660..U+0669 before reordering,
  //   so numbers still read left to right.
  // - An ill-formed UTF-8 sequence becomes U+FFFD (one per maximal ill-formed part); the result
  //   is always well-formed UTF-8.
  static std::string Shape(const std::string& utf8, bool keepDiacritics, bool arabicIndicDigits);
};

}  // namespace localization
