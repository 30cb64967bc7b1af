// The vxi boot mode: dir.vxi holds the directory order and parents of dir.lst, and each DIC
// file's .vxi holds its headwords already sorted, both stamped with their source's date-time
// and size. A file whose stamp does not match, or that does not read back whole, is deleted
// and rebuilt; new files are written under a temporary name and renamed into place.
#include "core/file_system.h"
#include "core/helpers.h"
#include "core/sjis.h"
#include "dict/dic_file.h"
#include "dict/loader.h"
#include "dict/lookup.h"
#include "dict/sorting.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <tuple>

namespace quodlet::dict {
namespace {

constexpr int kVxiFormatVersion = 11;

// The file's lines (CR LF, CR or LF ends), decoded.
std::optional<std::vector<std::u16string>> ReadLines(const std::u16string& path) {
  std::optional<std::string> bytes = core::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  std::vector<std::u16string> lines;
  core::TextReader reader(std::make_unique<core::MemoryByteSource>(std::move(*bytes)));
  std::u16string line;
  while (reader.ReadTextLine(line))
    lines.push_back(line);
  return lines;
}

// A whole decimal number with optional blanks around it.
std::optional<uint64_t> ParseCount(std::u16string_view text) {
  std::u16string_view t = core::TrimBlanks(text);
  if (t.empty() || t.size() > 18) return std::nullopt;
  uint64_t v = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  return v;
}

// ParseCount of the decoded bytes, read from the bytes themselves: blanks and digits are single
// bytes that are never part of a two-byte character.
std::optional<uint64_t> ParseRawCount(std::string_view raw) {
  size_t b = 0, e = raw.size();
  while (b < e && raw[b] == ' ')
    ++b;
  while (e > b && raw[e - 1] == ' ')
    --e;
  if (b == e || e - b > 18) return std::nullopt;
  uint64_t v = 0;
  for (size_t i = b; i < e; ++i) {
    if (raw[i] < '0' || raw[i] > '9') return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(raw[i] - '0');
  }
  return v;
}

// The file name of a path, and that name without its extension ("net1.dic" => "net1"; a name
// whose only dot is its first character has no extension).
std::u16string_view FileNameOf(std::u16string_view path) {
  size_t i = path.size();
  while (i > 0 && !core::IsPathSeparator(path[i - 1]))
    --i;
  return path.substr(i);
}
std::u16string_view StemOf(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

void AppendLine(std::u16string& out, std::u16string_view text) {
  out += text;
  out += u"\r\n";
}

// The first `n` lines of a file, decoded; nothing when it cannot be read or has fewer lines.
std::optional<std::vector<std::u16string>> HeadLines(const std::u16string& path, size_t n) {
  constexpr size_t kLimit = 4096;
  std::optional<std::string> bytes = core::ReadFileStart(path, kLimit);
  if (!bytes) return std::nullopt;
  std::vector<std::u16string> lines;
  size_t pos = 0;
  std::string_view raw;
  while (lines.size() < n && core::NextRawLine(*bytes, pos, raw))
    lines.push_back(core::SjisDecode(raw));
  // A last line that reaches the end of what was read may go on in the file.
  const bool cut = bytes->size() == kLimit && pos == bytes->size();
  if (lines.size() < n || cut) return std::nullopt;
  return lines;
}

// Whether dir.vxi's first three lines are this format's and stamp dir.lst as it is now.
bool DirVxiHeadMatches(const std::vector<std::u16string>& l, const core::FileStamp& lst) {
  const std::optional<core::DateTime> stamp = core::ParseDateTimeText(l[1]);
  return ParseCount(l[0]) == static_cast<uint64_t>(kVxiFormatVersion) && stamp &&
         *stamp == lst.time && ParseCount(l[2]) == lst.size;
}

// Whether a DIC file's index begins with this format, the DIC file's stamp, an entry count and
// the stamp of the directory list the load uses.
bool DicVxiHeadMatches(std::span<const std::u16string, 5> head, const DictFile& d,
                       core::DateTime dir_stamp) {
  return ParseCount(head[0]) == static_cast<uint64_t>(kVxiFormatVersion) &&
         core::ParseDateTimeText(head[1]) == d.FileTime && ParseCount(head[2]) == d.ByteSuu &&
         ParseCount(head[3]) && core::ParseDateTimeText(head[4]) == dir_stamp;
}

}  // namespace

bool GlossaryLoader::VxiFilesCurrent() {
  if (env_.remake_vxi) return false;
  PlanIndexNames();
  core::DateTime dir_stamp = g_.DirLstStamp;
  if (!g_.DirLstPath.empty()) {
    const std::optional<core::FileStamp> lst = core::StampOf(g_.DirLstPath);
    const std::optional<std::vector<std::u16string>> head = HeadLines(DirVxiPath(), 3);
    if (!lst || !head || !DirVxiHeadMatches(*head, *lst)) return false;
    dir_stamp = lst->time;
  }
  for (uint32_t k = 1; k <= g_.GroupCount(); ++k) {
    const DictGroup& group = g_.Group(k);
    for (size_t i = 1; i <= group.Dicts.size(); ++i) {
      const std::u16string path = DicVxiPath(static_cast<uint16_t>(k), static_cast<uint16_t>(i));
      if (path.empty()) return false;
      const std::optional<std::vector<std::u16string>> lines = HeadLines(path, 5);
      if (!lines) return false;
      if (!DicVxiHeadMatches(std::span<const std::u16string, 5>(lines->data(), 5),
                             group.Dicts[i - 1], dir_stamp)) {
        return false;
      }
    }
  }
  return true;
}

void GlossaryLoader::PlanIndexNames() {
  std::set<std::u16string> taken;
  auto input = [&](const std::u16string& path) {
    if (!path.empty()) taken.insert(core::FromNativePath(core::ToNativePath(path)));
  };
  input(g_.FileGlPath);
  input(g_.DirLstPath);
  input(g_.ManFile);
  for (const DictGroup& group : g_.Groups) {
    input(group.InfoPath);
    input(group.IndexPath);
    for (const DictFile& d : group.Dicts)
      input(d.DicPath);
  }
  std::set<std::u16string> folders;
  // The first candidate that is nobody's yet.
  auto claim = [&](const std::u16string& folder,
                   std::initializer_list<std::u16string> names) -> std::u16string {
    for (const std::u16string& name : names) {
      const std::u16string path = core::FromNativePath(core::ToNativePath(folder + name));
      if (taken.insert(path).second) {
        folders.insert(folder);
        return path;
      }
    }
    return {};
  };
  dir_index_path_.clear();
  if (!g_.DirLstPath.empty()) {
    const std::u16string folder =
        env_.vxi_folder.empty() ? core::FolderOfPath(g_.DirLstPath) : env_.vxi_folder;
    const std::u16string_view name = FileNameOf(g_.DirLstPath);
    dir_index_path_ =
        claim(folder, {std::u16string(StemOf(name)) + u".vxi", std::u16string(name) + u".vxi"});
  }
  dic_index_paths_.assign(g_.GroupCount(), {});
  for (uint32_t k = 1; k <= g_.GroupCount(); ++k) {
    const DictGroup& group = g_.Group(k);
    for (size_t i = 1; i <= group.Dicts.size(); ++i) {
      const DictFile& d = group.Dicts[i - 1];
      const std::u16string folder =
          env_.vxi_folder.empty() ? core::FolderOfPath(d.DicPath) : env_.vxi_folder;
      const std::u16string_view name = FileNameOf(d.DicPath);
      dic_index_paths_[k - 1].push_back(
          claim(folder, {std::u16string(StemOf(name)) + u".vxi", std::u16string(name) + u".vxi",
                         std::u16string(StemOf(name)) + u"-" + core::ToText(k) + u"-" +
                             core::ToText(static_cast<long long>(i)) + u".vxi"}));
    }
  }
  for (const std::u16string& folder : folders)
    core::RemoveStaleTemporaryFiles(folder);
}

std::u16string GlossaryLoader::DicVxiPath(uint16_t group, uint16_t dic) const {
  if (group < 1 || group > dic_index_paths_.size()) return {};
  const std::vector<std::u16string>& paths = dic_index_paths_[group - 1];
  return dic >= 1 && dic <= paths.size() ? paths[dic - 1] : std::u16string();
}

void GlossaryLoader::LoadDirVxi() {
  PlanIndexNames();
  if (g_.DirLstPath.empty()) {
    LoadDirList(true);
    return;
  }
  const std::u16string path = DirVxiPath();
  const core::FileStamp lst = core::StampOf(g_.DirLstPath).value_or(core::FileStamp{});

  bool valid = false;
  if (!env_.remake_vxi && core::FileExists(path)) {
    std::optional<std::vector<std::u16string>> lines = ReadLines(path);
    if (lines && lines->size() >= 3) {
      const std::vector<std::u16string>& l = *lines;
      std::optional<core::DateTime> stamp = core::ParseDateTimeText(l[1]);
      if (stamp) g_.DirLstStamp = *stamp;
      valid = DirVxiHeadMatches(l, lst);
      if (valid) {
        LoadDirList(false);
        const uint32_t n = g_.NodeCount();
        // Exactly the order and the parents of nodes 2 to n, each within the tree.
        valid = l.size() == 3 + 2 * static_cast<size_t>(n - 1);
        std::vector<NodeNo> order(1, 1), parents(n, 0);
        std::vector<bool> seen(n + 1, false);
        for (uint32_t i = 0; valid && i + 1 < n; ++i) {
          std::optional<uint64_t> node = ParseCount(l[3 + i]);
          std::optional<uint64_t> parent = ParseCount(l[3 + (n - 1) + i]);
          valid = node && *node >= 2 && *node <= n && !seen[*node] && parent && *parent <= n;
          if (valid) {
            seen[*node] = true;
            order.push_back(static_cast<NodeNo>(*node));
            parents[i + 1] = static_cast<NodeNo>(*parent);
          }
        }
        if (valid) {
          g_.DirOrder = std::move(order);
          env_.progress.ReportProgress(1, n, 2, 2);
          for (NodeNo i = 2; i <= n; ++i)
            g_.Node(i).Parent = parents[i - 1];
          for (NodeNo i = 2; i <= n; ++i) {
            env_.progress.ReportProgress(i, n, 2, 2);
            DirNode& node = g_.Node(i);
            if (!node.LinkPath.empty()) node.LinkTarget = FindDirNode(g_, node.LinkPath);
            if (node.Parent != 0) g_.Node(node.Parent).Children.push_back(i);
          }
          return;
        }
      }
    }
    core::RemoveFile(path);
  }

  // Rebuild: the node numbers may have changed, so every DIC file's index is rebuilt too.
  env_.remake_vxi = true;
  LoadDirList(true);
  const uint32_t n = g_.NodeCount();
  std::u16string out;
  AppendLine(out, core::ToText(kVxiFormatVersion));
  AppendLine(out, core::FormatDateTime(lst.time));
  AppendLine(out, core::ToText(static_cast<long long>(lst.size)));
  for (uint32_t p = 2; p <= n; ++p)
    AppendLine(out, core::ToText(g_.DirOrder[p - 1]));
  for (NodeNo i = 2; i <= n; ++i)
    AppendLine(out, core::ToText(g_.Node(i).Parent));
  if (core::WriteFileAtomically(path, core::SjisEncode(out))) stats_.dir_vxi_written = true;
  g_.DirLstStamp = lst.time;
}

bool GlossaryLoader::ReadDicVxi(uint16_t group, uint16_t dic) {
  DictFile& d = g_.Group(group).Dicts[dic - 1];
  const std::u16string path = DicVxiPath(group, dic);
  if (path.empty()) return false;
  std::optional<std::string> bytes = core::ReadWholeFile(path);
  if (!bytes) return false;
  // Lines are read raw and only their titles decoded: tabs, blanks, digits and "," are never
  // part of a two-byte character, so the fields are those of the decoded line.
  const std::string_view text = *bytes;
  size_t pos = 0;
  std::string_view raw;
  std::u16string field;
  auto decoded = [&field](std::string_view part) -> std::u16string_view {
    field.clear();
    core::SjisDecodeAppend(part, field);
    return field;
  };
  std::u16string head[5];
  for (std::u16string& line : head) {
    if (!core::NextRawLine(text, pos, raw)) return false;
    line = decoded(raw);
  }
  if (!DicVxiHeadMatches(head, d, g_.DirLstStamp)) return false;
  const std::optional<uint64_t> count = ParseCount(head[3]);

  // Parse everything first, so that a damaged file adds nothing before it is rebuilt.
  struct Line {
    uint32_t body_pos;
    size_t title_begin, title_end;  // in `titles`
    size_t refs_begin, refs_end;
  };
  std::vector<Line> parsed;
  std::u16string titles;
  std::vector<NodeNo> refs;
  parsed.reserve(std::min<uint64_t>(*count, 1u << 24));
  const uint32_t nodes = g_.NodeCount();
  titles.reserve(text.size() - pos);
  while (core::NextRawLine(text, pos, raw)) {
    if (parsed.size() == *count) return false;  // more lines than entries
    const size_t t1 = raw.find('\t');
    const size_t t2 = t1 == std::string_view::npos ? t1 : raw.find('\t', t1 + 1);
    const size_t t3 = t2 == std::string_view::npos ? t2 : raw.find('\t', t2 + 1);
    if (t3 == std::string_view::npos) return false;
    std::optional<uint64_t> body = ParseRawCount(raw.substr(0, t1));
    if (!body || *body == 0 || *body > UINT32_MAX) return false;
    Line line{static_cast<uint32_t>(*body), titles.size(), 0, refs.size(), 0};
    const std::string_view raw_title = raw.substr(t1 + 1, t2 - t1 - 1);
    const std::string_view raw_key = raw.substr(t2 + 1, t3 - t2 - 1);
    core::SjisDecodeAppend(raw_title, titles);
    line.title_end = titles.size();
    const std::u16string_view title =
        std::u16string_view(titles).substr(line.title_begin, line.title_end - line.title_begin);
    // The key is the title up to its first blank; equal bytes need no decoding.
    if (raw_key != raw_title.substr(0, raw_title.find(' '))) {
      if (decoded(raw_key) != HeadwordKey(title)) return false;
    }
    // The lines are in key order, or the headword search could not find their headwords.
    if (!parsed.empty()) {
      const Line& prev = parsed.back();
      const std::u16string_view prev_title =
          std::u16string_view(titles).substr(prev.title_begin, prev.title_end - prev.title_begin);
      if (HeadwordKey(title) < HeadwordKey(prev_title)) return false;
    }
    std::string_view rest = raw.substr(t3 + 1);
    while (!rest.empty()) {
      size_t comma = rest.find(',');
      if (comma == std::string_view::npos) break;  // a number not followed by "," is not one
      std::optional<uint64_t> node = ParseRawCount(rest.substr(0, comma));
      if (!node || *node < 1 || *node > nodes) return false;
      refs.push_back(static_cast<NodeNo>(*node));
      rest.remove_prefix(comma + 1);
    }
    line.refs_end = refs.size();
    parsed.push_back(line);
  }
  if (parsed.size() != *count) return false;

  d.DicSorted.clear();
  d.DicSorted.reserve(parsed.size());
  for (const Line& line : parsed) {
    const std::u16string_view title =
        std::u16string_view(titles).substr(line.title_begin, line.title_end - line.title_begin);
    EntryNo e = g_.AddEntry(title, group);
    Entry& x = g_.entry(e);
    x.DicNo = dic;
    x.BodyPos = line.body_pos;
    std::span<const NodeNo> dirs(refs.data() + line.refs_begin, line.refs_end - line.refs_begin);
    g_.SetDirRefs(e, dirs);
    for (NodeNo n : dirs)
      g_.Node(n).Members.push_back(e);
    d.DicSorted.push_back(e);
  }
  d.DicEntryCount = static_cast<uint32_t>(parsed.size());
  return true;
}

void GlossaryLoader::WriteDicVxi(const DictFile& d, uint16_t group, uint16_t dic) {
  const std::u16string path = DicVxiPath(group, dic);
  if (path.empty()) return;
  std::u16string out;
  AppendLine(out, core::ToText(kVxiFormatVersion));
  AppendLine(out, core::FormatDateTime(d.FileTime));
  AppendLine(out, core::ToText(static_cast<long long>(d.ByteSuu)));
  AppendLine(out, core::ToText(static_cast<long long>(d.DicSorted.size())));
  AppendLine(out, core::FormatDateTime(g_.DirLstStamp));
  for (EntryNo e : d.DicSorted) {
    Entry& x = g_.entry(e);
    x.GroupNo = group;
    x.DicNo = dic;
    out += core::ToText(x.BodyPos);
    out += u'\t';
    out += g_.Title(e);
    out += u'\t';
    out += g_.Key(e);
    out += u'\t';
    for (NodeNo n : g_.DirRefs(e)) {
      out += core::ToText(n);
      out += u',';
    }
    out += u"\r\n";
  }
  if (core::WriteFileAtomically(path, core::SjisEncode(out))) ++stats_.vxi_files_written;
}

void GlossaryLoader::LoadDicVxi() {
  g_.Entries.clear();
  const long long groups = g_.GroupCount();
  for (uint32_t k = 1; k <= g_.GroupCount(); ++k) {
    DictGroup& group = g_.Group(k);
    const long long files = static_cast<long long>(group.Dicts.size());
    for (size_t i = 1; i <= group.Dicts.size(); ++i) {
      env_.progress.ReportProgress(static_cast<long long>(i), files, k, groups);
      const uint16_t gno = static_cast<uint16_t>(k), dno = static_cast<uint16_t>(i);
      DictFile& d = group.Dicts[i - 1];
      const std::u16string path = DicVxiPath(gno, dno);
      if (!env_.remake_vxi && !path.empty() && core::FileExists(path) && ReadDicVxi(gno, dno)) {
        env_.progress.ShowIndexLabel(false);
        continue;
      }
      if (!path.empty() && core::FileExists(path)) core::RemoveFile(path);
      env_.progress.ShowIndexLabel(true);
      const EntryNo first = g_.EntryCount() + 1;
      const std::optional<uint32_t> scanned = ScanDicFile(gno, dno);
      // An index is written only for a file read to its end; an unreadable one is read again at
      // the next start.
      d.DicEntryCount = g_.EntryCount() + 1 - first;
      d.DicSorted.resize(d.DicEntryCount);
      for (uint32_t j = 0; j < d.DicEntryCount; ++j)
        d.DicSorted[j] = first + j;
      // The global entry count is still unknown here, so the sort reports nothing.
      StableQuickSort(d.DicSorted, [this](EntryNo e) { return g_.Key(e); });
      if (scanned) WriteDicVxi(d, gno, dno);
    }
  }
  // Index files list their entries in key order; a directory lists its entries in the order
  // of the DIC files, as a scan of the files would, whichever way they were read this time.
  std::vector<uint64_t> place(g_.EntryCount() + 1);  // group, DIC file and body position
  for (EntryNo e = 1; e <= g_.EntryCount(); ++e) {
    const Entry& x = g_.entry(e);
    place[e] = uint64_t{x.GroupNo} << 48 | uint64_t{x.DicNo} << 32 | x.BodyPos;
  }
  for (DirNode& node : g_.DirNodes) {
    std::stable_sort(node.Members.begin(), node.Members.end(),
                     [&place](EntryNo a, EntryNo b) { return place[a] < place[b]; });
  }
  g_.TrimTables();
}

void GlossaryLoader::MergeVxiOrders() {
  g_.SortedIndex.clear();
  if (g_.EntryCount() == 0) return;
  const long long groups = g_.GroupCount();
  // Neighbouring lists are merged in pairs, round after round, so that many files or groups
  // cost n log n; a tie still takes the earlier list's entry first.
  const std::vector<uint64_t> heads = KeyHeads(g_);
  auto merge_all = [this, &heads](std::vector<std::vector<EntryNo>> lists, long long part,
                                  long long parts) {
    const long long merges = static_cast<long long>(lists.size()) - 1;
    long long done = 0;
    while (lists.size() > 1) {
      std::vector<std::vector<EntryNo>> next;
      for (size_t i = 0; i + 1 < lists.size(); i += 2) {
        env_.progress.ReportProgress(++done, merges, part, parts);
        next.push_back(MergeSortedLists(g_, lists[i], lists[i + 1], &heads));
      }
      if (lists.size() % 2 == 1) next.push_back(std::move(lists.back()));
      lists = std::move(next);
    }
    return lists.empty() ? std::vector<EntryNo>() : std::move(lists.front());
  };
  std::vector<std::vector<EntryNo>> group_lists;
  for (uint32_t c = 1; c <= g_.GroupCount(); ++c) {
    DictGroup& group = g_.Group(c);
    std::vector<std::vector<EntryNo>> files;
    for (const DictFile& d : group.Dicts)
      files.push_back(d.DicSorted);
    group.GroupSorted = merge_all(std::move(files), c, groups + 1);
    group_lists.push_back(group.GroupSorted);
  }
  std::vector<EntryNo> result = merge_all(std::move(group_lists), groups + 1, groups + 1);
  if (result.size() != g_.EntryCount()) {
    Report(core::ProblemKind::kSortError);
    return;
  }
  g_.SortedIndex = std::move(result);
}

}  // namespace quodlet::dict
