// Help-text excerpts: every start and end rule, skip counts, markers found late or never, the
// size limit, where files are looked for, and the bundled help texts against the built-in
// entries.
#include "ui/help_excerpts.h"

#include "core/messages.h"
#include "core/sjis.h"
#include "support/glossary_fixture.h"

#include <gtest/gtest.h>

namespace quodlet::ui {
namespace {

using testing::TempDir;
using testing::U;

settings::ManualEntry Entry(const char* marker, int start_rule, int skip, int end_rule,
                            const char* end_marker = "") {
  settings::ManualEntry e;
  e.Title = u"t";
  e.StartMarker = U(marker);
  e.StartRule = start_rule;
  e.Skip = skip;
  e.EndRule = end_rule;
  e.EndMarker = U(end_marker);
  return e;
}

std::u16string Cut(const settings::ManualEntry& e, const std::string& utf8_text) {
  core::TextReader reader(std::make_unique<core::MemoryByteSource>(core::SjisEncode(U(utf8_text))));
  return CutExcerpt(e, reader);
}

// Lines are numbered so that an excerpt shows at a glance where it begins and ends.
constexpr char kText[] =
    "head\r\n"
    "■ A\r\n"
    "a1\r\n"
    "a2\r\n"
    "\r\n"
    "  +a3\r\n"
    "a4\r\n"
    "   \r\n"
    "\r\n"
    "a5\r\n"
    "  -- end\r\n"
    "a6\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "a7\r\n";

TEST(HelpExcerpts, StartAndEndRules) {
  struct Case {
    settings::ManualEntry entry;
    const char* excerpt;
  };
  const Case cases[] = {
      // Start rule 0: the line after the marker (and after the skipped lines).
      {Entry("■ A", 0, 0, 1), "a1\r\na2\r\n\r\n"},
      {Entry("■ A", 0, 2, 1), "\r\n  +a3\r\na4\r\n   \r\n"},  // skip 2: the third line after
      {Entry("■ A", 0, 1, 1), "a2\r\n\r\n"},
      // Start rule 1: the first line beginning with "+" after its blanks.
      {Entry("■ A", 1, 0, 1), "  +a3\r\na4\r\n   \r\n"},
      // Start rule 2: the line after the first blank one (blanks only counts as blank).
      {Entry("■ A", 2, 0, 1), "  +a3\r\na4\r\n   \r\n"},
      {Entry("■ A", 2, 4, 1), "\r\na5\r\n  -- end\r\na6\r\n\r\n"},  // the line after, blank too
      // End rule 0: before the line that begins with the end marker after its blanks.
      {Entry("■ A", 0, 0, 0, "--"), "a1\r\na2\r\n\r\n  +a3\r\na4\r\n   \r\n\r\na5\r\n"},
      {Entry("■ A", 0, 0, 0, "a4"), "a1\r\na2\r\n\r\n  +a3\r\n"},
      // End rules 1 to 3: after that many blank lines in a row, all of them kept.
      {Entry("■ A", 0, 0, 2), "a1\r\na2\r\n\r\n  +a3\r\na4\r\n   \r\n\r\n"},
      {Entry("■ A", 0, 0, 3),
       "a1\r\na2\r\n\r\n  +a3\r\na4\r\n   \r\n\r\na5\r\n  -- end\r\na6\r\n"
       "\r\n\r\n\r\n"},
      // Another end rule takes the first line alone.
      {Entry("■ A", 0, 0, 7), "a1\r\n"},
      // The end of the text ends any excerpt.
      {Entry("a6", 0, 0, 0, "zz"), "\r\n\r\n\r\na7\r\n"},
      // No marker: the whole text.
      {Entry("", 0, 0, 2), kText},
      // A marker on the last line, or never found: nothing.
      {Entry("a7", 0, 0, 1), ""},
      {Entry("■ B", 0, 0, 1), ""},
      // The marker is compared over its length from the line's first character.
      {Entry("■", 0, 0, 1), "a1\r\na2\r\n\r\n"},
      {Entry(" ■ A", 0, 0, 1), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cut(c.entry, kText), U(c.excerpt))
        << testing::U8(c.entry.StartMarker) << " " << c.entry.StartRule << "," << c.entry.Skip
        << "," << c.entry.EndRule;
  }
}

TEST(HelpExcerpts, LinesEndInCrLfWhateverTheFileUses) {
  EXPECT_EQ(Cut(Entry("M", 0, 0, 1), "M\na\rb\n\nc"), u"a\r\nb\r\n\r\n");
}

TEST(HelpExcerpts, ARunawayExcerptStopsAtTheLimit) {
  std::string text = "M\r\n";
  const std::string line(999, 'x');
  while (text.size() < 3 * kMaxExcerptChars)
    text += line + "\r\n";
  const std::u16string excerpt = Cut(Entry("M", 0, 0, 3), text);
  EXPECT_LE(excerpt.size(), kMaxExcerptChars + core::text::kExcerptCut.size() + 2);
  EXPECT_TRUE(excerpt.ends_with(std::u16string(core::text::kExcerptCut) + u"\r\n"));
}

// Bytes that are no character stay in the excerpt (the window shows them as the replacement
// character), and the lines around them are cut as usual.
TEST(HelpExcerpts, UndecodableBytesAreKept) {
  core::TextReader reader(std::make_unique<core::MemoryByteSource>("M\r\n\x82\xff\x81\r\n"));
  const std::u16string excerpt = CutExcerpt(Entry("M", 0, 0, 1), reader);
  EXPECT_EQ(excerpt, (std::u16string{core::KeptByteChar(0x82), core::KeptByteChar(0xFF),
                                     core::KeptByteChar(0x81), u'\r', u'\n'}));
}

TEST(HelpExcerpts, OnlyNamesThatStayInTheirFolderAreRead) {
  const std::pair<const char*, bool> cases[] = {
      {"quodlet.txt", true}, {"help/quodlet.txt", true}, {"./quodlet.txt", true},
      {"..", false},         {"../quodlet.txt", false},  {"help/../../x", false},
      {"..\\x", false},      {"/etc/passwd", false},     {"\\x", false},
      {"C:\\x.txt", false},  {"c:x.txt", false},         {"", false},
  };
  for (const auto& [name, safe] : cases)
    EXPECT_EQ(IsSafeRelativeName(U(name)), safe) << name;
}

TEST(HelpExcerpts, FilesAreFoundInTheFoldersInTheirOrder) {
  TempDir dict, work, outside;
  work.WriteSjis("quodlet.txt", "● A\r\nwork\r\n");
  dict.WriteSjis("quodlet.his", "● A\r\ndict\r\n");
  work.WriteSjis("quodlet.his", "● A\r\nwork\r\n");
  dict.WriteSjis("main.man", "● A\r\nman\r\n");
  outside.WriteSjis("secret.txt", "● A\r\nsecret\r\n");
  std::vector<std::u16string> folders = {dict.folder(), work.folder()};
  auto entry = [](const char* title, const std::u16string& file) {
    settings::ManualEntry e = Entry("● A", 0, 0, 1);
    e.Title = U(title);
    e.FileName = file;
    return e;
  };
  const std::u16string escape = u"../" + outside.path().filename().u16string() + u"/secret.txt";
  const std::vector<settings::ManualEntry> entries = {
      entry("txt", u"quodlet.txt"),
      entry("his", u"QUODLET.HIS"),
      entry("man", u""),
      entry("missing", u"nothing.txt"),
      entry("absolute", outside.file("secret.txt")),
      entry("escape", escape),
  };
  HelpExcerpts excerpts(entries, dict.file("main.man"), folders);
  EXPECT_EQ(excerpts.titles(), (std::vector<std::u16string>{u"txt", u"his", u"man"}));
  EXPECT_EQ(excerpts.Excerpt(0), u"work\r\n");
  EXPECT_EQ(excerpts.Excerpt(1), u"dict\r\n");  // the dictionary folders come first, any case
  EXPECT_EQ(excerpts.Excerpt(2), u"man\r\n");
  EXPECT_EQ(excerpts.Excerpt(3), std::nullopt);
  // A file gone since the list was built gives nothing, so the window keeps its text.
  std::filesystem::remove(work.path() / "quodlet.txt");
  EXPECT_EQ(excerpts.Excerpt(0), std::nullopt);
  // Without a main manual file the entries that read it are not listed.
  HelpExcerpts without_man(entries, u"", folders);
  EXPECT_EQ(without_man.titles().size(), 1u);  // quodlet.txt has gone meanwhile
}

// The bundled help texts hold a real excerpt for every built-in entry.
TEST(HelpExcerpts, EveryBuiltInEntryShowsTheSampleHelpTexts) {
  settings::Settings s;
  settings::RunState run;
  const std::u16string sample = testing::SampleDir().u16string() + u"/";
  settings::SetDefaultSettings(s, run, sample);
  ASSERT_EQ(s.ManualEntries.size(), 27u);
  HelpExcerpts excerpts(s.ManualEntries, sample + u"vrnoall.man", {sample});
  ASSERT_EQ(excerpts.titles().size(), 27u);
  for (size_t i = 0; i < 27; ++i) {
    const std::optional<std::u16string> text = excerpts.Excerpt(i);
    ASSERT_TRUE(text.has_value()) << i;
    size_t lines_with_text = 0;
    for (size_t at = 0; at < text->size();) {
      const size_t end = text->find(u"\r\n", at);
      if (!core::TrimBlanks(std::u16string_view(*text).substr(at, end - at)).empty())
        ++lines_with_text;
      at = end + 2;
    }
    EXPECT_GE(lines_with_text, 3u) << testing::U8(excerpts.titles()[i]);
  }
}

}  // namespace
}  // namespace quodlet::ui
