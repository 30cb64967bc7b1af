/*
 * Creates a uniquely named folder under the system temp folder, writes and reads files inside it,
 * and removes it when the object is destroyed. The fixture paths come from environment variables,
 * falling back to folders under the source tree. ScopedWorkingDir switches the working folder and
 * restores the previous one on destruction.
 */
#include "support/test_support.h"

#include "core/sjis.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace quodlet::testing {

TempDir::TempDir() {
  std::random_device rd;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    // create_directory returns false when the name already exists, so the loop keeps drawing
    // random suffixes until it creates a new folder.
    path_ = base / ("quodlet-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Adds owner permissions first so that remove_all can delete contents a test has made read-only.
  // The error_code overloads stop the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::u16string TempDir::folder() const {
  return core::Utf8ToUtf16(path_.string() + "/");
}

std::u16string TempDir::file(std::string_view name) const {
  return core::Utf8ToUtf16((path_ / std::string(name)).string());
}

void TempDir::WriteBytes(std::string_view name, std::string_view bytes) const {
  std::filesystem::path p = path_ / std::string(name);
  // Lets names such as "plugin/a.txt" create their subfolders first.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::WriteSjis(std::string_view name, std::string_view utf8) const {
  WriteBytes(name, core::SjisEncode(core::Utf8ToUtf16(utf8)));
}

std::string TempDir::ReadBytes(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::filesystem::path TestDataDir() {
  const char* dir = std::getenv("QUODLET_TEST_DATA");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(QUODLET_SOURCE_DIR "/tests/data");
}

std::filesystem::path SampleDir() {
  const char* dir = std::getenv("QUODLET_SAMPLE");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(QUODLET_SOURCE_DIR "/sample");
}

ScopedWorkingDir::ScopedWorkingDir(const std::filesystem::path& dir)
    : old_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code ec;
  // Uses the error_code overload so the destructor does not throw when the old folder can no
  // longer be entered.
  std::filesystem::current_path(old_, ec);
}

}  // namespace quodlet::testing
