// What a body paragraph is, by the marker it starts with (the ninth character of its first
// line in the DIC file). Rendering and the clipboard text both sort paragraphs by this table.
#pragma once

namespace quodlet::present {

enum class ParagraphKind {
  kText,        // "・" and any character not listed below
  kRedirect,    // "→": the entry stands for the headword that follows
  kSynonym,     // "★"
  kAntonym,     // "◆"
  kUrlHeading,  // "▼"
  kUrl,         // "▽"
  kPlugin,      // "＠"
  kColumn,      // "※": starts the column
  kExamples,    // "【": starts the examples
  kNote,        // "[": a bracketed note, not shown
};

constexpr ParagraphKind ParagraphKindOf(char16_t marker) {
  struct Row {
    char16_t marker;
    ParagraphKind kind;
  };
  constexpr Row kMarkers[] = {
      {u'→', ParagraphKind::kRedirect}, {u'★', ParagraphKind::kSynonym},
      {u'◆', ParagraphKind::kAntonym},  {u'▼', ParagraphKind::kUrlHeading},
      {u'▽', ParagraphKind::kUrl},      {u'＠', ParagraphKind::kPlugin},
      {u'※', ParagraphKind::kColumn},   {u'【', ParagraphKind::kExamples},
      {u'[', ParagraphKind::kNote},
  };
  for (const Row& r : kMarkers) {
    if (r.marker == marker) return r.kind;
  }
  return ParagraphKind::kText;
}

}  // namespace quodlet::present
