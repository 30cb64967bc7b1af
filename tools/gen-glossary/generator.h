// Writes large synthetic glossaries in the glossary's file formats, the same for the same
// parameters: file.gl, one information file and index file per group, the DIC files, dir.lst
// and a main manual file. Tests use it for scale, benchmarks for their data.
#pragma once

#include <cstdint>
#include <string>

namespace quodlet::tools {

struct GeneratorOptions {
  uint32_t entries = 10000;
  uint32_t groups = 3;
  uint32_t files_per_group = 2;
  uint32_t seed = 1;
  // Bodies drawn mostly from a large lexicon (thousands of kanji, kana and Latin words, common
  // ones far more often than rare ones), as running text is, instead of the few dozen words of
  // the plain vocabulary; the plain sentences still make up a part of them.
  bool rich = false;
};

// Words every benchmark can rely on: one in about every 20 entries' bodies, one in about every
// 2000.
inline constexpr char kCommonWord[] = "データ";
inline constexpr char kRareWord[] = "ヴォルテクス";

struct GeneratorResult {
  uint64_t dic_bytes = 0;
  uint32_t entries = 0;
};

// Writes into `folder` (created when missing).
GeneratorResult GenerateGlossary(const std::string& folder, const GeneratorOptions& options);

}  // namespace quodlet::tools
