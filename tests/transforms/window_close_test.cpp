// Closing the window while a command waits for its answer abandons the command: it returns at
// once, with nothing changed, so that the main loop can take the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "program/main_loop.h"
#include "program/mirror_command.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"
#include "transforms/flip_command.h"
#include "transforms/recolour_command.h"
#include "transforms/resize_command.h"

namespace bittiler {
namespace {

// Starts a command inside a running program, closes the window while the command waits, and
// compares the editor with how it stood. A case pairs a command with the clicks that bring it to
// the state to be closed in. The checks cover the program's end, the previewed picture, the change
// count, the picture size and the drawing mode.
struct CommandCase {
  const char* name;
  void (*command)();
  std::vector<testing::ScreenPoint> clicks_before_closing;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase; otherwise a failing case prints as raw bytes.
void PrintTo(const CommandCase& command, std::ostream* out) {
  *out << command.name;
}

class WindowCloseTest : public testing::EditorTest,
                        public ::testing::WithParamInterface<CommandCase> {};

TEST_P(WindowCloseTest, AbandonsTheCommand) {
  const CommandCase& c = GetParam();
  Program([&c](const std::vector<std::string>&, Host& host) {
    testing::BeginEditing(host, 16);
    testing::DrawPicture(testing::ScrambledPicture(16, 23));
    c.command();
    return 0;
  });
  const testing::Picture before = testing::PreviewPicture();
  // The picture is captured before these clicks, so whatever (620, 110) and (620, 130) do in the
  // RecolourAsking case must also be gone from the preview.
  for (const testing::ScreenPoint& p : c.clicks_before_closing) rig().Click(p.x, p.y);

  rig().CloseWindow();

  EXPECT_TRUE(rig().Ended());
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), before));
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(Editor().PictureSize, 16);
  EXPECT_EQ(Editor().DrawMode, DrawingMode::Plain);
}

// Each name becomes a test name suffix, so it must be unique here and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    WindowClose, WindowCloseTest,
    ::testing::Values(CommandCase{"Flip", FlipCommand, {}},
                      CommandCase{"Mirror", MirrorCommand, {}},
                      CommandCase{"Resize", [] { ResizeCommand(Editor().PenColour); }, {}},
                      CommandCase{"RecolourPicking",
                                  [] { RecolourCommand(Editor().ReplaceFrom, Editor().ReplaceTo); },
                                  {}},
                      CommandCase{"RecolourAsking",
                                  [] { RecolourCommand(Editor().ReplaceFrom, Editor().ReplaceTo); },
                                  {{620, 110}, {620, 130}}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace bittiler
