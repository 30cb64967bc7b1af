// Searching a DIC file through its full-text index: the literal text of the search picks the
// candidate entries, and each candidate is read from the DIC file and decided by the match test
// on the subject the scan would read, so the hits are the scan's, in the scan's order.
#pragma once

#include "search/fulltext_index.h"
#include "search/matcher.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::search {

// The folded texts that every subject the matcher accepts holds: the whole text of a plain
// search, the runs of literal characters of a pattern. Nothing when no text narrows the search
// (an empty text, a pattern of wildcards and classes only); the caller then scans.
std::optional<std::vector<std::u16string>> RequiredTexts(const Matcher& matcher);

// The keys whose lists a candidate must be in: the pairs of each text, or the character of a
// one-character text.
std::vector<uint32_t> RequiredKeys(const std::vector<std::u16string>& texts);

enum class IndexedSearch {
  kSearched,     // every hit was handed over
  kNoIndexUse,   // the search has no literal text, or the index does not cover the scan
  kUnavailable,  // no valid index, the DIC file changed, or a list was damaged: scan the file
  kDamaged       // (SearchWithIndex) a list was damaged: drop the index and scan the file
};

struct IndexedSearchCallbacks {
  // Each hit, in file order: the entry's header line without "#".
  std::function<void(const std::u16string& header)> hit;
  // Asked before each candidate is read; false stops the search (it then counts as searched).
  std::function<bool()> go_on;
};

struct IndexHitCallbacks {
  // Each hit, in file order: the entry (0-based in the file) and its header line without "#".
  std::function<void(uint32_t entry, const std::u16string& header)> hit;
  std::function<bool()> go_on;  // as above
};

// The same through an index already open, for a thread of its own: never kUnavailable from a
// missing index, kDamaged when a list is damaged.
IndexedSearch SearchWithIndex(const FulltextIndex& index, const std::u16string& dic_path,
                              ScanKind kind, std::u16string_view markers, Matcher& matcher,
                              const IndexHitCallbacks& callbacks);

// Searches the DIC file at `dic_path` as DicFileSearch's scan of (kind, markers) would.
IndexedSearch SearchDicFileIndexed(FulltextIndexStore& store, const std::u16string& dic_path,
                                   ScanKind kind, std::u16string_view markers, Matcher& matcher,
                                   const IndexedSearchCallbacks& callbacks);

}  // namespace quodlet::search
