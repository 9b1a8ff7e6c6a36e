/*
 * Checks the mascot's movement rules one by one, then flies nine real runs on a blank page and
 * compares the recorded positions, tones, screen updates and final pixels. The flying program and
 * the test share g_runs and g_drawn: the program fills them and the test reads them after it has
 * ended. Each run starts where the previous one stopped, so the order of the records matters.
 */
#include "exit/mascot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <vector>

#include "assets/program_pictures.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "platform/sound.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

TEST(MascotStepTest, RiseRoundsHalvesToEven) {
  struct Case {
    int y, i, k, risen;
  };
  // The cases fit y - 0.07 * i + k: 100 - 10.5 + 3 is 92.5, which rounds to the even 92.
  const Case cases[] = {
      {364, 1000, 0, 294},  // 70 exactly
      {364, 950, 0, 298},   // 297.5 goes to the even 298
      {364, 850, 0, 304},   // 304.5 goes to 304
      {100, 150, 3, 92},    // 92.5 goes to 92
      {100, 100, 30, 123},  // 7 exactly
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RisenMascotY(c.y, c.i, c.k), c.risen) << c.y << " " << c.i << " " << c.k;
  }
}

using Kind = PaletteChange::Kind;

TEST(MascotStepTest, WrapsOnlyBeyondTheBoundsVerticalFirst) {
  struct Case {
    int x, y;
    int wrapped_x, wrapped_y;
    std::vector<PaletteChange> changes;
  };
  // Positions 4 to 608 across and 4 to 364 down stay as they are. Going off the left lands at 600,
  // not at the bound 608, while the other sides land on the opposite bound.
  const Case cases[] = {
      {4, 4, 4, 4, {}},
      {608, 364, 608, 364, {}},
      {300, 3, 300, 364, {{Kind::Set, 8, 650}}},
      {300, 365, 300, 4, {{Kind::Reset, 0, 0}}},
      {3, 200, 600, 200, {{Kind::Reset, 0, 0}}},
      {609, 200, 4, 200, {{Kind::Set, 3, 650}}},
      // Above the top and right of the right edge: entry 8 first, then entry 3.
      {620, -20, 4, 364, {{Kind::Set, 8, 650}, {Kind::Set, 3, 650}}},
      {-5, 400, 600, 4, {{Kind::Reset, 0, 0}, {Kind::Reset, 0, 0}}},
  };
  for (const Case& c : cases) {
    const WrappedPosition p = WrapMascot(c.x, c.y, 650);
    EXPECT_EQ(p.x, c.wrapped_x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.wrapped_y) << c.x << "," << c.y;
    ASSERT_EQ(p.changes.size(), c.changes.size()) << c.x << "," << c.y;
    for (std::size_t n = 0; n < c.changes.size(); ++n) {
      EXPECT_EQ(p.changes[n].kind, c.changes[n].kind);
      EXPECT_EQ(p.changes[n].index, c.changes[n].index);
      EXPECT_EQ(p.changes[n].value, c.changes[n].value);
    }
  }
}

TEST(MascotStepTest, RestingTestLooksOnlyAtTheFirstBandHoldingY) {
  struct Case {
    int x, y;
    bool home;
  };
  // Neighbouring cases mark the edges: at y 110, x 580 is in the way and 581 is not; the points
  // tested at y 19 and y 364 are not in the way either.
  const Case cases[] = {
      {300, 100, true},  {300, 135, false}, {300, 270, false}, {0, 20, true},     {580, 110, true},
      {581, 110, false}, {300, 19, false},  {5, 111, true},    {4, 111, false},   {200, 135, true},
      {130, 136, true},  {256, 255, true},  {257, 200, false}, {372, 136, true},  {571, 255, true},
      {572, 255, false}, {64, 280, true},   {350, 363, true},  {351, 300, false}, {100, 364, false},
      {600, 364, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MascotRestsInTheWay(c.x, c.y), c.home) << c.x << "," << c.y;
  }
}

// start_x and start_y are taken before the run, after is a copy made once it returns, and the two
// tone counts bracket the run's share of the host's tone list.
struct RunRecord {
  int start_x, start_y;
  MascotState after;
  std::size_t tones_before, tones_after;
};

std::vector<RunRecord> g_runs;
PictureBuffer g_drawn{};

// The mascot on a blank page, flown nine times: one whole sideways cycle.
int FlyNineTimes(const std::vector<std::string>&, Host& host) {
  ResetMachine(&host);
  drives::Reset(host.WorkingDirectory());
  ResetMascot();
  SetPages(1, 1);
  ClearScreen();
  assets::LoadProgramPicture(kMascotFile, g_drawn);
  // On a blank page Xor shows the picture's own colours, and pasting it again at the same place
  // erases it.
  PasteBlock(kMascotHomeX, kMascotHomeY, g_drawn, PasteMode::Xor);
  auto& headless = static_cast<HeadlessHost&>(host);
  for (int run = 0; run < 9; ++run) {
    // MascotDX and MascotDY hold the distance from home at which the last run ended.
    RunRecord r{kMascotHomeX + Mascot().MascotDX,
                kMascotHomeY + Mascot().MascotDY,
                {},
                headless.Tones().size(),
                0};
    BounceMascot();
    r.after = Mascot();
    r.tones_after = headless.Tones().size();
    g_runs.push_back(r);
  }
  return 0;
}

Micros Ticks(double ticks) {
  return std::llround(ticks / kTicksPerSecond * kMicrosPerSecond);
}

class MascotRunTest : public testing::EditorTest {};

TEST_F(MascotRunTest, EachRunChirpsStartsWhereTheLastEndedAndLeavesNoTrace) {
  g_runs.clear();
  Program(FlyNineTimes);
  ASSERT_TRUE(rig().Ended());
  ASSERT_EQ(g_runs.size(), 9u);
  const auto& tones = rig().host().Tones();
  for (std::size_t n = 0; n < g_runs.size(); ++n) {
    const RunRecord& r = g_runs[n];
    const MascotState& m = r.after;
    SCOPED_TRACE("run " + std::to_string(n + 1));
    EXPECT_EQ(m.MascotRuns, static_cast<int>(n) + 1);
    if (n > 0) {
      EXPECT_EQ(r.start_x, g_runs[n - 1].after.MascotX);
      EXPECT_EQ(r.start_y, g_runs[n - 1].after.MascotY);
    }
    EXPECT_EQ(m.MascotDX, m.MascotX - 600);
    EXPECT_EQ(m.MascotDY, m.MascotY - 364);
    EXPECT_GE(m.MascotX, 4);
    EXPECT_LE(m.MascotX, 608);
    EXPECT_GE(m.MascotY, 4);
    EXPECT_LE(m.MascotY, 364);
    const std::size_t count = r.tones_after - r.tones_before;
    // 19 steps of three tones make 57; a run that is sent home adds 11 steps of three, making 90.
    ASSERT_TRUE(count == 57 || count == 90) << count;
    for (int step = 0; step < 19; ++step) {
      // Falls from 1000 to 100 in fifties, so the first step sounds 950, 990 and 1000.
      const int i = 1000 - 50 * step;
      const ToneRecord* t = &tones[r.tones_before + 3 * step];
      EXPECT_EQ(t[0].hz, i - 50);
      EXPECT_EQ(t[1].hz, i - 10);
      EXPECT_EQ(t[2].hz, i);
      EXPECT_EQ(t[0].duration, Ticks(0.1));
      EXPECT_EQ(t[1].duration, Ticks(0.3));
      EXPECT_EQ(t[2].duration, Ticks(0.5));
    }
    if (count == 90) {
      EXPECT_EQ(m.MascotX, 600);
      EXPECT_EQ(m.MascotY, 364);
      for (int step = 0; step < 11; ++step) {
        // The way home falls from 2000 to 1000 in hundreds, starting with 1800, 1950 and 2000.
        const int j = 2000 - 100 * step;
        const ToneRecord* t = &tones[r.tones_before + 57 + 3 * step];
        EXPECT_EQ(t[0].hz, j - 200);
        EXPECT_EQ(t[1].hz, j - 50);
        EXPECT_EQ(t[2].hz, j);
      }
    } else {
      EXPECT_FALSE(MascotRestsInTheWay(m.MascotX, m.MascotY));
    }
  }
  // Every tone is handed over while the one before still sounds, and the program goes on as it
  // starts; each step shows when its last tone starts, as when every tone waited for the last.
  std::vector<Micros> starts;
  Micros end = tones[0].at;
  for (std::size_t n = 0; n < tones.size(); ++n) {
    // A tone begins when it is handed over or when the one before it ends, whichever is later.
    starts.push_back(std::max(tones[n].at, end));
    end = starts[n] + tones[n].duration;
    if (n == 0) continue;
    EXPECT_EQ(tones[n].at, starts[n - 1]) << "tone " << n;
    EXPECT_LT(tones[n].at, starts[n]) << "tone " << n;
  }
  const auto& presents = rig().host().PresentTimes();
  for (const RunRecord& r : g_runs) {
    for (int step = 0; step < 19; ++step) {
      if (&r == &g_runs.back() && step == 18) break;  // the program ends before it shows
      // Offset 2 is the third tone of the step, the one whose start a screen update must match.
      const Micros shown = starts[r.tones_before + 3 * step + 2];
      EXPECT_TRUE(std::binary_search(presents.begin(), presents.end(), shown)) << "step " << step;
    }
  }
  // Summed from three rounded lengths, as the tones are, because rounding 0.9 ticks once could
  // differ by a microsecond.
  const Micros step_length = Ticks(0.1) + Ticks(0.3) + Ticks(0.5);
  // Tone 56 is the last of run 1's 19 steps; the two sides are equal only if no silence lies
  // between the tones.
  EXPECT_EQ(starts[56] + Ticks(0.5) - starts[0], 19 * step_length);
  // Runs 1, 2 and 9 (MascotRuns mod 9 in 0-2) rise straight up; a run sent home ends at 600.
  for (const int n : {0, 1, 8}) {
    const bool homed = g_runs[n].tones_after - g_runs[n].tones_before == 90;
    EXPECT_EQ(g_runs[n].after.MascotX, homed ? 600 : g_runs[n].start_x) << "run " << n + 1;
  }
  // Every pixel outside the final place is as before the first run.
  const MascotState& last = g_runs.back().after;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside =
          x >= last.MascotX && x < last.MascotX + 32 && y >= last.MascotY && y < last.MascotY + 32;
      // The page began blank, so outside the last 32 by 32 place the expected colour is 0.
      const int expected = inside ? BlockPixel(g_drawn, x - last.MascotX, y - last.MascotY) : 0;
      ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace bittiler
