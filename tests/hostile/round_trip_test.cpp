// Bytes that are no character in the code page: written back as they were read, and read alike
// in every boot mode.
#include "settings/settings.h"
#include "support/glossary_fixture.h"

#include <gtest/gtest.h>

namespace quodlet {
namespace {

using testing::TempDir;

// Each value as bytes, in a line that the program writes back.
TEST(RoundTrip, SettingsLinesComeBackByteForByte) {
  const std::string lines[] = {
      "LexaFolder = /home/user/\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/",  // a UTF-8 path
      "PluginFolder = ./plug\x80in/",
      "DispHistory = \x81\x95X\xA0 :g",
      "PluginViewer = viewer \xFD\xFE\xFF",
      "UrlViewer = \x85\x40\x82",  // a pair that is no character, a lead byte at the end
  };
  TempDir dir;
  std::string file = "[default]\r\nClipRef = \xFF> \r\n";
  for (const std::string& line : lines)
    file += line + "\r\n";
  dir.WriteBytes("quodlet.ini", file);
  settings::Settings s;
  settings::RunState run;
  settings::LoadSettingsFrom(s, run, dir.file("quodlet.ini"), {}, u"/w");
  ASSERT_EQ(settings::SaveSettingsTo(s, run, dir.file("quodlet.ini"), u"1.00", nullptr),
            settings::SaveResult::Written);
  const std::string written = dir.ReadBytes("quodlet.ini");
  for (const std::string& line : lines)
    EXPECT_NE(written.find(line + "\r\n"), std::string::npos) << line;
  EXPECT_NE(written.find("ClipRef = \xFF> \r\n"), std::string::npos);
}

// What the program writes, it reads back as it was: written once more, the file is the same.
TEST(RoundTrip, SettingsWrittenTwiceAreTheSame) {
  const std::string files[] = {
      "LexaFolder = .\\\xA2\r\n",
      "\r\n[defaul\n[default\xFF\r\nViewColumn = ]\r\nViewColumn = 1\r\n",
      // A lone lead byte before the name's last character, and before the closing bracket.
      "[a\xF9\xF9\xF9"
      "5\r\nViewColumn = 1\r\n[b\x81]\r\nViewColumn = 1\r\n",
      // Pairs that are no character, cut one byte short: the byte left over and the bracket
      // written after it make a character of their own.
      "[a\xEE\xEE\xEE\xEE\r\nViewColumn = 1\r\n",
  };
  for (const std::string& file : files) {
    TempDir dir;
    dir.WriteBytes("quodlet.ini", file);
    std::string written[2];
    for (std::string& w : written) {
      settings::Settings s;
      settings::RunState run;
      settings::LoadSettingsFrom(s, run, dir.file("quodlet.ini"), {}, u"/w");
      w = settings::FormatSettingsFile(s, run, u"1.00", nullptr);
      dir.WriteBytes("quodlet.ini", w);
    }
    EXPECT_EQ(written[1], written[0]) << file;
  }
}

TEST(RoundTrip, HeadwordsWithBadBytesAgreeInEveryBootMode) {
  TempDir dir;
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
  dir.WriteSjis("g.inf", "#\r\ng.dic\tD\r\n");
  dir.WriteBytes("g.dic", std::string(testing::kDicHeader) +
                              "#X80\x80\r\n        ・a\r\n#\x85\x40pair\r\n        ・b\r\n"
                              "#lead\x82\r\n        ・c\r\n");
  auto titles = [](const testing::LoadedGlossary& lg) {
    std::vector<std::u16string> out;
    for (dict::EntryNo e : lg.g.SortedIndex)
      out.emplace_back(lg.g.Title(e));
    return out;
  };
  const std::vector<std::u16string> scanned =
      titles(*testing::LoadGlossaryIn(dir.folder(), core::BootMode::kSearch));
  ASSERT_EQ(scanned.size(), 3u);
  auto cold = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(titles(*cold), scanned);
  auto warm = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(warm->stats.dic_files_scanned, 0);  // read from the index file
  EXPECT_EQ(titles(*warm), scanned);
}

}  // namespace
}  // namespace quodlet
