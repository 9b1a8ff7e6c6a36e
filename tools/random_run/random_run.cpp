#include "random_run/random_run.h"

#include <signal.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/picture_state.h"
#include "core/recovery.h"
#include "files/file_select.h"
#include "platform/drives.h"
#include "platform/host/headless/rig.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/picture_file.h"
#include "platform/text.h"
#include "program/main_loop.h"
#include "program/program.h"
#include "random_run/run_invariants.h"

namespace bittiler::reliability {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 14> kCommandNames = {
    "load",    "save",    "delete", "compare",     "mirror",        "flip", "rotate",
    "stretch", "enlarge", "shrink", "size change", "colour change", "exit", "start over"};

// Left column bands 1-7, then the right column's: the order of kCommandNames by band.
int CommandIndex(bool right, int band) {
  return 2 * (band - 1) + (right ? 1 : 0);
}

// Rotate, stretch, enlarge and shrink transform the picture at once, with no question first.
bool TransformsAtOnce(int band) {
  return band == 4 || band == 5;
}

// A folder tree that is removed with everything in it.
class RunFolders {
 public:
  RunFolders() {
    std::string pattern = (fs::temp_directory_path() / "bittiler-random-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    Refill();
  }
  // Puts back the pictures a run deleted, so that the selector always has something to offer.
  void Refill() const {
    fs::create_directories(Pictures() / "SUB");
    fs::create_directories(Floppy());
    WritePicture(Pictures() / "CAT16.GRA", 16, 1);
    WritePicture(Pictures() / "DOG32.GRA", 32, 2);
    WritePicture(Pictures() / "BIG64.GRA", 64, 3);
    WritePicture(Pictures() / "SUB" / "ANT16.GRA", 16, 4);
    WritePicture(Floppy() / "FLY32.GRA", 32, 5);
    std::ofstream(Pictures() / "BAD16.GRA", std::ios::binary) << "\xFD";  // shorter than a header
  }
  ~RunFolders() {
    std::error_code error;
    fs::remove_all(root_, error);
  }
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;

  const fs::path& Root() const { return root_; }
  fs::path Pictures() const { return root_ / "pics"; }
  fs::path Floppy() const { return root_ / "floppy"; }
  fs::path Missing() const { return root_ / "unplugged"; }

 private:
  static void WritePicture(const fs::path& path, int size, int seed) {
    std::vector<std::uint16_t> block(ImageBlockSize(size, size) / 2 + 1);
    block[0] = static_cast<std::uint16_t>(size);
    block[1] = static_cast<std::uint16_t>(size);
    for (std::size_t i = 4; i < ImageBlockSize(size, size); ++i) {
      SetBlockByte(block, i, static_cast<std::uint8_t>(i * 37 + seed * 101));
    }
    const auto bytes = EncodePictureFile(block);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root_;
};

// What the recovery copy should hold from a moment on: nothing, or an unsaved picture.
struct Kept {
  Micros at = 0;
  bool unsaved = false;
  int size = 0;
  std::vector<std::uint8_t> pixels;

  bool SamePicture(const Kept& other) const {
    return unsaved == other.unsaved && (!unsaved || (size == other.size && pixels == other.pixels));
  }
};

// The picture on the main screen now.
Kept KeptNow(Micros at) {
  Kept kept;
  kept.at = at;
  kept.unsaved = Editor().ChangeCount != 0;
  kept.size = Editor().PictureSize;
  for (int y = 0; y < kept.size; ++y) {
    for (int x = 0; x < kept.size; ++x) {
      kept.pixels.push_back(TheMachine().pages[1][PixelIndex(kPreviewX + x, kPreviewY + y)]);
    }
  }
  return kept;
}

class Run {
 public:
  explicit Run(const RandomRunOptions& options)
      : random_(options.seed), terminations_(options.terminations_per_thousand) {}

  RandomRunFigures& figures() { return figures_; }

  void Start() {
    script_.str("");
    RigOptions options;
    options.arguments = {"--drive", "B=" + folders_.Floppy().string(), "--drive",
                         "C=" + folders_.Missing().string()};
    options.working_directory = folders_.Pictures();
    options.state_home = folders_.Root() / "state";
    script_ << "# in " << folders_.Pictures().string()
            << " (the pictures of RunFolders): bittiler --headless --script THIS --drive B="
            << folders_.Floppy().string() << " --drive C=" << folders_.Missing().string() << "\n";
    left_down_ = right_down_ = false;
    since_start_ = true;
    saved_.reset();
    folders_.Refill();
    main_page_.reset();
    rig_.reset();
    rig_ = std::make_unique<Rig>(RunEditor, options);
    ++figures_.starts;
    ++figures_.screens["title"];
    kept_ = {Kept{}};
  }

  // Starts again after an end; the copy must be one of `candidates`. False once it is not.
  bool StartAgain(const std::vector<Kept>& candidates) {
    Start();
    const bool offered = TextRowString(9, 51, 22) == "前回の絵が残っています";
    const auto any = [&](auto&& match) {
      return std::any_of(candidates.begin(), candidates.end(), match);
    };
    if (!offered) {
      if (any([](const Kept& k) { return !k.unsaved; })) return true;
      return Fail("an unsaved picture was not offered after the editor was ended");
    }
    if (!any([](const Kept& k) { return k.unsaved; })) {
      return Fail("a copy was offered that should have been removed");
    }
    if (Chance(20)) {
      script_ << "# the recovery question: no\n";
      Click(kChoicePanel.left + 20, kChoicePanel.bottom - 5);
      return true;
    }
    script_ << "# the recovery question: yes\n";
    Click(kChoicePanel.left + 20, kChoicePanel.top + 5);
    if (!AtMainLoopWait()) return Fail("yes to the recovery question did not lead to the editor");
    const Kept restored = KeptNow(rig_->Now());
    if (!any([&](const Kept& k) { return k.unsaved && k.SamePicture(restored); })) {
      return Fail("the recovered picture is not the picture of a recent step");
    }
    ++figures_.recoveries;
    since_start_ = false;
    kept_ = {restored};
    return true;
  }

  // As kill -9: nothing is flushed, so the copy is what was last written, at most a second
  // behind: a picture of the last second, or the one before it.
  bool Kill() {
    const Micros now = rig_->Now();
    std::vector<Kept> candidates;
    for (const Kept& kept : kept_) {
      if (kept.at > now - kRecoveryDelay) candidates.push_back(kept);
    }
    const auto before = std::find_if(kept_.rbegin(), kept_.rend(),
                                     [&](const Kept& k) { return k.at <= now - kRecoveryDelay; });
    if (before != kept_.rend()) candidates.push_back(*before);
    script_ << "# killed\n";
    rig_.reset();
    return StartAgain(candidates);
  }

  // The editor ended from outside, at a random moment.
  bool Terminate() {
    ++figures_.terminations;
    if (Chance(50)) return Kill();
    static const std::pair<const char*, int> signals[] = {
        {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}};
    const auto& [name, number] = signals[Uniform(0, 2)];
    script_ << "signal " << name << "\n";
    rig_->Terminate(number);
    if (!rig_->Ended() || rig_->ExitStatus() != 128 + number) {
      return Fail(std::string("SIGNAL ") + name + " did not end the editor at once");
    }
    return StartAgain({kept_.back()});
  }

  // One step of input; false once an invariant broke.
  bool Step() {
    const Screen screen = CurrentScreen(rig_->Ended());
    if (screen == Screen::Ended) {
      // The farewell follows a yes to the exit question, which throws the copy away; any other
      // end keeps the picture of the last wait.
      const bool farewell = TextRowString(10, 22, 10) == "Thank You ";
      if (!StartAgain({farewell ? Kept{} : kept_.back()})) return false;
      return Check(Action{});
    }
    if (OutsideTheFolders(screen)) {
      if (!Kill()) return false;
      return Check(Action{});
    }
    if (Uniform(1, 1000) <= terminations_) {
      if (!Terminate()) return false;
      return Check(Action{});
    }
    presses_before_ = TheMachine().pointer.presses;
    const Action action = Choose(screen);
    ++figures_.steps;
    return Check(action);
  }

 private:
  struct Action {
    Screen screen = Screen::Ended;
    bool stroke = false;       // a pen ran on the main screen
    bool transform = false;    // a transform ran at once
    bool rebuild = false;      // a command that may redraw the whole main screen began
    bool save_return = false;  // Return ended the save name
    bool start_over_done = false;
  };

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Uniform(1, 100) <= percent; }

  void Move(int x, int y) {
    script_ << "move " << x << " " << y << "\n";
    rig_->Move(x, y);
  }
  void Press(MouseButton button) {
    script_ << "press " << (button == MouseButton::Left ? "left" : "right") << "\n";
    (button == MouseButton::Left ? left_down_ : right_down_) = true;
    rig_->Press(button);
  }
  void Release(MouseButton button) {
    script_ << "release " << (button == MouseButton::Left ? "left" : "right") << "\n";
    (button == MouseButton::Left ? left_down_ : right_down_) = false;
    rig_->Release(button);
  }
  void Click(int x, int y, MouseButton button = MouseButton::Left) {
    script_ << "click " << x << " " << y << (button == MouseButton::Left ? " left" : " right")
            << "\n";
    rig_->Click(x, y, button);
    // The rig hands back once the program waits, even while the click's release is still to
    // come; a hand lets go before it clicks again.
    script_ << "wait 0.05\n";
    rig_->Wait(kClickHold);
  }
  void Key(const char* name, std::uint16_t key_word) {
    script_ << "key " << name << "\n";
    rig_->Key(key_word);
  }
  // A key with Shift and Ctrl held as `shift` says, let go again after it.
  void KeyHeld(const char* name, std::uint16_t key_word, std::uint8_t shift) {
    script_ << "hold" << ((shift & kCtrlKey) != 0 ? " ctrl" : "")
            << ((shift & kShiftKey) != 0 ? " shift" : "") << "\n";
    rig_->Hold(shift);
    Key(name, key_word);
    script_ << "hold none\n";
    rig_->Hold(0);
  }
  void ClickHeld(int x, int y, std::uint8_t shift, MouseButton button) {
    script_ << "hold" << ((shift & kCtrlKey) != 0 ? " ctrl" : "")
            << ((shift & kShiftKey) != 0 ? " shift" : "") << "\n";
    rig_->Hold(shift);
    Click(x, y, button);
    script_ << "hold none\n";
    rig_->Hold(0);
  }

  // The keys and modifier clicks of the main screen: undo and redo most, the menu keys, the
  // export, the help page, lines and colour picks.
  void MainScreenKey(Action& action) {
    // A release first is a step of its own: what it paints is not the key's doing.
    if (left_down_ || right_down_) return ReleaseAll();
    const int pick = Uniform(0, 99);
    const auto legend = [](char c) { return KeyWordForLegend(c).value_or(0); };
    if (pick < 30) {
      KeyHeld("Z", legend('Z'), kCtrlKey);
      ++figures_.commands["undo"];
    } else if (pick < 40) {
      KeyHeld("Y", legend('Y'), kCtrlKey);
      ++figures_.commands["redo"];
    } else if (pick < 48) {
      KeyHeld("Z", legend('Z'), kCtrlKey | kShiftKey);
      ++figures_.commands["redo"];
    } else if (pick < 54) {
      KeyHeld("S", legend('S'), kCtrlKey);
    } else if (pick < 59) {
      KeyHeld("O", legend('O'), kCtrlKey);
    } else if (pick < 63) {
      starting_over_ = true;
      action.start_over_done = Editor().ChangeCount == 0;
      KeyHeld("N", legend('N'), kCtrlKey);
    } else if (pick < 65) {
      KeyHeld("Q", legend('Q'), kCtrlKey);
    } else if (pick < 71) {
      KeyHeld("E", legend('E'), kCtrlKey);
      ++figures_.commands["export"];
    } else if (pick < 76) {
      Chance(50) ? Key("F1", KeyWordForScan(kScanF1)) : KeyHeld("/", legend('/'), kShiftKey);
      ++figures_.commands["help"];
    } else if (pick < 90) {
      ClickHeld(Uniform(0, kCanvasRight + 15), Uniform(0, kScreenHeight - 1), kShiftKey,
                Chance(80) ? MouseButton::Left : MouseButton::Right);
      ++figures_.commands["line"];
    } else {
      const bool canvas = Chance(70);
      ClickHeld(canvas ? Uniform(0, kCanvasRight) : Uniform(kPreviewX, kPreviewX + 63),
                canvas ? Uniform(0, kScreenHeight - 1) : Uniform(kPreviewY, kPreviewY + 63),
                kCtrlKey, MouseButton::Left);
      ++figures_.commands["colour pick"];
    }
    // Undo of a size change or a start over rebuilds the screen.
    action.rebuild = true;
  }

  void Type(const std::string& text) {
    script_ << "type " << text << "\n";
    rig_->Type(text);
  }

  void RandomKey() {
    static const struct {
      const char* name;
      std::uint8_t scan;
    } keys[] = {{"RETURN", kScanReturn}, {"ESC", kScanEsc},      {"TAB", kScanTab},
                {"UP", kScanUp},         {"DOWN", kScanDown},    {"LEFT", kScanLeft},
                {"RIGHT", kScanRight},   {"BS", kScanBackSpace}, {"SPACE", kScanSpace}};
    static const char legends[] = "[]abcz19";
    if (Chance(70)) {
      const auto& key = keys[Uniform(0, std::size(keys) - 1)];
      Key(key.name, KeyWordForScan(key.scan));
      return;
    }
    const char legend = legends[Uniform(0, sizeof legends - 2)];
    const std::string name(1, legend);
    Key(name.c_str(), KeyWordForLegend(legend).value_or(0));
  }

  // Moves, clicks, keys and waits anywhere, for what no screen expects.
  void Wander(bool avoid_menu = false) {
    const int pick = Uniform(0, 9);
    if (pick < 4) {
      Move(Uniform(-20, kScreenWidth + 20), Uniform(-20, kScreenHeight + 20));
    } else if (pick < 6) {
      int x = Uniform(0, kScreenWidth - 1);
      // On the main screen the menu is chosen on purpose, so that its commands are counted.
      while (avoid_menu &&
             (InMenuColumn(MenuColumn::Left, x) || InMenuColumn(MenuColumn::Right, x))) {
        x = Uniform(0, kScreenWidth - 1);
      }
      Click(x, Uniform(0, kScreenHeight - 1), Chance(70) ? MouseButton::Left : MouseButton::Right);
    } else if (pick < 8) {
      RandomKey();
    } else {
      const int tenths = Uniform(1, 15);
      script_ << "wait " << tenths / 10.0 << "\n";
      rig_->Wait(tenths * kMicrosPerSecond / 10);
    }
  }

  void ReleaseAll() {
    if (left_down_) Release(MouseButton::Left);
    if (right_down_) Release(MouseButton::Right);
  }

  Action Choose(Screen screen) {
    Action action;
    action.screen = screen;
    ++figures_.screens[ScreenName(screen)];
    if ((left_down_ || right_down_) && (screen != Screen::MainScreen || Chance(30))) {
      ReleaseAll();
      return action;
    }
    switch (screen) {
      case Screen::SizeSelection:
        if (Chance(2)) {
          script_ << "click " << 480 << " " << 200 << " both\n";
          rig_->ClickBoth(480, 200);
        } else if (Chance(75)) {
          Click(Uniform(kSizeBoxes.left, kSizeBoxes.right),
                Uniform(kSizeBoxes.top, kSizeBoxes.bottom + 1));
        } else {
          Wander();
        }
        break;
      case Screen::MainScreen:
        ChooseOnMainScreen(action);
        break;
      case Screen::FileSelector:
        if (Chance(65)) {
          RandomKey();
        } else if (Chance(80)) {
          Click(Uniform(40, 600), Uniform(130, 330));
        } else {
          Wander();
        }
        break;
      case Screen::SaveName: {
        static const char* const names[] = {"cat", "a",  "abcdef", "abcdefg", "a/b",
                                            "..",  "ｶﾀ", "猫",     "x:y",     ""};
        if (Chance(70)) {
          Type(names[Uniform(0, std::size(names) - 1)]);
          action.save_return = true;
          Key("RETURN", KeyWordForScan(kScanReturn));
        } else {
          RandomKey();
        }
        break;
      }
      case Screen::ErrorMessage:
        if (Chance(60)) {
          Click(Uniform(0, 639), Uniform(0, 399));
        } else {
          Wander();
        }
        break;
      case Screen::Prompt:
        if (Chance(70)) {
          const int y = Uniform(kChoicePanel.top, kChoicePanel.bottom);
          Click(Uniform(kChoicePanel.left, kChoicePanel.right), y);
          action.start_over_done = starting_over_ && y < 240;  // the upper answer: yes

        } else {
          Wander();
        }
        break;
      case Screen::Ended:
        break;
    }
    return action;
  }

  void ChooseOnMainScreen(Action& action) {
    const int pick = Uniform(0, 99);
    if (pick < 35) {
      const bool right = Chance(50);
      const int band = Uniform(1, 7);
      // Exit and start over end most runs early; let the picture grow a little first.
      if ((band == 7) && Chance(60)) return ChooseOnMainScreen(action);
      ReleaseAll();
      const ScreenBox box = MenuBox(right ? MenuColumn::Right : MenuColumn::Left, band);
      Click(Uniform(box.left, box.right), box.top + Uniform(1, kMenuBandHeight - 1));
      ++figures_.commands[kCommandNames[CommandIndex(right, band)]];
      action.transform = TransformsAtOnce(band);
      action.rebuild = (!right && band == 6) || (right && band == 7) || (!right && band == 7);
      starting_over_ = right && band == 7;
      // With nothing unsaved there is no question: the picture starts over at once.
      action.start_over_done = starting_over_ && Editor().ChangeCount == 0;
    } else if (pick < 65) {
      const MouseButton button = Chance(75) ? MouseButton::Left : MouseButton::Right;
      const int x = Uniform(0, kCanvasRight + 15), y = Uniform(0, kScreenHeight - 1);
      if (left_down_ || right_down_) {
        Move(x, y);
      } else if (Chance(50)) {
        Click(x, y, button);
      } else {
        Move(x, y);
        Press(button);
      }
      action.stroke = PointerPaints();
    } else if (pick < 75) {
      ReleaseAll();
      Click(Uniform(610, 630), 20 * Uniform(0, 15) + Uniform(80, 100));
    } else if (pick < 76) {
      ReleaseAll();
      script_ << "click 200 200 both\n";
      rig_->ClickBoth(200, 200);
    } else if (pick < 77) {
      ReleaseAll();
      script_ << "close\n";
      rig_->CloseWindow();
    } else if (pick < 87) {
      MainScreenKey(action);
    } else if (left_down_ || right_down_) {
      // A button held over a menu or a question would answer it again and again: in virtual
      // time such a run never waits for the user again.
      ReleaseAll();
    } else {
      Wander(true);
    }
  }

  // A press, or a move with a button held, over the canvas paints a cell.
  bool PointerPaints() const {
    const PointerDriver& pointer = TheMachine().pointer;
    return (left_down_ || right_down_ || pointer.presses != presses_before_) && pointer.x < 410 &&
           pointer.y > kCanvasTop && pointer.y < kCanvasBottom;
  }

  bool OutsideTheFolders(Screen screen) {
    if (screen != Screen::FileSelector || DlogMgr::BrowsePath().empty()) return false;
    try {
      return !Inside({folders_.Root()}, drives::ToHostPath(DlogMgr::BrowsePath()));
    } catch (const std::exception&) {
      return false;
    }
  }

  bool Fail(const std::string& what) {
    figures_.failure = what;
    figures_.script = script_.str();
    return false;
  }

  bool Check(const Action& action) {
    ++figures_.checks;
    if (!rig_->Failure().empty()) return Fail("the program failed: " + rig_->Failure());
    if (auto broken = CheckFilesInside({folders_.Root()}, rig_->host().Files()); !broken.empty()) {
      return Fail(broken);
    }
    const auto touched_picture_file = [&](const char* operation) {
      for (const auto& record : rig_->host().Files()) {
        const std::string extension = fs::path(record.path).extension().string();
        if (record.operation == operation && (extension == ".GRA" || extension == ".gra"))
          return true;
      }
      return false;
    };
    const bool wrote = touched_picture_file("write");
    const bool read = touched_picture_file("read");
    rig_->host().ClearLogs();
    if (!rig_->Ended() && AtMainLoopWait()) {
      Kept now = KeptNow(rig_->Now());
      if (!now.SamePicture(kept_.back())) kept_.push_back(std::move(now));
    }
    const Screen screen = CurrentScreen(rig_->Ended());
    if (screen == Screen::Ended || screen == Screen::SizeSelection) return true;
    if (screen == Screen::FileSelector) {
      if (main_page_) {
        if (auto broken = CheckPageKept(*main_page_); !broken.empty()) return Fail(broken);
      }
      return true;
    }
    if (main_page_ && !rebuild_pending_ && !action.rebuild) {
      if (auto broken = CheckFixedPartsKept(*main_page_, screen != Screen::MainScreen);
          !broken.empty())
        return Fail(broken);
    }
    if (action.rebuild) rebuild_pending_ = true;
    if (screen != Screen::MainScreen) return true;

    if (auto broken = CheckCanvasShowsPreview(); !broken.empty()) return Fail(broken);
    if (auto broken = CheckScratchBlank(); !broken.empty()) return Fail(broken);
    const int changes = Editor().ChangeCount;
    if (since_start_ && changes != 0) return Fail("ChangeCount is not 0 right after start-up");
    if (action.screen == Screen::SaveName && action.save_return && wrote && changes != 0) {
      return Fail("ChangeCount is not 0 right after a save");
    }
    if (action.screen == Screen::MainScreen && (action.stroke || action.transform) &&
        changes == 0) {
      return Fail(action.stroke ? "ChangeCount is 0 after a stroke"
                                : "ChangeCount is 0 after a transform");
    }
    if (action.start_over_done && changes != 0) {
      return Fail("ChangeCount is not 0 right after a start over");
    }
    // With undo and redo: ChangeCount is 0 exactly when the history stands on the saved step,
    // and then the picture is the one last saved, loaded or begun.
    if ((changes == 0) != PictureSaved()) {
      return Fail("ChangeCount and the history's saved step disagree");
    }
    if (changes == 0) {
      PictureState shown = CapturePicture();
      // A start over answered yes (wherever on the panel's middle line the click fell).
      const bool started_over =
          action.start_over_done || (starting_over_ && action.screen == Screen::Prompt);
      const bool newly_saved =
          since_start_ || !saved_ || (action.save_return && wrote) || started_over || read;
      if (newly_saved) {
        saved_ = std::move(shown);
      } else if (!(shown == *saved_)) {
        return Fail("ChangeCount is 0 but the picture is not the one last saved, loaded or begun");
      }
    }
    since_start_ = false;
    rebuild_pending_ = false;
    starting_over_ = false;
    main_page_ = TheMachine().pages[1];
    return true;
  }

  std::mt19937_64 random_;
  int terminations_;
  std::vector<Kept> kept_;  // since this start, at the main loop's waits
  RunFolders folders_;
  std::unique_ptr<Rig> rig_;
  RandomRunFigures figures_;
  std::ostringstream script_;
  bool left_down_ = false;
  bool right_down_ = false;
  std::uint32_t presses_before_ = 0;
  bool since_start_ = true;
  bool rebuild_pending_ = false;
  bool starting_over_ = false;
  std::optional<PictureState> saved_;  // the picture as last saved, loaded or begun
  std::optional<GraphicsPage> main_page_;
};

}  // namespace

RandomRunFigures RandomRun(const RandomRunOptions& options) {
  Run run(options);
  run.Start();
  const auto begin = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double>(options.seconds);
  for (;;) {
    if (options.seconds > 0 ? std::chrono::steady_clock::now() - begin >= budget
                            : run.figures().steps >= options.steps) {
      break;
    }
    if (!run.Step()) break;
  }
  return run.figures();
}

void PrintFigures(const RandomRunOptions& options, const RandomRunFigures& figures,
                  std::ostream& out) {
  out << "seed " << options.seed << ": " << figures.steps << " steps, " << figures.checks
      << " invariant checks, " << figures.starts << " starts, " << figures.terminations
      << " ended from outside, " << figures.recoveries << " pictures recovered\n";
  out << "screens:";
  for (const auto& [name, count] : figures.screens) out << " " << name << " " << count << ";";
  out << "\ncommands (" << figures.commands.size() << " of " << kCommandNames.size() << "):";
  for (const auto& [name, count] : figures.commands) out << " " << name << " " << count << ";";
  out << "\n";
  if (!figures.failure.empty()) {
    out << "FAILED: " << figures.failure << "\nsteps since the last start:\n" << figures.script;
  }
}

}  // namespace bittiler::reliability
