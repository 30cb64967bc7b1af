// The in-memory glossary: groups with their DIC files, one entry per headword, the sorted
// index over the entries, and the directory tree. Filled once by the loaders, then only read.
//
// Numbers are 1-based as the files and the windows use them (entry, group, DIC file and node
// numbers); the vectors behind them are 0-based and reached through the accessors below.
// Entries keep their texts in shared pools so that a million of them stay small.
#pragma once

#include "core/date_time.h"
#include "core/file_system.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quodlet::dict {

using EntryNo = uint32_t;
using NodeNo = uint32_t;

struct DictFile {
  std::u16string DicName;  // DICf without its extension
  std::u16string NameJ;
  std::u16string Kaisetu;
  std::u16string DICf;
  std::u16string DicPath;
  core::DateTime Day;
  std::u16string Ban;
  core::DateTime FileTime;
  uint32_t DicEntryCount = 0;
  uint64_t ByteSuu = 0;
  std::vector<EntryNo> DicSorted;  // vxi mode: the file's entries in key order
};

struct DictGroup {
  std::u16string Folder;  // also the group name after " :" in result items
  std::u16string GroupName;
  std::u16string InfoFile;
  std::u16string InfoPath;
  std::u16string IndexFile;
  std::u16string IndexPath;
  std::vector<DictFile> Dicts;       // DIC file d at [d - 1]
  std::vector<EntryNo> GroupSorted;  // vxi mode
};

struct Entry {
  uint32_t title_pos = 0;  // Title in Glossary::text_pool
  uint32_t title_len = 0;
  uint32_t key_len = 0;  // Key is the start of Title
  uint32_t BodyPos = 0;  // 1-based byte after the headword line; 0 = not yet known
  uint32_t LineNo = 0;   // index mode: headword line in the DIC file
  uint32_t dir_pos = 0;  // DirRefs in Glossary::dir_pool
  uint32_t dir_count = 0;
  uint16_t GroupNo = 0;
  uint16_t DicNo = 0;     // index mode: 0 until resolved
  uint16_t tag_file = 0;  // index mode: DIC file name from index.tag (Glossary::tag_files)
  bool Broken = false;
};

struct DirNode {
  std::u16string Path;  // "/" for the top node
  std::u16string Name;
  NodeNo Parent = 0;
  NodeNo LinkTarget = 0;
  std::u16string LinkPath;
  std::vector<NodeNo> Children;
  std::vector<EntryNo> Members;
};

struct Glossary {
  std::vector<DictGroup> Groups;  // group g at [g - 1]
  uint32_t DicFileCount = 0;
  std::vector<Entry> Entries;        // entry e at [e - 1]
  std::vector<EntryNo> SortedIndex;  // position p at [p - 1]
  std::vector<DirNode> DirNodes;     // node n at [n - 1]; node 1 is the top node
  std::vector<NodeNo> DirOrder;      // nodes in Path order, position p at [p - 1]
  uint64_t DicBytesTotal = 0;
  core::DateTime NewestDay;
  std::u16string GlossaryName;
  std::u16string GlossaryEdition;
  std::u16string ManFile;
  std::u16string FileGlPath;
  std::u16string DirLstPath;
  core::DateTime DirLstStamp;

  std::u16string text_pool;
  std::vector<NodeNo> dir_pool;
  std::vector<std::u16string> tag_files = {u""};          // index mode: id 0 is "no file"
  std::unordered_map<EntryNo, std::u16string> see_texts;  // index mode: text after " ⇒"
  // Index mode: where each line of a DIC file starts, built on the first look-up in it.
  struct LineStarts {
    core::FileStamp stamp;
    std::vector<uint64_t> starts;  // 1-based byte position of line n at [n - 1]
  };
  std::unordered_map<std::u16string, LineStarts> line_starts;

  uint32_t GroupCount() const { return static_cast<uint32_t>(Groups.size()); }
  uint32_t EntryCount() const { return static_cast<uint32_t>(Entries.size()); }
  uint32_t NodeCount() const { return static_cast<uint32_t>(DirNodes.size()); }

  DictGroup& Group(uint32_t g) { return Groups[g - 1]; }
  const DictGroup& Group(uint32_t g) const { return Groups[g - 1]; }
  Entry& entry(EntryNo e) { return Entries[e - 1]; }
  const Entry& entry(EntryNo e) const { return Entries[e - 1]; }
  DirNode& Node(NodeNo n) { return DirNodes[n - 1]; }
  const DirNode& Node(NodeNo n) const { return DirNodes[n - 1]; }
  EntryNo SortedAt(uint32_t position) const { return SortedIndex[position - 1]; }

  std::u16string_view Title(EntryNo e) const {
    const Entry& x = entry(e);
    return std::u16string_view(text_pool).substr(x.title_pos, x.title_len);
  }
  std::u16string_view Key(EntryNo e) const {
    const Entry& x = entry(e);
    return std::u16string_view(text_pool).substr(x.title_pos, x.key_len);
  }
  std::span<const NodeNo> DirRefs(EntryNo e) const {
    const Entry& x = entry(e);
    return std::span<const NodeNo>(dir_pool).subspan(x.dir_pos, x.dir_count);
  }
  // The DIC file holding the entry, or null while an index-mode entry is unresolved.
  const DictFile* DicOf(EntryNo e) const;
  std::u16string DicPath(EntryNo e) const;
  std::u16string_view SeeText(EntryNo e) const;

  // Appends an entry whose title has had the headword blank rule applied.
  EntryNo AddEntry(std::u16string_view title, uint16_t group);
  void SetDirRefs(EntryNo e, std::span<const NodeNo> refs);
  // Starts the directory tree with the top node only.
  void ResetDirTree();
  // Drops spare capacity once a loading pass is done.
  void TrimTables();
};

// The headword line's text with its first ASCII blank turned into an ideographic space, unless
// "(" follows it: "ABC DEF" => "ABC　DEF", "TCP (protocol)" stays.
std::u16string ApplyHeadwordBlankRule(std::u16string_view text);
// The text up to its first ASCII blank: "TCP (protocol)" => "TCP".
std::u16string_view HeadwordKey(std::u16string_view title);

}  // namespace quodlet::dict
