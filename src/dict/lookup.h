// Look-ups over the loaded tables: directory paths, keys in the sorted index, and the entry
// that a result item text names.
#pragma once

#include "dict/tables.h"

#include <string_view>

namespace quodlet::dict {

// The node whose Path equals `path`: an empty path is the top node (1); with start 1 and step
// 1 a binary search through DirOrder, otherwise a circular scan from `start` moving by `step`.
// 0 when there is none.
NodeNo FindDirNode(const Glossary& g, std::u16string_view path, NodeNo start = 1, int step = 1);

// First position of the sorted index whose Key equals `key` (ordinal), or 0.
uint32_t KeyPos(const Glossary& g, std::u16string_view key);
// First position of the sorted index whose Key begins with the UTF-16 code `ch`, or 0.
uint32_t FirstCharPos(const Glossary& g, char16_t ch);

// The entry that a result item text names ("TCP (protocol) :net"): the part before " :" is the
// headword, the part after the group's Folder; a " (" in the headword starts a qualifier that
// the entry's Title must carry. With a group number, only entries of that group are taken and
// the group name is not looked at. 0 when there is none.
EntryNo FindEntryByKey(const Glossary& g, std::u16string_view item_text, uint32_t group);

}  // namespace quodlet::dict
