// libFuzzer target: the bytes as one coded entry list (its form, count and entry count taken
// from the first nine bytes), which when read must be ascending and in range and read back the
// same once coded again; then the bytes as the full-text index file of a small DIC file, the DIC
// file's date-time made the one the bytes name so that the checks run instead of a rebuild, and
// searched through.
#include "core/date_time.h"
#include "core/file_system.h"
#include "core/sjis.h"
#include "fuzz_support.h"
#include "search/entry_list_code.h"
#include "search/fulltext_index.h"
#include "search/fulltext_search.h"
#include "search/matcher.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

using namespace quodlet;

namespace {

void CheckList(const uint8_t* data, size_t size) {
  if (size < 9) return;
  uint32_t count = 0, entry_count = 0;
  std::memcpy(&count, data + 1, 4);
  std::memcpy(&entry_count, data + 5, 4);
  count %= 4096;  // bounds the work, not the cases
  entry_count %= 1u << 20;
  std::vector<uint32_t> list;
  if (!search::DecodeEntryList({data + 9, size - 9}, data[0] % 40, count, entry_count, list)) {
    return;
  }
  if (list.size() != count) std::abort();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] >= entry_count || (i > 0 && list[i] <= list[i - 1])) std::abort();
  }
  std::string coded;
  const uint32_t form = search::EncodeEntryList(list, entry_count, coded);
  std::vector<uint32_t> again;
  if (!search::DecodeEntryList({reinterpret_cast<const unsigned char*>(coded.data()), coded.size()},
                               form, count, entry_count, again) ||
      again != list) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckList(data, size);

  fuzz::Write("g.dic",
              core::SjisEncode(u"--------------------\r\n#ATM\r\n        ・転送の方式。\r\n"
                               u"#ISDN\r\n        [あい] ・デジタル網。\r\n"
                               u"        ※ｶﾞｲﾄﾞ\r\n"));
  const std::u16string dic = fuzz::Folder().u16string() + u"/g.dic";
  // The DIC file's date-time made the one the header names (the header is under the tables'
  // hash, so the file follows the header, not the other way round).
  int64_t wanted = 0;
  if (size >= 24) std::memcpy(&wanted, data + 16, 8);
  int64_t unix_time = 0;
  if (!__builtin_sub_overflow(wanted, core::FromUnixTime(0).seconds, &unix_time) &&
      core::FromUnixTime(static_cast<std::time_t>(unix_time)).seconds == wanted) {
    const timespec times[2] = {{static_cast<std::time_t>(unix_time), 0},
                               {static_cast<std::time_t>(unix_time), 0}};
    ::utimensat(AT_FDCWD, core::ToNativePath(dic).c_str(), times, 0);
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  search::FulltextIndexStore store({}, (fuzz::Folder() / "cache").string());
  std::filesystem::create_directories(fuzz::Folder() / "cache");
  fuzz::Write("cache/" + std::filesystem::path(store.IndexPathOf(dic)).filename().string(), bytes);
  if (!store.Get(dic, false)) return 0;
  for (const char16_t* text : {u"方式", u"網", u"ガイ", u"A", u"転送の方式。"}) {
    search::Matcher matcher(text, search::MatchOptions{});
    search::IndexedSearchCallbacks callbacks{[](const std::u16string&) {}, {}};
    search::SearchDicFileIndexed(store, dic, search::ScanKind::kFullText, u"", matcher, callbacks);
  }
  return 0;
}
