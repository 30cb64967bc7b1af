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

}  // namespace
}  // namespace quodlet::core
