/*
 * Exercises EntryPresenter through PresentFixture. ShowEntry finds an item by its marked key,
 * renders the entry into a DisplayState, and follows '→' redirects. It records each view in a
 * back/forward ViewLog and in the run state's display history. It also tells a DisplayObserver
 * when to show or refresh windows and when to report problems. The tests cover line joining and
 * blank-line insertion, redirect loops and chains, broken or truncated entries, index mode over a
 * tag file, history order and limits, and when the observer is called.
 */
#include "present/entry_presenter.h"

#include "present_fixture.h"

#include <gtest/gtest.h>

namespace quodlet::present {
namespace {

using testing::U;
using testing::Us;

TEST(RenderEntry, WorkedExample) {
  PresentFixture f;
  // Show returns the entry number, and zero when nothing was shown; the item with a " :通信" suffix
  // still finds ATM.
  ASSERT_NE(f.Show("・ATM :通信"), 0u);
  const EntryRendering* r =
      f.presenter->rendering(f.presenter->ShowEntry(U("・ATM"), EntryKind::kResult));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Lead, U("[えーてぃーえむ] [名] 現金自動預け払い機"));
  // Yomi drops the brackets and joins the reading and the part of speech with a space; the gloss
  // after them goes to SubInfo.
  EXPECT_EQ(r->Yomi, U("えーてぃーえむ 名"));
  EXPECT_EQ(r->SubInfo, U("現金自動預け払い機"));
  // Paras holds each paragraph without its final line ending. The body paragraph includes its
  // continuation line, and the ★ and ※ lines are separate paragraphs.
  EXPECT_EQ(r->Paras, Us({"・銀行などに置かれる機械。\r\n  現金の預け入れができる。", "★CD",
                          "※コラムの文。"}));
  // DispBody keeps only body paragraphs, each ending in CRLF; the ★ line goes to DougiList and the
  // ※ line to DispColumn.
  EXPECT_EQ(f.d().DispBody, U("・銀行などに置かれる機械。\r\n  現金の預け入れができる。\r\n"));
  EXPECT_EQ(f.d().DougiList, Us({"★CD"}));
  EXPECT_EQ(f.d().DispColumn, U("※コラムの文。\r\n"));
  EXPECT_TRUE(f.d().HasColumn);
  EXPECT_FALSE(f.d().HasYourei);
  EXPECT_EQ(f.d().DispTitle, u"ATM");
  EXPECT_EQ(f.d().DispKey, u"ATM");
  ASSERT_EQ(f.d().DispDirRefs.size(), 1u);

  f.settings.Active().ConnectCR = true;  // the cache is stale now and rendered again
  f.Show("・ATM");
  EXPECT_EQ(f.d().DispBody, U("・銀行などに置かれる機械。現金の預け入れができる。\r\n"));
}

TEST(RenderEntry, JoiningContinuationLines) {
  PresentFixture f;
  f.settings.Active().ConnectCR = true;
  f.Show("・CD");
  // Joining puts a space between English words but none between Japanese text.
  EXPECT_EQ(f.d().DispBody, U("・This is a pen.\r\n・日本語です続きの行。\r\n"));
  f.settings.Active().ConnectCR = false;
  f.settings.Active().InsertCR = true;
  f.Show("・CD");
  // Body paragraphs get an empty line between them; the examples do not.
  EXPECT_EQ(f.d().DispBody, U("・This is\r\n  a pen.\r\n\r\n・日本語です\r\n  続きの行。\r\n\r\n"));
  // The 【用例】 line and the ・ line after it both go to DispYourei, not DispBody.
  EXPECT_EQ(f.d().DispYourei, U("【用例】例の一。\r\n・用例の続き。\r\n"));
  EXPECT_EQ(f.d().TaigiList, Us({"◆ATM"}));
  EXPECT_EQ(f.d().UrlList, Us({"▼参考", "▽https://example.org/cd 説明"}));
  // UrlCount counts only the ▽ link line; the ▼ heading is listed but not counted.
  EXPECT_EQ(f.d().UrlCount, 1);
  // The ＠ mark is dropped from the plug-in line.
  EXPECT_EQ(f.d().PlugList, Us({"cd.txt 図"}));
}

TEST(ShowEntry, RedirectShowsTheTargetUnderBothTitles) {
  PresentFixture f;
  f.Show("・現金機");
  // A redirect shows the target entry. The title joins both names with " → ", the headword stays
  // the one asked for, and the key is the target's.
  EXPECT_EQ(f.d().DispTitle, U("現金機 → ATM"));
  EXPECT_EQ(f.d().DispHeadword, U("現金機"));
  EXPECT_EQ(f.d().DispKey, u"ATM");
  EXPECT_EQ(f.d().DispYomi, U("げんきんき 名 → えーてぃーえむ 名"));
  EXPECT_EQ(f.d().DispBody, U("・銀行などに置かれる機械。\r\n  現金の預け入れができる。\r\n"));
  // The view log records the chained title behind '＃', the mark used for kResult views.
  EXPECT_EQ(f.presenter->view_log().keys.back(), U("＃現金機 → ATM"));
}

TEST(ShowEntry, RedirectLoopsAndDeadEndsStop) {
  PresentFixture f;
  ASSERT_NE(f.Show("・ループA"), 0u);
  // The walk stops as soon as an entry repeats, so ループA appears at both ends of the title.
  EXPECT_EQ(f.d().DispTitle, U("ループA → ループB → ループA"));
  EXPECT_EQ(f.d().DispHeadword, U("ループA"));
  ASSERT_NE(f.Show("・行き先なし"), 0u);
  // A target that does not exist still gives a shown entry: the title names the missing word and
  // ShowEntry returns non-zero.
  EXPECT_EQ(f.d().DispTitle, U("行き先なし → 存在しない語"));
}

TEST(ShowEntry, LongRedirectChainsStopAfterSixteen) {
  // Thirty entries, each with an empty reading bracket and a redirect to the next one.
  std::string chain;
  for (int i = 0; i < 30; ++i) {
    chain += "#連鎖" + std::to_string(i) + "\r\n        []\r\n        →連鎖" +
             std::to_string(i + 1) + "\r\n";
  }
  PresentFixture f(chain);
  ASSERT_NE(f.Show("・連鎖0"), 0u);
  EXPECT_EQ(f.d().DispHeadword, U("連鎖0"));
  // Sixteen steps are followed; the last entry reached names where it would go next.
  EXPECT_NE(f.d().DispTitle.find(U("連鎖16 → 連鎖17")), std::u16string::npos);
  EXPECT_EQ(f.d().DispTitle.find(U("連鎖18")), std::u16string::npos);
}

TEST(ShowEntry, BadLeadReportsAndStillShowsTheBody) {
  PresentFixture f;
  f.Show("・壊れた読み");
  // The unclosed reading bracket reports kDicFileInvalid once, and the body is still rendered.
  EXPECT_EQ(f.observer.problems, (core::Problems{{core::ProblemKind::kDicFileInvalid}}));
  EXPECT_EQ(f.d().DispBody, U("・本文。\r\n"));
}

TEST(ShowEntry, BodyPastTheEndOfAChangedFileIsEmpty) {
  PresentFixture f;
  // The dictionary file is rewritten after loading, so the stored position of CD now lies past the
  // file's end.
  f.dir.WriteSjis("net.dic", std::string(testing::kDicHeader) + "#ATM\r\n");
  EXPECT_NE(f.Show("・CD"), 0u);
  EXPECT_EQ(f.d().DispBody, u"\r\n");  // one empty paragraph, nothing from other lines
  // Reading past the end of the file reports no problem.
  EXPECT_TRUE(f.observer.problems.empty());
}

TEST(ShowEntry, LastEntryOfAFileEndsAtTheEnd) {
  // There is no CRLF after the last line, yet the body ends at the end of the file and still gains
  // a line ending.
  PresentFixture f("#最後\r\n        []\r\n        ・終わりの行。");
  f.Show("・最後");
  EXPECT_EQ(f.d().DispBody, U("・終わりの行。\r\n"));
}

TEST(ShowEntry, IndexModeCrossReferenceAndBrokenEntries) {
  PresentFixture f("", core::BootMode::kIndex);
  // Each tag line gives a file and a number in parentheses before the headword. The text after '⇒'
  // becomes the cross reference shown in the title.
  f.dir.WriteSjis("net.tag", "net.dic(5)x#ATM [x] ⇒ 現金\r\nnet.dic(3)x#CD [x]\r\n");
  auto lg = testing::LoadGlossaryIn(f.dir.folder(), core::BootMode::kIndex);
  EntryPresenter p(lg->g, f.settings, f.run);
  RecordingObserver observer;
  p.set_observer(&observer);
  p.set_index_mode(true);
  ASSERT_NE(p.ShowEntry(u"・ATM", EntryKind::kResult), 0u);
  // The tag text after '⇒' keeps its leading space, so two spaces follow the arrow.
  EXPECT_EQ(p.display().DispTitle, U("ATM →  現金"));
  EXPECT_EQ(p.view_log().keys.back(), U("＃ATM →  現金"));
  EXPECT_EQ(p.ShowEntry(u"・CD", EntryKind::kResult), 0u);  // line 3 is no headword line
  EXPECT_EQ(observer.problems, (core::Problems{{core::ProblemKind::kTagLocationInvalid}}));
  // Broken entries stay hidden, without a second message.
  EXPECT_EQ(p.ShowEntry(u"・CD", EntryKind::kResult), 0u);
  EXPECT_EQ(observer.problems.size(), 1u);
}

TEST(History, KeepsTheMostRecentFirstUpToItsLength) {
  std::string many;
  for (int i = 1; i <= 11; ++i)
    many += "#語" + std::to_string(i) + "\r\n        ・本文。\r\n";
  // Eleven entries, one more than the ten the history holds with the default settings.
  PresentFixture f(many);
  for (int i = 1; i <= 11; ++i)
    f.Show(("・語" + std::to_string(i)).c_str());
  std::vector<std::u16string>& h = f.run.DispHistory;
  ASSERT_EQ(h.size(), 10u);
  EXPECT_EQ(h[0], U("＃語11"));
  EXPECT_EQ(h[9], U("＃語2"));
  f.Show("・語9", EntryKind::kRelated);  // already listed under another mark: moves to the front
  EXPECT_EQ(h.size(), 10u);
  // A kRelated view uses the '★' mark instead of '＃'.
  EXPECT_EQ(h[0], U("★語9"));
  EXPECT_EQ(h[1], U("＃語11"));
  EXPECT_EQ(h[2], U("＃語10"));
  EXPECT_EQ(h[3], U("＃語8"));
  // With DispHistoryGet off, showing an entry leaves the history as it is.
  f.settings.Active().DispHistoryGet = false;
  f.Show("・語1");
  EXPECT_EQ(h[0], U("★語9"));
  f.settings.Active().DispHistoryGet = true;
  // A limit of 1 still adds the entry at the front, but it does not trim the ten entries already
  // held.
  f.settings.Active().DispHistoryNum = 1;
  f.Show("・語1");
  EXPECT_EQ(h[0], U("＃語1"));
  EXPECT_EQ(h.size(), 10u);
}

TEST(ViewLog, BackForwardAndTheDroppedForwardPart) {
  PresentFixture f;
  f.Show("・ATM");
  f.Show("・ATM");  // the same entry twice adds one position
  f.Show("・CD");
  f.Show("・現金機");
  const ViewLog& log = f.presenter->view_log();
  // The log starts with an empty key at position 0, so the first real view is at position 1.
  EXPECT_EQ(log.keys, Us({"", "＃ATM", "＃CD", "＃現金機 → ATM"}));
  EXPECT_EQ(log.pos, 3u);
  f.presenter->LogStep(-1);
  f.presenter->LogStep(-1);
  EXPECT_EQ(log.pos, 1u);
  EXPECT_EQ(f.d().DispTitle, u"ATM");
  f.presenter->LogStep(-1);  // nothing before the first
  EXPECT_EQ(log.pos, 1u);
  f.presenter->LogStep(+1);
  EXPECT_EQ(f.d().DispTitle, u"CD");
  EXPECT_EQ(log.keys.size(), 4u);  // stepping records nothing
  // A new view after stepping back drops the forward part: 壊れた読み replaces 現金機 at position 3.
  f.Show("・壊れた読み");
  EXPECT_EQ(log.keys, Us({"", "＃ATM", "＃CD", "＃壊れた読み"}));
  // Position 3 is now the end, so stepping forward stays there.
  f.presenter->LogStep(+1);
  EXPECT_EQ(log.pos, 3u);
}

TEST(ShowEntry, OpensTheDisplayWindowAndRefreshesTwiceForARedirect) {
  PresentFixture f;
  RecordingObserver& o = f.observer;
  // The display window is marked hidden so that the first show has to open it.
  f.run.Window(settings::WindowId::Disp).Shown = false;
  f.Show("・ATM");
  EXPECT_EQ(o.shown, 1);
  EXPECT_TRUE(f.run.Window(settings::WindowId::Disp).Shown);
  EXPECT_EQ(o.refreshed, 1);
  f.Show("・現金機");
  EXPECT_EQ(o.shown, 1);
  // A redirect adds two refreshes and does not open the window again, since it is already shown.
  EXPECT_EQ(o.refreshed, 3);
  EXPECT_EQ(f.Show("・存在しない"), 0u);
  // A missing entry returns zero and refreshes nothing.
  EXPECT_EQ(o.refreshed, 3);
}

}  // namespace
}  // namespace quodlet::present
