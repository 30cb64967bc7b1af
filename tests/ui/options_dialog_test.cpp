// The options dialog's logic on the sample glossary, with fake widgets: what "OK" stores and
// writes and what follows it, "キャンセル", the reset and history buttons, the folder lists, the
// input rules; and the clip manager and printing commands of the main and display windows.
#include "ui/options_dialog.h"

#include "core/file_system.h"
#include "support/fake_platform.h"
#include "support/glossary_fixture.h"
#include "ui/display_window.h"
#include "ui/main_window.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quodlet::ui {
namespace {

using testing::U;

// One object plays the main window view, the window system and the display window view. Most calls
// do nothing. It keeps only the last menu state, the main window's input font, the display title
// and whether Quit was called, because those are what the tests check.
class FakeWindows : public MainWindowView, public WindowSystem, public DisplayWindowView {
 public:
  // MainWindowView
  void SetTitle(const std::u16string&) override {}
  void SetResultItems(const std::vector<std::u16string>&) override {}
  void SetDirectoryItems(const std::vector<std::u16string>&) override {}
  void SetPathItems(const std::vector<std::u16string>&, int) override {}
  void SetBanner(const std::u16string&) override {}
  void HideBanners() override {}
  std::u16string InputText() override { return {}; }
  void SetInputText(const std::u16string&) override {}
  void FocusInputBox() override {}
  void FocusPathList() override {}
  // Each call replaces the stored state, so assertions always see the menus as they stood after
  // the latest change.
  void ApplyMenuState(const MenuState& m) override { menus = m; }
  // Only the first font passed in is kept; tests read its size to see that new fonts reached the
  // main window.
  void ApplyFonts(const core::FontSetting& input, const core::FontSetting&) override {
    main_input_font = input;
  }
  // WindowSystem
  void ShowWindow(WindowId) override {}
  void HideWindow(WindowId) override {}
  void FocusWindow(WindowId) override {}
  // No window reports a stored geometry, so nothing here depends on window placement.
  std::optional<core::TwipsRect> Geometry(WindowId) override { return std::nullopt; }
  void SetGeometry(WindowId, const core::TwipsRect&) override {}
  bool IsMinimized(WindowId) override { return false; }
  void SetNormalState(WindowId) override {}
  // Quit only raises a flag, so the restart test can see that a "yes" answer ended the program
  // without ending the test process.
  void Quit() override { quit = true; }
  // DisplayWindowView
  void SetTexts(const std::u16string& t, const std::u16string&, const std::u16string&,
                const std::u16string&) override {
    // Only the title is kept; the other three texts are ignored.
    title = t;
  }
  void AppendBody(const std::u16string&) override {}
  void SetPanels(const StatusPanels&) override {}
  void ApplyFonts(const core::FontSetting&, const core::FontSetting&, const core::FontSetting&,
                  const core::FontSetting&) override {}

  MenuState menus;
  core::FontSetting main_input_font;
  std::u16string title;
  bool quit = false;
};

// The dialog's widgets: `user` plays what the user does while it is shown.
class FakeOptionsView : public OptionsDialogView {
 public:
  // The form is stored by value, so after each dialog action `form` shows what the dialog last put
  // on screen. The `user` scripts read it from there.
  void ShowForm(const settings::OptionsForm& f) override { form = f; }
  // The user script runs synchronously inside the modal loop. It must end with Ok or Cancel
  // reaching Close; otherwise `open` stays true and the expectation fails. An empty script always
  // fails for that reason.
  void RunModal() override {
    open = true;
    if (user) user();
    EXPECT_FALSE(open) << "the dialog was left open";
  }
  void Close() override { open = false; }

  std::function<void()> user;
  settings::OptionsForm form;
  bool open = false;
};

// The program's side of the dialogs, recording what it was asked.
class FakeDialogs : public DialogHost {
 public:
  // Every call records its action and a copy of the options as they were shown. When
  // `clip_confirms` is false it returns false without editing, which plays the user cancelling.
  // Otherwise `clip_edit` changes the caller's options through the reference and the call returns
  // true.
  bool RunClipManager(settings::ClipOptions& options, present::ClipAction action) override {
    clip_actions.push_back(action);
    clip_shown = options;
    if (!clip_confirms) return false;
    if (clip_edit) clip_edit(options);
    return true;
  }
  // Besides counting, this forwards to the real dialog, so the main window's menu command reaches
  // OptionsDialog::Run through the host as in the program.
  void RunOptionsDialog() override {
    ++options_runs;
    if (options) options->Run();
  }
  // The display is really cleared, not only counted, so the menu state that follows (print and
  // clip manager greyed) can be checked.
  void ClearDisplayWindow() override {
    ++display_clears;
    if (display) display->Clear();
  }
  void RefreshHistoryWindow() override { ++history_refreshes; }
  // Forwarding to the main window is what updates `main_input_font` in FakeWindows.
  void ApplyFontsAndSortToAllWindows() override {
    ++fonts_applied;
    if (main) main->ApplyFonts();
  }

  // These pointers are not owned and are filled in by Start; the fixture's unique_ptrs own the
  // objects.
  OptionsDialog* options = nullptr;
  DisplayWindow* display = nullptr;
  MainWindow* main = nullptr;
  std::vector<present::ClipAction> clip_actions;
  settings::ClipOptions clip_shown;
  bool clip_confirms = true;
  std::function<void(settings::ClipOptions&)> clip_edit;
  // Start never resets these counters, so they add up across restarts within one test; loops reset
  // the ones they check.
  int options_runs = 0, display_clears = 0, history_refreshes = 0, fonts_applied = 0;
};

class OptionsDialogTest : public ::testing::Test {
 protected:
  // The sample is copied into a temporary folder, and that folder becomes the working folder.
  // Relative paths such as "quodlet.ini" and ".\\more\\" therefore resolve inside the copy, and
  // tests may write or lock files freely.
  void SetUp() override {
    std::filesystem::copy(testing::SampleDir(), dir_.path(),
                          std::filesystem::copy_options::recursive);
    cwd_ = std::make_unique<testing::ScopedWorkingDir>(dir_.path());
    Start({});
  }
  // Each call builds a new Application and new windows, replacing the previous ones. The fakes and
  // the platform persist, so their records carry over between calls. The main window must exist
  // before the display window, which takes it by reference. The host pointers are wired after
  // construction and before Startup.
  void Start(const std::vector<std::u16string>& extra_settings) {
    core::CommandLine options;
    // The boot mode is forced to search whatever the file says; the restart test compares against
    // this mode.
    options.BootModeOverride = core::BootMode::kSearch;
    core::NullProgress progress;
    // `extra_settings` are handed on to StartAndLoad; the NoOverWriteINI test passes one line this
    // way.
    app_ = std::make_unique<Application>(platform_);
    StartAndLoad(*app_, options, progress, extra_settings);
    main_ = std::make_unique<MainWindow>(*app_, windows_, windows_);
    display_ = std::make_unique<DisplayWindow>(*app_, windows_, windows_, *main_);
    dialog_ = std::make_unique<OptionsDialog>(*app_, view_, windows_, dialogs_);
    main_->set_dialogs(&dialogs_);
    display_->set_dialogs(&dialogs_);
    dialogs_.options = dialog_.get();
    dialogs_.display = display_.get();
    dialogs_.main = main_.get();
    main_->Startup();
  }
  // The dialog opened from the menu, with `user` doing what the user does in it.
  void Open(std::function<void()> user) {
    view_.user = std::move(user);
    main_->OpenOptions();
  }
  void ShowEntry() {
    // Showing an entry as a result is what enables printing and the clip manager in the tests
    // below.
    app_->presenter.ShowEntry(U("・TCP (protocol)"), present::EntryKind::kResult);
    display_->ShowDisplayState();
  }
  // The settings file as the next start reads it.
  settings::Settings Reread() {
    // A fresh Settings is loaded from the file path, so the result reflects what was written to
    // disk, not the live settings. The run state read alongside is dropped.
    settings::Settings s;
    settings::RunState run;
    settings::LoadSettingsFrom(s, run, app_->SettingsPath(), {}, app_->working_folder);
    return s;
  }
  // Raw bytes are compared, so even a rewrite with equal values would show up.
  std::string IniBytes() { return dir_.ReadBytes("quodlet.ini"); }

  // Members are destroyed in reverse order. The dialog and the windows go before the app and the
  // fakes they reference, and `cwd_` goes before `dir_`.
  testing::TempDir dir_;
  std::unique_ptr<testing::ScopedWorkingDir> cwd_;
  testing::FakePlatform platform_;
  std::unique_ptr<Application> app_;
  FakeWindows windows_;
  FakeOptionsView view_;
  FakeDialogs dialogs_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<DisplayWindow> display_;
  std::unique_ptr<OptionsDialog> dialog_;
};

TEST_F(OptionsDialogTest, OkStoresEveryPageWritesTheFileAndReappliesTheFonts) {
  Open([&] {
    EXPECT_EQ(view_.form.history_size, u"10");  // the sample keeps ten
    dialog_->SetFlag(OptionFlag::kNameEng, true);
    // Paper index 0 is expected to be stored as PrtSize 8 (checked below).
    dialog_->SetPaperIndex(0);
    dialog_->SetFlag(OptionFlag::kGrep, true);
    dialog_->SetMatchType(core::MatchType::kPrefix);
    // Naming the listed entry in the box and then deleting it empties the plugin list, so
    // PluginFolderRaw comes back empty.
    dialog_->SetFolderText(FolderList::kPlugin, u".\\plugin\\");
    dialog_->DeleteFolder(FolderList::kPlugin);
    // UrlOpen is checked only after the reread.
    dialog_->SetUrlOpen(1);
    dialog_->SetUrlViewer(u"/usr/bin/browser");
    // Target 0 is the font the reread reports as MaiA, and it is also the main window's input font
    // checked below.
    dialog_->ChooseFontTarget(0);
    dialog_->ChooseFontFace(u"Noto Sans CJK JP");
    dialog_->EditFontSize(u"14");
    dialog_->SetFlag(OptionFlag::kMinTray, true);
    dialog_->Ok();
  });
  EXPECT_EQ(dialogs_.options_runs, 1);
  const settings::SectionSettings& sec = app_->settings.Active();
  EXPECT_TRUE(sec.NameEng);
  EXPECT_EQ(sec.PrtSize, 8);
  EXPECT_TRUE(sec.Grep);
  EXPECT_EQ(sec.IttiZenKo, core::MatchType::kPrefix);
  EXPECT_TRUE(app_->settings.PluginFolderRaw.empty());
  EXPECT_EQ(app_->settings.UrlViewer, u"/usr/bin/browser");
  EXPECT_TRUE(app_->settings.MinTray);
  // The next start reads what the dialog stored.
  const settings::Settings next = Reread();
  EXPECT_TRUE(next.Active().NameEng);
  EXPECT_EQ(next.Active().PrtSize, 8);
  EXPECT_EQ(next.Active().IttiZenKo, core::MatchType::kPrefix);
  EXPECT_EQ(next.UrlOpen, 1);
  EXPECT_EQ(next.Font(settings::FontId::MaiA),
            (core::FontSetting{u"Noto Sans CJK JP", 14, false, false}));
  // The windows take the new fonts; the menus the new marks; nothing was asked.
  EXPECT_EQ(dialogs_.fonts_applied, 1);
  EXPECT_EQ(windows_.main_input_font.Size, 14);
  EXPECT_TRUE(windows_.menus.grep_checked);
  // Index 1 of `match_checked` is the mark expected for the prefix match type chosen above.
  EXPECT_TRUE(windows_.menus.match_checked[1]);
  EXPECT_TRUE(platform_.questions.empty());
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_EQ(dialogs_.display_clears, 0);  // no display flag changed
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
  // The snapshot lets the test prove that Cancel wrote nothing at all.
  const std::string before = IniBytes();
  Open([&] {
    dialog_->SetFlag(OptionFlag::kViewColumn, false);
    dialog_->SetBootMode(core::BootMode::kIndex);
    dialog_->EditHistorySize(u"3");
    // One step from the live size 9 would give 10 in the form; after Cancel the live size must
    // still be 9.
    dialog_->StepFontSize(+1);
    dialog_->Cancel();
  });
  EXPECT_TRUE(app_->settings.Active().ViewColumn);
  EXPECT_EQ(app_->settings.Active().DispHistoryNum, 10);
  EXPECT_EQ(app_->settings.Font(settings::FontId::MaiA).Size, 9);
  EXPECT_EQ(IniBytes(), before);
  EXPECT_TRUE(platform_.questions.empty());
  // The next opening shows the live settings again.
  Open([&] {
    EXPECT_TRUE(view_.form.view_column);
    EXPECT_EQ(view_.form.history_size, u"10");
    dialog_->Cancel();
  });
}

TEST_F(OptionsDialogTest, RestartIsOfferedOnlyWhenTheBootModeChanged) {
  struct Case {
    std::optional<core::BootMode> chosen;
    bool answer;
    bool asked, quit;
  };
  // No change means no question. kVxi answered "no" asks but does not quit. kIndex answered "yes"
  // asks and quits.
  const Case cases[] = {
      {std::nullopt, true, false, false},
      {core::BootMode::kVxi, false, true, false},
      {core::BootMode::kIndex, true, true, true},
  };
  for (const Case& c : cases) {
    // Each case restarts in search mode. The file written by the previous case is still there, so
    // Reread shows only what this case wrote.
    Start({});  // the sample runs in search mode here
    platform_.questions.clear();
    platform_.answer_yes = c.answer;
    windows_.quit = false;
    Open([&] {
      if (c.chosen) dialog_->SetBootMode(*c.chosen);
      dialog_->Ok();
    });
    EXPECT_EQ(platform_.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(platform_.questions[0],
                U("モード設定が変更されました。再起動が必要です。\r\nここで終了しますか？"));
    }
    EXPECT_EQ(windows_.quit, c.quit);
    // The file is written before the question, whatever the answer.
    EXPECT_EQ(Reread().BootMode, c.chosen.value_or(core::BootMode::kSearch));
  }
}

TEST_F(OptionsDialogTest, ChangedDisplayFlagsClearTheDisplayWindow) {
  // Column view, examples, joined and inserted line breaks change what the display shows and must
  // clear it. The other two flags must not.
  const std::pair<OptionFlag, bool> cases[] = {
      {OptionFlag::kViewColumn, true}, {OptionFlag::kViewYourei, true},
      {OptionFlag::kConnectCR, true},  {OptionFlag::kInsertCR, true},
      {OptionFlag::kNameEng, false},   {OptionFlag::kBlankAll, false},
  };
  for (const auto& [flag, clears] : cases) {
    // The entry is shown again on every pass because an earlier clear disabled printing.
    ShowEntry();
    ASSERT_TRUE(windows_.menus.print_enabled);
    dialogs_.display_clears = 0;
    Open([&] {
      const settings::OptionsForm& f = view_.form;
      // The current tick is read from the form, so the flag is always flipped whatever the sample
      // or the previous case left.
      const bool was = flag == OptionFlag::kViewColumn   ? f.view_column
                       : flag == OptionFlag::kViewYourei ? f.view_yourei
                       : flag == OptionFlag::kConnectCR  ? f.connect_cr
                       : flag == OptionFlag::kInsertCR   ? f.insert_cr
                       : flag == OptionFlag::kNameEng    ? f.name_eng
                                                         : f.blank_all;
      dialog_->SetFlag(flag, !was);
      dialog_->Ok();
    });
    EXPECT_EQ(dialogs_.display_clears, clears ? 1 : 0) << static_cast<int>(flag);
    // A cleared display leaves nothing to copy or print.
    EXPECT_EQ(windows_.menus.print_enabled, !clears);
    EXPECT_EQ(windows_.menus.clip_manager_enabled, !clears);
  }
}

TEST_F(OptionsDialogTest, ClearingTheHistoryActsAtOnce) {
  // Two history entries are planted so the clear can be seen to keep the count.
  app_->run.DispHistory = {U("・ATM :net"), U("・UDP :net")};
  Open([&] {
    dialog_->ClearHistory();
    dialog_->Cancel();
  });
  // The entries become empty strings rather than being removed, and Cancel does not undo this.
  EXPECT_EQ(app_->run.DispHistory, (std::vector<std::u16string>{u"", u""}));
  EXPECT_EQ(dialogs_.history_refreshes, 1);
  EXPECT_EQ(platform_.messages, std::vector<std::u16string>{U("ヒストリを消去しました。")});
}

TEST_F(OptionsDialogTest, HistorySizeTypingRuleAndResize) {
  app_->run.DispHistory = {U("・a"), U("・b"), U("・c"), U("・d")};
  Open([&] {
    // 1500 is over the limit and is shown as 1000. "2x" then keeps its leading digits, giving 2.
    dialog_->EditHistorySize(u"1500");
    EXPECT_EQ(view_.form.history_size, u"1000");
    dialog_->EditHistorySize(u"2x");
    EXPECT_EQ(view_.form.history_size, u"2");
    dialog_->Ok();
  });
  EXPECT_EQ(app_->settings.Active().DispHistoryNum, 2);
  // With a size of 2, the four entries are cut down to the first two, oldest order kept.
  EXPECT_EQ(app_->run.DispHistory, (std::vector<std::u16string>{U("・a"), U("・b")}));
  EXPECT_EQ(dialogs_.history_refreshes, 1);
}

TEST_F(OptionsDialogTest, FontSizeRules) {
  struct Case {
    const char* typed;
    int size;
  };
  // Each case starts from 9. Under 8 gives 8, over 99 gives 99, a fraction is cut (10.5 gives 10),
  // a negative gives 8, surrounding spaces are dropped, and unreadable or empty text keeps the
  // previous 9.
  const Case cases[] = {{"5", 8},     {"120", 99}, {"8", 8},   {"99", 99}, {"10.5", 10},
                        {"12.5", 12}, {"-3", 8},   {"abc", 9}, {"", 9},    {" 11 ", 11}};
  Open([&] {
    for (const Case& c : cases) {
      dialog_->ChooseFontTarget(2);
      dialog_->EditFontSize(u"9");
      dialog_->EditFontSize(U(c.typed));
      EXPECT_EQ(view_.form.fonts[2].Size, c.size) << c.typed;
    }
    // Stepping past either limit stays at the limit. Stepping inside it moves by one (8 to 9).
    dialog_->EditFontSize(u"99");
    dialog_->StepFontSize(+1);
    EXPECT_EQ(view_.form.fonts[2].Size, 99);
    dialog_->EditFontSize(u"8");
    dialog_->StepFontSize(-1);
    EXPECT_EQ(view_.form.fonts[2].Size, 8);
    dialog_->StepFontSize(+1);
    EXPECT_EQ(view_.form.fonts[2].Size, 9);
    // Bold applies only to the chosen target 2, not to font 0.
    dialog_->SetFlag(OptionFlag::kFontBold, true);
    EXPECT_TRUE(view_.form.fonts[2].Bold);
    EXPECT_FALSE(view_.form.fonts[0].Bold);
    dialog_->Cancel();
  });
}

TEST_F(OptionsDialogTest, SimplifiedExpressionsGoWithRegularExpressions) {
  Open([&] {
    // The simplified-expression box is usable only while regular expressions are ticked.
    dialog_->SetFlag(OptionFlag::kGrep, true);
    EXPECT_TRUE(view_.form.grep_mini_enabled());
    dialog_->SetFlag(OptionFlag::kGrepMini, true);
    dialog_->SetFlag(OptionFlag::kGrep, false);
    EXPECT_FALSE(view_.form.grep_mini_enabled());
    EXPECT_TRUE(view_.form.grep_mini);  // the box keeps its tick, greyed
    dialog_->Ok();
  });
  // The tick kept on the greyed box is not stored, because regular expressions are off.
  EXPECT_FALSE(app_->settings.Active().GrepMini);
}

TEST_F(OptionsDialogTest, OldGlossaryWarningWhenLineBreaksAreProcessed) {
  struct Case {
    int year, month, day;
    bool warned;
  };
  const Case cases[] = {
      {1999, 12, 1, true}, {2000, 5, 31, true}, {2000, 6, 1, false}, {2026, 11, 20, false}};
  for (const Case& c : cases) {
    // The glossary's newest day is set directly, so no reload is needed between cases.
    app_->glossary.NewestDay = core::MakeDateTime({c.year, c.month, c.day});
    platform_.messages.clear();
    Open([&] {
      dialog_->SetFlag(OptionFlag::kConnectCR, true);
      // The warning does not untick the box; the user keeps the choice.
      EXPECT_TRUE(view_.form.connect_cr);  // the box stays ticked
      dialog_->SetFlag(OptionFlag::kConnectCR, false);
      dialog_->Cancel();
    });
    EXPECT_EQ(platform_.messages.size(), c.warned ? 1u : 0u) << c.year << "-" << c.month;
    if (c.warned) {
      // The message must begin with the option's quoted name, at position 0.
      EXPECT_EQ(platform_.messages[0].find(U("「本文の改行を処理する」")), 0u);
    }
  }
  // A default value stands for a glossary without dates, and it must not trigger the warning.
  app_->glossary.NewestDay = {};  // no dates at all: nothing is known about its age
  platform_.messages.clear();
  Open([&] {
    dialog_->SetFlag(OptionFlag::kConnectCR, true);
    dialog_->Cancel();
  });
  EXPECT_TRUE(platform_.messages.empty());
}

// Back from the clip manager the other pages come again from the live settings, edits made there
// before are gone, and the clip choice stays with the working copy.
TEST_F(OptionsDialogTest, ClipManagerRoundTripReloadsTheOtherPagesAndKeepsTheClipChoice) {
  // The simulated user ticks Ruigi and changes Ref in the clip manager.
  dialogs_.clip_edit = [](settings::ClipOptions& o) {
    o.Ruigi = true;
    o.Ref = u"| ";
  };
  // The live size is captured to show that the typed 20 is dropped on return.
  const int live_size = app_->settings.Font(settings::FontId::MaiA).Size;
  ASSERT_TRUE(app_->settings.Active().ViewColumn);
  Open([&] {
    dialog_->SetFlag(OptionFlag::kViewColumn, false);
    dialog_->EditFontSize(u"20");
    dialog_->EditClipOptions();
    // Opened from the options dialog, the manager is asked to confirm, unlike the copy action used
    // from the main window.
    EXPECT_EQ(dialogs_.clip_actions.back(), present::ClipAction::kConfirm);
    EXPECT_TRUE(view_.form.clip.Ruigi);
    // Edits typed before opening the manager are lost because the form is rebuilt from the live
    // settings.
    EXPECT_TRUE(view_.form.view_column);  // reloaded
    EXPECT_EQ(view_.form.fonts[0].Size, live_size);
    // The clip choice reaches the live settings only through Ok.
    EXPECT_FALSE(app_->settings.Active().Clip.Ruigi);  // only the working copy so far
    dialog_->Ok();
  });
  EXPECT_TRUE(app_->settings.Active().Clip.Ruigi);
  EXPECT_EQ(app_->settings.Active().Clip.Ref, u"| ");
  EXPECT_TRUE(Reread().Active().Clip.Ruigi);
  EXPECT_TRUE(app_->settings.Active().ViewColumn);
  // Cancelled in the clip manager: the copy stays as it was.
  dialogs_.clip_confirms = false;
  Open([&] {
    dialog_->EditClipOptions();
    // After a cancel in the manager, the working copy still equals the live section's options.
    EXPECT_EQ(view_.form.clip, app_->settings.Active().Clip);
    dialog_->Cancel();
  });
}

TEST_F(OptionsDialogTest, ResetButtonsAskAndActOnTheLiveSettingsAtOnce) {
  // Live values are changed before opening, so the resets can be seen acting on them.
  app_->settings.Active().Grep = true;
  app_->settings.Font(settings::FontId::DispC).Size = 30;
  app_->settings.Font(settings::FontId::MaiA).Size = 31;
  // With "no", both reset buttons ask their question and change nothing.
  platform_.answer_yes = false;
  Open([&] {
    dialog_->ResetAll();
    dialog_->ResetFonts();
    EXPECT_TRUE(view_.form.grep);
    dialog_->Cancel();
  });
  EXPECT_TRUE(app_->settings.Active().Grep);
  EXPECT_EQ(platform_.questions,
            (std::vector<std::u16string>{
                U("全ての設定を初期値に戻します。\r\nよろしいですか？"),
                U("全てのフォント設定を初期値に戻します。\r\nよろしいですか？")}));

  platform_.answer_yes = true;
  Open([&] {
    dialog_->SetFlag(OptionFlag::kDouon, false);
    // Yes resets the live fonts at once: DispC goes from 30 back to 9 and the form shows 9. The
    // unticked example box stays as typed.
    dialog_->ResetFonts();  // fonts only: the other pages keep what was typed
    EXPECT_EQ(view_.form.fonts[5].Size, 9);
    EXPECT_FALSE(view_.form.douon);
    EXPECT_TRUE(view_.form.grep);
    dialog_->Cancel();
  });
  // The reset already happened, so Cancel has nothing to undo.
  EXPECT_EQ(app_->settings.Font(settings::FontId::DispC).Size, 9);  // Cancel does not undo it
  EXPECT_EQ(dialogs_.fonts_applied, 2);                             // and the windows take it

  Open([&] {
    // ResetAll puts back the defaults, which are shown as search off and index boot mode. It stays
    // applied after Cancel.
    dialog_->ResetAll();
    EXPECT_FALSE(view_.form.grep);
    EXPECT_EQ(view_.form.boot_mode, core::BootMode::kIndex);
    dialog_->Cancel();
  });
  EXPECT_FALSE(app_->settings.Active().Grep);
  EXPECT_EQ(app_->settings.BootMode, core::BootMode::kIndex);
}

TEST_F(OptionsDialogTest, FolderListsTakeOnlyFolders) {
  // A real folder is created in the copy, so only ".\\more\\" passes the existence check.
  std::filesystem::create_directory(dir_.path() / "more");
  Open([&] {
    EXPECT_EQ(view_.form.lexa_folders, (std::vector<std::u16string>{u".\\"}));
    // Added once; the second add is dropped without a message. The missing folder, the plain file
    // and the text with a line break each give one message. Empty text gives none.
    dialog_->SetFolderText(FolderList::kDictionary, u".\\more\\");
    dialog_->AddFolder(FolderList::kDictionary);
    dialog_->AddFolder(FolderList::kDictionary);  // listed once
    dialog_->SetFolderText(FolderList::kDictionary, u".\\missing\\");
    dialog_->AddFolder(FolderList::kDictionary);
    dialog_->SetFolderText(FolderList::kDictionary, u".\\file.gl");
    dialog_->AddFolder(FolderList::kDictionary);
    dialog_->SetFolderText(FolderList::kDictionary, u".\\more\\\nBootMode = 1");
    dialog_->AddFolder(FolderList::kDictionary);
    dialog_->SetFolderText(FolderList::kDictionary, u"");
    dialog_->AddFolder(FolderList::kDictionary);  // nothing to add, nothing said
    EXPECT_EQ(view_.form.lexa_folders, (std::vector<std::u16string>{u".\\", u".\\more\\"}));
    EXPECT_EQ(platform_.messages,
              (std::vector<std::u16string>{U("フォルダ「.\\missing\\」が見つかりません。"),
                                           U("「.\\file.gl」はフォルダではありません。"),
                                           U("フォルダ名に改行は使えません。")}));
    // A click copies an entry into the box; deleting removes the entry the box names.
    dialog_->PickFolder(FolderList::kDictionary, 0);
    EXPECT_EQ(view_.form.lexa_folder_text, u".\\");
    // Delete removes the ".\\" entry named in the box, leaving only ".\\more\\".
    dialog_->DeleteFolder(FolderList::kDictionary);
    dialog_->PickFolder(FolderList::kPlugin, 0);
    EXPECT_EQ(view_.form.plugin_folder_text, u".\\plugin\\");
    dialog_->Ok();
  });
  EXPECT_EQ(app_->settings.LexaFolderRaw, (std::vector<std::u16string>{u".\\more\\"}));
  // The resolved list joins the working folder with the entry written with forward slashes.
  EXPECT_EQ(app_->settings.LexaFolders,
            (std::vector<std::u16string>{app_->working_folder + u"/more/"}));
}

TEST_F(OptionsDialogTest, SettingsThatCannotBeSavedStillApply) {
  struct Case {
    const char* what;
    std::function<void()> lock;
  };
  const std::u16string message =
      U("quodlet.ini に設定を保存できませんでした。変更した設定は、このまま使われます。");
  // There are two ways to make the write fail: a read-only file, and a folder occupying the file's
  // name.
  const Case cases[] = {
      {"read-only file", [&] { ::chmod((dir_.path() / "quodlet.ini").c_str(), 0444); }},
      {"a folder in its place",
       [&] {
         std::filesystem::remove(dir_.path() / "quodlet.ini");
         std::filesystem::create_directory(dir_.path() / "quodlet.ini");
       }},
  };
  for (const Case& c : cases) {
    // The lock comes after Start, so loading succeeds and only the save fails.
    Start({});
    c.lock();
    platform_.messages.clear();
    Open([&] {
      dialog_->SetFlag(OptionFlag::kBlankAll, true);
      dialog_->Ok();
    });
    // One message per failed save, and the changed flag is still live.
    EXPECT_EQ(platform_.messages, std::vector<std::u16string>{message}) << c.what;
    EXPECT_TRUE(app_->settings.Active().BlankAll) << c.what;
  }
}

TEST_F(OptionsDialogTest, NoOverWriteIniDisablesTheSettingsAndSaysWhy) {
  // By default the settings menu is enabled with no tooltip.
  EXPECT_TRUE(windows_.menus.settings_enabled);
  EXPECT_TRUE(windows_.menus.settings_tooltip.empty());
  // One extra settings line disables the menu and sets the tooltip text that explains why.
  Start({u"NoOverWriteINI = 1"});
  EXPECT_FALSE(windows_.menus.settings_enabled);
  EXPECT_EQ(windows_.menus.settings_tooltip,
            U("quodlet.ini に NoOverWriteINI が指定されているため、設定は変更できません。"));
  main_->OpenOptions();
  // No earlier opening happened in this test, so 0 shows that OpenOptions did not reach the host.
  EXPECT_EQ(dialogs_.options_runs, 0);
}

TEST_F(OptionsDialogTest, ClipManagerAndPrintFromTheMainAndDisplayWindows) {
  // Nothing shown yet: nothing to copy or print.
  EXPECT_FALSE(windows_.menus.clip_manager_enabled);
  // Before any entry is shown, the commands below must do nothing: no manager opened, no question
  // asked.
  EXPECT_FALSE(display_->PreparePopup(false).print_enabled);
  main_->OpenClipManager();
  main_->PrintEntry();
  EXPECT_TRUE(dialogs_.clip_actions.empty());
  EXPECT_TRUE(platform_.questions.empty());

  ShowEntry();
  EXPECT_TRUE(windows_.menus.clip_manager_enabled);
  EXPECT_TRUE(windows_.menus.print_enabled);
  const DisplayPopup popup = display_->PreparePopup(false);
  EXPECT_TRUE(popup.print_enabled);
  EXPECT_TRUE(popup.clip_manager_enabled);

  // "コピー実行" copies with the edited options; the section keeps its own.
  dialogs_.clip_edit = [](settings::ClipOptions& o) { o.Gname = true; };
  main_->OpenClipManager();
  EXPECT_EQ(dialogs_.clip_actions.back(), present::ClipAction::kCopy);
  // The manager is shown the live section's options.
  EXPECT_EQ(dialogs_.clip_shown, app_->settings.Active().Clip);
  EXPECT_NE(platform_.clipboard.find(U("> 通信・ネットワーク\r\n")), std::u16string::npos);
  EXPECT_FALSE(app_->settings.Active().Clip.Gname);
  platform_.clipboard.clear();
  dialogs_.clip_confirms = false;
  // The M key in the display window opens the manager too; this second opening is cancelled and
  // copies nothing.
  EXPECT_TRUE(display_->HandleKey(KeyPress{LetterKey('M'), true}));
  EXPECT_EQ(dialogs_.clip_actions.size(), 2u);
  EXPECT_TRUE(platform_.clipboard.empty());  // cancelled: nothing copied

  // Printing asks first; No prints nothing.
  platform_.answer_yes = false;
  // The P key asks first; answered "no", nothing is printed.
  EXPECT_TRUE(display_->HandleKey(KeyPress{LetterKey('P'), true}));
  EXPECT_EQ(platform_.questions.size(), 1u);
  EXPECT_TRUE(platform_.printed.empty());
  platform_.answer_yes = true;
  // Answered "yes" from the main window, one document is printed, named after the entry without
  // its leading mark, followed by a finished message.
  main_->PrintEntry();
  ASSERT_EQ(platform_.printed.size(), 1u);
  EXPECT_EQ(platform_.printed[0].DocumentName, u"TCP (protocol)");
  EXPECT_EQ(platform_.messages.back(), U("印刷が終了しました。"));
}

}  // namespace
}  // namespace quodlet::ui
