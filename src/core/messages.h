// Every text the logic shows to the user, in one place: the messages for problems, the
// questions it asks, and the words it puts into titles, panels and lists.
#pragma once

#include "core/problem.h"

#include <span>
#include <string>
#include <string_view>

namespace quodlet::core {

// The message for one problem, as a message box shows it.
std::u16string MessageText(const Problem& problem);
// The question asked before a plug-in file that is a program is run or opened.
std::u16string ProgramQuestionText(std::u16string_view path);
// The start-up message: one line per problem, each ending in CR LF.
std::u16string StartupMessageText(std::span<const Problem> problems);
// Several files that could not be read, named one per line, in one message.
std::u16string UnreadableFilesText(std::span<const Problem> problems);

namespace text {

inline constexpr std::u16string_view kSearching = u"検索中...";
inline constexpr std::u16string_view kHitCountOpen = u" [";
inline constexpr std::u16string_view kHitCountClose = u"件]";
inline constexpr std::u16string_view kBackToStandardSearch = u"(←標準検索へ)";
inline constexpr std::u16string_view kTopDirectory = u"トップ";
inline constexpr std::u16string_view kPrintQuestion =
    u"\r\nの解説を印刷します。プリンタの準備はよろしいでしょうか？";
inline constexpr std::u16string_view kPrintDone = u"印刷が終了しました。";
// The buttons of a message box that asks.
inline constexpr std::u16string_view kYesButton = u"はい(&Y)";
inline constexpr std::u16string_view kNoButton = u"いいえ(&N)";
// The last line of a help excerpt cut short for its size.
inline constexpr std::u16string_view kExcerptCut = u"（長すぎるため、ここから先は省略しました）";
// Said when the printer or the file printed to could not be written; a cancelled print dialog
// says nothing.
inline constexpr std::u16string_view kPrintFailed = u"印刷できませんでした。";

// The options dialog.
inline constexpr std::u16string_view kHistoryCleared = u"ヒストリを消去しました。";
inline constexpr std::u16string_view kResetAllQuestion =
    u"全ての設定を初期値に戻します。\r\nよろしいですか？";
inline constexpr std::u16string_view kResetFontsQuestion =
    u"全てのフォント設定を初期値に戻します。\r\nよろしいですか？";
inline constexpr std::u16string_view kRestartQuestion =
    u"モード設定が変更されました。再起動が必要です。\r\nここで終了しますか？";
inline constexpr std::u16string_view kOldGlossaryWarning =
    u"「本文の改行を処理する」オプションが選ばれましたが、辞書のバージョンが古いので、"
    u"表示がくずれる可能性があります。\r\n完全な状態で見るためには、2000年後期版以降をお使いくださ"
    u"い。";
// The tooltip of "設定(&R)" while the settings file may not be written.
inline constexpr std::u16string_view kSettingsLocked =
    u"quodlet.ini に NoOverWriteINI が指定されているため、設定は変更できません。";

}  // namespace text

}  // namespace quodlet::core
