// How the glossary's tables are filled at start-up: from the groups' index.tag files, from a
// scan of every DIC file, or from the program's own index files.
#pragma once

#include <array>
#include <optional>

namespace quodlet::core {

// The numbers are what the settings file and the command line write.
enum class BootMode { kIndex = 0, kSearch = 1, kVxi = 2 };

inline constexpr std::array<BootMode, 3> kAllBootModes = {BootMode::kIndex, BootMode::kSearch,
                                                          BootMode::kVxi};

inline constexpr int NumberOf(BootMode mode) {
  return static_cast<int>(mode);
}
// Nothing for a number that names no mode.
inline constexpr std::optional<BootMode> BootModeFromNumber(long long number) {
  if (number < 0 || number > 2) return std::nullopt;
  return static_cast<BootMode>(number);
}

}  // namespace quodlet::core
