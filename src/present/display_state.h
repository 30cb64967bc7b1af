// What the windows show of the entry opened last, the rendering kept per entry, and the
// back/forward list of entry keys.
#pragma once

#include "dict/tables.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace quodlet::present {

struct DisplayState {
  std::u16string DispTitle;
  std::u16string DispHeadword;
  std::u16string DispKey;
  std::u16string DispYomi;
  std::u16string DispSub;
  std::u16string DispLead;
  std::u16string DispBody;  // paragraphs, each followed by CR LF
  std::u16string DispColumn;
  std::u16string DispYourei;
  bool HasColumn = false;
  bool HasYourei = false;
  std::vector<std::u16string> DougiList;  // "★" paragraphs, marker included
  std::vector<std::u16string> TaigiList;  // "◆" paragraphs
  std::vector<std::u16string> UrlList;    // "▼" and "▽" paragraphs
  int UrlCount = 0;                       // "▽" paragraphs
  std::vector<std::u16string> PlugList;   // "＠" paragraphs without their marker
  dict::EntryNo DispEntry = 0;            // the entry whose text is shown (a redirect's target)
  uint16_t DispGroupNo = 0;
  uint16_t DispDicNo = 0;
  std::vector<dict::NodeNo> DispDirRefs;
  std::u16string DispPath;
  uint32_t DispPos = 0;
};

// The four settings a rendering depends on: ViewColumn, ViewYourei, ConnectCR, InsertCR.
using CacheStamp = std::array<bool, 4>;

// An entry's lines turned into paragraphs, kept until the settings in its stamp change.
struct EntryRendering {
  bool Cached = false;
  CacheStamp Stamp{};
  std::u16string Yomi;
  std::u16string SubInfo;
  std::u16string Lead;
  std::vector<std::u16string> Paras;
};

using RenderCache = std::unordered_map<dict::EntryNo, EntryRendering>;

// Entry keys shown, for back and forward; position 0 holds an empty key.
struct ViewLog {
  std::vector<std::u16string> keys = {u""};
  size_t pos = 0;  // 0 before the first entry
  size_t last() const { return keys.size() - 1; }
};

// Two entry keys name the same entry when they agree after their mark.
bool SameEntryKey(std::u16string_view a, std::u16string_view b);

}  // namespace quodlet::present
