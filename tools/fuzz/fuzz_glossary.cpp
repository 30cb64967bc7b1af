// libFuzzer target: a DIC file (and the same bytes as settings and index lines) through the
// loaders in every boot mode, the presentation of every entry, the clipboard text and the scans.
#include "core/silent_platform.h"
#include "present/clipboard_text.h"
#include "search/search.h"
#include "ui/application.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace quodlet;

namespace {

// Discards every hit; the fuzzer only needs the searches to run.
struct Sink : search::SearchSink {
  void AddHeadwordHit(dict::EntryNo) override {}
  void AddScanHit(const std::u16string&, uint32_t) override {}
  void SetProgress(const std::u16string&) override {}
};

// The temporary stream truncates the file; a failed open writes nothing and is not reported.
void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once per process, since the initializer is static; the pid in the name keeps parallel
  // fuzzing processes out of each other's files.
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("quodlet-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // file.gl and g.inf are fixed and name g.dic, with g.tag as the index. The input is written to
  // g.dic, g.tag, dir.lst and quodlet.ini, so one input reaches every reader.
  Write(dir / "file.gl", "[INFO]\r\nNAME=f\r\n#\r\ng\tg.inf\tG\r\n");
  Write(dir / "g.inf", "INDEX=g.tag\r\n#\r\ng.dic\tD\r\n");
  Write(dir / "g.dic", bytes);
  Write(dir / "g.tag", bytes);
  Write(dir / "dir.lst", bytes);
  Write(dir / "quodlet.ini", bytes);
  // The vxi files are removed so that no boot mode starts from files built from an earlier input.
  std::filesystem::remove(dir / "g.vxi");
  std::filesystem::remove(dir / "dir.vxi");
  // Set on every call, because StartAndLoad loads from the working folder.
  std::filesystem::current_path(dir);
  // Each boot mode gets a fresh platform and application, so no state carries over from one mode
  // to the next.
  for (core::BootMode mode : core::kAllBootModes) {
    core::SilentPlatform platform;
    ui::Application app(platform);
    core::CommandLine options;
    options.BootModeOverride = mode;
    core::NullProgress progress;
    ui::StartAndLoad(app, options, progress);  // the working folder is the glossary's
    for (dict::EntryNo e = 1; e <= app.glossary.EntryCount() && e <= 50; ++e) {
      app.presenter.ShowEntry(u"", present::EntryKind::kResult, e);
      settings::ClipOptions o = app.settings.Active().Clip;
      o.Gname = o.Fname = o.Column = o.Yourei = o.Url = o.Plug = o.Ruigi = o.Taigi = true;
      (void)present::BuildClipText(app.presenter.display(), app.glossary, o, false);
      o.GenBun = true;
      (void)present::BuildClipText(app.presenter.display(), app.glossary, o, false);
      app.presenter.LogStep(-1);
    }
    Sink sink;
    auto search = [&](int mode, std::u16string text, search::DicScanCache* cache) {
      search::SearchRequest r{std::move(text), static_cast<core::SearchMode>(mode),
                              app.settings.Active()};
      search::SearchDispatch(r, search::SearchContext{app.glossary, sink, {}, cache});
    };
    // Scan modes 3 to 8, each with and without the app's scan cache, for an ASCII text and a
    // katakana text.
    for (int ken = 3; ken <= 8; ++ken) {
      for (search::DicScanCache* cache :
           {&app.scan_cache, static_cast<search::DicScanCache*>(nullptr)}) {
        search(ken, u"a", cache);
        search(ken, u"ガ", cache);
      }
    }
    // Mode 0 with an empty text.
    search(0, u"", nullptr);
  }
  return 0;
}
