#include "core/utf.h"

#include <gtest/gtest.h>
#include <string>

namespace quodlet::core {
namespace {

TEST(Utf, EveryLengthOfSequenceAndUnpairedSurrogates) {
  struct Case {
    std::u16string text;
    std::string utf8;
  };
  const Case cases[] = {
      {u"", ""},
      {u"A~", "A~"},
      {u"\u00e9", "\xc3\xa9"},
      {u"\u30c7\u30fc\u30bf", "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},  // a pair: four bytes, not six
      {u"a\U00020B9F\U00020B9F", "a\xf0\xa0\xae\x9f\xf0\xa0\xae\x9f"},  // pairs back to back
      {std::u16string(1, 0xD83D), "\xef\xbf\xbd"},      // a high surrogate at the end
      {std::u16string{0xDE00, u'x'}, "\xef\xbf\xbdx"},  // a low one alone
      {std::u16string{0xD83D, 0xD83D, 0xDE00}, "\xef\xbf\xbd\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.text), c.utf8);
    std::string onto = "head|";
    AppendUtf8(c.text, onto);
    EXPECT_EQ(onto, "head|" + c.utf8);
    // Text without unpaired surrogates comes back as it was.
    if (c.utf8.find("\xef\xbf\xbd") == std::string::npos) {
      EXPECT_EQ(Utf8ToUtf16(c.utf8), c.text);
    }
  }
}

// More lines than the look-ahead, of every length of sequence, an empty one and an unpaired
// surrogate: each line as Utf16ToUtf8 writes it, and a line feed.
TEST(Utf, ListsAsLines) {
  EXPECT_EQ(Utf8Lines({}), "");
  std::vector<std::u16string> lines = {u"",           u"a",          u"\u00e9",
                                       u"\u3042 :g1", u"\U0001F600", u"x\xD800y"};
  for (int i = 0; i < 20; ++i)
    lines.push_back(u"\u8a08\u7b97\u6a5f " + std::u16string(static_cast<size_t>(i), u'b'));
  std::string expected;
  for (const std::u16string& line : lines)
    expected += Utf16ToUtf8(line) + "\n";
  EXPECT_EQ(Utf8Lines(lines), expected);
  EXPECT_EQ(Utf8Lines({u"\u3042", u""}), "\xE3\x81\x82\n\n");
}

}  // namespace
}  // namespace quodlet::core
