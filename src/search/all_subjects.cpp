/*
 * Gathers, in one pass over a DIC file, every folded subject the scan modes need for each entry.
 * Each entry's full text, its word-information range and one text per block marker set are built
 * into a single reused AllSubjects. This is handed to `done` when the next "#" line or the end of
 * the file is reached. `done` gets a reference to that reused object, so anything it keeps must be
 * copied.
 */
#include "search/all_subjects.h"

#include "core/sjis.h"
#include "core/text_fold.h"
#include "search/dic_lines.h"

namespace quodlet::search {

int BlockSetOf(std::u16string_view markers) {
  for (size_t i = 0; i < kBlockMarkerSets.size(); ++i) {
    // Matches the whole marker string: "▼▽" gives 2, while "▽" alone gives -1.
    if (kBlockMarkerSets[i] == markers) return static_cast<int>(i);
  }
  return -1;
}

std::u16string_view AllSubjects::Subject(ScanKind kind, std::u16string_view markers) const {
  if (kind == ScanKind::kFullText) return full;
  if (kind == ScanKind::kWordInformation) {
    return std::u16string_view(full).substr(info_begin, info_end - info_begin);
  }
  const int set = BlockSetOf(markers);
  return set < 0 ? std::u16string_view() : std::u16string_view(blocks[set]);
}

namespace {

// The block set whose markers hold `marker`; the sets share no marker.
int BlockSetOfMarker(char16_t marker) {
  if (marker == 0) return -1;
  for (size_t i = 0; i < kBlockMarkerSets.size(); ++i) {
    if (kBlockMarkerSets[i].find(marker) != std::u16string_view::npos) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Follows ScanEntries line for line: kind 0 appends every trimmed body line, kind 1 the same
// lines up to the first "・" or "→" line, kind 2 each line of a block from its tenth character.
bool ScanAllSubjects(core::TextReader& reader, const std::function<void(const AllSubjects&)>& done,
                     std::stop_token stop) {
  AllSubjects a;
  bool in_entry = false;
  bool past_information = false;
  int block = -1;
  // What the folded subjects end with, for a half-width mark that begins the next piece.
  char16_t full_kana = 0;
  std::array<char16_t, 4> block_kana{};
  // Emits the entry being gathered. If no "・" or "→" line was met, the word information runs to
  // the end of `full`.
  auto finish = [&](uint64_t end) {
    if (!in_entry) return;
    if (!past_information) a.info_end = a.full.size();
    a.end = end;
    done(a);
  };
  std::string_view raw;
  for (;;) {
    const uint64_t line_start = reader.Position() - 1;
    if (!reader.ReadRawLine(raw)) {
      finish(line_start);
      break;
    }
    if (raw.empty()) continue;
    if (raw[0] == '#') {
      finish(line_start);
      if (stop.stop_requested()) return false;
      in_entry = true;
      a.start = line_start;
      // `full` starts with the folded header and a tab, so the word information begins after the
      // tab.
      a.header = core::SjisDecode(raw.substr(1));
      a.full = core::FoldText(a.header);
      a.full.push_back(u'\t');
      a.info_begin = a.full.size();
      a.info_end = a.full.size();
      for (std::u16string& b : a.blocks)
        b.clear();
      a.lines.clear();
      // The folding carry-overs start again for each entry, so a half-width mark never joins onto
      // the previous entry's text.
      full_kana = 0;
      block_kana.fill(0);
      past_information = false;
      block = -1;
      continue;
    }
    // Lines before the first entry, and lines not starting with a blank, are skipped.
    if (raw[0] != ' ' || !in_entry) continue;
    AllSubjects::Line line{static_cast<uint32_t>(a.full.size()), 0, -1, 0, 0};
    const std::string_view trimmed = TrimRawBlanks(raw);
    const LinePrefix prefix = ReadPrefix(raw);
    if (!past_information && (prefix.marker == u'→' || prefix.marker == u'・')) {
      past_information = true;
      a.info_end = a.full.size();
    }
    core::SjisDecodeFoldAppendPiece(trimmed, a.full, full_kana);
    line.full_end = static_cast<uint32_t>(a.full.size());
    // A blank marker keeps the current block; a new marker switches to its set, or to -1 when it
    // belongs to none, which stops block gathering until another set's marker appears.
    if (prefix.marker != u' ') block = BlockSetOfMarker(prefix.marker);
    if (block >= 0 && prefix.after_marker < raw.size()) {
      const std::string_view piece = raw.substr(prefix.after_marker);
      std::u16string& subject = a.blocks[block];
      line.block = block;
      line.block_begin = static_cast<uint32_t>(subject.size());
      core::SjisDecodeFoldAppendPiece(piece, subject, block_kana[block]);
      line.block_end = static_cast<uint32_t>(subject.size());
    }
    a.lines.push_back(line);
  }
  return !reader.failed();
}

}  // namespace quodlet::search
