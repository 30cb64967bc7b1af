// The keys of quodlet.ini, one row each: its name, an older name still read, where its value
// lives, its built-in defaults, and whether an empty line follows it in the written file. The
// rows are in the order the file is written; the defaults are applied in the same order.
#pragma once

#include "settings/settings.h"

#include <span>
#include <string_view>
#include <variant>

namespace quodlet::settings {

// Where a global key's value lives and how it is read and written.
struct FlagField {
  bool Settings::*member;
};
struct ByteField {  // 0 to 255; other numbers are ignored
  int Settings::*member;
};
struct TextField {
  std::u16string Settings::*member;
};
struct BootModeField {};
struct SearchModeField {};     // the run's search mode; 1 and 2 are read as 0
struct ReadOnlyInt16Field {};  // NoOverWriteINI: read, never written
struct LexaFoldersField {};    // repeatable
struct PluginFoldersField {};  // repeatable
struct VxiFolderField {};      // written only when set
struct HistoryField {};        // repeatable; empty entries are not written
struct HelpUrlField {};        // "slot,title,URL"; slots 0 to 9 written
struct ManualField {};         // repeatable; the raw value is written back
struct WindowField {
  WindowId id;
};
struct FontField {
  FontId id;
};
using GlobalField =
    std::variant<FlagField, ByteField, TextField, BootModeField, SearchModeField,
                 ReadOnlyInt16Field, LexaFoldersField, PluginFoldersField, VxiFolderField,
                 HistoryField, HelpUrlField, ManualField, WindowField, FontField>;

// Where a per-section key's value lives.
using SectionField = std::variant<bool SectionSettings::*, int SectionSettings::*,
                                  core::MatchType SectionSettings::*, bool ClipOptions::*,
                                  int ClipOptions::*, std::u16string ClipOptions::*>;

struct GlobalKey {
  std::u16string_view name;
  std::u16string_view alias;  // an older name, read but never written
  GlobalField field;
  std::span<const std::u16string_view> defaults;  // applied in order; none for some keys
  bool blank_after = false;
};

struct SectionKey {
  std::u16string_view name;
  std::u16string_view alias;
  SectionField field;
  std::u16string_view default_value;  // of [default]; other sections start empty
  bool blank_after = false;
};

std::span<const GlobalKey> GlobalKeys();
std::span<const SectionKey> SectionKeys();

}  // namespace quodlet::settings
