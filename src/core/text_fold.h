// The text comparison: two texts are equal when they differ only in letter case, character
// width (full-width and half-width forms, half-width katakana with their voiced marks) or kana
// type (hiragana and katakana). Every case-insensitive comparison, substring search and anchor
// test of the program goes through FoldText, so they all agree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quodlet::core {

// One character to its folded form: lower-case, half-width for ASCII and the ideographic
// space, full-width for katakana, and hiragana for kana. "Ａ" => "a", "カ" => "か", "ｶ" => "か".
char16_t FoldChar(char16_t c);

// Shift-JIS bytes decoded and folded in one pass, appended to `out`: the same as decoding them
// and folding the result, done with one table look-up per character. Returns the half-width
// katakana the bytes end with when no mark follows it (it may yet join a mark that begins the
// next piece of text), else 0.
char16_t SjisDecodeFoldAppend(std::string_view bytes, std::u16string& out);

// One more piece of a text whose pieces are joined with nothing between them, decoded and
// folded onto `out` as the joined text folds: a voiced or semi-voiced mark that begins the
// piece joins the half-width katakana the text so far ends with. `kana_end` carries what
// SjisDecodeFoldAppend gave for the pieces so far (0 for a new text) and is kept up to date.
void SjisDecodeFoldAppendPiece(std::string_view bytes, std::u16string& out, char16_t& kana_end);

// A text to its folded form; a half-width katakana followed by a voiced or semi-voiced mark
// folds to one character ("ｶﾞ" => "が").
std::u16string FoldText(std::u16string_view text);
void FoldTextInto(std::u16string_view text, std::u16string& out);
void FoldTextAppend(std::u16string_view text, std::u16string& out);
// As FoldTextInto, and also gives for each folded character the first original character
// it came from, for tests that need the character as written.
void FoldTextMapped(std::u16string_view text, std::u16string& folded, std::u16string& originals);

bool TextEqual(std::u16string_view a, std::u16string_view b);
// 1-based position in `text` of the first place where `part` occurs under the comparison,
// counted in folded characters; 0 when it does not occur.
size_t TextFind(std::u16string_view text, std::u16string_view part);

// Where `part` first occurs in `text` under the comparison, as an index and a length in the
// original text (a voiced half-width kana counts as the two characters it is written with).
struct TextSpan {
  size_t index = 0;
  size_t length = 0;
};
std::optional<TextSpan> TextFindIndex(std::u16string_view text, std::u16string_view part);

// The order of sorted lists shown to the user: the text comparison first, then the plain
// code-unit order to keep texts that compare equal in a fixed order.
int ListCompare(std::u16string_view a, std::u16string_view b);
inline bool ListOrderLess(std::u16string_view a, std::u16string_view b) {
  return ListCompare(a, b) < 0;
}

// Character conversions of the locale services.
std::u16string ToFullWidth(std::u16string_view text);  // "ab ｶﾞ" => "ａｂ　ガ"
std::u16string ToLower(std::u16string_view text);      // letters of every width and script
std::u16string ToUpper(std::u16string_view text);
std::u16string ToHiragana(std::u16string_view text);  // full-width katakana only
std::u16string ToKatakana(std::u16string_view text);
char16_t ToFullWidthChar(char16_t c);
char16_t ToLowerChar(char16_t c);
char16_t ToUpperChar(char16_t c);
char16_t ToHiraganaChar(char16_t c);
char16_t ToKatakanaChar(char16_t c);
// The half-width form of a character, where one exists: full-width ASCII to ASCII, katakana
// to the half-width katakana it starts with ("ガ" => "ｶ"); 0 when there is none.
char16_t HalfWidthBaseChar(char16_t c);

}  // namespace quodlet::core
