// What the fuzz targets share: a folder of their own for the files an input becomes, and the
// start-up without windows that reads them.
#pragma once

#include "core/silent_platform.h"
#include "ui/application.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace quodlet::fuzz {

// A folder for this process, in memory where the system has one, so writes cost little.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    auto d = base / ("quodlet-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::filesystem::current_path(d);
    return d;
  }();
  return dir;
}

inline void Write(const std::string& name, const std::string& bytes) {
  std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

inline void Remove(const std::string& name) {
  std::error_code ignored;
  std::filesystem::remove(Folder() / name, ignored);
}

// Settings, then the whole glossary in the folder, as the program starts.
struct Started {
  core::SilentPlatform platform;
  ui::Application app{platform};
  explicit Started(core::BootMode mode) {
    Folder();
    core::CommandLine options;
    options.BootModeOverride = mode;
    core::NullProgress progress;
    ui::StartAndLoad(app, options, progress);
  }
};

inline const char kGroupList[] = "[INFO]\r\nNAME=f\r\n#\r\ng\tg.inf\tG\r\n";
inline const char kGroupInfo[] = "INDEX=g.tag\r\n#\r\ng.dic\tD\t\t2001/02/03\t1\t2\r\n";

}  // namespace quodlet::fuzz
