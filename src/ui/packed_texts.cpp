/*
 * Adds texts to a packed list: each text lands at the end of the shared string, and its new end
 * offset is what closes it off from the next text.
 */
#include "ui/packed_texts.h"

#include "core/text_fold.h"

namespace quodlet::ui {

void PackedTexts::AppendFolded(std::u16string_view text) {
  core::FoldTextAppend(text, all_);
  end_.push_back(all_.size());
}

void PackedTexts::AppendAll(const std::vector<std::u16string>& texts) {
  size_t units = 0;
  for (const std::u16string& text : texts)
    units += text.size();
  // One reservation for the whole batch, so neither buffer grows while the texts are appended.
  Reserve(size() + texts.size(), all_.size() + units);
  for (size_t k = 0; k < texts.size(); ++k) {
    if (k + 8 < texts.size()) __builtin_prefetch(texts[k + 8].data());
    Append(texts[k]);
  }
}

}  // namespace quodlet::ui
