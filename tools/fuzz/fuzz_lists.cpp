// libFuzzer target: the bytes as file.gl, then as a group information file, then as dir.lst,
// each with sound files around it, through the search boot mode.
#include "fuzz_support.h"

using namespace quodlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string dic = "--------------------\r\n/a\r\n#a\r\n        ・b\r\n";
  fuzz::Write("g.dic", dic);
  fuzz::Write("g.tag", "g.dic(3)x#a [x]\r\n");
  for (int file = 0; file < 3; ++file) {
    fuzz::Write("file.gl", file == 0 ? bytes : fuzz::kGroupList);
    fuzz::Write("g.inf", file == 1 ? bytes : fuzz::kGroupInfo);
    fuzz::Write("dir.lst", file == 2 ? bytes : "/a\tA\r\n");
    for (core::BootMode mode : {core::BootMode::kIndex, core::BootMode::kSearch}) {
      fuzz::Started s(mode);
      if (s.app.glossary.EntryCount() > 0) {
        s.app.presenter.ShowEntry(u"", present::EntryKind::kResult, 1);
      }
    }
  }
  return 0;
}
