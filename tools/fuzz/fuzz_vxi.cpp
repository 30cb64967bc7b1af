// libFuzzer target: the bytes as the body of a DIC file's index file whose stamp matches the
// DIC file and dir.lst, so the reader parses them instead of rebuilding; whatever it takes,
// every entry it leaves must open.
#include "core/date_time.h"
#include "core/file_system.h"
#include "core/utf.h"
#include "fuzz_support.h"

using namespace quodlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  fuzz::Write("file.gl", fuzz::kGroupList);
  fuzz::Write("g.inf", fuzz::kGroupInfo);
  fuzz::Write(
      "g.dic",
      "--------------------\r\n#a\r\n        [a] b\r\n        ・c\r\n#b\r\n        ・d\r\n");
  fuzz::Write("dir.lst", "/a\tA\r\n");
  const std::u16string folder = fuzz::Folder().u16string() + u"/";
  const core::FileStamp dic = core::StampOf(folder + u"g.dic").value_or(core::FileStamp{});
  const core::FileStamp lst = core::StampOf(folder + u"dir.lst").value_or(core::FileStamp{});
  // dir.vxi as the program writes it for a dir.lst of one node.
  fuzz::Write("dir.vxi", "11\r\n" + core::Utf16ToUtf8(core::FormatDateTime(lst.time)) + "\r\n" +
                             std::to_string(lst.size) + "\r\n2\r\n1\r\n");
  size_t lines = 0;
  for (char c : body)
    lines += c == '\n';
  fuzz::Write("g.vxi", "11\r\n" + core::Utf16ToUtf8(core::FormatDateTime(dic.time)) + "\r\n" +
                           std::to_string(dic.size) + "\r\n" + std::to_string(lines) + "\r\n" +
                           core::Utf16ToUtf8(core::FormatDateTime(lst.time)) + "\r\n" + body);
  fuzz::Started s(core::BootMode::kVxi);
  for (dict::EntryNo e = 1; e <= s.app.glossary.EntryCount() && e <= 50; ++e)
    s.app.presenter.ShowEntry(u"", present::EntryKind::kResult, e);
  return 0;
}
