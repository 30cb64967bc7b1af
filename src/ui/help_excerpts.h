// The help texts of the information window: excerpts of text files, each cut out by one
// ManualDat entry (file, start marker, start rule, lines to skip, end rule, end marker).
//
// Where a file is read from: an empty name is the glossary's main manual file; any other name
// is relative and is looked for in the dictionary folders in their order, then in the working
// folder, then in the program's data folder (ProgramDataFolder). A name that is absolute
// ("/x", "\x", "C:x") or climbs with ".." is never read: the settings file cannot lead the
// window out of those folders.
#pragma once

#include "core/text_reader.h"
#include "settings/settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::ui {

// The folders relative help-file names are looked for in, in order.
std::vector<std::u16string> HelpFolders(const settings::Settings& s,
                                        std::u16string_view working_folder);

// True for a name that stays inside the folder it is looked for in.
bool IsSafeRelativeName(std::u16string_view name);

// The file an entry's name stands for, or nothing when there is none to read.
std::optional<std::u16string> FindHelpFile(std::u16string_view name, std::u16string_view man_file,
                                           std::span<const std::u16string> folders);

// An excerpt stops growing at this many characters: a help text is never that long, and a
// runaway end rule on a huge file must not fill the memory or the window.
inline constexpr size_t kMaxExcerptChars = 1 << 20;

// Cuts one entry's excerpt out of a text read from its first line; every line taken ends in
// CR LF. From the first line that begins with the start marker (none: the whole text), the
// skip count's lines are passed over; then the start rule finds the first line (0: the next
// line, 1: the first whose text begins with "+" after its leading blanks, 2: the line after
// the first blank line), and the end rule the last (0: the line before the first that begins
// with the end marker after its leading blanks, 1 to 3: the line that makes that many blank
// lines in a row; any other rule takes the first line alone). A marker never found gives an
// empty excerpt.
std::u16string CutExcerpt(const settings::ManualEntry& entry, core::TextReader& reader);

class HelpExcerpts {
 public:
  // Lists the entries whose file can be found, in their order.
  HelpExcerpts(std::span<const settings::ManualEntry> entries, std::u16string man_file,
               std::vector<std::u16string> folders);

  const std::vector<std::u16string>& titles() const { return titles_; }
  // The excerpt at a list position; nothing when the position is outside the list or the
  // file cannot be read now.
  std::optional<std::u16string> Excerpt(size_t position) const;

 private:
  std::vector<settings::ManualEntry> listed_;
  std::vector<std::u16string> titles_;
  std::u16string man_file_;
  std::vector<std::u16string> folders_;
};

}  // namespace quodlet::ui
