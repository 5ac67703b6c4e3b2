// ArabicShaper: UTF-8 decoding with replacement, mark removal and digit conversion, then per line
// fribidi's bidi levels, Arabic joining, shaping and reordering. There are no joining tables
// here: which forms a letter takes is entirely fribidi's.
#include "localization/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

namespace localization {
namespace {

constexpr FriBidiChar kReplacement = 0xFFFD;

// Decodes UTF-8. An ill-formed sequence becomes one U+FFFD per maximal part that could have
// started a valid sequence (a truncated three-byte letter is one U+FFFD, a stray continuation
// byte is one), so no byte past the end is read and no surrogate or value past U+10FFFF passes.
std::vector<FriBidiChar> Decode(const std::string& utf8) {
  std::vector<FriBidiChar> out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int need = 0;  // continuation bytes the lead byte asks for
    FriBidiChar cp = 0;
    unsigned char lo = 0x80;  // range of the next continuation byte; narrower after E0, ED, F0, F4
    unsigned char hi = 0xBF;  // so that overlong forms, surrogates and values past U+10FFFF fail
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      cp = lead & 0x0Fu;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      cp = lead & 0x07u;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    int got = 0;
    while (got < need && j < n && s[j] >= lo && s[j] <= hi) {
      cp = (cp << 6) | (s[j] & 0x3Fu);
      lo = 0x80;
      hi = 0xBF;
      ++j;
      ++got;
    }
    out.push_back(got == need ? cp : kReplacement);
    i = j;
  }
  return out;
}

void AppendUtf8(std::string& out, FriBidiChar cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The nonspacing marks of the Arabic blocks (Arabic, Arabic Extended-A and -B): harakat,
// tanween, shadda, sukun, maddah, hamza above and below, superscript alef and the Quranic
// annotation marks. The list is in ArabicShaper.h.
bool IsArabicMark(FriBidiChar cp) {
  return (cp >= 0x0610 && cp <= 0x061A) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
         (cp >= 0x06D6 && cp <= 0x06DC) || (cp >= 0x06DF && cp <= 0x06E4) ||
         (cp >= 0x06E7 && cp <= 0x06E8) || (cp >= 0x06EA && cp <= 0x06ED) ||
         (cp >= 0x0898 && cp <= 0x089F) || (cp >= 0x08CA && cp <= 0x08E1) ||
         (cp >= 0x08E3 && cp <= 0x08FF);
}

bool IsRightToLeftLetter(FriBidiChar cp) {
  const FriBidiCharType type = fribidi_get_bidi_type(cp);
  return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// Appends the visual form of one line (no '\n' in it) as a right-to-left paragraph. False when
// fribidi fails (it only does when it cannot allocate).
bool AppendShapedLine(const FriBidiChar* line, FriBidiStrIndex len, std::string& out) {
  if (len == 0) return true;
  const auto n = static_cast<size_t>(len);
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  std::vector<FriBidiArabicProp> joining(n);
  std::vector<FriBidiChar> shaped(line, line + len);
  std::vector<FriBidiStrIndex> map(n);
  for (size_t i = 0; i < n; ++i) map[i] = static_cast<FriBidiStrIndex>(i);

  fribidi_get_bidi_types(line, len, types.data());
  fribidi_get_bracket_types(line, len, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                          levels.data()) == 0)
    return false;
  // Joining runs over the logical order; shaping replaces letters by their presentation forms
  // and a lam-alef pair by one ligature plus a filler, and mirrors brackets in odd levels.
  fribidi_get_joining_types(line, len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), len,
                joining.data(), shaped.data());
  // Reordering keeps each combining mark after its base letter, where a left-to-right renderer
  // puts it on the letter drawn before it.
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(),
                           shaped.data(), map.data()) == 0)
    return false;
  for (size_t v = 0; v < n; ++v) {
    // The filler a ligature leaves behind is dropped; a U+FEFF that was in the text stays.
    const FriBidiChar original = line[map[v]];
    if (shaped[v] == FRIBIDI_CHAR_FILL && original != FRIBIDI_CHAR_FILL) continue;
    AppendUtf8(out, shaped[v]);
  }
  return true;
}

}  // namespace

std::string ArabicShaper::Shape(const std::string& utf8, bool keepDiacritics,
                                bool arabicIndicDigits) {
  // Beyond the cap the text is not an interface text; it is passed through untouched rather than
  // shaped in part.
  if (utf8.size() > kMaxInputBytes) return utf8;
  std::vector<FriBidiChar> text = Decode(utf8);
  bool hasRightToLeft = false;
  for (FriBidiChar cp : text) {
    if (IsRightToLeftLetter(cp)) {
      hasRightToLeft = true;
      break;
    }
  }
  if (!hasRightToLeft) return utf8;

  // Marks go and digits change before joining and reordering: the letters around a removed mark
  // join (and make a ligature) as if it had never been there, and Arabic-Indic digits take their
  // own bidi type, which still keeps a number's digits left to right.
  std::vector<FriBidiChar> prepared;
  prepared.reserve(text.size());
  for (FriBidiChar cp : text) {
    if (!keepDiacritics && IsArabicMark(cp)) continue;
    if (arabicIndicDigits && cp >= '0' && cp <= '9') cp = 0x0660 + (cp - '0');
    prepared.push_back(cp);
  }

  std::string out;
  out.reserve(utf8.size() * 3 / 2);
  size_t start = 0;
  while (start <= prepared.size()) {
    size_t end = start;
    while (end < prepared.size() && prepared[end] != '\n') ++end;
    const bool hasNewline = end < prepared.size();
    // A '\r' of a "\r\n" ending would otherwise be reordered to the start of the line.
    const bool hasReturn = end > start && prepared[end - 1] == '\r';
    const size_t lineEnd = hasReturn ? end - 1 : end;
    if (!AppendShapedLine(prepared.data() + start, static_cast<FriBidiStrIndex>(lineEnd - start),
                          out))
      return utf8;
    if (hasReturn) out.push_back('\r');
    if (!hasNewline) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

}  // namespace localization
