/*
 * Folds text for every comparison in the program. Each character goes through one 65536-entry
 * table built at compile time. That table turns full-width ASCII and the ideographic space into
 * ASCII, the U+FFE0 forms into their common counterparts and half-width katakana into full-width,
 * then applies lower case and then hiragana. Before the table is used, a half-width katakana
 * followed by a voiced or semi-voiced mark is joined into one character by ComposeHalfKana. The
 * Shift-JIS paths build tables once, on first use, that decode and fold each byte or byte pair in
 * one look-up. They also carry a trailing unjoined kana from one piece to the next. The To...
 * conversions map characters directly and do not use the fold table.
 */
#include "core/text_fold.h"

#include "core/sjis.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quodlet::core {
namespace {

// Full-width katakana for the half-width katakana block U+FF61 to U+FF9F.
constexpr std::array<char16_t, 63> kHalfKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

constexpr char16_t kVoicedMark = 0xFF9E;
constexpr char16_t kSemiVoicedMark = 0xFF9F;

constexpr bool IsHalfKana(char16_t c) {
  return c >= 0xFF61 && c <= 0xFF9F;
}

// The full-width katakana of a half-width katakana and the mark after it, or 0 when the pair
// does not form one character.
constexpr char16_t ComposeHalfKana(char16_t base, char16_t mark) {
  if (!IsHalfKana(base)) return 0;
  // For example, ｶ (U+FF76) is entry 21, which is カ (U+30AB).
  char16_t k = kHalfKana[base - 0xFF61];
  // カ to チ, at even offsets from カ, take the voiced mark by adding 1. The range stops before small
  // ッ, where the parity shifts, so ツ, テ and ト are listed one by one.
  bool ka_to = (k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) || k == 0x30C4 ||
               k == 0x30C6 || k == 0x30C8;
  // ハ to ホ take the voiced mark as +1 and the semi-voiced mark as +2, so ハ gives バ and パ.
  bool ha_ho = k == 0x30CF || k == 0x30D2 || k == 0x30D5 || k == 0x30D8 || k == 0x30DB;
  if (mark == kVoicedMark) {
    if (ka_to || ha_ho) return k + 1;
    if (k == 0x30A6) return 0x30F4;  // ヴ
    if (k == 0x30EF) return 0x30F7;  // ヷ
    if (k == 0x30F2) return 0x30FA;  // ヺ
  } else if (mark == kSemiVoicedMark && ha_ho) {
    return k + 2;
  }
  return 0;
}

constexpr char16_t LowerOf(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;              // full-width Latin
  // × (U+00D7) and the unassigned Greek U+03A2 are skipped. Cyrillic Ѐ to Џ lie 80 below their
  // lower-case forms.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;     // Latin-1
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

constexpr char16_t UpperOf(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
  // ÷, ÿ (U+00FF) and final sigma ς (U+03C2) are left unchanged.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

constexpr char16_t HiraganaOf(char16_t c) {
  // ァ to ヶ move 0x60 down onto ぁ to ゖ. ヷ to ヺ have no hiragana and stay as they are.
  if (c >= 0x30A1 && c <= 0x30F6) return c - 0x60;
  if (c == 0x30FD || c == 0x30FE) return c - 0x60;
  return c;
}

constexpr char16_t KatakanaOf(char16_t c) {
  if (c >= 0x3041 && c <= 0x3096) return c + 0x60;
  if (c == 0x309D || c == 0x309E) return c + 0x60;
  return c;
}

// Half-width forms of the U+FFE0 block and their common counterparts.
constexpr char16_t NarrowSymbol(char16_t c) {
  switch (c) {
    case 0xFFE0:
      return 0xA2;
    case 0xFFE1:
      return 0xA3;
    case 0xFFE2:
      return 0xAC;
    case 0xFFE3:
      return 0xAF;
    case 0xFFE4:
      return 0xA6;
    case 0xFFE5:
      return 0xA5;
    case 0xFFE6:
      return 0x20A9;
    case 0xFFE8:
      return 0x2502;
    case 0xFFE9:
      return 0x2190;
    case 0xFFEA:
      return 0x2191;
    case 0xFFEB:
      return 0x2192;
    case 0xFFEC:
      return 0x2193;
    case 0xFFED:
      return 0x25A0;
    case 0xFFEE:
      return 0x25CB;
    default:
      return c;
  }
}

using FoldTableArray = std::array<char16_t, 65536>;

constexpr FoldTableArray BuildFoldTable() {
  FoldTableArray t{};
  for (int c = 0; c < 65536; ++c) {
    char16_t f = static_cast<char16_t>(c);
    // The width steps run before LowerOf and HiraganaOf, so Ａ becomes A and then a, and ｶ becomes
    // カ and then か.
    if (f >= 0xFF01 && f <= 0xFF5E) f -= 0xFEE0;  // full-width ASCII
    if (f == 0x3000) f = u' ';
    f = NarrowSymbol(f);
    if (IsHalfKana(f)) f = kHalfKana[f - 0xFF61];
    f = HiraganaOf(LowerOf(f));
    t[c] = f;
  }
  return t;
}

// Made by the compiler: building it cost every process a third of a millisecond at start.
constexpr FoldTableArray kFoldTable = BuildFoldTable();

const FoldTableArray& FoldTable() {
  return kFoldTable;
}

template <typename Map>
std::u16string MapChars(std::u16string_view text, Map map) {
  // The text is mapped code unit by code unit with no joining of marks, so the result keeps the
  // input's length.
  std::u16string out(text);
  for (char16_t& c : out)
    c = map(c);
  return out;
}

}  // namespace

char16_t FoldChar(char16_t c) {
  // A single character never joins a mark: ｶ folds to か, and ﾞ on its own folds to the spacing
  // mark ゛.
  return FoldTable()[c];
}

namespace {

// The folded character of every single byte and every lead/trail pair of code page 932.
struct FoldedSjisTables {
  std::array<char16_t, 256> single{};
  std::array<unsigned char, 256> kind{};  // 0 single byte, 1 half-width katakana, 2 lead byte
  std::array<bool, 256> trail{};
  // The index is lead * 256 + trail. U+FFFD marks every pair that is no character, including any
  // pair whose first byte is not a lead byte or whose second byte cannot trail.
  std::vector<char16_t> pairs = std::vector<char16_t>(65536, 0xFFFD);
};

const FoldedSjisTables& FoldedSjis() {
  static const FoldedSjisTables tables = [] {
    FoldedSjisTables t;
    const FoldTableArray& fold = FoldTable();
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      const char16_t c = SjisSingleByteChar(byte);
      // A byte with no character folds as its kept-byte character, just as SjisDecode keeps it
      // before folding.
      t.single[b] = c != 0xFFFD ? fold[c] : fold[KeptByteChar(byte)];
      t.kind[b] = IsSjisLeadByte(byte) ? 2 : (b >= 0xA1 && b <= 0xDF ? 1 : 0);
      t.trail[b] = IsSjisTrailByte(byte);
      if (!IsSjisLeadByte(byte)) continue;
      for (int trail = 0; trail < 256; ++trail) {
        const auto tb = static_cast<unsigned char>(trail);
        if (IsSjisTrailByte(tb)) t.pairs[b * 256 + trail] = fold[SjisPairChar(byte, tb)];
      }
    }
    return t;
  }();
  return tables;
}

}  // namespace

char16_t SjisDecodeFoldAppend(std::string_view bytes, std::u16string& out) {
  const FoldedSjisTables& t = FoldedSjis();
  const FoldTableArray& fold = FoldTable();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  const size_t start = out.size();
  // Each single byte gives one character, and each pair gives one character or two kept bytes, so
  // n is an upper bound. The output is written through a raw pointer and trimmed at the end.
  out.resize(start + n);  // never more characters than bytes
  char16_t* dst = out.data() + start;
  size_t i = 0;
  char16_t kana_end = 0;
  while (i < n) {
    const unsigned char b = p[i];
    const unsigned char kind = t.kind[b];
    if (kind == 0) {
      *dst++ = t.single[b];
      ++i;
    } else if (kind == 2) {
      if (i + 1 < n && t.trail[p[i + 1]]) {
        const char16_t c = t.pairs[(b << 8) | p[i + 1]];
        if (c != 0xFFFD) {
          *dst++ = c;
        } else {  // no character: both bytes kept, as the plain decoder keeps them
          *dst++ = fold[KeptByteChar(b)];
          *dst++ = fold[KeptByteChar(p[i + 1])];
        }
        i += 2;
      } else {
        *dst++ = fold[KeptByteChar(b)];
        ++i;
      }
    } else {
      // Half-width katakana: a voiced or semi-voiced mark after it joins it.
      const char16_t base = SjisSingleByteChar(b);
      char16_t composed = 0;
      // Only the two mark bytes are tried. If they do not join, the mark is read on the next turn
      // as a character of its own.
      if (i + 1 < n && (p[i + 1] == 0xDE || p[i + 1] == 0xDF)) {
        composed = ComposeHalfKana(base, SjisSingleByteChar(p[i + 1]));
      }
      *dst++ = fold[composed ? composed : base];
      i += composed ? 2 : 1;
      // Only an unjoined kana in the last byte is reported, in its unfolded form, so the next
      // piece can still join a mark to it. A joined pair at the end gives 0.
      if (i == n && !composed) kana_end = base;
    }
  }
  out.resize(dst - out.data());
  return kana_end;
}

void SjisDecodeFoldAppendPiece(std::string_view bytes, std::u16string& out, char16_t& kana_end) {
  // kana_end stays as it was, so the piece after an empty one can still join.
  if (bytes.empty()) return;  // an empty piece joins nothing
  const auto mark = static_cast<unsigned char>(bytes[0]);
  // out.back() must be the folded kana_end, so nothing may be appended between pieces. For
  // example, with "ｶ" then "ﾞ", the first piece writes か with kana_end ｶ. Here か becomes が, the
  // mark byte is dropped, and the empty remainder sets kana_end to 0.
  if (kana_end != 0 && !out.empty() && (mark == 0xDE || mark == 0xDF)) {
    if (const char16_t composed = ComposeHalfKana(kana_end, SjisSingleByteChar(mark))) {
      out.back() = FoldTable()[composed];
      bytes.remove_prefix(1);
    }
  }
  kana_end = SjisDecodeFoldAppend(bytes, out);
}

void FoldTextInto(std::u16string_view text, std::u16string& out) {
  out.clear();
  FoldTextAppend(text, out);
}

void FoldTextAppend(std::u16string_view text, std::u16string& out) {
  const FoldTableArray& t = FoldTable();
  const size_t start = out.size();
  // This uses the same upper-bound resize and trim as the Shift-JIS path, since a joined pair
  // writes one character for two.
  out.resize(start + text.size());
  char16_t* dst = out.data() + start;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t c = text[i];
    if (IsHalfKana(c) && i + 1 < n) {
      if (char16_t composed = ComposeHalfKana(c, text[i + 1])) {
        *dst++ = t[composed];
        ++i;
        continue;
      }
    }
    *dst++ = t[c];
  }
  out.resize(dst - out.data());
}

std::u16string FoldText(std::u16string_view text) {
  std::u16string out;
  FoldTextInto(text, out);
  return out;
}

void FoldTextMapped(std::u16string_view text, std::u16string& folded, std::u16string& originals) {
  const FoldTableArray& t = FoldTable();
  folded.clear();
  originals.clear();
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t c = text[i];
    char16_t composed = (IsHalfKana(c) && i + 1 < n) ? ComposeHalfKana(c, text[i + 1]) : 0;
    folded.push_back(t[composed ? composed : c]);
    // For a joined pair, originals holds the pair's first character (ｶ for ｶﾞ), so both outputs
    // always have the same length.
    originals.push_back(c);
    if (composed) ++i;
  }
}

bool TextEqual(std::u16string_view a, std::u16string_view b) {
  // Texts of different lengths can still be equal, as ｶﾞ and が are, so they always take the full
  // fold.
  if (a.size() == b.size()) {
    // Most comparisons differ early; avoid building folded copies for them.
    const FoldTableArray& t = FoldTable();
    bool simple = true;
    for (size_t i = 0; i < a.size(); ++i) {
      // A half-width kana can join its neighbour and shift every later position, so the fast path
      // stops there. Before that point each position folds alone, so the first mismatch proves the
      // texts differ.
      if (IsHalfKana(a[i]) || IsHalfKana(b[i])) {
        simple = false;
        break;
      }
      if (t[a[i]] != t[b[i]]) return false;
    }
    if (simple) return true;
  }
  return FoldText(a) == FoldText(b);
}

size_t TextFind(std::u16string_view text, std::u16string_view part) {
  std::u16string folded_text = FoldText(text);
  std::u16string folded_part = FoldText(part);
  size_t pos = folded_text.find(folded_part);
  // In ｶﾞｷ, き is found at folded index 1 and reported as 2, although ｷ is the third original
  // character. An empty part returns 1.
  return pos == std::u16string::npos ? 0 : pos + 1;
}

std::optional<TextSpan> TextFindIndex(std::u16string_view text, std::u16string_view part) {
  const FoldTableArray& t = FoldTable();
  std::u16string folded;
  std::vector<size_t> starts;  // original index of each folded character, and the end
  folded.reserve(text.size());
  starts.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    starts.push_back(i);
    char16_t c = text[i];
    char16_t composed =
        (IsHalfKana(c) && i + 1 < text.size()) ? ComposeHalfKana(c, text[i + 1]) : 0;
    folded.push_back(t[composed ? composed : c]);
    if (composed) ++i;
  }
  // This end entry lets starts[pos + len] exist when a match reaches the end of the text.
  starts.push_back(text.size());
  size_t pos = folded.find(FoldText(part));
  if (pos == std::u16string::npos) return std::nullopt;
  size_t len = FoldText(part).size();
  // For example, ｶﾞｷ gives starts 0, 2, 3. The part き matches at folded index 1, giving index 2
  // and length 1. An empty part gives index 0 and length 0.
  return TextSpan{starts[pos], starts[pos + len] - starts[pos]};
}

int ListCompare(std::u16string_view a, std::u16string_view b) {
  std::u16string fa = FoldText(a);
  std::u16string fb = FoldText(b);
  int c = fa.compare(fb);
  // Texts that fold alike fall back to code-unit order, so 0 comes only for identical texts.
  if (c == 0) c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

char16_t ToFullWidthChar(char16_t c) {
  // Characters 0x21 to 0x7E move to U+FF01 to U+FF5E. The half-width marks become the spacing
  // marks ゛ and ゜.
  if (c >= 0x21 && c <= 0x7E) return c + 0xFEE0;
  if (c == u' ') return 0x3000;
  if (IsHalfKana(c)) return kHalfKana[c - 0xFF61];
  return c;
}

std::u16string ToFullWidth(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (IsHalfKana(c) && i + 1 < text.size()) {
      if (char16_t composed = ComposeHalfKana(c, text[i + 1])) {
        out.push_back(composed);
        ++i;
        continue;
      }
    }
    out.push_back(ToFullWidthChar(c));
  }
  return out;
}

char16_t ToLowerChar(char16_t c) {
  return LowerOf(c);
}
char16_t ToUpperChar(char16_t c) {
  return UpperOf(c);
}
char16_t ToHiraganaChar(char16_t c) {
  return HiraganaOf(c);
}
char16_t ToKatakanaChar(char16_t c) {
  return KatakanaOf(c);
}

std::u16string ToLower(std::u16string_view text) {
  return MapChars(text, LowerOf);
}
std::u16string ToUpper(std::u16string_view text) {
  return MapChars(text, UpperOf);
}
std::u16string ToHiragana(std::u16string_view text) {
  return MapChars(text, HiraganaOf);
}
std::u16string ToKatakana(std::u16string_view text) {
  return MapChars(text, KatakanaOf);
}

char16_t HalfWidthBaseChar(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
  if (c == 0x3000) return u' ';
  // This is a linear search over the 63 half-width forms, and the first match wins.
  for (char16_t h = 0xFF61; h <= 0xFF9F; ++h) {
    if (kHalfKana[h - 0xFF61] == c) return h;
  }
  // A voiced or semi-voiced katakana starts with the half-width form of its plain kana.
  for (char16_t h = 0xFF61; h <= 0xFF9D; ++h) {
    if (ComposeHalfKana(h, kVoicedMark) == c || ComposeHalfKana(h, kSemiVoicedMark) == c) return h;
  }
  return 0;
}

}  // namespace quodlet::core
