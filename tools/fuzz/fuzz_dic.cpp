// libFuzzer target: the bytes as a DIC file (and as its group's index file) through the index
// and search boot modes, the presentation of its entries, the clipboard text and every scan.
#include "fuzz_support.h"
#include "present/clipboard_text.h"
#include "search/search.h"

using namespace quodlet;

namespace {

// Every callback discards its argument; only that each search runs to its end matters.
struct Sink : search::SearchSink {
  void AddHeadwordHit(dict::EntryNo) override {}
  void AddScanHit(std::u16string, uint32_t) override {}
  void SetProgress(const std::u16string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Write("file.gl", fuzz::kGroupList);
  fuzz::Write("g.inf", fuzz::kGroupInfo);
  // The input becomes both g.dic and g.tag, so one input drives both readers.
  fuzz::Write("g.dic", bytes);
  fuzz::Write("g.tag", bytes);
  fuzz::Write("dir.lst", "/a\tA\r\n/a/b\tB\r\n");
  for (core::BootMode mode : {core::BootMode::kIndex, core::BootMode::kSearch}) {
    fuzz::Started s(mode);
    ui::Application& app = s.app;
    // At most 50 entries, which bounds the work per input.
    for (dict::EntryNo e = 1; e <= app.glossary.EntryCount() && e <= 50; ++e) {
      app.presenter.ShowEntry(u"", present::EntryKind::kResult, e);
      settings::ClipOptions o = app.settings.Active().Clip;
      // All of these clip options are switched on, then GenBun as well, so two clip texts are
      // built for each entry.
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
    for (int ken = 3; ken <= 8; ++ken) {
      // Scan modes 3 to 8, each with the app's scan cache and without one, for an ASCII text and a
      // katakana text.
      for (search::DicScanCache* cache :
           {&app.scan_cache, static_cast<search::DicScanCache*>(nullptr)}) {
        search(ken, u"a", cache);
        search(ken, u"ガ", cache);
      }
    }
    // Mode 0 with an empty text, and mode 9, one past the last mode of the loop above.
    search(0, u"", nullptr);
    search(9, u"a", nullptr);
  }
  return 0;
}
