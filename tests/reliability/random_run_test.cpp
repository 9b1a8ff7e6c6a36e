#include "random_run/random_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bittiler::reliability {
namespace {

TEST(RandomRunTest, AFixedSeedReachesEveryScreenAndCommandAndBreaksNothing) {
  const RandomRunOptions options{.seed = 7, .steps = 4000};
  const RandomRunFigures figures = RandomRun(options);
  std::ostringstream report;
  PrintFigures(options, figures, report);
  ASSERT_EQ(figures.failure, "") << report.str();
  EXPECT_EQ(figures.steps, 4000);
  EXPECT_GE(figures.checks, figures.steps);
  for (const char* screen : {"title", "size selection", "main screen", "file selector", "save name",
                             "error message", "prompt or choice panel", "help page"}) {
    EXPECT_GT(figures.screens.count(screen), 0u) << screen << "\n" << report.str();
  }
  EXPECT_EQ(figures.commands.size(), 14u) << report.str();
  // Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+S/O/N/Q/E, F1, ?, T, Ctrl+arrows, Ctrl+Shift+arrows,
  // Shift+click and Ctrl+click.
  EXPECT_EQ(figures.keys.size(), 15u) << report.str();
  EXPECT_GT(figures.terminations, 0) << report.str();
  EXPECT_GT(figures.recoveries, 0) << report.str();
  EXPECT_GT(figures.drops, 0) << report.str();
  EXPECT_GT(figures.focus_losses, 0) << report.str();
  EXPECT_GT(figures.resizes, 1) << report.str();
}

}  // namespace
}  // namespace bittiler::reliability
