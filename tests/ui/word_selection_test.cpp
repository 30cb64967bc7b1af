// Double-click word selection: Japanese words by the dictionary-based word break, Latin words
// between blanks and punctuation.
#include "ui/word_selection.h"

#include <gtest/gtest.h>
#include <string>

namespace quodlet::ui {
namespace {

struct WordCase {
  const char* what;
  std::u16string text;
  std::u16string clicked;  // the first occurrence of this is double-clicked
  std::u16string word;
};

class WordAtTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordAtTest, selectsTheWordUnderTheClick) {
  const WordCase& c = GetParam();
  const size_t pos = c.text.find(c.clicked);
  ASSERT_NE(pos, std::u16string::npos);
  const TextSpan span = WordAt(c.text, pos);
  EXPECT_EQ(c.text.substr(span.Begin, span.End - span.Begin), c.word) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordAtTest,
    ::testing::Values(
        // Kanji compounds end where the dictionary says, not at the next kana.
        WordCase{"compound before a particle", u"選択文字列を検索する", u"索", u"検索"},
        WordCase{"compound at the start", u"選択文字列を検索する", u"択", u"選択"},
        WordCase{"place names", u"東京都庁へ行く", u"京", u"東京"},
        WordCase{"three kanji", u"計算機用語の抜粋です", u"算", u"計算機"},
        // Katakana loan words split into their words, not into the whole run.
        WordCase{"katakana compound", u"ネットワークインターフェースカード", u"フ",
                 u"インターフェース"},
        WordCase{"katakana before hiragana", u"ダウンロードする", u"ロ", u"ダウンロード"},
        WordCase{"hiragana ending", u"選択文字列を検索します。", u"ま", u"ます"},
        // Mixed Latin and Japanese: each script's word alone.
        WordCase{"Latin in Japanese", u"通信プロトコルのTCPは信頼性が高い", u"C", u"TCP"},
        WordCase{"katakana beside Latin", u"通信プロトコルのTCPは信頼性が高い", u"コ",
                 u"プロトコル"},
        WordCase{"full-width Latin", u"ｔｃｐ／ｉｐ接続", u"ｃ", u"ｔｃｐ"},
        WordCase{"kanji after full-width Latin", u"ｔｃｐ／ｉｐ接続", u"続", u"接続"},
        // Latin words as before: letters between blanks and punctuation, apostrophes inside.
        WordCase{"Latin word", u"e-mail addresses don't", u"dress", u"addresses"},
        WordCase{"apostrophe", u"e-mail addresses don't", u"'", u"don't"},
        WordCase{"hyphen splits", u"e-mail addresses don't", u"ai", u"mail"},
        // Punctuation is a word of its own.
        WordCase{"bracket", u"ポート番号（通信）", u"（", u"（"},
        WordCase{"full stop", u"検索します。", u"。", u"。"},
        WordCase{"slash", u"ｔｃｐ／ｉｐ", u"／", u"／"}),
    [](const ::testing::TestParamInfo<WordCase>& info) {
      return "case" + std::to_string(info.index);
    });

TEST(WordAt, edgesOfTheText) {
  EXPECT_EQ(WordAt(u"", 0), (TextSpan{0, 0}));
  // A click past the end of the paragraph takes its last word.
  EXPECT_EQ(WordAt(u"通信の検索", 99), (TextSpan{3, 5}));
  // A character outside the basic plane is never cut in half.
  const std::u16string rare = u"\U00020BB7野家";
  const TextSpan span = WordAt(rare, 1);
  EXPECT_EQ(span.Begin, 0u);
  EXPECT_GE(span.End, 2u);
}

TEST(WordAt, longParagraphGivesTheSameWord) {
  // Far from both ends of a long paragraph the word is found as in a short one.
  std::u16string text;
  for (int i = 0; i < 2000; ++i)
    text += u"通信プロトコルの";
  const size_t at = text.size() / 2 + 3;  // inside a "プロトコル"
  const TextSpan span = WordAt(text, at);
  EXPECT_EQ(text.substr(span.Begin, span.End - span.Begin), u"プロトコル");
}

}  // namespace
}  // namespace quodlet::ui
