/*
 * Builds the in-memory glossary from the files on disk. LoadAll first finds file.gl, dir.lst and
 * the .man file in the search folders, then reads file.gl and each group's info file into groups
 * and DIC file records, then fills the directory tree and entry table in one of three boot modes.
 * The folder list in env_ is shared: reading file.gl can add folders, and every later
 * FindInFolders call sees them. ResolveTagEntry later turns an index-mode entry's file name and
 * line number into its DIC file and body position.
 */
#include "dict/loader.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/sjis.h"
#include "core/text_reader.h"
#include "dict/dic_file.h"
#include "dict/dir_list.h"
#include "dict/lookup.h"
#include "dict/sorting.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace quodlet::dict {
namespace {

// "KEY=value": the key trimmed of blanks, the value as it stands.
bool SplitKeyValue(std::u16string_view line, std::u16string_view& key, std::u16string_view& value) {
  // Splits at the first "=", so a value may itself hold "="; only the key is trimmed.
  size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return false;
  key = core::TrimBlanks(line.substr(0, eq));
  value = line.substr(eq + 1);
  return true;
}

core::TextReader OpenText(std::u16string_view path) {
  return core::TextReader::OpenFile(core::ToNativePath(path));
}

}  // namespace

void GlossaryLoader::Report(core::ProblemKind kind, std::u16string path) {
  env_.problems.push_back({kind, std::move(path)});
}

void GlossaryLoader::ReportUnreadable(const std::u16string& name) {
  const core::Problem p{core::ProblemKind::kFileUnreadable, name};
  if (std::find(env_.problems.begin(), env_.problems.end(), p) == env_.problems.end()) {
    env_.problems.push_back(p);
  }
}

std::u16string GlossaryLoader::FindInFolders(std::u16string_view name) const {
  // Folders are tried in list order and the first hit wins; an empty result means the name is in
  // none of them.
  for (const std::u16string& folder : env_.lexa_folders) {
    if (auto path = files_.Find(folder, name)) return *path;
  }
  return {};
}

void GlossaryLoader::LoadAll(core::BootMode boot_mode) {
  // The order is needed: LocateSideFiles sets the paths and empties the problem list,
  // LoadGlossaryList reads file.gl and may add folders, and LoadTables works on the groups it
  // built.
  LocateSideFiles();
  LoadGlossaryList();
  LoadTables(boot_mode);
}

void GlossaryLoader::LocateSideFiles() {
  g_.ManFile.clear();
  g_.FileGlPath.clear();
  g_.DirLstPath.clear();
  for (const std::u16string& folder : env_.lexa_folders) {
    // The .man file is taken only from a folder that holds vrnoall.man; there vrno.man is
    // preferred, then wave.man, then vrnoall.man itself.
    if (g_.ManFile.empty()) {
      if (auto all = files_.Find(folder, u"vrnoall.man")) {
        g_.ManFile = *all;
        if (auto p = files_.Find(folder, u"vrno.man"))
          g_.ManFile = *p;
        else if (auto w = files_.Find(folder, u"wave.man"))
          g_.ManFile = *w;
      }
    }
    if (g_.FileGlPath.empty()) {
      if (auto p = files_.Find(folder, u"file.gl")) g_.FileGlPath = *p;
    }
    if (g_.DirLstPath.empty()) {
      if (auto p = files_.Find(folder, u"dir.lst")) g_.DirLstPath = *p;
    }
  }
  // Cleared only after the search, so problems from an earlier load are gone and these reports
  // come first.
  env_.problems.clear();
  if (g_.FileGlPath.empty()) Report(core::ProblemKind::kFileGlMissing);
  if (g_.DirLstPath.empty()) Report(core::ProblemKind::kDirLstMissing);
  // Where they were looked for, so that a new user knows where to put the glossary or what to
  // change.
  if (g_.FileGlPath.empty() || g_.DirLstPath.empty()) {
    std::u16string folders;
    for (const std::u16string& folder : env_.lexa_folders)
      folders += u"  " + folder + u"\r\n";
    Report(core::ProblemKind::kFoldersSearched, folders);
  }
}

void GlossaryLoader::LoadGlossaryList() {
  g_.Groups.clear();
  if (g_.FileGlPath.empty()) return;
  core::TextReader reader = OpenText(g_.FileGlPath);
  // A file that cannot be opened is reported and gives no groups, since the loop below does not
  // start.
  if (!reader.ok()) ReportUnreadable(u"file.gl");
  const std::u16string gl_folder = core::FolderOfPath(g_.FileGlPath);
  enum { kBeforeInfo, kInfo, kGroups } state = kBeforeInfo;
  std::u16string line;
  // Lines before "[INFO]" are ignored; in the info block only NAME and EDITION are kept, and a
  // line of just "#" starts the group lines.
  while (reader.ok() && reader.ReadTextLine(line)) {
    if (state == kBeforeInfo) {
      if (line == u"[INFO]") state = kInfo;
    } else if (state == kInfo) {
      std::u16string_view key, value;
      if (line == u"#") {
        state = kGroups;
      } else if (SplitKeyValue(line, key, value)) {
        if (key == u"NAME") {
          g_.GlossaryName = std::u16string(value);
          env_.progress.SetGlossaryTitle(g_.GlossaryName);
        } else if (key == u"EDITION") {
          g_.GlossaryEdition = std::u16string(value);
        }
      }
    } else {
      size_t tab1 = line.find(u'\t');
      if (tab1 == std::u16string::npos) continue;
      size_t tab2 = line.find(u'\t', tab1 + 1);
      // For example, "sub TAB a.ifo TAB Group A" gives folder "sub", info file "a.ifo" and name
      // "Group A"; any further tabs stay in the name.
      if (tab2 == std::u16string::npos) continue;  // a group needs folder, file and name
      // Entries store their group number in 16 bits, so groups past UINT16_MAX are dropped.
      if (g_.Groups.size() >= UINT16_MAX) continue;
      DictGroup group;
      group.Folder = line.substr(0, tab1);
      group.InfoFile = line.substr(tab1 + 1, tab2 - tab1 - 1);
      group.GroupName = line.substr(tab2 + 1);
      // The group's own folder below file.gl's, only when its path stays inside.
      if (std::optional<std::u16string> below = core::PathInsideFolder(group.Folder)) {
        // Folders added here are searched by every later FindInFolders call, the info and DIC file
        // look-ups below included.
        std::u16string wlf_folder = gl_folder + *below + core::kPathSeparator;
        if (core::FolderHasFileWithExtension(wlf_folder, u".wlf")) {
          env_.lexa_folders.push_back(std::move(wlf_folder));
        }
      }
      g_.Groups.push_back(std::move(group));
    }
  }
  if (reader.failed()) ReportUnreadable(u"file.gl");
  for (DictGroup& group : g_.Groups)
    group.InfoPath = FindInFolders(group.InfoFile);
  // Groups whose info file is in no search folder are dropped without a report.
  std::erase_if(g_.Groups, [](const DictGroup& group) { return group.InfoPath.empty(); });

  for (DictGroup& group : g_.Groups) {
    core::TextReader info = OpenText(group.InfoPath);
    if (!info.ok()) ReportUnreadable(group.InfoFile);
    std::array<std::u16string, 7> fields;  // reused: missing fields keep the previous line's
    // The lines up to a lone "#" form the group's block, where only INDEX is read; after it, each
    // line holding a tab is a DIC file.
    bool in_block = true;
    while (info.ok() && info.ReadTextLine(line)) {
      if (in_block) {
        std::u16string_view key, value;
        if (line == u"#")
          in_block = false;
        else if (SplitKeyValue(line, key, value) && key == u"INDEX")
          group.IndexFile = value;
        continue;
      }
      if (line.find(u'\t') == std::u16string::npos) continue;
      core::SplitTabs(line, fields);
      DictFile d;
      d.DICf = fields[0];
      // The last four characters are cut, so "ABC.DIC" gives "ABC"; a name shorter than four
      // characters gives an empty one.
      d.DicName = d.DICf.size() >= 4 ? d.DICf.substr(0, d.DICf.size() - 4) : std::u16string();
      d.NameJ = fields[1];
      d.Kaisetu = fields[2];
      // A date that cannot be parsed becomes the zero date, which the report shows as empty.
      d.Day = core::ParseDateTimeText(fields[3]).value_or(core::DateTime{});
      d.Ban = fields[4] + u" " + fields[5];
      d.DicPath = FindInFolders(d.DICf);
      // A DIC file that is not found, or one past UINT16_MAX in its group, is reported as missing
      // and left out.
      if (d.DicPath.empty() || group.Dicts.size() >= UINT16_MAX) {
        Report(core::ProblemKind::kFileMissing, d.DICf);
        continue;
      }
      const core::FileStamp stamp = core::StampOf(d.DicPath).value_or(core::FileStamp{});
      d.FileTime = stamp.time;
      d.ByteSuu = stamp.size;
      group.Dicts.push_back(std::move(d));
    }
  }
  for (DictGroup& group : g_.Groups) {
    // A group whose info file names no INDEX gets an empty index path, which LoadTagIndexes
    // reports as missing.
    group.IndexPath = group.IndexFile.empty() ? std::u16string() : FindInFolders(group.IndexFile);
  }
  // A folder given twice (directly or through a *.wlf marker) is searched once.
  std::vector<std::u16string> unique;
  for (const std::u16string& f : env_.lexa_folders) {
    if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
  }
  env_.lexa_folders = std::move(unique);

  g_.DicBytesTotal = 0;
  g_.NewestDay = core::DateTime{};
  g_.DicFileCount = 0;
  for (const DictGroup& group : g_.Groups) {
    for (const DictFile& d : group.Dicts) {
      g_.DicBytesTotal += d.ByteSuu;
      g_.NewestDay = std::max(g_.NewestDay, d.Day);
      ++g_.DicFileCount;
    }
  }
  env_.progress.SetGlossaryTitle(OpeningText());
}

std::u16string GlossaryLoader::OpeningText() const {
  return g_.GlossaryName + u"\r\n" + g_.GlossaryEdition;
}

void GlossaryLoader::LoadTables(core::BootMode boot_mode) {
  g_.ResetDirTree();
  g_.Entries.clear();
  g_.SortedIndex.clear();
  core::LoadProgress& p = env_.progress;
  using core::LoadPhase;
  switch (boot_mode) {
    // Index mode takes entries from the index files and attaches directories from the DIC files
    // afterwards; AttachDirsFromDic looks entries up through the sorted index, so it must follow
    // SortEntries.
    case core::BootMode::kIndex:
      p.SetPhase(LoadPhase::kDirectories);
      LoadDirList(true);
      p.SetPhase(LoadPhase::kEntries);
      LoadTagIndexes();
      p.SetPhase(LoadPhase::kOrder);
      SortEntries(g_, p);
      p.SetPhase(LoadPhase::kEntryDirectories);
      AttachDirsFromDic();
      break;
    case core::BootMode::kSearch:
      p.SetPhase(LoadPhase::kDirectories);
      LoadDirList(true);
      p.SetPhase(LoadPhase::kEntries);
      ScanAllDicFiles();
      p.SetPhase(LoadPhase::kOrder);
      SortEntries(g_, p);
      break;
    case core::BootMode::kVxi:
      p.SetPhase(LoadPhase::kDirectories);
      LoadDirVxi();
      p.SetPhase(LoadPhase::kEntries);
      LoadDicVxi();
      p.SetPhase(LoadPhase::kOrder);
      MergeVxiOrders();
      break;
  }
}

void GlossaryLoader::LoadDirList(bool derive_and_sort) {
  g_.ResetDirTree();
  if (g_.DirLstPath.empty()) return;
  std::optional<std::string> bytes = core::ReadWholeFile(g_.DirLstPath);
  if (!bytes) {
    ReportUnreadable(u"dir.lst");
    return;
  }
  const long long size = static_cast<long long>(bytes->size());
  std::array<std::u16string, 3> fields;  // the second field carries over to a one-field line
  uint64_t line_start = 0;
  for (const DirLine& line : DecodeDirLst(*bytes)) {
    // Progress is the byte offset where the line began, measured against the file's last offset.
    env_.progress.ReportProgress(static_cast<long long>(line_start), size - 1, 1, 2);
    line_start = line.end_offset;
    // Cleared before each split, so a two-field line is never read as three fields with the
    // previous line's name.
    fields[2].clear();
    core::SplitTabs(line.text, fields);
    DirNode node;
    node.Path = fields[0];
    if (!fields[2].empty()) {
      node.LinkPath = fields[1];
      node.Name = fields[2];
    } else {
      node.Name = fields[1];
    }
    g_.DirNodes.push_back(std::move(node));
  }
  if (!derive_and_sort) return;

  const uint32_t n = g_.NodeCount();
  g_.DirOrder.resize(n);
  for (NodeNo i = 1; i <= n; ++i)
    g_.DirOrder[i - 1] = i;
  // Each node's parent is the node with its path up to the last "/": of several with that path,
  // the nearest one before it, else the last one after it (a backward scan that wraps around).
  std::unordered_map<std::u16string_view, std::vector<NodeNo>> by_path;
  // Each path's list holds node numbers in ascending order, which lower_bound relies on; the views
  // point into the nodes' paths, which stay in place while the map is in use.
  for (NodeNo i = 1; i <= n; ++i)
    by_path[g_.Node(i).Path].push_back(i);
  for (NodeNo i = 2; i <= n; ++i) {
    std::u16string_view path = g_.Node(i).Path;
    // Only last - 1 characters are kept, so the position counts from 1, with 0 for no slash.
    // "a/b/c" gives 4 and the parent "a/b"; "/x" gives 1 and an empty parent, which goes to node
    // 1.
    size_t last = core::LastIndexOfChar(path, u'/');
    if (last == 0) continue;
    const std::u16string_view parent = path.substr(0, last - 1);
    if (parent.empty()) {
      g_.Node(i).Parent = 1;
      continue;
    }
    auto it = by_path.find(parent);
    if (it == by_path.end()) continue;
    const std::vector<NodeNo>& same = it->second;
    // Node i is never in its own list, since the parent path is shorter. With "a" at nodes 3 and
    // 7, node 5 gets parent 3 and node 2 gets parent 7.
    auto before = std::lower_bound(same.begin(), same.end(), i);
    g_.Node(i).Parent = before != same.begin() ? *(before - 1) : same.back();
  }
  env_.progress.ReportProgress(1, 1, 1, 2);
  SortProgress sp{&env_.progress, 3, 4, 2, 2, g_.EntryCount()};
  StableQuickSort(
      g_.DirOrder, [this](NodeNo x) { return std::u16string_view(g_.Node(x).Path); }, sp);
  // Links are resolved only after every node is read and sorted, so a link may name a node listed
  // later; children are appended in node-number order.
  for (NodeNo i = 2; i <= n; ++i) {
    DirNode& node = g_.Node(i);
    if (!node.LinkPath.empty()) node.LinkTarget = FindDirNode(g_, node.LinkPath);
    if (node.Parent != 0) g_.Node(node.Parent).Children.push_back(i);
  }
}

void GlossaryLoader::LoadTagIndexes() {
  g_.Entries.clear();
  // Progress is reported at every thousandth entry; the table itself grows geometrically.
  size_t next_report = 1000;
  // Maps each file name before "(" to its index in tag_files, so each name is stored once; once
  // UINT16_MAX names are stored, a new name keeps index 0.
  std::unordered_map<std::u16string, uint16_t> file_ids;
  const long long groups = g_.GroupCount();
  std::u16string line;
  for (uint32_t gno = 1; gno <= g_.GroupCount(); ++gno) {
    DictGroup& group = g_.Group(gno);
    env_.progress.ReportProgress(0, 1, gno, groups);
    if (group.IndexPath.empty()) {
      Report(core::ProblemKind::kFileMissing, group.IndexFile);
      continue;
    }
    core::TextReader reader = OpenText(group.IndexPath);
    if (!reader.ok()) {
      ReportUnreadable(group.IndexFile);
      continue;
    }
    const long long size = static_cast<long long>(core::FileSize(group.IndexPath).value_or(0));
    while (reader.ReadTextLine(line)) {
      size_t hash = line.find(u'#');
      if (hash == std::u16string::npos) continue;
      if (g_.Entries.size() >= next_report) {
        next_report += 1000;
        env_.progress.ReportProgress(static_cast<long long>(reader.Position()), size, gno, groups);
      }
      // The headword runs from "#" to "["; a line without "[" has it to the end.
      size_t bracket = line.find(u'[', hash + 1);
      std::u16string_view head = std::u16string_view(line).substr(
          hash + 1, bracket == std::u16string::npos ? std::u16string::npos : bracket - hash - 1);
      EntryNo e =
          g_.AddEntry(ApplyHeadwordBlankRule(core::TrimBlanks(head)), static_cast<uint16_t>(gno));
      Entry& x = g_.entry(e);
      // Where the entry is: "FILE.DIC(123)...". Only resolved when the entry is first shown.
      size_t paren = line.find(u'(');
      if (paren != std::u16string::npos) {
        std::u16string file = line.substr(0, paren);
        auto [it, added] = file_ids.emplace(file, 0);
        if (added && g_.tag_files.size() < UINT16_MAX) {
          it->second = static_cast<uint16_t>(g_.tag_files.size());
          g_.tag_files.push_back(file);
        }
        x.tag_file = it->second;
        size_t close = line.find(u')', paren + 1);
        std::u16string_view number = std::u16string_view(line).substr(
            paren + 1, close == std::u16string::npos ? std::u16string::npos : close - paren - 1);
        double value = core::NumericPrefix(number);
        // A missing, non-positive or too large number leaves LineNo at 0, which ResolveTagEntry
        // treats as no location.
        x.LineNo = value > 0 && value < 4.0e9 ? static_cast<uint32_t>(value) : 0;
      }
      size_t see = line.find(u" ⇒");
      // The text after " ⇒", skipping its two characters, is kept in see_texts for this entry.
      if (see != std::u16string::npos) g_.see_texts[e] = line.substr(see + 2);
    }
  }
  g_.TrimTables();
}

void GlossaryLoader::GatherNode(std::vector<NodeNo>& nodes, std::u16string_view path) const {
  if (NodeNo n = FindDirNode(g_, path)) nodes.push_back(n);
}

void GlossaryLoader::AttachDirsFromDic() {
  const long long groups = g_.GroupCount();
  // Each headword line gets the entry of the same title in its group, the first one not yet
  // given directories, so that repeated headwords each keep their own; only a line whose
  // title no entry has exactly falls back to the general look-up.
  const EntryNo count = g_.EntryCount();
  // Both vectors are indexed by entry number, counted from 1, so they hold count + 1 slots.
  std::vector<bool> attached(count + 1, false);
  // Titles that occur more than once in a group, where the order of the look-up matters.
  std::vector<bool> repeated(count + 1, false);
  std::vector<EntryNo> run;
  // Walks the sorted index in runs of equal keys; only a run of two or more can hold a repeated
  // title.
  for (uint32_t p = 1; p <= count;) {
    uint32_t end = p + 1;
    while (end <= count && g_.Key(g_.SortedAt(end)) == g_.Key(g_.SortedAt(p)))
      ++end;
    if (end - p > 1) {
      run.assign(g_.SortedIndex.begin() + (p - 1), g_.SortedIndex.begin() + (end - 1));
      // Sorting a run by group and title puts equal pairs side by side, so comparing neighbours
      // finds every repeat.
      std::sort(run.begin(), run.end(), [this](EntryNo a, EntryNo b) {
        return std::pair(g_.entry(a).GroupNo, g_.Title(a)) <
               std::pair(g_.entry(b).GroupNo, g_.Title(b));
      });
      for (size_t i = 1; i < run.size(); ++i) {
        if (g_.entry(run[i]).GroupNo == g_.entry(run[i - 1]).GroupNo &&
            g_.Title(run[i]) == g_.Title(run[i - 1])) {
          repeated[run[i]] = repeated[run[i - 1]] = true;
        }
      }
    }
    p = end;
  }
  // The index files list the headwords in the order of the DIC files, so the entry after the
  // last one found is nearly always the next; a single title needs no further look.
  EntryNo last_found = 0;
  auto find_entry = [&](std::u16string_view title, uint32_t group) -> EntryNo {
    const EntryNo next = last_found + 1;
    // The fast path skips repeated titles, so those are always handed out through the key scan in
    // sorted order. With a title twice in one group, the first headword line gets the first in
    // sort order and the second line gets the other.
    if (next <= count && g_.entry(next).GroupNo == group && !attached[next] && !repeated[next] &&
        g_.Title(next) == title) {
      return last_found = next;
    }
    const std::u16string_view key = HeadwordKey(title);
    EntryNo exact = 0;
    for (uint32_t p = KeyPos(g_, key); p != 0 && p <= g_.EntryCount(); ++p) {
      EntryNo e = g_.SortedAt(p);
      if (g_.Key(e) != key) break;
      if (g_.entry(e).GroupNo != group || g_.Title(e) != title) continue;
      if (!attached[e]) return last_found = e;
      // Once every entry with this title is taken, the first one is given out again, so a third
      // line for a title held twice goes to the first entry.
      if (exact == 0) exact = e;
    }
    // The general look-up decides only when no entry has exactly this title in this group.
    EntryNo found = exact != 0 ? exact : FindEntryByKey(g_, title, group);
    if (found != 0) last_found = found;
    return found;
  };
  for (uint32_t j = 1; j <= g_.GroupCount(); ++j) {
    const DictGroup& group = g_.Group(j);
    const long long files = static_cast<long long>(group.Dicts.size());
    for (size_t i = 1; i <= group.Dicts.size(); ++i) {
      env_.progress.ReportProgress(static_cast<long long>(i), files, j, groups);
      const bool read = ReadHeadwords(
          group.Dicts[i - 1].DicPath,
          [&](const std::u16string& title, const std::vector<NodeNo>& nodes, uint32_t) {
            if (EntryNo k = find_entry(title, j)) {
              attached[k] = true;
              // An entry's directories are the "/" lines listed before its headword line; the
              // entry is also added to each of those nodes' members.
              g_.SetDirRefs(k, nodes);
              for (NodeNo n : nodes)
                g_.Node(n).Members.push_back(k);
            }
          });
      if (!read) ReportUnreadable(group.Dicts[i - 1].DICf);
    }
  }
}

void GlossaryLoader::ScanAllDicFiles() {
  g_.Entries.clear();
  const long long groups = g_.GroupCount();
  for (uint32_t gno = 1; gno <= g_.GroupCount(); ++gno) {
    DictGroup& group = g_.Group(gno);
    const long long files = static_cast<long long>(group.Dicts.size());
    for (size_t d = 1; d <= group.Dicts.size(); ++d) {
      env_.progress.ReportProgress(static_cast<long long>(d), files, gno, groups);
      const EntryNo before = g_.EntryCount();
      ScanDicFile(static_cast<uint16_t>(gno), static_cast<uint16_t>(d));
      // What was read of a file that failed on the way stays, and counts.
      group.Dicts[d - 1].DicEntryCount = g_.EntryCount() - before;
    }
  }
  g_.TrimTables();
}

bool GlossaryLoader::ReadHeadwords(
    const std::u16string& path,
    const std::function<void(const std::u16string&, const std::vector<NodeNo>&, uint32_t)>&
        headword) const {
  core::TextReader reader = OpenText(path);
  if (!reader.ok()) return false;
  SkipDicHeader(reader, true);
  std::vector<NodeNo> nodes;
  std::string_view raw;
  // Raw lines are tested on their first byte before any decoding, and only "/" and "#" lines are
  // decoded.
  while (reader.ReadRawLine(raw)) {
    if (raw.empty()) continue;
    if (raw[0] == '/') {
      // Directory lines gather until the next headword, which takes them all; the "/" is part of
      // the path looked up.
      GatherNode(nodes, core::SjisDecode(raw));
    } else if (raw[0] == '#') {
      // Position is now the first byte of the line after the headword, which is the start of its
      // body, counted from 1.
      headword(ApplyHeadwordBlankRule(core::SjisDecode(raw.substr(1))), nodes,
               static_cast<uint32_t>(reader.Position()));
      nodes.clear();
    }
  }
  // False on a read error, though the headwords delivered before it stay with the caller.
  return !reader.failed();
}

std::optional<uint32_t> GlossaryLoader::ScanDicFile(uint16_t group, uint16_t dic) {
  uint32_t count = 0;
  const DictFile& d = g_.Group(group).Dicts[dic - 1];
  const bool read = ReadHeadwords(
      d.DicPath,
      [&](const std::u16string& title, const std::vector<NodeNo>& nodes, uint32_t body_pos) {
        // Each headword becomes a new entry, so a headword repeated in one file gives separate
        // entries.
        EntryNo e = g_.AddEntry(title, group);
        Entry& x = g_.entry(e);
        x.DicNo = dic;
        x.BodyPos = body_pos;
        g_.SetDirRefs(e, nodes);
        for (NodeNo n : nodes)
          g_.Node(n).Members.push_back(e);
        ++count;
      });
  if (!read) {
    ReportUnreadable(d.DICf);
    return std::nullopt;
  }
  ++stats_.dic_files_scanned;
  return count;
}

std::optional<core::Problem> ResolveTagEntry(Glossary& g, EntryNo e) {
  Entry& x = g.entry(e);
  const std::u16string& file = g.tag_files[x.tag_file];
  std::u16string path;
  // A tag_file of 0 is treated as no file and leads straight to a broken entry; otherwise the
  // first DIC file with this name, in group order, gives the entry its numbers.
  if (x.tag_file != 0) {
    for (uint32_t gno = 1; gno <= g.GroupCount() && path.empty(); ++gno) {
      const DictGroup& group = g.Group(gno);
      for (size_t d = 1; d <= group.Dicts.size(); ++d) {
        if (group.Dicts[d - 1].DICf == file) {
          path = group.Dicts[d - 1].DicPath;
          x.GroupNo = static_cast<uint16_t>(gno);
          x.DicNo = static_cast<uint16_t>(d);
          break;
        }
      }
    }
  }
  if (!path.empty() && x.LineNo > 0) {
    // The line starts of the file, read once, stand in for reading LineNo lines every time.
    const std::optional<core::FileStamp> stamp = core::StampOf(path);
    Glossary::LineStarts& index = g.line_starts[path];
    // The cache is rebuilt when the file's stamp differs or cannot be read, or when no starts were
    // stored, so an empty file is scanned again on every call.
    if (!stamp || index.stamp != *stamp || index.starts.empty()) {
      index.starts.clear();
      index.stamp = stamp.value_or(core::FileStamp{});
      core::TextReader scan = OpenText(path);
      std::string_view raw;
      uint64_t start = scan.Position();
      while (scan.ok() && scan.ReadRawLine(raw)) {
        // Each start is the position, counted from 1, of a line's first byte, so starts[k] is
        // where line k + 1 begins.
        index.starts.push_back(start);
        start = scan.Position();
      }
      // A file that cannot be read says nothing about the index line: the entry is tried again
      // at its next opening.
      if (!scan.ok() || scan.failed()) {
        g.line_starts.erase(path);
        return core::Problem{core::ProblemKind::kFileUnreadable, file};
      }
    }
    // A LineNo past the file's last line falls through to a broken entry.
    if (x.LineNo <= index.starts.size()) {
      core::TextReader reader = OpenText(path);
      std::u16string line;
      if (reader.ok() && reader.SeekTo(index.starts[x.LineNo - 1]) && reader.ReadTextLine(line) &&
          !line.empty() && line[0] == u'#') {
        x.BodyPos = static_cast<uint32_t>(reader.Position());
        return std::nullopt;
      }
      if (!reader.ok() || reader.failed()) {
        return core::Problem{core::ProblemKind::kFileUnreadable, file};
      }
    }
  }
  // Every other case marks the entry broken: no matching DIC file, a LineNo of 0, a line past the
  // end, or a line that does not start with "#".
  x.Broken = true;
  return core::Problem{core::ProblemKind::kTagLocationInvalid};
}

}  // namespace quodlet::dict
