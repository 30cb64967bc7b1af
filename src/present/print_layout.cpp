/*
 * Lays out the displayed entry for printing. The page is built as lines, each with its font. The
 * entry's lines are read fresh from the DIC file at the shown position, not taken from the
 * rendering.
 */
#include "present/print_layout.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "present/entry_lines.h"

namespace quodlet::present {
namespace {

// The print dialog offers the document's name as the name of a file to print to: a title from
// the glossary must not lead that file into another folder.
std::u16string DocumentNameOf(std::u16string_view title) {
  std::u16string name(title);
  for (char16_t& c : name) {
    // Slashes, backslashes and control characters become "_", so the suggested file name stays a
    // single name.
    if (c == u'/' || c == u'\\' || c < u' ') c = u'_';
  }
  return name;
}

}  // namespace

core::PrintJob BuildPrintJob(const DisplayState& d, const dict::Glossary& g,
                             const settings::Settings& s) {
  core::PrintJob job;
  job.PaperSize = s.Active().PrtSize;
  job.DocumentName = DocumentNameOf(d.DispTitle);
  const core::FontSetting font = s.Font(settings::FontId::Prt);
  core::FontSetting large = font;
  // One and a half times the print font's size, rounded half to even: size 9 gives 13.5, which
  // becomes 14.
  large.Size = static_cast<int>(core::RoundHalfEven(font.Size * 1.5));
  const dict::DictGroup* group =
      d.DispGroupNo >= 1 && d.DispGroupNo <= g.GroupCount() ? &g.Group(d.DispGroupNo) : nullptr;
  // DispDicNo counts dictionaries from 1 within the group; a number out of range leaves the
  // dictionary's name and edition empty.
  const dict::DictFile* file = group && d.DispDicNo >= 1 && d.DispDicNo <= group->Dicts.size()
                                   ? &group->Dicts[d.DispDicNo - 1]
                                   : nullptr;
  auto line = [&](std::u16string text, const core::FontSetting& f) {
    job.Lines.push_back(core::PrintLine{std::move(text), f, false});
  };
  line(u" ", core::FontSetting{u"Arial", font.Size, false, false});
  line(g.GlossaryName, font);
  line((group ? group->GroupName : u"") + u" " + (file ? file->NameJ : u""), font);
  line(file ? file->Ban : u"", font);
  line(u"", font);
  // The only line with the third field true, the rule between the header and the title.
  job.Lines.push_back(core::PrintLine{u"", font, true});
  line(u"#" + d.DispTitle, large);
  line(u"", font);
  for (std::u16string& raw : ReadEntryLines(d.DispPath, d.DispPos))
    line(std::move(raw), font);
  return job;
}

bool PrintEntry(const DisplayState& d, const dict::Glossary& g, const settings::Settings& s,
                core::Platform& platform) {
  // Declining the question prints nothing and returns false.
  if (!platform.MessageYesNo(d.DispTitle + std::u16string(core::text::kPrintQuestion))) {
    return false;
  }
  if (!platform.Print(BuildPrintJob(d, g, s))) return false;
  platform.MessageOk(std::u16string(core::text::kPrintDone));
  return true;
}

}  // namespace quodlet::present
