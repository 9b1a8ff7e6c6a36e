/*
 * Plays a script against a Rig, one line at a time. RunScript reads a line, Step has
 * ParseScriptLine turn it into a step, and Act drives the rig with it or passes an expectation on
 * to Expect, which looks at the machine, the disk or the rig. A failed expectation is reported and
 * counted and the script goes on; a malformed line ends it. Steps share the one rig, so an
 * expectation sees what the earlier steps left behind.
 */
#include "hosts/headless/script.h"

#include <filesystem>
#include <istream>
#include <ostream>

#include "hosts/headless/script_steps.h"
#include "platform/encoding.h"
#include "platform/machine.h"
#include "platform/termination_signals.h"
#include "platform/text.h"

namespace bittiler {
namespace {

class Runner {
 public:
  Runner(Rig& rig, const std::string& name, std::ostream& report)
      : rig_(rig), name_(name), report_(report) {}

  // False when the line cannot be read.
  bool Step(const std::string& line, int number) {
    number_ = number;
    const ScriptLine parsed = ParseScriptLine(line);
    if (!parsed.malformed.empty()) {
      // The malformed line counts as a step too; blank lines and comments do not.
      ++outcome.steps;
      report_ << name_ << ":" << number_ << ": " << parsed.malformed << "\n";
      outcome.malformed = true;
      return false;
    }
    if (!parsed.step) return true;
    ++outcome.steps;
    // A real signal that came meanwhile reaches the program before the step.
    if (const int signal = termination_signals::TakePending(); signal != 0 && !rig_.Ended()) {
      // TakePending is called before Ended is asked, so a signal taken after the program has ended
      // is not passed on.
      rig_.Terminate(signal);
    }
    Act(*parsed.step);
    return true;
  }

  ScriptOutcome outcome;

 private:
  void Act(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
      case Kind::Move:
        rig_.Move(step.x, step.y);
        break;
      case Kind::Press:
        rig_.Press(step.button);
        break;
      case Kind::Release:
        rig_.Release(step.button);
        break;
      case Kind::Click:
        rig_.Click(step.x, step.y, step.button);
        break;
      case Kind::ClickBoth:
        rig_.ClickBoth(step.x, step.y);
        break;
      case Kind::Key:
        rig_.Key(step.key);
        break;
      case Kind::Hold:
        rig_.Hold(step.shift);
        break;
      case Kind::Type:
        rig_.Type(step.text);
        break;
      case Kind::Wait:
        rig_.Wait(step.duration);
        break;
      case Kind::AwaitSignal:
        // The flush matters because the next call blocks: whoever reads the report must see this
        // line to know that a signal is due.
        report_ << name_ << ":" << number_ << ": waiting for a signal" << std::endl;
        rig_.Terminate(termination_signals::Await());
        break;
      case Kind::Signal:
        // The parser sets a number on every Signal step, so it is read without a check.
        rig_.Terminate(static_cast<int>(*step.number));
        break;
      case Kind::Close:
        rig_.CloseWindow();
        break;
      case Kind::FocusLost:
        rig_.LoseFocus();
        break;
      case Kind::Drop:
        // A relative name is resolved against this process's current directory, while ExpectFile
        // starts from the host's WorkingDirectory.
        rig_.DropFile(std::filesystem::absolute(step.text));
        break;
      case Kind::Snapshot: {
        std::string error;
        if (!rig_.SaveSnapshot(step.text, error)) Fail(error);
        break;
      }
      default:
        // What has no case above is taken for an expectation, and what Expect does not list is
        // taken for ExpectRunning, so a new kind needs a case of its own.
        Expect(step);
    }
  }

  void Expect(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const Machine& machine = TheMachine();
    switch (step.kind) {
      case Kind::ExpectPixel: {
        // The parser has already held X and Y within the screen, so the index is used unchecked.
        const int actual = machine.pages[machine.shown_page][PixelIndex(step.x, step.y)];
        if (actual != *step.number)
          Fail("pixel (" + std::to_string(step.x) + "," + std::to_string(step.y) + ") is " +
               std::to_string(actual) + ", expected " + std::to_string(*step.number));
        break;
      }
      case Kind::ExpectText: {
        // Here x is the row and y the column. Only as much as the expected text's Shift-JIS length
        // is asked for, so whatever follows it in the row does not matter.
        const std::string actual = TextRowString(step.x, step.y, ShiftJisLength(step.text));
        if (actual != step.text)
          Fail("text at row " + std::to_string(step.x) + ", column " + std::to_string(step.y) +
               " is \"" + actual + "\", expected \"" + step.text + "\"");
        break;
      }
      case Kind::ExpectPalette:
        if (machine.palette[step.x] != *step.number)
          Fail("palette entry " + std::to_string(step.x) + " differs");
        break;
      case Kind::ExpectFile:
      case Kind::ExpectNoFile:
        ExpectFile(step);
        break;
      case Kind::ExpectEnded:
        // The status is compared only when the script gives one; a bare "expect ended" accepts
        // any.
        if (!rig_.Ended()) {
          Fail("the program is still running");
        } else if (step.number && rig_.ExitStatus() != *step.number) {
          Fail("exit status " + std::to_string(rig_.ExitStatus()));
        }
        break;
      default:  // ExpectRunning
        if (rig_.Ended()) Fail("the program has ended");
    }
  }

  void ExpectFile(const ScriptStep& step) {
    const std::filesystem::path file = rig_.host().WorkingDirectory() / step.text;
    std::error_code error;
    // With the error argument nothing is thrown: a path that cannot be examined counts as absent,
    // and so does a directory.
    const bool exists = std::filesystem::is_regular_file(file, error);
    if (step.kind == ScriptStep::Kind::ExpectNoFile) {
      if (exists) Fail(step.text + " exists");
      return;
    }
    if (!exists) {
      Fail(step.text + " does not exist");
      return;
    }
    if (!step.number) return;
    // If the size cannot be read, file_size returns the largest unsigned value, which turns into
    // -1 here and matches no BYTES, since the parser takes none below 0.
    const auto size = static_cast<long long>(std::filesystem::file_size(file, error));
    if (size != *step.number)
      Fail(step.text + " has " + std::to_string(size) + " bytes, expected " +
           std::to_string(*step.number));
  }

  void Fail(const std::string& message) {
    report_ << name_ << ":" << number_ << ": " << message << "\n";
    ++outcome.failed_expectations;
  }

  Rig& rig_;
  const std::string& name_;
  std::ostream& report_;
  int number_ = 0;
};

}  // namespace

ScriptOutcome RunScript(Rig& rig, std::istream& script, const std::string& script_name,
                        std::ostream& report) {
  Runner runner(rig, script_name, report);
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Blank lines and comments are counted as well, so reported numbers match the script as an
    // editor shows it.
    ++number;
    if (!runner.Step(line, number)) break;
  }
  return runner.outcome;
}

}  // namespace bittiler
