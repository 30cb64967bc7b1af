// Something that went wrong while loading, searching or showing an entry, as a value: the
// logic reports problems and the program turns them into its messages (messages.h), so the
// logic never builds sentences or opens message boxes itself.
#pragma once

#include <string>
#include <vector>

namespace quodlet::core {

enum class ProblemKind {
  kFileGlMissing,       // no file.gl in any dictionary folder
  kDirLstMissing,       // no dir.lst in any dictionary folder
  kFoldersSearched,     // the dictionary folders that were searched for them; path: the folders,
                        // one per line
  kFileMissing,         // a listed file (index file, DIC file) is in no folder; path: its name
  kFileUnreadable,      // a file could not be read; path: its name as listed
  kTagLocationInvalid,  // an index.tag line does not lead to a headword line
  kDicFileInvalid,      // an entry's reading has a "[" without "]"
  kSortError,           // the merged order does not cover the entry table
  kSettingsNotSaved,    // quodlet.ini could not be written; path: its name
  kOptionsNotSaved,     // the options dialog's "OK" could not write quodlet.ini; path: its name
  kFolderNotFound,      // a folder given in the options dialog does not exist; path: as typed
  kNotAFolder,          // a folder given in the options dialog is a file; path: as typed
  kLineBreakInFolder,   // a folder given in the options dialog holds a line break
  kPluginNotFound,      // a plug-in file is in no plug-in folder, or its name reaches out of
                        // them; path: the name as the entry gives it
  kLinkRefused,         // a link that is not an http, https, ftp or mailto address; path: it
  kViewerMissing,       // a viewer setting names no program that can be run; path: the setting
  kProgramNotStarted,   // a program or viewer could not be started; path: the program
};

struct Problem {
  ProblemKind kind;
  std::u16string path;  // the file concerned, as the user knows it; may be empty
  size_t line = 0;      // 1-based line in that file, 0 when it does not apply
  bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

}  // namespace quodlet::core
