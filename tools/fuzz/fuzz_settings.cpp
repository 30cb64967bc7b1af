// libFuzzer target: the bytes as quodlet.ini. Read and written, then read and written again,
// the two written files are the same: what the program writes, it reads back as it was.
#include "fuzz_support.h"

using namespace quodlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Write("quodlet.ini", bytes);
  const std::u16string path = fuzz::Folder().u16string() + u"/quodlet.ini";
  settings::Settings s;
  settings::RunState run;
  settings::LoadSettingsFrom(s, run, path, {}, u"/w");
  const std::string first = settings::FormatSettingsFile(s, run, u"1.00", nullptr);
  fuzz::Write("quodlet.ini", first);
  settings::Settings again;
  settings::RunState again_run;
  settings::LoadSettingsFrom(again, again_run, path, {}, u"/w");
  const std::string second = settings::FormatSettingsFile(again, again_run, u"1.00", nullptr);
  if (first != second) __builtin_trap();
  return 0;
}
