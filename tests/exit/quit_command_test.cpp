/*
 * Runs the whole editor and leaves it by the exit box, by closing the window and by a click with
 * both buttons. When a painted picture is unsaved, the exit box and the closing window first bring
 * a warning and a question; a no returns to editing, and a yes ends the program. Two shared checks
 * describe the question and the farewell card, and the tests differ in how they get there.
 */
#include "exit/quit_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/editor_state.h"
#include "exit/mascot.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "platform/sound.h"
#include "support/built_pictures.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

constexpr int kExitX = 450;
constexpr int kExitY = 370;  // left column, band 7
constexpr int kYesY = 230;
constexpr int kNoY = 250;

Micros Ticks(double ticks) {
  return std::llround(ticks / kTicksPerSecond * kMicrosPerSecond);
}

class QuitCommandTest : public testing::EditorTest {
 protected:
  // One painted spot makes ChangeCount non-zero, which is what brings up the question.
  void Paint() {
    rig().Click(100, 100);
    ASSERT_NE(Editor().ChangeCount, 0);
  }
  void ExpectWarningAndQuestion() {
    // The list runs from the start of the session, so this check fits the first question, before
    // any other sound.
    const auto& tones = rig().host().Tones();
    ASSERT_GE(tones.size(), 2u);
    EXPECT_EQ(tones[0].hz, 800);
    EXPECT_EQ(tones[0].duration, Ticks(2));
    EXPECT_EQ(tones[1].hz, 400);
    EXPECT_EQ(tones[1].duration, Ticks(1));
    EXPECT_EQ(Text(14, 51, 26), "この絵は未保存ですよ (^^;)");
    EXPECT_EQ(Attribute(14, 51), 4);
    EXPECT_EQ(Text(15, 54, 8), "おわりに");
    EXPECT_EQ(Attribute(15, 54), 7);
    EXPECT_EQ(Text(16, 54, 8), "します？");
    EXPECT_EQ(Text(16, 64, 8), "やめます");
  }
  // The farewell card: border 6, field 8, and the mascot alone at its final place, drawn over
  // the field in Xor — a mascot pasted anywhere else on the way would have left a trace.
  void ExpectFarewellCard() {
    EXPECT_EQ(Text(10, 22, 43), "Thank You バイバイ さよなら また使ってねー ");
    struct Colour {
      int column, colour;
    };
    for (const Colour c : {Colour{22, 5}, Colour{32, 6}, Colour{41, 4}, Colour{50, 3}}) {
      EXPECT_EQ(Attribute(10, c.column), c.colour) << c.column;
    }
    // 17 faces of four columns fill the 68 columns read here.
    EXPECT_EQ(Text(12, 7, 68), [] {
      std::string faces;
      for (int i = 0; i < 17; ++i) faces += "^Q^ ";
      return faces;
    }());
    EXPECT_EQ(Attribute(12, 7), 2);
    EXPECT_EQ(Text(18, 20, 4), "ご意");
    // Position 0 means the row starts with this text; what follows within the 40 columns is not
    // checked.
    EXPECT_EQ(Text(20, 20, 40).find("ご意見・ご感想は README.md の案内へどうぞ"), 0u);
    EXPECT_EQ(Text(21, 20, 40).find("Comments and reports: see README.md"), 0u);
    EXPECT_EQ(TheMachine().palette, kDefaultPalette);
    const auto mascot = testing::BuiltPicture("nezu32");
    const MascotState& m = Mascot();
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool field = x >= 4 && x <= 636 && y >= 4 && y <= 396;
        int expected = field ? 8 : 6;
        if (x >= m.MascotX && x < m.MascotX + 32 && y >= m.MascotY && y < m.MascotY + 32) {
          // Xor with the field: a mascot pixel of colour 0 leaves 8, and colour 7 would show as
          // 15.
          expected ^= BlockPixel(mascot, x - m.MascotX, y - m.MascotY);
        }
        ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
      }
    }
  }
};

TEST_F(QuitCommandTest, WithNothingUnsavedGoesStraightToTheFarewell) {
  Start();
  rig().Click(kExitX, kExitY);
  ASSERT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
  const auto& tones = rig().host().Tones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones[0].hz, 950);  // the mascot's first chirp: no warning tones before it
  EXPECT_EQ(Mascot().MascotRuns, 1);
  ExpectFarewellCard();
}

TEST_F(QuitCommandTest, KeepingTheUnsavedPictureReturnsToTheEditorUntouched) {
  Start();
  Paint();
  // A full copy of the page, compared after the no to show that the question left no pixel
  // changed.
  const GraphicsPage before = TheMachine().pages[1];
  rig().Click(kExitX, kExitY);
  ASSERT_FALSE(rig().Ended());
  ExpectWarningAndQuestion();
  rig().Click(530, kNoY);
  ASSERT_FALSE(rig().Ended());
  EXPECT_EQ(Text(14, 51, 26), std::string(26, ' '));
  EXPECT_EQ(Text(15, 51, 26), std::string(26, ' '));
  EXPECT_EQ(Text(16, 54, 18), std::string(18, ' '));
  EXPECT_TRUE(TheMachine().pages[1] == before);
  EXPECT_NE(Editor().ChangeCount, 0);
  // Still just the two warning tones: a no starts no chirping mascot run.
  EXPECT_EQ(rig().host().Tones().size(), 2u);
  // Still editing: the next click paints.
  rig().Click(300, 300);
  EXPECT_NE(Pixel(300, 300), 0);
}

TEST_F(QuitCommandTest, AnsweringYesEndsThroughTheFarewell) {
  Start();
  Paint();
  rig().Click(kExitX, kExitY);
  rig().Click(530, kYesY);
  ASSERT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
  ExpectFarewellCard();
}

TEST_F(QuitCommandTest, ClosingTheWindowAsksAboutAnUnsavedPicture) {
  Start();
  Paint();
  rig().CloseWindow();
  ASSERT_FALSE(rig().Ended());
  ExpectWarningAndQuestion();
  rig().Click(530, kNoY);
  // The no also withdraws the request to close, so the program runs on until the window is closed
  // a second time.
  ASSERT_FALSE(rig().Ended());
  rig().CloseWindow();
  rig().Click(530, kYesY);
  EXPECT_TRUE(rig().Ended());
}

TEST_F(QuitCommandTest, ClosingTheWindowWhileANameIsTypedCancelsTheSaveAndAsksAtOnce) {
  Start();
  Paint();
  rig().Click(530, 279);  // save
  rig().Type("cat");
  // The name is typed but not confirmed with Return, so nothing may be written, either now or
  // after the yes.
  rig().CloseWindow();
  ASSERT_FALSE(rig().Ended());
  ExpectWarningAndQuestion();
  EXPECT_FALSE(std::filesystem::exists(folder() / "cat16.GRA"));
  EXPECT_EQ(Editor().CurrentName, "");
  rig().Click(530, kYesY);
  EXPECT_TRUE(rig().Ended());
  EXPECT_FALSE(std::filesystem::exists(folder() / "cat16.GRA"));
}

TEST_F(QuitCommandTest, ClosingTheWindowWithNothingUnsavedEnds) {
  Start();
  rig().CloseWindow();
  ASSERT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
}

TEST_F(QuitCommandTest, FarewellFliesTheMascotOnFromItsLastRestingPlace) {
  Start({});
  // Fly until a run rests away from home (the path depends on the clock's seed).
  for (int run = 0; run < 6 && Mascot().MascotDX == 0 && Mascot().MascotDY == 0; ++run) {
    // Each right click here is meant to make one more run; six tries are the limit, and the
    // assertion below fails if the mascot is still at home.
    rig().Click(450, 200, MouseButton::Right);
  }
  // Copied, because the farewell run changes the mascot's state.
  const MascotState rested = Mascot();
  ASSERT_TRUE(rested.MascotDX != 0 || rested.MascotDY != 0);
  // Nothing was painted, so the program ends without a question.
  rig().ClickBoth(450, 200);
  ASSERT_TRUE(rig().Ended());
  EXPECT_EQ(Mascot().MascotRuns, rested.MascotRuns + 1);
  ExpectFarewellCard();
}

}  // namespace
}  // namespace bittiler
