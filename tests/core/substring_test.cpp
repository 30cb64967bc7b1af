#include "core/substring.h"

#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>

namespace quodlet::core {
namespace {

// Every text up to 40 characters long over a three-letter alphabet gives matches at every offset
// from the eight-position blocks, overlapping ones, and near misses that differ in the middle.
TEST(Substring, AgreesWithTheStandardFindOnRandomTexts) {
  std::mt19937 random(14);
  const std::u16string alphabet = u"ab\xFFFF";  // a character whose code is negative as a short
  auto make = [&](size_t size) {
    std::u16string s;
    for (size_t i = 0; i < size; ++i)
      s.push_back(alphabet[random() % alphabet.size()]);
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::u16string text = make(random() % 41);
    const std::u16string needle = make(random() % 7);
    for (size_t from = 0; from <= text.size() + 1; ++from) {
      ASSERT_EQ(FindSubstring(text, needle, from), std::u16string_view(text).find(needle, from))
          << "round " << round << " from " << from;
    }
  }
}

TEST(Substring, EdgeCases) {
  struct Case {
    std::u16string text, needle;
    size_t from, expected;
  };
  const size_t npos = std::u16string_view::npos;
  const Case cases[] = {
      {u"", u"", 0, 0},
      {u"abc", u"", 3, 3},
      {u"abc", u"", 4, npos},
      {u"abc", u"abcd", 0, npos},
      {u"abc", u"c", 3, npos},
      // Found in the last position a block covers, and just after the last whole block.
      {u"xxxxxxxxyz", u"yz", 0, 8},
      {u"xxxxxxxyzxxxxxxx", u"yz", 0, 7},
      {u"でーたとデータとでーた", u"でーた", 1, 8},
      // First and last characters match eight times before the middle does.
      {u"axxbaxxbaxxbaxxbaxxbaxxbaxxbaxxbayyb", u"ayyb", 0, 32},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(FindSubstring(c.text, c.needle, c.from), c.expected) << "case " << i;
  }
}

}  // namespace
}  // namespace quodlet::core
