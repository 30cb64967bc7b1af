/*
 * Implements the Glossary look-ups from an entry's group and DIC numbers to its DIC file, the
 * appends of titles and directory references to the shared pools, and the headword blank rule and
 * key. AddEntry and SetDirRefs record offsets into text_pool and dir_pool, which Title, Key and
 * DirRefs later slice.
 */
#include "dict/tables.h"

namespace quodlet::dict {

const DictFile* Glossary::DicOf(EntryNo e) const {
  const Entry& x = entry(e);
  // A zero group or DIC number, or one past the tables, gives null instead of indexing out of
  // range.
  if (x.GroupNo == 0 || x.GroupNo > Groups.size() || x.DicNo == 0) return nullptr;
  const DictGroup& g = Group(x.GroupNo);
  if (x.DicNo > g.Dicts.size()) return nullptr;
  return &g.Dicts[x.DicNo - 1];
}

std::u16string Glossary::DicPath(EntryNo e) const {
  const DictFile* d = DicOf(e);
  // No DIC file gives an empty path.
  return d ? d->DicPath : std::u16string();
}

std::u16string_view Glossary::SeeText(EntryNo e) const {
  auto it = see_texts.find(e);
  // An entry with no see text gives an empty view.
  return it == see_texts.end() ? std::u16string_view() : std::u16string_view(it->second);
}

EntryNo Glossary::AddEntry(std::u16string_view title, uint16_t group) {
  Entry x;
  x.title_pos = static_cast<uint32_t>(text_pool.size());
  x.title_len = static_cast<uint32_t>(title.size());
  // "TCP (protocol)" gives key_len 3 and title_len 14; the key is the start of the stored title.
  x.key_len = static_cast<uint32_t>(HeadwordKey(title).size());
  x.GroupNo = group;
  text_pool.append(title);
  Entries.push_back(x);
  // The count after the push is the new entry's 1-based number.
  return EntryCount();
}

void Glossary::SetDirRefs(EntryNo e, std::span<const NodeNo> refs) {
  Entry& x = entry(e);
  x.dir_pos = static_cast<uint32_t>(dir_pool.size());
  x.dir_count = static_cast<uint32_t>(refs.size());
  dir_pool.insert(dir_pool.end(), refs.begin(), refs.end());
}

void Glossary::ResetDirTree() {
  DirNodes.clear();
  DirNode top;
  top.Path = u"/";
  top.Name = u"トップ";
  // The top node becomes node 1 and the only DirOrder position.
  DirNodes.push_back(top);
  DirOrder.assign(1, 1);
}

void Glossary::TrimTables() {
  Entries.shrink_to_fit();
  text_pool.shrink_to_fit();
  dir_pool.shrink_to_fit();
}

std::u16string ApplyHeadwordBlankRule(std::u16string_view text) {
  std::u16string title(text);
  size_t blank = title.find(u' ');
  // Only the first ASCII blank is looked at; a blank at the very end has nothing after it and is
  // turned too.
  if (blank != std::u16string::npos && (blank + 1 >= title.size() || title[blank + 1] != u'(')) {
    title[blank] = u'\u3000';
  }
  return title;
}

std::u16string_view HeadwordKey(std::u16string_view title) {
  size_t blank = title.find(u' ');
  // With no blank, the whole title is the key.
  return blank == std::u16string_view::npos ? title : title.substr(0, blank);
}

}  // namespace quodlet::dict
