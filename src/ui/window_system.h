// The program's windows as the logic drives them: shown, hidden, focused and placed. The Qt
// layer implements it; tests use a fake.
#pragma once

#include "core/helpers.h"
#include "settings/settings.h"

#include <optional>

namespace quodlet::ui {

using settings::WindowId;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual void ShowWindow(WindowId id) = 0;  // modeless, in normal state
  virtual void HideWindow(WindowId id) = 0;
  virtual void FocusWindow(WindowId id) = 0;
  // The window's place now, in twips; nothing for a window that does not exist yet.
  virtual std::optional<core::TwipsRect> Geometry(WindowId id) = 0;
  virtual void SetGeometry(WindowId id, const core::TwipsRect& rect) = 0;
  virtual bool IsMinimized(WindowId id) = 0;
  virtual void SetNormalState(WindowId id) = 0;
  // Ends the program at once.
  virtual void Quit() = 0;
};

}  // namespace quodlet::ui
