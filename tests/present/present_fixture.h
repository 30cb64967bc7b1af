// A small glossary for the presentation tests, loaded in search mode, with a presenter.
#pragma once

#include "present/entry_presenter.h"
#include "settings/settings.h"
#include "support/glossary_fixture.h"

#include <memory>

namespace quodlet::present {

// Writes all the files as Shift-JIS. The glossary file lists one group, and the group's info file
// names net.tag as its index and net.dic with its title, edition and year. A folder list and the
// dictionary follow. extra_dic is appended after the last entry so that tests can add entries of
// their own.
inline void WritePresentGlossary(const testing::TempDir& dir, const std::string& extra_dic = "") {
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=表示用語集\r\n#\r\n通信\tnet.inf\t通信グループ\r\n");
  dir.WriteSjis("net.inf",
                "INDEX=net.tag\r\n#\r\nnet.dic\t通信辞書\t説明\t2004/01/01\t第5版\t2004\r\n");
  dir.WriteSjis("dir.lst", "/通信\t通信\r\n");
  // The entries cover each case the tests need: a full entry, one with every kind of sub-line, a
  // redirect, a two-entry loop, a redirect to a missing word, and an unclosed reading bracket.
  dir.WriteSjis("net.dic", std::string(testing::kDicHeader) +
                               "/通信\r\n"
                               "#ATM\r\n"
                               "        [えーてぃーえむ] [名] 現金自動預け払い機\r\n"
                               "        ・銀行などに置かれる機械。\r\n"
                               "          現金の預け入れができる。\r\n"
                               "        ★CD\r\n"
                               "        ※コラムの文。\r\n"
                               "#CD\r\n"
                               "        [しーでぃー] [名]\r\n"
                               "        ・This is\r\n"
                               "          a pen.\r\n"
                               "        ・日本語です\r\n"
                               "          続きの行。\r\n"
                               "        ◆ATM\r\n"
                               "        ▼参考\r\n"
                               "        ▽https://example.org/cd 説明\r\n"
                               "        ＠cd.txt 図\r\n"
                               "        【用例】例の一。\r\n"
                               "        ・用例の続き。\r\n"
                               "#現金機\r\n"
                               "        [げんきんき] [名]\r\n"
                               "        →ATM\r\n"
                               "#ループA\r\n        []\r\n        →ループB\r\n"
                               "#ループB\r\n        []\r\n        →ループA\r\n"
                               "#行き先なし\r\n        []\r\n        →存在しない語\r\n"
                               "#壊れた読み\r\n        [よみ\r\n        ・本文。\r\n" +
                               extra_dic);
}

// Records what the presentation tells the windows.
struct RecordingObserver : DisplayObserver {
  // The counters let tests check how often the display window was opened and how often the windows
  // were refreshed.
  void ShowDisplayWindow() override { ++shown; }
  void RefreshWindows() override { ++refreshed; }
  void ReportProblem(const core::Problem& problem) override { problems.push_back(problem); }
  int shown = 0, refreshed = 0;
  core::Problems problems;
};

// Members are destroyed in reverse order, so the presenter goes first, before the settings, the
// loaded glossary and the folder it was built from.
struct PresentFixture {
  explicit PresentFixture(const std::string& extra_dic = "",
                          core::BootMode boot_mode = core::BootMode::kSearch) {
    WritePresentGlossary(dir, extra_dic);
    // The glossary is loaded only after the files are written, in the requested boot mode.
    loaded = testing::LoadGlossaryIn(dir.folder(), boot_mode);
    settings::SetDefaultSettings(settings, run, u"/");
    presenter = std::make_unique<EntryPresenter>(loaded->g, settings, run);
    // Index mode matches the boot mode the glossary was loaded in.
    presenter->set_index_mode(boot_mode == core::BootMode::kIndex);
    presenter->set_observer(&observer);
  }
  dict::EntryNo Show(const char* item, EntryKind kind = EntryKind::kResult) {
    // Converts the UTF-8 item with testing::U and passes 0 as ShowEntry's third argument.
    return presenter->ShowEntry(testing::U(item), kind, 0);
  }
  const DisplayState& d() const { return presenter->display(); }

  testing::TempDir dir;
  std::unique_ptr<testing::LoadedGlossary> loaded;
  settings::Settings settings;
  settings::RunState run;
  RecordingObserver observer;
  std::unique_ptr<EntryPresenter> presenter;
};

}  // namespace quodlet::present
