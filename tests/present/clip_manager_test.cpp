// The clip manager dialog's logic: what it shows, what its buttons give back.
#include "present/clip_manager.h"

#include "support/test_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace quodlet::present {
namespace {

using testing::U;

// Stands in for the dialog: `user` plays what the user does while it is shown.
class FakeClipView : public ClipManagerView {
 public:
  // Records what the manager shows, so tests can check the caption, the options and the indent
  // state.
  void Show(const settings::ClipOptions& o, std::u16string_view caption, bool indent) override {
    shown = o;
    action_caption = caption;
    indent_enabled = indent;
  }
  void SetIndentEnabled(bool enabled) override { indent_enabled = enabled; }
  // Runs the scripted user step inside the modal call; the manager must close the view through
  // Confirm or Cancel before it returns, or the expectation fails.
  void RunModal() override {
    open = true;
    if (user) user();
    EXPECT_FALSE(open) << "the dialog was left open";
  }
  void Close() override { open = false; }

  std::function<void()> user;
  settings::ClipOptions shown;
  std::u16string action_caption;
  bool indent_enabled = false;
  bool open = false;
};

// Four flags on and "> " as prefix: the starting options of every test.
settings::ClipOptions Defaults() {
  settings::ClipOptions o;
  o.Dicver = o.Tname = o.Tsub = o.Timi = true;
  o.Ref = u"> ";
  return o;
}

TEST(ClipManager, ActionButtonCaptionByCaller) {
  FakeClipView view;
  ClipManager clip(view);
  settings::ClipOptions o = Defaults();
  // The user cancels at once, so each Edit only shows its caption, which depends on the action
  // asked for.
  view.user = [&] { clip.Cancel(); };
  clip.Edit(o, ClipAction::kCopy);
  EXPECT_EQ(view.action_caption, U("コピー実行"));
  clip.Edit(o, ClipAction::kConfirm);
  EXPECT_EQ(view.action_caption, u"OK");
  // Cancel leaves the options that were shown equal to the defaults.
  EXPECT_EQ(view.shown, Defaults());
}

TEST(ClipManager, ConfirmGivesTheEditsAndCancelKeepsTheOptions) {
  FakeClipView view;
  ClipManager clip(view);
  settings::ClipOptions edited = Defaults();
  edited.Gname = edited.Plug = edited.Ruigi = true;
  edited.Indent = 1;
  edited.Ref = u"| ";

  settings::ClipOptions o = Defaults();
  view.user = [&] { clip.Confirm(edited); };
  // Edit returns true on Confirm and writes the edits into the options it was given.
  EXPECT_TRUE(clip.Edit(o, ClipAction::kCopy));
  EXPECT_EQ(o, edited);

  settings::ClipOptions kept = Defaults();
  view.user = [&] { clip.Cancel(); };
  // On Cancel, Edit returns false and leaves the options as they were.
  EXPECT_FALSE(clip.Edit(kept, ClipAction::kConfirm));
  EXPECT_EQ(kept, Defaults());
}

TEST(ClipManager, IndentFollowsTheSourceTextForm) {
  FakeClipView view;
  ClipManager clip(view);
  settings::ClipOptions o = Defaults();
  o.GenBun = true;
  view.user = [&] {
    // With GenBun on, indent starts disabled; turning the source form off enables it, and turning
    // it on disables it again.
    EXPECT_FALSE(view.indent_enabled);
    clip.SourceFormToggled(false);
    EXPECT_TRUE(view.indent_enabled);
    clip.SourceFormToggled(true);
    EXPECT_FALSE(view.indent_enabled);
    clip.Cancel();
  };
  clip.Edit(o, ClipAction::kCopy);
}

// The prefix goes into quodlet.ini on one line; an indent outside the three choices is taken as
// the nearest one.
TEST(ClipManager, ConfirmedValuesFitTheSettingsFile) {
  FakeClipView view;
  ClipManager clip(view);
  settings::ClipOptions typed = Defaults();
  typed.Ref = u">\r\nNoOverWriteINI = 1";
  typed.Indent = 7;
  settings::ClipOptions o = Defaults();
  view.user = [&] { clip.Confirm(typed); };
  ASSERT_TRUE(clip.Edit(o, ClipAction::kConfirm));
  // The line break is dropped, so the prefix stays on one line and its rest cannot stand as a
  // setting of its own.
  EXPECT_EQ(o.Ref, u">NoOverWriteINI = 1");
  // An indent of 7 lies above the choices and is taken as the nearest one, 2.
  EXPECT_EQ(o.Indent, 2);
}

}  // namespace
}  // namespace quodlet::present
