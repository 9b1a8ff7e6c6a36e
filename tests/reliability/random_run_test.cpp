#include "random_run/random_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "program/command_table.h"

namespace bittiler::reliability {
namespace {

TEST(RandomRunTest, AFixedSeedReachesEveryScreenAndCommandAndBreaksNothing) {
  const RandomRunOptions options{.seed = 7, .steps = 8000};
  const RandomRunFigures figures = RandomRun(options);
  std::ostringstream report;
  PrintFigures(options, figures, report);
  ASSERT_EQ(figures.failure, "") << report.str();
  EXPECT_EQ(figures.steps, 8000);
  EXPECT_GE(figures.checks, figures.steps);
  for (const char* screen : {"title", "size selection", "main screen", "file selector", "save name",
                             "error message", "prompt or choice panel", "help page"}) {
    EXPECT_GT(figures.screens.count(screen), 0u) << screen << "\n" << report.str();
  }
  // Every menu box; every key the main screen runs, Shift+click and Ctrl+click.
  std::size_t boxes = 0, keys = 0;
  for (const CommandRecord& command : Commands()) {
    boxes += command.box.has_value();
    for (const CommandKey& key : command.keys) {
      const bool click = command.id == CommandId::Line || command.id == CommandId::Pick;
      keys += key.Listed() && ((key.Typed() && command.run != nullptr) || click);
    }
  }
  EXPECT_GE(boxes, 14u);
  EXPECT_GE(keys, 15u);
  EXPECT_EQ(figures.commands.size(), boxes) << report.str();
  EXPECT_EQ(figures.keys.size(), keys) << report.str();
  EXPECT_GT(figures.terminations, 0) << report.str();
  EXPECT_GT(figures.recoveries, 0) << report.str();
  EXPECT_GT(figures.drops, 0) << report.str();
  EXPECT_GT(figures.focus_losses, 0) << report.str();
  EXPECT_GT(figures.resizes, 1) << report.str();
}

// Seed 2 once found the palette editor redrawing the main screen's lines on the hidden page;
// seed 12 an undo to another size taken for a main screen that lost its fixed parts; seed 4242,
// at its 7928th step, the run's own model missing a picture loaded by a yes to the unsaved
// picture's question just before a waiting drop's error message.
TEST(RandomRunTest, SeedsThatFoundFaultsRunClean) {
  const std::pair<std::uint64_t, long> cases[] = {{2, 600}, {12, 600}, {4242, 7930}};
  for (const auto& [seed, steps] : cases) {
    const RandomRunOptions options{.seed = seed, .steps = steps};
    const RandomRunFigures figures = RandomRun(options);
    std::ostringstream report;
    PrintFigures(options, figures, report);
    EXPECT_EQ(figures.failure, "") << "seed " << seed << "\n" << report.str();
  }
}

}  // namespace
}  // namespace bittiler::reliability
