/*
 * Finds help files and cuts excerpts from them for the manual entries of the settings. HelpFolders
 * gives the search order, FindHelpFile resolves a name against it (an empty name means the manual
 * file), and CutExcerpt reads lines through a phase machine driven by the entry's start marker,
 * skip count, and start and end rules. HelpExcerpts keeps only the entries whose file is found at
 * construction, and it looks the file up again for each excerpt, so a file removed since then
 * gives no excerpt.
 */
#include "ui/help_excerpts.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/messages.h"

#include <algorithm>

namespace quodlet::ui {
namespace {

std::u16string_view LeadingBlanksRemoved(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

bool IsBlankLine(std::u16string_view line) {
  return core::TrimBlanks(line).empty();
}

std::u16string WithSeparator(std::u16string folder) {
  if (!folder.empty() && !core::IsPathSeparator(folder.back())) folder += core::kPathSeparator;
  return folder;
}

// Collects the excerpt's lines up to the size limit.
class ExcerptText {
 public:
  // False once the limit is reached: nothing more is taken.
  bool Add(std::u16string_view line) {
    // The 2 counts the CR LF. When a line would pass kMaxExcerptChars, the cut notice is appended
    // in its place, so the text can end slightly over the limit.
    if (text_.size() + line.size() + 2 > kMaxExcerptChars) {
      text_ += core::text::kExcerptCut;
      text_ += u"\r\n";
      return false;
    }
    text_ += line;
    text_ += u"\r\n";
    return true;
  }
  std::u16string Take() { return std::move(text_); }

 private:
  std::u16string text_;
};

}  // namespace

std::vector<std::u16string> HelpFolders(const settings::Settings& s,
                                        std::u16string_view working_folder) {
  std::vector<std::u16string> folders;
  // Empty folders are skipped, and duplicates are compared after the separator is added, so a
  // folder given with and without kPathSeparator at its end counts once.
  auto add = [&](std::u16string folder) {
    if (folder.empty()) return;
    folder = WithSeparator(std::move(folder));
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  };
  // The order is the Lexa folders as listed, then the working folder, then the program data
  // folder; in FindHelpFile the first folder holding the file wins.
  for (const std::u16string& f : s.LexaFolders)
    add(f);
  add(std::u16string(working_folder));
  add(core::ProgramDataFolder());
  return folders;
}

bool IsSafeRelativeName(std::u16string_view name) {
  if (name.empty() || core::IsPathSeparator(name[0])) return false;
  if (name.find(u':') != std::u16string_view::npos) return false;  // "C:x", "C:\x"
  size_t start = 0;
  // Each component between separators is checked, including an empty one after a trailing
  // separator; start runs up to size() so the last component is reached. For example, "doc/../x"
  // fails at its second component.
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !core::IsPathSeparator(name[end]))
      ++end;
    if (name.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::u16string> FindHelpFile(std::u16string_view name, std::u16string_view man_file,
                                           std::span<const std::u16string> folders) {
  // An empty name stands for man_file, which is used only if it exists and skips the relative-name
  // check.
  if (name.empty()) {
    if (man_file.empty() || !core::FileExists(man_file)) return std::nullopt;
    return std::u16string(man_file);
  }
  if (!IsSafeRelativeName(name)) return std::nullopt;
  for (const std::u16string& folder : folders) {
    if (std::optional<std::u16string> path = core::FindFileInFolder(folder, name)) return path;
  }
  return std::nullopt;
}

std::u16string CutExcerpt(const settings::ManualEntry& entry, core::TextReader& reader) {
  ExcerptText excerpt;
  std::u16string line;
  // With no start marker, the file is taken from its first line up to the size limit.
  if (entry.StartMarker.empty()) {
    while (reader.ReadTextLine(line)) {
      if (!excerpt.Add(line)) break;
    }
    return excerpt.Take();
  }
  enum class Phase { kFind, kSkip, kStart, kCollect };
  Phase phase = Phase::kFind;
  // A negative Skip counts as 0. The marker line itself is never taken; Skip 2, for example, drops
  // the two lines after it before the start rule applies.
  int skip = std::max(entry.Skip, 0);
  bool passed_blank = false;  // start rule 2
  int blanks_in_row = 0;      // end rules 1 to 3
  while (reader.ReadTextLine(line)) {
    switch (phase) {
      case Phase::kFind:
        if (core::StartsWith(line, entry.StartMarker))
          phase = skip != 0 ? Phase::kSkip : Phase::kStart;
        break;
      case Phase::kSkip:
        if (--skip == 0) phase = Phase::kStart;
        break;
      case Phase::kStart: {
        bool begins = false;
        // Rule 0 starts at the first line it sees. Rule 1 starts at the first line that begins
        // with "+" after leading spaces. Rule 2 starts at the line after the first blank line, and
        // the blank line is not taken. Any other value never starts, so the excerpt stays empty.
        if (entry.StartRule == 0) {
          begins = true;
        } else if (entry.StartRule == 1) {
          begins = core::StartsWith(LeadingBlanksRemoved(line), u"+");
        } else if (entry.StartRule == 2) {
          if (passed_blank)
            begins = true;
          else
            passed_blank = IsBlankLine(line);
        }
        if (begins) {
          if (!excerpt.Add(line)) return excerpt.Take();
          phase = Phase::kCollect;
        }
        break;
      }
      case Phase::kCollect:
        // Rule 0 stops before a line that begins with EndMarker after leading spaces, and that
        // line is not taken. Rules 1 to 3 stop after that many blank lines in a row, which are
        // kept; rule 2, for example, ends on the second of two blank lines. Any other rule stops
        // after the start line alone.
        if (entry.EndRule == 0) {
          if (core::StartsWith(LeadingBlanksRemoved(line), entry.EndMarker)) return excerpt.Take();
          if (!excerpt.Add(line)) return excerpt.Take();
        } else if (entry.EndRule >= 1 && entry.EndRule <= 3) {
          if (!excerpt.Add(line)) return excerpt.Take();
          blanks_in_row = IsBlankLine(line) ? blanks_in_row + 1 : 0;
          if (blanks_in_row == entry.EndRule) return excerpt.Take();
        } else {
          return excerpt.Take();
        }
        break;
    }
  }
  // At the end of the file, whatever was collected is returned; this is empty if the marker was
  // never found.
  return excerpt.Take();
}

HelpExcerpts::HelpExcerpts(std::span<const settings::ManualEntry> entries, std::u16string man_file,
                           std::vector<std::u16string> folders)
    : man_file_(std::move(man_file)), folders_(std::move(folders)) {
  for (const settings::ManualEntry& e : entries) {
    // Entries whose file cannot be found are left out, so positions and titles_ count only the
    // listed entries.
    if (!FindHelpFile(e.FileName, man_file_, folders_)) continue;
    listed_.push_back(e);
    titles_.push_back(e.Title);
  }
}

std::optional<std::u16string> HelpExcerpts::Excerpt(size_t position) const {
  if (position >= listed_.size()) return std::nullopt;
  const settings::ManualEntry& entry = listed_[position];
  const std::optional<std::u16string> path = FindHelpFile(entry.FileName, man_file_, folders_);
  if (!path) return std::nullopt;
  core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(*path));
  // A file that fails to open gives nullopt, just as a position past the listed entries does.
  if (!reader.ok()) return std::nullopt;
  return CutExcerpt(entry, reader);
}

}  // namespace quodlet::ui
