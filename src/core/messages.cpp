/*
 * Turns problem values into the texts that message boxes show, and joins several problems into one
 * message. Only the kind and path of a Problem go into these texts; its line number is not used.
 */
#include "core/messages.h"

namespace quodlet::core {

std::u16string MessageText(const Problem& p) {
  switch (p.kind) {
    case ProblemKind::kFileGlMissing:
      return u"File.gl ファイルが見つかりません";
    case ProblemKind::kDirLstMissing:
      return u"dir.lst ファイルが見つかりません";
    // The folder list is put between the heading and the closing sentence as it stands, with
    // nothing added between them.
    case ProblemKind::kFoldersSearched:
      return u"探した辞書フォルダ:\r\n" + p.path +
             u"辞書フォルダは quodlet.ini の LexaFolder で指定します（1 行に 1 フォルダ）。";
    case ProblemKind::kFileMissing:
      return p.path + u" ファイルが見つかりません";
    case ProblemKind::kFileUnreadable:
      return p.path + u"を読めませんでした。";
    case ProblemKind::kTagLocationInvalid:
      return u"index.tag が不正なので表示できません。";
    case ProblemKind::kDicFileInvalid:
      return u"辞書ファイルが不正です。";
    case ProblemKind::kSortError:
      return u"sorterr";
    case ProblemKind::kSettingsNotSaved:
      return p.path + u" を保存できませんでした。";
    case ProblemKind::kOptionsNotSaved:
      return p.path + u" に設定を保存できませんでした。変更した設定は、このまま使われます。";
    case ProblemKind::kFolderNotFound:
      return u"フォルダ「" + p.path + u"」が見つかりません。";
    case ProblemKind::kNotAFolder:
      return u"「" + p.path + u"」はフォルダではありません。";
    case ProblemKind::kLineBreakInFolder:
      return u"フォルダ名に改行は使えません。";
    case ProblemKind::kPluginNotFound:
      return u"プラグインファイル " + p.path + u" が見つかりません。";
    case ProblemKind::kLinkRefused:
      return u"リンク " + p.path +
             u" は開きません。開けるのは http、https、ftp、mailto のリンクだけです。";
    case ProblemKind::kViewerMissing:
      return u"ビューワ " + p.path + u" が見つかりません。オプションの設定を確かめてください。";
    case ProblemKind::kProgramNotStarted:
      return u"プログラム " + p.path + u" を起動できませんでした。";
  }
  // Reached only for a value outside the listed kinds, which gives an empty text.
  return {};
}

std::u16string ProgramQuestionText(std::u16string_view path) {
  return u"プラグインファイル " + std::u16string(path) +
         u" はプログラムです。\r\n実行してよろしいですか？";
}

std::u16string StartupMessageText(std::span<const Problem> problems) {
  std::u16string text;
  // Each message ends in CR LF, the last one included.
  for (const Problem& p : problems) {
    text += MessageText(p);
    text += u"\r\n";
  }
  return text;
}

std::u16string UnreadableFilesText(std::span<const Problem> problems) {
  std::u16string text;
  // Only the paths are listed, and one closing sentence follows them all: paths "a" and "b" give
  // "a", CR LF, "b", CR LF, then the sentence.
  for (const Problem& p : problems) {
    text += p.path;
    text += u"\r\n";
  }
  return text + u"を読めませんでした。";
}

}  // namespace quodlet::core
