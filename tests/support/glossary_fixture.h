// Builds small glossaries in a temporary folder from readable UTF-8 texts, and loads them.
#pragma once

#include "core/progress.h"
#include "dict/loader.h"
#include "dict/tables.h"
#include "support/fake_platform.h"
#include "support/test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace quodlet::testing {

// The DIC file header that the loader skips.
inline constexpr char kDicHeader[] =
    "------------------------------\r\n"
    "テスト用辞書\r\n"
    "------------------------------\r\n";

struct LoadedGlossary {
  dict::Glossary g;
  std::vector<std::u16string> folders;
  std::u16string vxi_folder;
  bool remake_vxi = false;
  core::Problems problems;
  core::NullProgress progress;
  dict::LoadStats stats;
};

// Loads the glossary in `folder` in a boot mode, as start-up does.
std::unique_ptr<LoadedGlossary> LoadGlossaryIn(const std::u16string& folder,
                                               core::BootMode boot_mode,
                                               const std::u16string& vxi_folder = {},
                                               bool remake_vxi = false);

// A glossary of two groups in one folder, used by many tests:
//   net (通信): net.dic with ATM, TCP (protocol), TCP (company), Web server; index net.tag
//   tel (電話): tel.dic with ATM, ISDN, かな; index tel.tag
// and a dir.lst with /通信, /通信/方式, /電話 and a link node.
void WriteTwoGroupGlossary(const TempDir& dir);

// Index-file lines for the headwords of a DIC file, as the glossary's own tools write them:
// "NAME.DIC(line)#headword [".
std::string MakeIndexTag(const std::string& dic_name, const std::string& dic_utf8);

}  // namespace quodlet::testing
