// The twelve search modes and the four match types. The numbers are what the settings file and
// the command line write; everywhere else the names are used.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quodlet::core {

enum class SearchMode {
  kHeadword = 0,         // the sorted headwords, with the match type
  kPrefixExact = 1,      // does nothing; read back as kHeadword
  kInformation = 2,      // does nothing; read back as kHeadword
  kRelatedLinks = 3,     // the "★" and "◆" link lines of the DIC files
  kWordInformation = 4,  // the lines before an entry's first text paragraph
  kFullText = 5,         // the header and every body line
  kColumn = 6,           // the "※" column lines
  kUrl = 7,              // the "▼" and "▽" lines
  kBodyOnly = 8,         // the "・" text paragraphs
  kStandard = 9,         // headwords, anchored at the start
  kReading = 10,         // does nothing
  kDirectory = 11,       // the directory tree instead of a search
};
inline constexpr int kSearchModeCount = 12;

inline constexpr int NumberOf(SearchMode mode) {
  return static_cast<int>(mode);
}
inline constexpr std::optional<SearchMode> SearchModeFromNumber(long long number) {
  if (number < 0 || number >= kSearchModeCount) return std::nullopt;
  return static_cast<SearchMode>(number);
}

// Where the search text must stand in the subject. Bit 0 anchors it at the start, bit 1 at
// the end; exact is both.
enum class MatchType { kAnywhere = 0, kPrefix = 1, kSuffix = 2, kExact = 3 };
inline constexpr int kMatchTypeCount = 4;

inline constexpr int NumberOf(MatchType type) {
  return static_cast<int>(type);
}
inline constexpr std::optional<MatchType> MatchTypeFromNumber(long long number) {
  if (number < 0 || number >= kMatchTypeCount) return std::nullopt;
  return static_cast<MatchType>(number);
}
inline constexpr bool AnchoredAtStart(MatchType type) {
  return (NumberOf(type) & 1) != 0;
}
inline constexpr bool AnchoredAtEnd(MatchType type) {
  return (NumberOf(type) & 2) != 0;
}
inline constexpr MatchType WithStartAnchor(MatchType type) {
  return static_cast<MatchType>(NumberOf(type) | 1);
}
inline constexpr MatchType WithEndAnchor(MatchType type) {
  return static_cast<MatchType>(NumberOf(type) | 2);
}

}  // namespace quodlet::core
