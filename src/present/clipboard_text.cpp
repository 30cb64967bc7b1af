/*
 * Builds the clipboard text of the shown entry: a header of names, then the entry's parts in a
 * fixed order, each chosen by a clip option. The parts come either from the display state, quoted
 * with ref and indent, or from the DIC file's own lines, sorted by their marker column and quoted
 * with ref alone.
 */
#include "present/clipboard_text.h"

#include "present/entry_lines.h"
#include "present/paragraph_markers.h"

namespace quodlet::present {
namespace {

constexpr char16_t kCrLf[] = u"\r\n";

// 1 gives eight blanks, 2 a tab, and any other value no indent.
std::u16string IndentText(int indent) {
  switch (indent) {
    case 1:
      return std::u16string(8, u' ');
    case 2:
      return u"\t";
    default:
      return {};
  }
}

// The parts of the layout after the title, in either form.
struct Parts {
  std::u16string reading, body, column, examples, urls, plugins, synonyms, antonyms;
};

// Multi-line texts go through ClipQuote, and each list item becomes one line with ref and indent.
// The lead is always one such line, even when it is empty.
Parts FormattedParts(const DisplayState& d, std::u16string_view r, std::u16string_view i) {
  Parts p;
  auto items = [&](const std::vector<std::u16string>& list) {
    std::u16string out;
    for (const std::u16string& item : list)
      out += std::u16string(r) + std::u16string(i) + item + kCrLf;
    return out;
  };
  p.reading = std::u16string(r) + std::u16string(i) + d.DispLead + kCrLf;
  p.body = ClipQuote(d.DispBody, r, i);
  if (d.HasColumn) p.column = ClipQuote(d.DispColumn, r, i);
  if (d.HasYourei) p.examples = ClipQuote(d.DispYourei, r, i);
  p.urls = items(d.UrlList);
  p.plugins = items(d.PlugList);
  p.synonyms = items(d.DougiList);
  p.antonyms = items(d.TaigiList);
  return p;
}

// The marker column is the ninth character; a shorter line gives 0, which is none of the markers
// tested here.
char16_t Ninth(const std::u16string& line) {
  return line.size() >= 9 ? line[8] : 0;
}

// The DIC file's lines, each quoted with `r` alone, sorted into the parts by their markers.
Parts VerbatimParts(const DisplayState& d, std::u16string_view r) {
  Parts p;
  const std::vector<std::u16string> lines = ReadEntryLines(d.DispPath, d.DispPos);
  auto quote = [&](const std::u16string& line) { return std::u16string(r) + line + kCrLf; };
  size_t i = 0;
  // The lead: from the first line whose marker column holds "[" up to the first text
  // paragraph or redirect. Without such a line the entry has no lead.
  size_t lead = 0;
  while (lead < lines.size() && Ninth(lines[lead]) != u'[')
    ++lead;
  if (lead < lines.size()) {
    for (i = lead; i < lines.size() && Ninth(lines[i]) != u'・' && Ninth(lines[i]) != u'→'; ++i) {
      p.reading += quote(lines[i]);
    }
  }
  // A block is a marker line plus the following lines whose marker column is a blank. Lines marked
  // "・", blank, blank, "★" give one three-line block, then a block starting at the "★" line.
  while (i < lines.size()) {
    std::u16string block = quote(lines[i]);
    const char16_t marker = Ninth(lines[i]);
    for (++i; i < lines.size() && Ninth(lines[i]) == u' '; ++i)
      block += quote(lines[i]);
    switch (ParagraphKindOf(marker)) {
      case ParagraphKind::kSynonym:
        p.synonyms += block;
        break;
      case ParagraphKind::kAntonym:
        p.antonyms += block;
        break;
      case ParagraphKind::kUrlHeading:
      case ParagraphKind::kUrl:
        p.urls += block;
        break;
      case ParagraphKind::kPlugin:
        p.plugins += block;
        break;
      case ParagraphKind::kColumn:
        p.column += block;
        break;
      case ParagraphKind::kExamples:
        p.examples += block;
        break;
      // Note paragraphs join the lead, so they are copied only when the reading option is on.
      case ParagraphKind::kNote:
        p.reading += block;
        break;
      case ParagraphKind::kText:
      case ParagraphKind::kRedirect:
        p.body += block;
        break;
    }
  }
  return p;
}

}  // namespace

// A prefix is added only after an LF that is not the last character, so a final CR LF gets no
// dangling prefix. With ref ">" and a tab indent, "a", CR LF, CR LF, "b" becomes ">", tab, "a", CR
// LF, ">", CR LF, ">", tab, "b".
std::u16string ClipQuote(std::u16string_view text, std::u16string_view ref,
                         std::u16string_view indent) {
  if (text.empty()) return {};
  std::u16string out(ref);
  if (text[0] != u'\r') out += indent;
  for (size_t k = 0; k < text.size(); ++k) {
    out.push_back(text[k]);
    if (text[k] == u'\n' && k + 1 < text.size()) {
      out += ref;
      if (text[k + 1] != u'\r') out += indent;
    }
  }
  return out;
}

std::u16string BuildClipText(const DisplayState& d, const dict::Glossary& g,
                             const settings::ClipOptions& o, bool name_eng) {
  const std::u16string r = o.Ref;
  const std::u16string i = IndentText(o.Indent);
  // Out-of-range group or DIC numbers leave these null, and the lines that need them are left out.
  const dict::DictGroup* group =
      d.DispGroupNo >= 1 && d.DispGroupNo <= g.GroupCount() ? &g.Group(d.DispGroupNo) : nullptr;
  const dict::DictFile* file = group && d.DispDicNo >= 1 && d.DispDicNo <= group->Dicts.size()
                                   ? &group->Dicts[d.DispDicNo - 1]
                                   : nullptr;
  std::u16string out = r + g.GlossaryName + kCrLf;
  if (o.Gname && group) out += r + (name_eng ? group->Folder : group->GroupName) + kCrLf;
  if (o.Fname && file) out += r + file->NameJ + kCrLf;
  if (o.Dicver && file) out += r + file->Ban + kCrLf;
  // A line holding only ref separates the names from the entry.
  out += r + kCrLf;
  if (o.Tname) out += r + u"#" + d.DispTitle + kCrLf;
  const Parts p = o.GenBun ? VerbatimParts(d, r) : FormattedParts(d, r, i);
  if (o.Tsub) out += p.reading;
  if (o.Timi) out += p.body;
  if (o.Column) out += p.column;
  if (o.Yourei) out += p.examples;
  if (o.Url) out += p.urls;
  if (o.Plug) out += p.plugins;
  if (o.Ruigi) out += p.synonyms;
  if (o.Taigi) out += p.antonyms;
  return out;
}

}  // namespace quodlet::present
