/*
 * Opens entries for display. Show finds the entry and renders its DIC-file lines into paragraphs
 * through RenderEntry; the result is cached per entry and redone when any of the four settings in
 * the stamp change. SplitParas then sorts the paragraphs into display_ and returns any redirect
 * text. Show follows that redirect by calling itself, which overwrites display_ with the target
 * before the source's title is put in front. It then records the key in the history and the
 * back/forward log and tells the observer, which may be null and is checked at each call.
 */
#include "present/entry_presenter.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/text_reader.h"
#include "dict/loader.h"
#include "dict/lookup.h"
#include "present/paragraph_markers.h"

#include <algorithm>

namespace quodlet::present {
namespace {

constexpr char16_t kCrLf[] = u"\r\n";
constexpr char16_t kArrow[] = u" → ";

bool StartsWithAny(std::u16string_view text, std::u16string_view chars) {
  return !text.empty() && chars.find(text[0]) != std::u16string_view::npos;
}

// Decides whether a joined continuation needs a blank. After a Latin letter, ".", "," or ";" the
// words would otherwise run together; after anything else, such as kana, nothing goes between.
bool EndsWithLatinOrStop(std::u16string_view text) {
  if (text.empty()) return false;
  char16_t c = text.back();
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u',' ||
         c == u';';
}

}  // namespace

// Keys carry a one-character mark of how they were reached, so keys match when all but their first
// characters match: "・ATM" and "★ATM" name the same entry.
bool SameEntryKey(std::u16string_view a, std::u16string_view b) {
  return (a.empty() ? a : a.substr(1)) == (b.empty() ? b : b.substr(1));
}

char16_t MarkOfKind(EntryKind kind) {
  // Indexed by the kind's value, and the enum has no values 1 or 3: kRelated (2) gives "★",
  // kRedirect (4) gives "→", and kStep and kHistory give "●".
  static constexpr char16_t kMarks[] = u"＃→★◆→●●";
  return kMarks[static_cast<int>(kind)];
}

void EntryPresenter::Report(core::ProblemKind kind, std::u16string path) {
  if (observer_) observer_->ReportProblem({kind, std::move(path)});
}

const EntryRendering* EntryPresenter::rendering(dict::EntryNo e) const {
  auto it = cache_.find(e);
  return it == cache_.end() ? nullptr : &it->second;
}

// The settings a rendering depends on. Show compares this with the stored stamp and re-renders on
// any difference.
CacheStamp EntryPresenter::CurrentStamp() const {
  const settings::SectionSettings& s = settings_.Active();
  return {s.ViewColumn, s.ViewYourei, s.ConnectCR, s.InsertCR};
}

dict::EntryNo EntryPresenter::ShowEntry(const std::u16string& key, EntryKind kind,
                                        dict::EntryNo entry_no) {
  // Each outside call starts with an empty chain, which the redirect recursion uses to find loops.
  std::vector<dict::EntryNo> chain;
  return Show(key, kind, entry_no, 0, chain);
}

dict::EntryNo EntryPresenter::Show(std::u16string key, EntryKind kind, dict::EntryNo e, int depth,
                                   std::vector<dict::EntryNo>& chain) {
  std::u16string k;
  // The key to record: an empty key names entry `e` by "●" and its title, a key marked "・" takes
  // the mark of `kind`, and any other key is kept as given.
  if (key.empty()) {
    if (e == 0 || e > g_.EntryCount()) return 0;
    k = u"●" + std::u16string(g_.Title(e));
  } else if (key[0] == u'・') {
    k = MarkOfKind(kind) + key.substr(1);
  } else {
    k = key;
  }
  // The lookup drops the key's mark. With an explicit entry number, the key is used only for the
  // record.
  if (e == 0 && !key.empty()) e = dict::FindEntryByKey(g_, std::u16string_view(key).substr(1), 0);
  if (e == 0 || e > g_.EntryCount()) return 0;
  if (g_.entry(e).Broken || g_.Title(e).empty()) return 0;
  // In index mode, an entry without a body position is resolved first; a problem from that is
  // reported and nothing is shown.
  if (index_mode_ && g_.entry(e).BodyPos == 0) {
    if (std::optional<core::Problem> problem = dict::ResolveTagEntry(g_, e)) {
      if (observer_) observer_->ReportProblem(*problem);
      return 0;
    }
  }
  const EntryRendering* r = rendering(e);
  if (!r || !r->Cached || r->Stamp != CurrentStamp()) RenderEntry(e);
  // SplitParas rewrites display_ for this entry even when a followed redirect below then replaces
  // it.
  std::u16string redirect = SplitParas(e);
  const EntryRendering& own = cache_[e];
  const std::u16string title(g_.Title(e));
  // Pushed before following a redirect, so that a target that points back here is found in the
  // chain.
  chain.push_back(e);

  bool followed = false;
  if (!redirect.empty()) {
    const uint16_t group = g_.entry(e).GroupNo;
    // The target is looked up within the entry's own group. Redirect "ATM" in a group whose folder
    // is "通信" gives "→ATM :通信", searched as "ATM :通信"; a group number out of range leaves the
    // folder empty.
    const std::u16string target_key =
        u"→" + redirect + u" :" +
        (group >= 1 && group <= g_.GroupCount() ? g_.Group(group).Folder : u"");
    dict::EntryNo target = dict::FindEntryByKey(g_, std::u16string_view(target_key).substr(1), 0);
    // A chain that comes back to an entry already on it, or that goes on too long, stops here.
    if (target != 0 && depth < kMaxRedirects &&
        std::find(chain.begin(), chain.end(), target) == chain.end() &&
        Show(target_key, EntryKind::kRedirect, target, depth + 1, chain) != 0) {
      followed = true;
      // The recursive call left the target's texts in display_. This entry's title, reading, word
      // information and lead are put in front with an arrow, so a chain A to B to C shows "A → B →
      // C".
      display_.DispTitle = title + kArrow + display_.DispTitle;
      display_.DispHeadword = title;
      display_.DispYomi = own.Yomi + kArrow + display_.DispYomi;
      display_.DispSub = own.SubInfo + kArrow + display_.DispSub;
      display_.DispLead = own.Lead + kArrow + display_.DispLead;
      k = u"＃" + display_.DispTitle;
    } else {
      // Shown where it points, like an entry with a cross-reference.
      display_.DispTitle = title + kArrow + redirect;
      k = u"＃" + display_.DispTitle;
    }
  }
  if (!followed) {
    std::u16string_view see = g_.SeeText(e);
    // Without a redirect, the entry's see-also text, when present, follows an arrow in both the
    // title and the recorded key.
    if (redirect.empty() && !see.empty()) {
      display_.DispTitle = title + kArrow + std::u16string(see);
      k = u"＃" + display_.DispTitle;
    } else if (redirect.empty()) {
      display_.DispTitle = title;
    }
    display_.DispHeadword = title;
    display_.DispKey = std::u16string(g_.Key(e));
    display_.DispYomi = own.Yomi;
    display_.DispSub = own.SubInfo;
    display_.DispLead = own.Lead;
  }

  // Redirect targets are recorded only through the entry that led to them.
  if (kind != EntryKind::kRedirect) {
    RecordHistory(k);
    // Steps set pos themselves, and a key equal to the current one is not logged twice. Otherwise
    // everything after pos is dropped and the key becomes last: keys [k0, A, B, C] at pos 1,
    // opening D, give [k0, A, D] at pos 2.
    if (kind != EntryKind::kStep && !SameEntryKey(k, view_log_.keys[view_log_.pos])) {
      view_log_.pos += 1;
      view_log_.keys.resize(view_log_.pos + 1);
      view_log_.keys[view_log_.pos] = k;
    }
  }
  // Each level of a redirect chain also reaches this point, so the windows are refreshed once per
  // entry in the chain.
  settings::WindowPlacement& disp = run_.Window(settings::WindowId::Disp);
  if (!disp.Shown) {
    disp.Shown = true;
    if (observer_) observer_->ShowDisplayWindow();
  }
  if (observer_) observer_->RefreshWindows();
  return e;
}

void EntryPresenter::RecordHistory(const std::u16string& key) {
  const settings::SectionSettings& s = settings_.Active();
  if (!s.DispHistoryGet || s.DispHistoryNum <= 0) return;
  std::vector<std::u16string>& list = run_.DispHistory;
  const size_t n = static_cast<size_t>(s.DispHistoryNum);
  if (n == 1) {
    if (list.empty()) list.resize(1);
    list[0] = key;
    return;
  }
  // The position the key leaves: where it was, or one past the end but at most n.
  size_t e = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (SameEntryKey(list[i], key)) {
      e = i + 1;
      break;
    }
  }
  // A new key grows the list by one until it holds n keys; after that, the last key falls off.
  if (e == 0) {
    e = std::min(list.size() + 1, n);
    if (list.size() < e) list.resize(e);
  }
  // Everything before the key's slot moves down one, overwriting that slot, and the key goes
  // first. With [A, B, C] and n = 3, key B gives [B, A, C] and key D gives [D, A, B].
  for (size_t p = e - 1; p >= 1; --p)
    list[p] = list[p - 1];
  list[0] = key;
}

void EntryPresenter::LogStep(int delta) {
  const long long p = static_cast<long long>(view_log_.pos) + delta;
  if (p < 1 || p > static_cast<long long>(view_log_.last())) return;
  view_log_.pos = static_cast<size_t>(p);
  std::u16string key = view_log_.keys[view_log_.pos];
  // Keys recorded for a redirect chain or see-also text read "＃A → B". Only "＃A" is looked up, and
  // kStep keeps pos as set above.
  if (size_t arrow = key.find(kArrow); arrow != std::u16string::npos) key.resize(arrow);
  ShowEntry(key, EntryKind::kStep, 0);
}

void EntryPresenter::RenderEntry(dict::EntryNo e) {
  EntryRendering& r = cache_[e];
  r.Paras.clear();
  r.Lead.clear();
  const settings::SectionSettings& s = settings_.Active();
  const std::u16string path = g_.DicPath(e);
  core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(path));
  // An unreadable file is reported under the dictionary's DIC name when the dictionary is known.
  // The entry is still cached, with one empty paragraph.
  if (!reader.ok()) {
    const dict::DictFile* d = g_.DicOf(e);
    Report(core::ProblemKind::kFileUnreadable, d ? d->DICf : path);
  } else if (!reader.SeekTo(g_.entry(e).BodyPos)) {
    reader = core::TextReader(nullptr);
  }
  std::u16string acc, line;
  bool in_lead = true;
  size_t marker_col = 9;  // 1-based; only ever moves left
  while (reader.ok() && reader.ReadTextLine(line)) {
    if (line.empty() || line[0] != u' ') break;  // the next headword or a blank line
    // The marker column moves two left while the column two before it is not a blank or lies past
    // the line's end. For "  ・本文" it goes 9, 7, 5, 3, giving t = "・本文", and later lines keep
    // column 3.
    while (marker_col > 2 && (marker_col - 2 > line.size() || line[marker_col - 3] != u' ')) {
      marker_col -= 2;
    }
    const std::u16string t = marker_col - 1 < line.size() ? line.substr(marker_col - 1) : u"";
    if (in_lead) {
      // The lead is every line before the first empty, "・" or "→" line, joined with blanks; that
      // line is then handled below. With no such line, the lead ends up as the only paragraph and
      // Lead stays empty.
      if (t.empty() || t[0] == u'・' || t[0] == u'→') {
        r.Lead = acc;
        acc.clear();
        in_lead = false;
      } else {
        // Appended in place: a lead of many lines costs what its lines cost.
        if (!acc.empty()) acc += u' ';
        acc += t;
        continue;
      }
    }
    if (t.empty()) {
      // A line that is blank at the marker column adds a line break to "・", "※" and "【"
      // paragraphs, or to an empty acc; in other paragraphs it is dropped.
      if (acc.empty() || StartsWithAny(acc, u"・※【")) acc += kCrLf;
      continue;
    }
    // A blank at the marker column continues the paragraph gathered in acc.
    if (t[0] == u' ') {
      // The paragraph's marker: its first character that is not a blank.
      const size_t first = acc.find_first_not_of(u' ');
      const char16_t m = first == std::u16string::npos ? 0 : acc[first];
      if (m != u'・' && m != u'※' && m != u'【') {
        acc += core::TrimBlanks(t);
      } else if (m == u'※' || m == u'【' || !s.ConnectCR) {
        acc += kCrLf + t;
      } else {
        // A "・" paragraph with ConnectCR on drops the line's first two characters and joins the
        // rest onto the same line.
        acc += (EndsWithLatinOrStop(acc) ? u" " : u"") + (t.size() > 2 ? t.substr(2) : u"");
      }
      continue;
    }
    if (!acc.empty()) r.Paras.push_back(acc);
    acc = t;
  }
  r.Paras.push_back(acc);
  r.Cached = true;
  r.Stamp = CurrentStamp();

  // The lead's bracket groups are the reading, the rest is the word information.
  std::u16string_view rest = r.Lead;
  std::u16string brackets;
  // Lead "[えいてぃーえむ] [ATM] 名詞" gives Yomi "えいてぃーえむ ATM" and SubInfo "名詞"; close + 2 skips the "]"
  // and the one character after it.
  while (!rest.empty() && rest[0] == u'[') {
    size_t close = rest.find(u']');
    // An unclosed bracket is reported, and the method returns before Yomi and SubInfo are set.
    if (close == std::u16string_view::npos) {
      Report(core::ProblemKind::kDicFileInvalid);
      return;
    }
    brackets += std::u16string(rest.substr(1, close - 1)) + u" ";
    rest = close + 2 <= rest.size() ? rest.substr(close + 2) : std::u16string_view();
  }
  r.SubInfo = std::u16string(rest);
  while (!brackets.empty() && brackets.back() == u' ')
    brackets.pop_back();
  r.Yomi = brackets;
}

std::u16string EntryPresenter::SplitParas(dict::EntryNo e) {
  const EntryRendering& r = cache_[e];
  const settings::SectionSettings& s = settings_.Active();
  DisplayState& d = display_;
  d.DougiList.clear();
  d.TaigiList.clear();
  d.UrlList.clear();
  d.PlugList.clear();
  d.UrlCount = 0;
  d.HasColumn = d.HasYourei = false;
  const dict::Entry& x = g_.entry(e);
  d.DispEntry = e;
  d.DispGroupNo = x.GroupNo;
  d.DispDicNo = x.DicNo;
  std::span<const dict::NodeNo> dirs = g_.DirRefs(e);
  d.DispDirRefs.assign(dirs.begin(), dirs.end());
  d.DispPath = g_.DicPath(e);
  d.DispPos = x.BodyPos;
  d.DispTitle.clear();
  d.DispHeadword.clear();
  d.DispKey.clear();
  d.DispYomi.clear();
  d.DispSub.clear();
  d.DispLead.clear();
  std::u16string redirect, body, column, examples;
  // A "※" paragraph sends the plain text after it to the column, and a "【" paragraph sends it to
  // the examples; nothing switches back to the body.
  enum { kBody, kColumn, kExamples } state = kBody;
  for (const std::u16string& p : r.Paras) {
    switch (ParagraphKindOf(p.empty() ? 0 : p[0])) {
      case ParagraphKind::kRedirect:
        // The redirect text without its "→". When there are several, the last one wins.
        redirect = p.substr(1);
        break;
      case ParagraphKind::kSynonym:
        d.DougiList.push_back(p);
        break;
      case ParagraphKind::kAntonym:
        d.TaigiList.push_back(p);
        break;
      case ParagraphKind::kUrlHeading:
        d.UrlList.push_back(p);
        break;
      case ParagraphKind::kUrl:
        d.UrlList.push_back(p);
        ++d.UrlCount;
        break;
      case ParagraphKind::kPlugin:
        d.PlugList.push_back(p.substr(1));
        break;
      case ParagraphKind::kColumn:
        state = kColumn;
        column += p + kCrLf;
        d.HasColumn = true;
        break;
      case ParagraphKind::kExamples:
        state = kExamples;
        examples += p + kCrLf;
        d.HasYourei = true;
        break;
      case ParagraphKind::kNote:
        break;
      case ParagraphKind::kText:
        if (state == kBody) {
          body += p + kCrLf;
          // InsertCR leaves a blank line after each body paragraph.
          if (s.InsertCR) body += kCrLf;
        } else if (state == kColumn) {
          column += p + kCrLf;
        } else {
          examples += p + kCrLf;
        }
    }
  }
  d.DispBody = body;
  d.DispColumn = column;
  d.DispYourei = examples;
  return redirect;
}

}  // namespace quodlet::present
