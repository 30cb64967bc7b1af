// What the tool windows (dictionary data, information, quick palette) do alike with their
// placement records: placed from the record when created, and on closing hidden with their
// place stored back and their shown flag cleared.
#pragma once

#include "ui/application.h"
#include "ui/window_system.h"

namespace quodlet::ui {

class MainWindow;

// Which fields of the record a window takes and gives back: a window of fixed size only its
// position.
enum class PlacedBy { kPosition, kWholeRect };

void PlaceFromRecord(Application& app, WindowSystem& windows, WindowId id, PlacedBy fields);
// The user closed the window: it is only hidden, and the menus' marks follow.
void CloseToolWindow(Application& app, WindowSystem& windows, MainWindow& main, WindowId id,
                     PlacedBy fields);

}  // namespace quodlet::ui
