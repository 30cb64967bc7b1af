/*
 * Checks the text that the presentation layer builds for the clipboard and for printing, using the
 * glossary from PresentFixture. ClipQuote puts the reference mark in front of each CRLF-separated
 * line, and the indent string only on lines that are not empty. BuildClipText writes the glossary
 * name, optional group and file labels, the edition line, a blank separator, the '#' headword and
 * the chosen entry parts, each line behind the mark. BuildPrintJob turns the same entry into
 * font-tagged lines with a paper size and a document name. PrintEntry asks a yes/no question
 * through the platform before it prints, then reports the outcome.
 */
#include "present/clipboard_text.h"

#include "present/print_layout.h"
#include "present_fixture.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quodlet::present {
namespace {

using testing::U;

TEST(ClipQuote, EveryLineGetsThePrefix) {
  EXPECT_EQ(ClipQuote(u"a\r\nb\r\n", u"> ", u""), u"> a\r\n> b\r\n");
  // An empty line gets the prefix but no indent, so the middle line comes out as "> " alone while
  // the lines around it start with "> " and a tab.
  EXPECT_EQ(ClipQuote(u"a\r\n\r\nb\r\n", u"> ", u"\t"), u"> \ta\r\n> \r\n> \tb\r\n");
  // A leading empty line is still quoted, and a last line with no line ending keeps none: the
  // result ends in "> " plus a tab plus "b", with no CRLF.
  EXPECT_EQ(ClipQuote(u"\r\nb", u"> ", u"\t"), u"> \r\n> \tb");
  EXPECT_EQ(ClipQuote(u"", u"> ", u"\t"), u"");  // nothing to quote
}

TEST(ClipText, DefaultLayout) {
  PresentFixture f;
  f.Show("・ATM");
  std::u16string text =
      BuildClipText(f.d(), f.loaded->g, f.settings.Active().Clip, f.settings.Active().NameEng);
  // With the default options the output keeps the glossary name, the file's edition and year, the
  // separator, the headword, and the lead and body. The group and file labels, the ★ cross
  // reference and the ※ column line are left out. The continuation line keeps its two-space
  // indent.
  EXPECT_EQ(text, U("> 表示用語集\r\n"
                    "> 第5版 2004\r\n"
                    "> \r\n"
                    "> #ATM\r\n"
                    "> [えーてぃーえむ] [名] 現金自動預け払い機\r\n"
                    "> ・銀行などに置かれる機械。\r\n"
                    ">   現金の預け入れができる。\r\n"));
}

TEST(ClipText, TabIndentAndEveryPart) {
  PresentFixture f;
  f.Show("・CD");
  settings::ClipOptions o = f.settings.Active().Clip;
  // Indent 2 comes out as a tab, so every line after the headword starts with "> " and a tab.
  o.Indent = 2;
  // With every part on, the group and file names follow the glossary name. After the body come the
  // examples, the URL lines, the plug-in line with its '＠' dropped, and then the antonym line.
  // This order differs from the order in the file, where ◆ comes first and 【用例】 last.
  o.Gname = o.Fname = o.Column = o.Yourei = o.Url = o.Plug = o.Ruigi = o.Taigi = true;
  EXPECT_EQ(BuildClipText(f.d(), f.loaded->g, o, false),
            U("> 表示用語集\r\n> 通信グループ\r\n> 通信辞書\r\n> 第5版 2004\r\n> \r\n> #CD\r\n"
              "> \t[しーでぃー] [名]\r\n"
              "> \t・This is\r\n> \t  a pen.\r\n> \t・日本語です\r\n> \t  続きの行。\r\n"
              "> \t【用例】例の一。\r\n> \t・用例の続き。\r\n"
              "> \t▼参考\r\n> \t▽https://example.org/cd 説明\r\n"
              "> \tcd.txt 図\r\n"
              "> \t◆ATM\r\n"));
  // English group names use the folder.
  EXPECT_NE(BuildClipText(f.d(), f.loaded->g, o, true).find(U("> 通信\r\n")), std::u16string::npos);
}

TEST(ClipText, SourceFormKeepsTheFileLines) {
  PresentFixture f;
  f.Show("・CD");
  settings::ClipOptions o = f.settings.Active().Clip;
  // GenBun copies each line as the dictionary file has it, with the eight-space indent and the '＠'
  // mark, instead of applying the indent option. Parts that are off are still dropped: the ◆ line
  // is gone while the URL and plug-in lines stay.
  o.GenBun = true;
  o.Indent = 2;  // not used by the source form
  o.Url = o.Plug = true;
  EXPECT_EQ(BuildClipText(f.d(), f.loaded->g, o, false),
            U("> 表示用語集\r\n> 第5版 2004\r\n> \r\n> #CD\r\n"
              ">         [しーでぃー] [名]\r\n"
              ">         ・This is\r\n>           a pen.\r\n"
              ">         ・日本語です\r\n>           続きの行。\r\n"
              ">         ・用例の続き。\r\n"
              ">         ▼参考\r\n>         ▽https://example.org/cd 説明\r\n"
              ">         ＠cd.txt 図\r\n"));
}

TEST(ClipText, EverythingOffKeepsTheNameAndTheSeparator) {
  PresentFixture f;
  f.Show("・ATM");
  // With default-constructed options even the edition line is left out. Only the glossary name and
  // the empty separator line are written, behind the Ref mark set on the next line.
  settings::ClipOptions o;
  o.Ref = u"> ";
  EXPECT_EQ(BuildClipText(f.d(), f.loaded->g, o, false), U("> 表示用語集\r\n> \r\n"));
}

TEST(PrintJob, PageLayout) {
  PresentFixture f;
  f.Show("・ATM");
  // BuildPrintJob takes the whole settings object rather than the clip options, so the paper size
  // and the fonts come from the active section.
  core::PrintJob job = BuildPrintJob(f.d(), f.loaded->g, f.settings);
  // The default PrtSize is code 9, which the Qt paper-code test maps to 210 x 297 mm.
  EXPECT_EQ(job.PaperSize, 9);
  ASSERT_GE(job.Lines.size(), 9u);
  EXPECT_EQ(job.Lines[0].Font.Name, u"Arial");
  EXPECT_EQ(job.Lines[1].Text, U("表示用語集"));
  EXPECT_EQ(job.Lines[2].Text, U("通信グループ 通信辞書"));
  EXPECT_EQ(job.Lines[3].Text, U("第5版 2004"));
  // Lines[4] is not checked; Lines[5] is a rule line rather than text.
  EXPECT_TRUE(job.Lines[5].Rule);
  EXPECT_EQ(job.Lines[6].Text, u"#ATM");
  EXPECT_EQ(job.Lines[6].Font.Size, 14);  // 9 points times 1.5, rounded
  // Printed lines keep the file's eight-space indent, unlike the clipboard form.
  EXPECT_EQ(job.Lines[8].Text, U("        [えーてぃーえむ] [名] 現金自動預け払い機"));
  EXPECT_EQ(job.Lines.back().Text, U("        ※コラムの文。"));  // the next "/" line is not printed

  testing::FakePlatform p;
  // When the answer is no, nothing reaches the printer and PrintEntry returns false.
  p.answer_yes = false;
  EXPECT_FALSE(PrintEntry(f.d(), f.loaded->g, f.settings, p));
  EXPECT_TRUE(p.printed.empty());
  p.answer_yes = true;
  EXPECT_TRUE(PrintEntry(f.d(), f.loaded->g, f.settings, p));
  // The question names the headword on its own line, then asks whether the printer is ready.
  EXPECT_EQ(p.questions.back(),
            U("ATM\r\nの解説を印刷します。プリンタの準備はよろしいでしょうか？"));
  EXPECT_EQ(p.messages.back(), U("印刷が終了しました。"));
  // A cancelled print dialog: nothing said.
  p.print_succeeds = false;
  // The messages are cleared so the empty check below sees only what the cancelled print said.
  p.messages.clear();
  EXPECT_FALSE(PrintEntry(f.d(), f.loaded->g, f.settings, p));
  EXPECT_TRUE(p.messages.empty());
  // The platform still received two jobs: the successful print and the cancelled one. Only the
  // message differs between them.
  EXPECT_EQ(p.printed.size(), 2u);
  // Changing the active section's PrtSize changes the paper size of the next job built.
  f.settings.Active().PrtSize = 12;
  EXPECT_EQ(BuildPrintJob(f.d(), f.loaded->g, f.settings).PaperSize, 12);  // B4
}

// The print dialog offers the document's name as a file name in the user's folder.
TEST(PrintJob, DocumentNameLeadsNowhereElse) {
  PresentFixture f(
      "#../../x\\y\r\n        [よみ]\r\n        ・本文。\r\n"
      "#TCP/IP\r\n        [てぃーしーぴーあいぴー]\r\n        ・本文。\r\n");
  f.Show("・../../x\\y");
  EXPECT_EQ(f.d().DispTitle, u"../../x\\y");
  // Each '/' and '\' in the title becomes '_' while the dots stay, so the suggestion is one file
  // name: "../../x\y" gives ".._.._x_y".
  EXPECT_EQ(BuildPrintJob(f.d(), f.loaded->g, f.settings).DocumentName, u".._.._x_y");
  f.Show("・TCP/IP");
  EXPECT_EQ(BuildPrintJob(f.d(), f.loaded->g, f.settings).DocumentName, u"TCP_IP");
}

}  // namespace
}  // namespace quodlet::present
