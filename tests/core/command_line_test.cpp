#include "core/command_line.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::core {
namespace {

using testing::U;

TEST(ParseCommandLine, Options) {
  CommandLine c =
      ParseCommandLine(U("/start=Word /REMAKEVXI  /section=Work /minimize /silent "
                         "/refresh /clearhistory"));
  EXPECT_EQ(c.StartWord, u"word");  // the value is lower-cased with the option
  EXPECT_TRUE(c.RemakeVxi);
  EXPECT_EQ(c.StartSection, u"work");
  EXPECT_TRUE(c.StartMinimized);
  EXPECT_TRUE(c.SilentStart);
  EXPECT_TRUE(c.RefreshOption);
  EXPECT_TRUE(c.ClearHistoryOption);
  EXPECT_EQ(c.BootModeOverride, std::nullopt);
}

TEST(ParseCommandLine, EdgeCases) {
  struct Case {
    const char* text;
    std::u16string start_word;
    std::optional<BootMode> boot_mode;
  };
  const Case cases[] = {
      {"", u"", std::nullopt},
      {"/search /vxi", u"", BootMode::kVxi},  // last wins
      {"/vxi /search", u"", BootMode::kSearch},
      {"/INDEX=2", u"", BootMode::kIndex},         // a value of an option without one is ignored
      {"/start=two words", u"two", std::nullopt},  // cut at the blank
      {"/start=a /start=b", u"b", std::nullopt},
      {"index /vxi=", u"", BootMode::kVxi},      // only "/" options count
      {"/start=a=b", u"a=b", std::nullopt},      // split at the first "="
      {"/start=ＡＢ", U("ａｂ"), std::nullopt},  // full-width letters lower-cased too
  };
  for (const Case& c : cases) {
    CommandLine parsed = ParseCommandLine(U(c.text));
    EXPECT_EQ(parsed.StartWord, c.start_word) << c.text;
    EXPECT_EQ(parsed.BootModeOverride, c.boot_mode) << c.text;
  }
}

TEST(JoinArguments, SingleBlanks) {
  const char* argv[] = {"quodlet", "/start=x", "/vxi"};
  EXPECT_EQ(JoinArguments(3, argv), u"/start=x /vxi");
  EXPECT_EQ(JoinArguments(1, argv), u"");
}

}  // namespace
}  // namespace quodlet::core
