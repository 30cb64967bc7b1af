// File-system services for the logic. Paths are UTF-16 texts in which "\" and "/" both
// separate folders, as the settings and glossary files may hold either; they are turned into
// native paths only here.
#pragma once

#include "core/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quodlet::core {

inline constexpr char16_t kPathSeparator = u'/';

bool IsPathSeparator(char16_t c);
// "C:\dir\a.txt" style separators to "/", encoded for the file system (UTF-8).
std::string ToNativePath(std::u16string_view path);
std::u16string FromNativePath(std::string_view native);

std::u16string CurrentDirectory();  // without a trailing separator
// Where the files that come with the program are installed: "share/quodlet/" beside the
// folder of the running program ("/usr/bin/quodlet" => "/usr/share/quodlet/"); empty when the
// program's own path cannot be told.
std::u16string ProgramDataFolder();

bool FileExists(std::u16string_view path);    // a regular file
bool FolderExists(std::u16string_view path);  // a directory (or a link to one)
// The path of `name` inside `folder` (which ends with a separator) when the file exists, trying
// the exact name first and then any name that differs only in letter case. Glossaries come from
// case-insensitive file systems, where "File.GL" and "file.gl" are one file. Only a plain file
// name is looked for: a name with a folder in it, or "." or "..", is never found.
std::optional<std::u16string> FindFileInFolder(std::u16string_view folder,
                                               std::u16string_view name);

// True for a name that stays in the folder it is looked up in: not empty, no separator, not "."
// or "..".
bool IsPlainFileName(std::u16string_view name);
// A path below a folder ("net", "dics\net" or "dics/net") with "/" between its names, or
// nothing when it is absolute or has an empty, "." or ".." name in it.
std::optional<std::u16string> PathInsideFolder(std::u16string_view relative);

// FindFileInFolder for many names: each folder's listing is read once, so a glossary that lists
// many files missing from a big folder costs one reading of that folder.
class FileFinder {
 public:
  std::optional<std::u16string> Find(std::u16string_view folder, std::u16string_view name);
  int listings_read() const { return listings_read_; }

 private:
  int listings_read_ = 0;
  // Lower-cased names to the names as they are, per folder.
  std::unordered_map<std::u16string, std::unordered_map<std::string, std::string>> listings_;
};
// True when `folder` holds a file whose name ends with `extension` (".wlf"), any case.
bool FolderHasFileWithExtension(std::u16string_view folder, std::u16string_view extension);

std::optional<uint64_t> FileSize(std::u16string_view path);

// A file's modification date-time and size, read at once: what tells that it changed.
struct FileStamp {
  DateTime time;
  uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(std::u16string_view path);
bool FileIsReadOnly(std::u16string_view path);
bool RemoveFile(std::u16string_view path);

// The absolute path with every symbolic link and "." or ".." part resolved; nothing when the
// path does not exist.
std::optional<std::u16string> CanonicalPath(std::u16string_view path);
// A regular file that this user may run.
bool IsExecutableFile(std::u16string_view path);
// The program that a setting names: a name with a folder part is a path (a relative one is
// taken from `working_folder`), a bare name is looked for in the folders of PATH. Nothing when
// no such file may be run.
std::optional<std::u16string> FindProgram(std::u16string_view name,
                                          std::u16string_view working_folder);

std::optional<std::string> ReadWholeFile(std::u16string_view path);
// At most the first `limit` bytes of the file.
std::optional<std::string> ReadFileStart(std::u16string_view path, size_t limit);
// Writes the file through a temporary file in the same folder that is renamed over the old
// one, so a failed or interrupted write leaves the old file as it was. The temporary file is
// created anew under an unpredictable name and never through a link planted there; the file
// keeps its mode and owner; a path that is a symbolic link is written through to the file it
// names; the folder is synced after the rename.
bool WriteFileAtomically(std::u16string_view path, std::string_view bytes);

// Removes the temporary files that WriteFileAtomically left in `folder` when its process died
// before renaming them (processes that no longer run). Returns how many went.
int RemoveStaleTemporaryFiles(std::u16string_view folder);

}  // namespace quodlet::core
