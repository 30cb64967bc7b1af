#include "ui/related_window.h"

#include "core/helpers.h"
#include "dict/lookup.h"

namespace quodlet::ui {
namespace {

std::u16string FolderOfGroup(const dict::Glossary& g, uint32_t group) {
  return group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder : std::u16string();
}

// Calls `take` for each entry whose key is `key`, in the sorted index's order.
template <typename Take>
void ForEntriesOfKey(const dict::Glossary& g, std::u16string_view key, Take take) {
  if (key.empty()) return;
  for (uint32_t p = dict::KeyPos(g, key);
       p != 0 && p <= g.EntryCount() && g.Key(g.SortedAt(p)) == key; ++p) {
    take(g.SortedAt(p));
  }
}

}  // namespace

std::vector<ListLine> RelatedLines(const dict::Glossary& g, const present::DisplayState& d,
                                   bool homonyms) {
  std::vector<ListLine> lines;
  if (d.DispTitle.empty()) return lines;
  for (dict::NodeNo n : d.DispDirRefs) {
    if (n < 1 || n > g.NodeCount()) continue;
    const dict::DirNode& node = g.Node(n);
    const std::u16string text = node.Name + u" " + node.Path;
    lines.push_back({u"←" + text, u" ←" + text, n});
  }
  if (homonyms) {
    auto add = [&](dict::EntryNo e) {
      const std::u16string item =
          std::u16string(g.Title(e)) + u" :" + FolderOfGroup(g, g.entry(e).GroupNo);
      lines.push_back({u"＃" + item, item, 0});
    };
    ForEntriesOfKey(g, d.DispKey, [&](dict::EntryNo e) {
      // The entry shown is not its own homonym, also when it was reached through a redirect.
      const bool shown =
          e == d.DispEntry || (g.Title(e) == d.DispTitle && g.entry(e).GroupNo == d.DispGroupNo);
      if (!shown) add(e);
    });
    if (d.DispHeadword != d.DispKey) {
      ForEntriesOfKey(g, d.DispHeadword, [&](dict::EntryNo e) {
        if (g.entry(e).GroupNo != d.DispGroupNo) add(e);
      });
    }
  }
  for (const std::vector<std::u16string>* list : {&d.DougiList, &d.TaigiList}) {
    for (const std::u16string& p : *list)
      lines.push_back({p, p.empty() ? p : p.substr(1), 0});
  }
  return lines;
}

void RelatedWindow::Refresh() {
  SetLines(RelatedLines(app_.glossary, app_.presenter.display(), app_.settings.Active().Douon));
}

void RelatedWindow::Open(const ListLine& line, bool from_sorted) {
  if (line.directory != 0) {
    // The line keeps its node, so a name with a blank in it cannot hide the path.
    main_.ListDirectoryAt(app_.glossary.Node(line.directory).Path);
    return;
  }
  std::u16string item(core::TrimBlanks(from_sorted ? line.sorted : line.shown));
  if (item.empty()) return;
  if (from_sorted) item = u"・" + item;
  // A related word without a group is one of the shown entry's group.
  if (item.find(u" :") == std::u16string::npos) {
    item += u" :" + FolderOfGroup(app_.glossary, app_.presenter.display().DispGroupNo);
  }
  app_.presenter.ShowEntry(item, present::EntryKind::kRelated, 0);
}

}  // namespace quodlet::ui
