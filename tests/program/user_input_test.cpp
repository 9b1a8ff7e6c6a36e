// What the user does is what happens: double clicks, held buttons and keys typed at the wrong
// moment act on nothing they were not meant for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/editor_state.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pointer_driver.h"
#include "platform/timing.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::BoxPoint;
using testing::ScreenPoint;

class UserInputTest : public testing::EditorTest {
 protected:
  // Two clicks 100 ms apart, as one gesture: the second arrives while the first one's command
  // is still at work.
  void DoubleClick(ScreenPoint point) {
    rig().Move(point.x, point.y);
    const Micros start = rig().Now();
    for (Micros at : {0, 100'000}) {
      for (auto [kind, delay] : {std::pair{InputEvent::Kind::ButtonDown, Micros{0}},
                                 std::pair{InputEvent::Kind::ButtonUp, kClickHold}}) {
        InputEvent event;
        event.kind = kind;
        rig().host().Schedule(event, start + at + delay);
      }
    }
    rig().Wait(100'000 + kClickHold);
  }
  bool PanelShows(const char* upper, const char* lower) const {
    return Text(15, 64, 8) == upper && Text(16, 64, 8) == lower;
  }
};

struct PanelCase {
  const char* name;
  ScreenPoint item;
  const char* upper;
  const char* lower;
};

// The second click of a double click lands inside the panel's pause: it is no answer.
TEST_F(UserInputTest, ADoubleClickOnAMenuBoxLeavesItsPanelOpen) {
  const PanelCase cases[] = {
      {"flip", BoxPoint(CommandId::Flip), "上下対称", "左右対称"},
      {"mirror", BoxPoint(CommandId::Mirror), "上下描画", "左右描画"},
      {"size change", BoxPoint(CommandId::Resize), nullptr, nullptr},
      {"start over", BoxPoint(CommandId::New), "は ー い", "やめます"},
      {"exit", BoxPoint(CommandId::Quit), "は ー い", "やめます"},
  };
  for (const PanelCase& c : cases) {
    Start();
    rig().Click(30, 30);  // something unsaved, so that exit and start over ask
    const testing::Picture before = testing::PreviewPicture();
    DoubleClick(c.item);
    rig().Wait(kChoicePanelPause);
    EXPECT_FALSE(rig().Ended()) << c.name;
    if (c.upper != nullptr) {
      EXPECT_TRUE(PanelShows(c.upper, c.lower)) << c.name;
    }
    EXPECT_EQ(Pixel(500, 223), 4) << c.name << ": the panel outline";
    EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), before)) << c.name;
    EXPECT_EQ(Editor().DrawMode, DrawingMode::Plain) << c.name;
    EXPECT_EQ(Editor().PictureSize, 16) << c.name;
  }
}

TEST_F(UserInputTest, APressHeldPastThePauseStillAnswers) {
  Start();
  rig().Click(30, 30);
  rig().Click(BoxPoint(CommandId::Flip).x, BoxPoint(CommandId::Flip).y);
  rig().Move(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  rig().Press();  // inside the pause, and still down when it ends
  rig().Wait(kChoicePanelPause);
  rig().Release();
  EXPECT_EQ(Pixel(469, 131 + 15), 7);  // flipped top to bottom
}

// x 400-409 lies over the canvas's right-hand column once the editor stands.
TEST_F(UserInputTest, TheSecondClickOfADoubleClickOnASizeBoxPaintsNothing) {
  Start({});
  DoubleClick({405, 180});
  ASSERT_EQ(Editor().PictureSize, 16);
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(Pixel(469 + 15, 131 + 7), 0);
  // A click a moment later, or elsewhere, paints as always.
  rig().Click(30, 30);
  EXPECT_EQ(Pixel(469, 131), 7);
  rig().Wait(kDoubleClickWindow);
  rig().Click(405, 180);
  EXPECT_EQ(Pixel(469 + 15, 131 + 7), 7);
}

// Found by the random-input run (seed 606): a right click just beside the size click, in the
// double-click time, was waited out as the double click's second press and erased nothing.
TEST_F(UserInputTest, ARightClickBesideTheSizeClickIsNoSecondClickAndErases) {
  Start({});
  rig().Click(405, 180);
  ASSERT_EQ(Editor().PictureSize, 16);
  rig().Click(406, 180, MouseButton::Right);
  EXPECT_NE(Editor().ChangeCount, 0) << "the right press erased the cell under it";
}

// Found by the random-input run (seed 404): keys typed at the exit question that both buttons
// or the window's close button asked acted once it was answered, as at no other question.
TEST_F(UserInputTest, KeysTypedAtTheExitQuestionOfBothButtonsOrTheCloseAreDropped) {
  for (const bool close : {false, true}) {
    Start();
    rig().Click(30, 30);
    if (close) {
      rig().CloseWindow();
    } else {
      rig().ClickBoth(200, 200);
    }
    rig().Key(KeyWordForScan(kScanF1));
    rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // no: go on editing
    ASSERT_FALSE(rig().Ended());
    EXPECT_EQ(TheMachine().shown_page, 1) << (close ? "close" : "both buttons") << ": no help page";
  }
}

// While the double-click time runs, the editor already stands ready with its pointer.
TEST_F(UserInputTest, ThePointerIsShownRightAfterTheSizeChoice) {
  Start({});
  rig().Click(450, 176);
  rig().Move(520, 60);
  ASSERT_EQ(Editor().PictureSize, 16);
  EXPECT_TRUE(PointerDriverShown());
}

// Keys typed while editing were kept and answered the next save prompt at once.
TEST_F(UserInputTest, KeysTypedOnTheMainScreenNeverReachALaterSavePrompt) {
  Start();
  rig().Click(30, 30);
  rig().Type("dog");
  rig().Key(KeyWordForScan(kScanReturn));
  rig().Click(30, 54);
  rig().Type("xyz");
  rig().Key(KeyWordForScan(kScanReturn));
  rig().Click(BoxPoint(CommandId::Save).x, BoxPoint(CommandId::Save).y);  // 保存
  EXPECT_EQ(Text(16, 54, 16), "お名前は？      ");
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  rig().Type("cat");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_TRUE(std::filesystem::exists(folder() / "cat16.GRA"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()),
                          std::filesystem::directory_iterator()),
            1);
}

// The colour change picks at every press; a button held through its pauses once ran the
// virtual clock on for ever.
TEST_F(UserInputTest, AButtonHeldThroughTimedPausesHandsBackToTheScript) {
  Start();
  rig().Move(BoxPoint(CommandId::Recolour).x, BoxPoint(CommandId::Recolour).y);
  rig().Press();
  const Micros pressed = rig().Now();
  rig().Wait(1'000'000);
  EXPECT_LE(rig().Now(), pressed + 1'000'000 + kChoicePanelPause);
  rig().Release();
  EXPECT_FALSE(rig().Ended());
  EXPECT_TRUE(rig().Failure().empty()) << rig().Failure();
}

TEST_F(UserInputTest, TheRightButtonHeldOnTheSizeScreenHandsBack) {
  Start({});
  rig().Move(450, 200);
  rig().Press(MouseButton::Right);
  rig().Wait(3'000'000);
  rig().Release(MouseButton::Right);
  EXPECT_FALSE(rig().Ended());
  rig().Click(450, 170);
  EXPECT_EQ(Editor().PictureSize, 16);
}

// A program that never waits fails the test with a message instead of hanging it.
TEST(StepBudgetTest, AProgramThatNeverWaitsFailsWithAMessage) {
  RigOptions options;
  options.working_directory = std::filesystem::temp_directory_path();
  Rig rig(
      [](const std::vector<std::string>&, Host& host) {
        ResetMachine(&host);
        static_cast<HeadlessHost&>(host).SetStepBudget(1000);
        for (;;) PumpInput();
        return 0;
      },
      options);
  EXPECT_TRUE(rig.Ended());
  EXPECT_TRUE(rig.Stalled());
  EXPECT_NE(rig.Failure().find("without waiting for the user"), std::string::npos) << rig.Failure();
  InstallHost(nullptr);
}

}  // namespace
}  // namespace bittiler
