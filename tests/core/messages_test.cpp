// Every message the program shows, word for word: other tests check problems by their kind.
#include "core/messages.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::core {
namespace {

using testing::U;

// One case per problem kind. Where a kind carries an argument, the argument (a file name, a folder
// list, a link or a program path) is spliced into the fixed text exactly as given.
TEST(Messages, EveryProblemsText) {
  struct Case {
    Problem problem;
    const char* text;
  };
  // The folder list is inserted verbatim after the header line, with its own indents and line
  // ends. The sort error text is the bare word "sorterr", not a sentence.
  const Case cases[] = {
      {{ProblemKind::kFileGlMissing}, "File.gl ファイルが見つかりません"},
      {{ProblemKind::kDirLstMissing}, "dir.lst ファイルが見つかりません"},
      {{ProblemKind::kFoldersSearched, u"  /a/\r\n  /b/\r\n"},
       "探した辞書フォルダ:\r\n  /a/\r\n  /b/\r\n辞書フォルダは quodlet.ini の LexaFolder "
       "で指定します（1 行に 1 フォルダ）。"},
      {{ProblemKind::kFileMissing, u"net.tag"}, "net.tag ファイルが見つかりません"},
      {{ProblemKind::kFileUnreadable, u"net1.dic"}, "net1.dicを読めませんでした。"},
      {{ProblemKind::kTagLocationInvalid}, "index.tag が不正なので表示できません。"},
      {{ProblemKind::kDicFileInvalid}, "辞書ファイルが不正です。"},
      {{ProblemKind::kSortError}, "sorterr"},
      {{ProblemKind::kSettingsNotSaved, u"quodlet.ini"}, "quodlet.ini を保存できませんでした。"},
      {{ProblemKind::kOptionsNotSaved, u"quodlet.ini"},
       "quodlet.ini に設定を保存できませんでした。変更した設定は、このまま使われます。"},
      {{ProblemKind::kFolderNotFound, u"dic2"}, "フォルダ「dic2」が見つかりません。"},
      {{ProblemKind::kNotAFolder, u"a.txt"}, "「a.txt」はフォルダではありません。"},
      {{ProblemKind::kLineBreakInFolder}, "フォルダ名に改行は使えません。"},
      {{ProblemKind::kPluginNotFound, u"a.txt"}, "プラグインファイル a.txt が見つかりません。"},
      {{ProblemKind::kLinkRefused, u"file:///x"},
       "リンク file:///x は開きません。開けるのは http、https、ftp、mailto のリンクだけです。"},
      {{ProblemKind::kViewerMissing, u"viewer"},
       "ビューワ viewer が見つかりません。オプションの設定を確かめてください。"},
      {{ProblemKind::kProgramNotStarted, u"/p/a.sh"},
       "プログラム /p/a.sh を起動できませんでした。"},
  };
  // Test texts are UTF-8 literals turned into UTF-16 by U before comparing.
  for (const Case& c : cases)
    EXPECT_EQ(MessageText(c.problem), U(c.text)) << c.text;
}

// Several problems at startup are joined into one message, each followed by CR LF, the last
// included.
TEST(Messages, ProblemsGatheredIntoOneMessage) {
  const Problems startup = {{ProblemKind::kFileGlMissing}, {ProblemKind::kFileMissing, u"a.tag"}};
  EXPECT_EQ(StartupMessageText(startup),
            U("File.gl ファイルが見つかりません\r\na.tag ファイルが見つかりません\r\n"));
  const Problems unread = {{ProblemKind::kFileUnreadable, u"a.dic"},
                           {ProblemKind::kFileUnreadable, u"b.dic"}};
  // Several unreadable files become one list of names, each ending in CR LF, with a single closing
  // phrase. A single unreadable file instead joins the name directly to the phrase.
  EXPECT_EQ(UnreadableFilesText(unread), U("a.dic\r\nb.dic\r\nを読めませんでした。"));
}

// Fixed texts the program logic shows, compared character for character; several embed CR LF where
// the message box breaks the line.
TEST(Messages, TextsOfTheLogic) {
  const std::pair<std::u16string_view, const char*> cases[] = {
      {text::kSearching, "検索中..."},
      {text::kBackToStandardSearch, "(←標準検索へ)"},
      {text::kTopDirectory, "トップ"},
      {text::kPrintQuestion, "\r\nの解説を印刷します。プリンタの準備はよろしいでしょうか？"},
      {text::kPrintDone, "印刷が終了しました。"},
      {text::kExcerptCut, "（長すぎるため、ここから先は省略しました）"},
      {text::kPrintFailed, "印刷できませんでした。"},
      {text::kHistoryCleared, "ヒストリを消去しました。"},
      {text::kResetAllQuestion, "全ての設定を初期値に戻します。\r\nよろしいですか？"},
      {text::kResetFontsQuestion, "全てのフォント設定を初期値に戻します。\r\nよろしいですか？"},
      {text::kRestartQuestion,
       "モード設定が変更されました。再起動が必要です。\r\nここで終了しますか？"},
      {text::kOldGlossaryWarning,
       "「本文の改行を処理する」オプションが選ばれましたが、辞書のバージョンが古いので、表示がく"
       "ずれる可能性があります。\r\n完全な状態で見るためには、2000年後期版以降をお使いください。"},
      {text::kSettingsLocked,
       "quodlet.ini に NoOverWriteINI が指定されているため、設定は変更できません。"},
  };
  // actual is the program's constant, expected the UTF-8 spelling of it.
  for (const auto& [actual, expected] : cases)
    EXPECT_EQ(actual, U(expected)) << expected;
  // The path is placed inside the question, which then asks on a second line whether to run it.
  EXPECT_EQ(ProgramQuestionText(u"/p/a.exe"),
            U("プラグインファイル /p/a.exe はプログラムです。\r\n実行してよろしいですか？"));
}

}  // namespace
}  // namespace quodlet::core
