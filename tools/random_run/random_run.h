// A long run of random user input on the headless host: pointer moves, presses, releases, keys,
// typed text, dropped files, focus losses and window sizes, weighted by what the screen offers so
// that every screen and command is reached. After every step at which the editor waits for the
// user, the invariants that keep a picture safe are checked. At random moments the editor is ended
// from outside and started again: the recovery copy must hold the picture of the last step, or,
// after a kill that flushed nothing, of a step within the last second.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace bittiler::reliability {

struct RandomRunOptions {
  std::uint64_t seed = 1;
  long steps = 1000;
  double seconds = 0;  // a time budget instead of a step count, when not 0
  // Per thousand steps: the editor is ended from outside (a signal, or kill -9 with nothing
  // flushed) and started again, and the recovery copy must give back the picture.
  int terminations_per_thousand = 5;
};

struct RandomRunFigures {
  long steps = 0;
  long checks = 0;
  long starts = 0;
  long terminations = 0;  // signals and kills
  long recoveries = 0;    // pictures taken back at the next start
  long drops = 0;         // files dropped on the window
  long focus_losses = 0;
  long resizes = 0;                      // window sizes the pointer was placed through
  std::map<std::string, long> screens;   // waits seen on each screen
  std::map<std::string, long> commands;  // menu commands started
  std::map<std::string, long> keys;      // main screen keys and modifier clicks
  std::string failure;                   // the first broken invariant; empty if none
  std::string script;                    // the steps since the last start, as a rig script
};

RandomRunFigures RandomRun(const RandomRunOptions& options);
void PrintFigures(const RandomRunOptions& options, const RandomRunFigures& figures,
                  std::ostream& out);

}  // namespace bittiler::reliability
