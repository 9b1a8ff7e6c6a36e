// A plain-text script that drives the program on the headless host, one step a line:
//   move X Y | press [left|right] | release [left|right] | click X Y [left|right|both]
//   key NAME | type TEXT | wait SECONDS | close | snapshot FILE.png
//   signal TERM|HUP|INT (as if the process got it) | wait signal (blocks until a real one)
//   expect pixel X Y COLOUR | expect text ROW COLUMN TEXT | expect palette INDEX 0xGRB
//   expect file PATH [BYTES] | expect nofile PATH | expect ended [STATUS] | expect running
// Blank lines and lines starting with # are ignored.
#pragma once

#include <iosfwd>
#include <string>

#include "hosts/headless/rig.h"

namespace bittiler {

struct ScriptOutcome {
  int steps = 0;
  int failed_expectations = 0;
  bool malformed = false;  // a line the runner could not read; the script stopped there
};

ScriptOutcome RunScript(Rig& rig, std::istream& script, const std::string& script_name,
                        std::ostream& report);

}  // namespace bittiler
