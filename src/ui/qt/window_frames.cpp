/*
 * Places and reads top-level windows by their outer frame, also before the window manager has
 * framed them. PlaceFrame fits the wanted frame to the screens, moves the window and sizes its
 * inside by the best margins known. For an unframed window, a FrameKeeper child then watches its
 * events until real margins appear, and resizes it if they differ. While that is pending, FrameOf
 * reports the held frame.
 */
#include "ui/qt/window_frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quodlet::qt {
namespace {

// Window managers frame every window alike, so the margins of one framed window are the best
// guess for the next one before it is framed.
QMargins g_seen_margins;

QMargins LiveMargins(const QWidget& window) {
  // A hidden window, or one without a native window, has no frame yet; null margins mean unknown.
  if (!window.isVisible() || !window.windowHandle()) return {};
  return window.windowHandle()->frameMargins();
}

QSize InnerSize(const QSize& frame, const QMargins& m) {
  // Each side keeps at least 1 pixel. Example: an 800×600 frame with margins left 4, top 30, right
  // 4, bottom 4 gives 792×566.
  return QSize(std::max(frame.width() - m.left() - m.right(), 1),
               std::max(frame.height() - m.top() - m.bottom(), 1));
}

// Holds the frame a window was given until the window is framed, then corrects its size for
// the margins it really has.
class FrameKeeper : public QObject {
 public:
  explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
    setObjectName("quodlet_frame_keeper");
    window.installEventFilter(this);
  }

  void Hold(const QRect& frame, const QMargins& assumed) {
    frame_ = frame;
    assumed_ = assumed;
    pending_ = true;
    events_after_show_ = 0;
  }
  void Release() { pending_ = false; }
  bool pending() const { return pending_; }
  const QRect& frame() const { return frame_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (pending_ && watched == &window_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show) &&
        window_.isVisible()) {
      const QMargins m = LiveMargins(window_);
      if (!m.isNull()) {
        pending_ = false;
        g_seen_margins = m;
        // Only a difference from the assumed margins needs a resize; the top-left corner was
        // already placed by move.
        if (m != assumed_) window_.resize(InnerSize(frame_.size(), m));
      } else if (++events_after_show_ > 2) {
        pending_ = false;  // a window manager that draws no frame
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  QRect frame_;
  QMargins assumed_;
  bool pending_ = false;
  int events_after_show_ = 0;
};

FrameKeeper* KeeperOf(const QWidget& window) {
  // Looked up by name among direct children only, and created only when none is found, so a window
  // has at most one keeper, reused by later PlaceFrame calls.
  return window.findChild<FrameKeeper*>("quodlet_frame_keeper", Qt::FindDirectChildrenOnly);
}

}  // namespace

std::vector<ui::ScreenRect> AvailableScreens() {
  std::vector<ui::ScreenRect> out;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    out.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return out;
}

QMargins FrameMarginsOf(const QWidget& window) {
  const QMargins live = LiveMargins(window);
  if (!live.isNull()) g_seen_margins = live;
  return live.isNull() ? g_seen_margins : live;
}

void PlaceFrame(QWidget& window, const QRect& frame) {
  const std::vector<ui::ScreenRect> screens = AvailableScreens();
  const ui::ScreenRect fitted =
      ui::FitFrameOnScreens({frame.x(), frame.y(), frame.width(), frame.height()}, screens);
  const QRect target(fitted.Left, fitted.Top, fitted.Width, fitted.Height);
  // Read before FrameMarginsOf, whose fallback to the last seen margins cannot tell whether this
  // window is framed.
  const bool framed = !LiveMargins(window).isNull();
  const QMargins margins = FrameMarginsOf(window);
  window.move(target.topLeft());
  window.resize(InnerSize(target.size(), margins));
  FrameKeeper* keeper = KeeperOf(window);
  if (framed) {
    if (keeper) keeper->Release();
    return;
  }
  if (!keeper) keeper = new FrameKeeper(window);
  keeper->Hold(target, margins);
}

QRect FrameOf(const QWidget& window) {
  if (const FrameKeeper* keeper = KeeperOf(window); keeper && keeper->pending()) {
    return keeper->frame();
  }
  return window.frameGeometry();
}

}  // namespace quodlet::qt
