// Helpers shared by the tests: UTF-8 <-> UTF-16 shorthands, temporary folders, and the paths of
// the committed fixtures.
#pragma once

#include "core/problem.h"
#include "core/utf.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::testing {

inline std::u16string U(std::string_view utf8) {
  return core::Utf8ToUtf16(utf8);
}
inline std::string U8(std::u16string_view text) {
  return core::Utf16ToUtf8(text);
}
inline std::vector<std::u16string> Us(std::initializer_list<const char*> texts) {
  std::vector<std::u16string> out;
  for (const char* t : texts)
    out.push_back(U(t));
  return out;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the logic takes it: UTF-16 with a trailing separator.
  std::u16string folder() const;
  std::u16string file(std::string_view name) const;
  // Writes bytes as they are; `sjis` texts are given in UTF-8 and stored as Shift-JIS.
  void WriteBytes(std::string_view name, std::string_view bytes) const;
  void WriteSjis(std::string_view name, std::string_view utf8) const;
  std::string ReadBytes(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Folder of the committed test fixtures and of the bundled sample glossary.
std::filesystem::path TestDataDir();
std::filesystem::path SampleDir();

// Runs the block with the process's working folder set to `dir`.
class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const std::filesystem::path& dir);
  ~ScopedWorkingDir();

 private:
  std::filesystem::path old_;
};

}  // namespace quodlet::testing

namespace quodlet::core {
// Problems in test failures: kind number, file and line.
inline void PrintTo(const Problem& p, std::ostream* os) {
  *os << "{kind " << static_cast<int>(p.kind) << ", \"" << Utf16ToUtf8(p.path) << "\", line "
      << p.line << "}";
}
}  // namespace quodlet::core
