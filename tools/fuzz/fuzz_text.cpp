// libFuzzer target: the text layer (decoding, folding, line reading, splitting, matching).
#include "core/byte_source.h"
#include "core/helpers.h"
#include "core/sjis.h"
#include "core/text_fold.h"
#include "core/text_reader.h"
#include "dict/dir_list.h"
#include "search/matcher.h"

#include <array>
#include <cstdint>
#include <string>

using namespace quodlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = core::SjisDecode(bytes);
  std::u16string fused;
  core::SjisDecodeFoldAppend(bytes, fused);
  if (fused != core::FoldText(text)) __builtin_trap();
  // Every byte comes back: the same characters, whatever codes were chosen for them.
  if (core::SjisDecode(core::SjisEncode(text)) != text) __builtin_trap();
  (void)core::TextFindIndex(text, u" :");
  (void)core::ListCompare(text, fused);
  core::TextReader reader(std::make_unique<core::MemoryByteSource>(bytes));
  std::u16string line;
  while (!reader.AtEndOfText() && reader.ReadTextLine(line)) {
    std::array<std::u16string, 6> fields;
    core::SplitCommaQuoted(line, fields);
    core::SplitTabs(line, fields);
  }
  (void)dict::DecodeDirLst(bytes);
  // The first line is a pattern, the rest a subject; every option combination.
  const size_t cut = text.find(u'\n');
  const std::u16string pattern = text.substr(0, cut);
  const std::u16string subject = cut == std::u16string::npos ? u"" : text.substr(cut + 1);
  for (int type = 0; type < 4; ++type) {
    for (int options = 0; options < 3; ++options) {
      search::Matcher m(pattern, search::MatchOptions{static_cast<core::MatchType>(type),
                                                      options >= 1, options == 2});
      (void)m.MatchTest(subject);
    }
  }
  return 0;
}
