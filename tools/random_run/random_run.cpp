#include "random_run/random_run.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/keyboard_drawing.h"
#include "core/note_row.h"
#include "core/picture_state.h"
#include "core/readable_lines.h"
#include "core/recovery.h"
#include "core/selection.h"
#include "files/file_select.h"
#include "formats/picture_file.h"
#include "formats/picture_formats.h"
#include "formats/png_image.h"
#include "hosts/common/screen_placement.h"
#include "hosts/headless/rig.h"
#include "platform/catalogue.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/screen_outlines.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/command_table.h"
#include "program/main_loop.h"
#include "program/program.h"
#include "random_run/run_invariants.h"

namespace bittiler::reliability {
namespace {

namespace fs = std::filesystem;

// The name a command goes by in the figures: its English label without the blanks.
std::string CommandName(const CommandRecord& command) {
  std::string name;
  for (const char c : TextIn(Language::en, command.label)) {
    if (c != ' ') name += c;
  }
  return name;
}

std::size_t MenuBoxCount() {
  return std::ranges::count_if(Commands(),
                               [](const auto& command) { return command.box.has_value(); });
}

// These transform the picture at once, with no question first.
bool TransformsAtOnce(CommandId id) {
  using enum CommandId;
  return id == Rotate || id == Widen || id == Enlarge || id == Shrink;
}

// How often a command's keys are typed, against each other. Undo and redo most, so that long
// runs of them go deep into the history; a command not named here gets kOtherKeyWeight.
constexpr std::pair<CommandId, int> kKeyWeights[] = {
    {CommandId::Undo, 24},
    {CommandId::Redo, 20},
    {CommandId::Help, 10},
    {CommandId::Export, 5},
    {CommandId::ExportMag, 3},
    {CommandId::Save, 7},
    {CommandId::Load, 7},
    {CommandId::New, 7},
    {CommandId::Quit, 5},
    {CommandId::TiledView, 6},
    {CommandId::ShiftLeft, 2},
    {CommandId::ShiftRight, 2},
    {CommandId::ShiftUp, 2},
    {CommandId::ShiftDown, 2},
    {CommandId::HalfShiftLeft, 1},
    {CommandId::HalfShiftRight, 1},
    {CommandId::HalfShiftUp, 1},
    {CommandId::HalfShiftDown, 1},
    // The drawing tools' keys, many among them: each a little less often.
    {CommandId::PenTool, 3},
    {CommandId::FillTool, 3},
    {CommandId::LineTool, 3},
    {CommandId::RectangleTool, 3},
    {CommandId::FilledRectangleTool, 3},
    {CommandId::EllipseTool, 3},
    {CommandId::FilledEllipseTool, 3},
    {CommandId::SelectTool, 3},
    {CommandId::BackToPen, 4},
    {CommandId::GridLines, 3},
    {CommandId::Copy, 3},
    {CommandId::Cut, 3},
    {CommandId::Paste, 3},
    {CommandId::Stamp, 3},
    {CommandId::ClearSelection, 5},
    {CommandId::SelectAll, 3},
    {CommandId::CursorLeft, 2},
    {CommandId::CursorRight, 2},
    {CommandId::CursorUp, 2},
    {CommandId::CursorDown, 2},
    {CommandId::PressAtCursor, 3},
    {CommandId::RightPressAtCursor, 3},
};
constexpr int kOtherKeyWeight = 4;

int KeyWeight(CommandId id) {
  for (const auto& [command, weight] : kKeyWeights) {
    if (command == id) return weight;
  }
  return kOtherKeyWeight;
}

// Every typed key of the main screen, from the command records, with its share of the weight
// of its command and the name a script types it by.
struct MainKey {
  const CommandRecord* command;
  const CommandKey* key;
  int weight;
};

std::vector<MainKey> MainKeys() {
  std::vector<MainKey> keys;
  for (const CommandRecord& command : Commands()) {
    if (command.run == nullptr) continue;
    const auto typed = std::ranges::count_if(command.keys, &CommandKey::Typed);
    for (const CommandKey& key : command.keys) {
      if (!key.Typed()) continue;
      keys.push_back(
          {&command, &key, std::max(1, KeyWeight(command.id) / static_cast<int>(typed))});
    }
  }
  return keys;
}

// An unlisted key (the other arrows) counts under the listed key that does the same.
std::string FigureName(const CommandRecord& command, const CommandKey& key) {
  if (key.Listed()) return std::string(key.name);
  for (const CommandRecord& other : Commands()) {
    for (const CommandKey& named : other.keys) {
      if (named.Listed() && other.label == command.label) return std::string(named.name);
    }
  }
  throw std::logic_error("a key that no listed key names");
}

std::string ScriptKeyName(const CommandKey& key) {
  if (key.legend == '\x1B') return "ESC";
  if (key.legend != 0) return std::string(1, key.legend);
  static const std::pair<std::uint8_t, const char*> named[] = {
      {kScanF1, "F1"},       {kScanUp, "UP"},       {kScanDown, "DOWN"},    {kScanLeft, "LEFT"},
      {kScanRight, "RIGHT"}, {kScanSpace, "SPACE"}, {kScanBackSpace, "BS"}, {kScanDelete, "DEL"}};
  for (const auto& [scan, name] : named) {
    if (scan == key.scan) return name;
  }
  throw std::logic_error("a key the scripts have no name for");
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
    // What a user might drop besides pictures: a PNG, a picture under a lower-case name, an empty
    // file, a folder, text under a picture's name.
    fs::create_directories(Drops() / "FOLDER.GRA");
    WritePicture(Drops() / "low16.gra", 16, 6);
    std::ofstream(Drops() / "EMPTY.GRA", std::ios::binary).flush();
    std::ofstream(Drops() / "TEXT32.GRA") << "not a picture\n";
    std::string error;
    const std::vector<std::uint8_t> rgb(16 * 16 * 3, 0x80);
    WriteRgbPng(Drops() / "GREY16.png", 16, 16, rgb, error);
    fs::copy_file(Drops() / "GREY16.png", Drops() / "PNG16.GRA",
                  fs::copy_options::overwrite_existing);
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
  fs::path Drops() const { return root_ / "drops"; }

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

  bool SamePixels(const Kept& other) const { return size == other.size && pixels == other.pixels; }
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

// The picture now as the history has it: under a shape begun by Space or Backspace, which undo
// and redo drop first.
Kept KeptUnderKeyShape(Micros at) {
  Kept kept = KeptNow(at);
  if (const auto under = PictureUnderKeyShape()) {
    for (int y = 0; y < kept.size; ++y) {
      for (int x = 0; x < kept.size; ++x) {
        kept.pixels[static_cast<std::size_t>(y * kept.size + x)] =
            static_cast<std::uint8_t>(under->Colour(x, y));
      }
    }
  }
  return kept;
}

class Run {
 public:
  explicit Run(const RandomRunOptions& options)
      : random_(options.seed), terminations_(options.terminations_per_thousand) {
    // A key already typed ends a wait of the main loop at once, and the step goes on to another
    // screen: each such wait keeps a copy of its picture, which the step's own checks never see.
    WatchMainLoopWaits([this] { KeepWaitPicture(); });
  }
  ~Run() { WatchMainLoopWaits(nullptr); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  RandomRunFigures& figures() { return figures_; }

  void Start() {
    ended_script_ = script_.str();
    script_.str("");
    RigOptions options;
    options.arguments = {"--drive", "B=" + folders_.Floppy().string(), "--drive",
                         "C=" + folders_.Missing().string()};
    options.working_directory = folders_.Pictures();
    options.state_home = folders_.Root() / "state";
    script_ << "# in " << folders_.Pictures().string()
            << " (the pictures of RunFolders): bittiler --headless --script THIS --drive B="
            << folders_.Floppy().string() << " --drive C=" << folders_.Missing().string() << "\n";
    left_down_ = right_down_ = second_click_held_ = false;
    size_click_.reset();
    since_start_ = true;
    exporting_ = false;
    saved_.reset();
    Resize(2 * kScreenWidth, 2 * kScreenHeight);
    folders_.Refill();
    main_page_.reset();
    main_text_.reset();
    help_text_.reset();
    undone_.reset();
    rig_.reset();
    rig_ = std::make_unique<Rig>(RunEditor, options);
    ++figures_.starts;
    ++figures_.screens["title"];
    kept_ = {Kept{}};
  }

  // Starts again after an end; the copy must be one of `candidates`. False once it is not.
  bool StartAgain(const std::vector<Kept>& candidates) {
    Start();
    restarted_ = true;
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
    saved_.reset();  // the recovered picture was never saved, and what was is not known here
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
    restarted_ = false;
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
    left_presses_before_ = TheMachine().pointer.left_presses;
    step_before_.reset();
    if (screen == Screen::MainScreen && AtMainLoopWait()) {
      // The history's picture: a shape begun by Space shows on the screen before it is a step.
      step_before_ = StepBefore{MeasureHistory(), CurrentPicture(), Editor().ChangeCount != 0};
    }
    // A drop waits while the editor does (the size box's double-click window): it may load
    // during any later step.
    dropped_ = FileDropped();
    Action action = Choose(screen);
    if (screen == Screen::SizeSelection && !rig_->Ended() && Editor().CellSize != 0) {
      const PointerDriver& pointer = TheMachine().pointer;
      size_click_ =
          SizeClick{pointer.left_press_x, pointer.left_press_y, pointer.presses, rig_->Now()};
    }
    if (dropped_) {
      action.edit = false;
      action.rebuild = true;
    }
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
    // Only the picture in memory could change (strokes, palette, transforms, undo and redo): no
    // save, load or start over, so ChangeCount may be 0 only on the picture last saved.
    bool edit = false;
    bool focus_lost = false;
    bool help = false;  // F1 or ? on the main screen
    // Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z on the main screen: the picture before it, and its size.
    std::optional<Kept> before_history_key;
    bool redo = false;
    // Keys or a drop were waiting before it: what they do comes first, and the picture before
    // the undo is not the one it was typed on.
    bool after_waiting_input = false;
  };

  // A shape begun by Space or Backspace is not yet the picture: the copy keeps the one under it.
  // A selection begun so draws nothing, whatever tool is chosen after it.
  static bool KeyShapeShown() { return PictureUnderKeyShape().has_value(); }

  void KeepWaitPicture() {
    if (kept_.empty() || KeyShapeShown()) return;
    Kept now = KeptNow(Now());
    if (!now.SamePicture(kept_.back())) kept_.push_back(std::move(now));
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Uniform(1, 100) <= percent; }

  // The window of the size last set: a point of screen pixel (x, y) anywhere inside that pixel's
  // square of window pixels, taken back to the screen pixel as the window hosts do.
  void Place(int& x, int& y) {
    const int window_x = placement_.left + x * placement_.scale + Uniform(0, placement_.scale - 1);
    const int window_y = placement_.top + y * placement_.scale + Uniform(0, placement_.scale - 1);
    const int screen_x = placement_.ScreenX(window_x), screen_y = placement_.ScreenY(window_y);
    if ((screen_x != x || screen_y != y) && placement_broken_.empty()) {
      std::ostringstream out;
      out << "window point " << window_x << "," << window_y << " of screen pixel " << x << "," << y
          << " maps back to " << screen_x << "," << screen_y;
      placement_broken_ = out.str();
    }
    x = screen_x;
    y = screen_y;
  }

  // A window resized to width x height: the screen at the largest whole scale that fits, centred.
  void Resize(int width, int height) {
    ++figures_.resizes;
    placement_ = PlaceScreen(width, height);
    const ScreenPlacement& p = placement_;
    script_ << "# the window is now " << width << " x " << height << ": the screen at " << p.scale
            << " x from " << p.left << "," << p.top << "\n";
    const bool fits = kScreenWidth * p.scale <= width && kScreenHeight * p.scale <= height;
    const bool larger_fits =
        kScreenWidth * (p.scale + 1) <= width && kScreenHeight * (p.scale + 1) <= height;
    const bool centred = std::abs(2 * p.left + kScreenWidth * p.scale - width) <= 1 &&
                         std::abs(2 * p.top + kScreenHeight * p.scale - height) <= 1;
    const bool covers = width <= kScreenWidth * p.scale && height <= kScreenHeight * p.scale;
    if (p.scale < 1 || (!fits && p.scale != 1) || larger_fits || !centred ||
        covers != p.covers_window) {
      std::ostringstream out;
      out << "a window of " << width << " x " << height << " places the screen at scale " << p.scale
          << " from " << p.left << "," << p.top;
      if (placement_broken_.empty()) placement_broken_ = out.str();
    }
  }

  void RandomResize() {
    static const std::pair<int, int> sizes[] = {{640, 400},   {1280, 800}, {1920, 1080}, {641, 401},
                                                {1279, 799},  {1000, 420}, {300, 200},   {1, 1},
                                                {3840, 2160}, {640, 2000}, {2000, 400}};
    if (Chance(70)) {
      const auto [width, height] = sizes[Uniform(0, std::size(sizes) - 1)];
      Resize(width, height);
    } else {
      Resize(Uniform(1, 4000), Uniform(1, 2500));
    }
  }

  void LoseFocus() {
    ++figures_.focus_losses;
    script_ << "focus lost\n";
    left_down_ = right_down_ = false;
    second_click_held_ = false;
    rig_->LoseFocus();
  }

  // A file dropped on the window: one of the run's pictures, something else from its folders,
  // a file of random bytes made for it, or a path that does not exist.
  void DropSomething() {
    static const char* const names[] = {
        "pics/CAT16.GRA",     "pics/DOG32.GRA",      "pics/BIG64.GRA",  "pics/BAD16.GRA",
        "pics/SUB/ANT16.GRA", "floppy/FLY32.GRA",    "drops/low16.gra", "drops/EMPTY.GRA",
        "drops/TEXT32.GRA",   "drops/GREY16.png",    "drops/PNG16.GRA", "drops/FOLDER.GRA",
        "pics/SUB",           "unplugged/GONE16.GRA"};
    fs::path path;
    if (Chance(25)) {
      path = folders_.Drops() / ("JUNK" + std::to_string(++junk_files_) + ".GRA");
      std::vector<std::uint8_t> bytes(Uniform(0, 48));
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(Uniform(0, 255));
      // Now and then a header that claims a picture, with too little behind it.
      if (bytes.size() >= 4 && Chance(50)) {
        bytes[0] = 16;
        bytes[1] = 0;
        bytes[2] = 16;
        bytes[3] = 0;
      }
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      script_ << "# " << path.filename().string() << " holds " << bytes.size() << " bytes:";
      for (const auto byte : bytes) script_ << " " << int{byte};
      script_ << "\n";
    } else {
      path = folders_.Root() / names[Uniform(0, std::size(names) - 1)];
    }
    script_ << "drop " << path.string() << "\n";
    ++figures_.drops;
    dropped_ = true;
    rig_->DropFile(path);
  }

  void Move(int x, int y) {
    Place(x, y);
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
    if (!left_down_ && !right_down_) second_click_held_ = false;
    rig_->Release(button);
  }
  void Click(int x, int y, MouseButton button = MouseButton::Left) {
    Place(x, y);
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
  // A key with the Shift and Ctrl keys in `shift` held for it only.
  void KeyHeld(std::uint8_t shift, const char* name, std::uint16_t key_word) {
    if (shift != 0) {
      script_ << "hold" << ((shift & kCtrlKey) != 0 ? " ctrl" : "")
              << ((shift & kShiftKey) != 0 ? " shift" : "") << "\n";
    }
    rig_->Hold(shift);
    Key(name, key_word);
    rig_->Hold(0);
    if (shift != 0) script_ << "hold none\n";
  }
  void Type(const std::string& text) {
    script_ << "type " << text << "\n";
    rig_->Type(text);
  }

  // `plain`: no Shift or Ctrl, none of the main screen's commands by key.
  void RandomKey(bool plain = false) {
    static const struct {
      const char* name;
      std::uint8_t scan;
    } keys[] = {{"RETURN", kScanReturn}, {"ESC", kScanEsc},      {"TAB", kScanTab},
                {"UP", kScanUp},         {"DOWN", kScanDown},    {"LEFT", kScanLeft},
                {"RIGHT", kScanRight},   {"BS", kScanBackSpace}, {"SPACE", kScanSpace},
                {"DEL", kScanDelete}};
    // With the drawing tools' keys, and with Ctrl the selection's.
    static const char legends[] = "[]abcz19ZYSONQET/FLRBGCXVA";
    // Now and then with Ctrl or Shift held: the main screen's keys where no screen expects them.
    const int held = plain ? 2 : Uniform(0, 19);
    const std::uint8_t shift = held == 0 ? kCtrlKey : held == 1 ? kShiftKey : 0;
    if (Chance(5)) {
      KeyHeld(shift, "F1", KeyWordForScan(kScanF1));
    } else if (Chance(70)) {
      const auto& key = keys[Uniform(0, std::size(keys) - 1)];
      KeyHeld(shift, key.name, KeyWordForScan(key.scan));
    } else {
      const char legend = legends[Uniform(0, sizeof legends - 2)];
      const std::string name(1, legend);
      KeyHeld(shift, name.c_str(), KeyWordForLegend(legend).value_or(0));
    }
  }

  // Moves, clicks, keys and waits anywhere, for what no screen expects.
  // On the main screen the menu is left alone (it is chosen on purpose, so that its commands
  // are counted), and so are the keys that save, load or start over.
  void Wander(bool main_screen = false) {
    const int pick = Uniform(0, 10);
    if (pick < 4) {
      Move(Uniform(-20, kScreenWidth + 20), Uniform(-20, kScreenHeight + 20));
    } else if (pick < 6) {
      int x = Uniform(0, kScreenWidth - 1);
      while (main_screen &&
             (InMenuColumn(MenuColumn::Left, x) || InMenuColumn(MenuColumn::Right, x))) {
        x = Uniform(0, kScreenWidth - 1);
      }
      Click(x, Uniform(0, kScreenHeight - 1), Chance(70) ? MouseButton::Left : MouseButton::Right);
    } else if (pick < 8) {
      RandomKey(main_screen);
    } else if (pick < 9) {
      // Rare beside the rest: a drop elsewhere waits for the main screen, and a resize changes
      // nothing the editor sees.
      if (Chance(50)) {
        RandomResize();
      } else if (Chance(40)) {
        DropSomething();
      } else {
        LoseFocus();
      }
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
      action.edit = screen == Screen::MainScreen;
      if (Chance(25)) {
        action.focus_lost = true;
        LoseFocus();
      } else {
        ReleaseAll();
      }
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
      case Screen::HelpPage:
        // Any key or click goes back.
        if (Chance(45)) {
          RandomKey();
        } else if (Chance(60)) {
          Click(Uniform(0, kScreenWidth - 1), Uniform(0, kScreenHeight - 1),
                Chance(70) ? MouseButton::Left : MouseButton::Right);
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
    if (pick < 33) {
      const bool right = Chance(50);
      const int band = Uniform(1, kMenuBands);
      const CommandRecord* command =
          CommandAtBox(right ? MenuColumn::Right : MenuColumn::Left, band);
      using enum CommandId;
      // Exit and start over end most runs early; let the picture grow a little first.
      if ((command->id == Quit || command->id == New) && Chance(60))
        return ChooseOnMainScreen(action);
      ReleaseAll();
      const ScreenBox box = MenuBox(command->box->column, command->box->band);
      Click(Uniform(box.left, box.right), box.top + Uniform(1, kMenuBandHeight - 1));
      ++figures_.commands[CommandName(*command)];
      action.transform = TransformsAtOnce(command->id);
      action.edit = action.transform;
      action.rebuild = command->id == Resize || command->id == New || command->id == Quit;
      starting_over_ = command->id == New;
      // With nothing unsaved there is no question: the picture starts over at once.
      action.start_over_done = starting_over_ && Editor().ChangeCount == 0;
    } else if (pick < 58) {
      const MouseButton button = Chance(75) ? MouseButton::Left : MouseButton::Right;
      const int x = Uniform(0, kCanvasRight + 15), y = Uniform(0, kScreenHeight - 1);
      if (left_down_ || right_down_) {
        Move(x, y);
      } else if (Chance(12)) {
        // Shift+click draws a line from the last painted cell; Ctrl+click takes a colour.
        const bool line = Chance(60);
        ++figures_.keys[line ? "Shift+click" : "Ctrl+click"];
        script_ << (line ? "hold shift\n" : "hold ctrl\n");
        rig_->Hold(line ? kShiftKey : kCtrlKey);
        Click(x, y, button);
        rig_->Hold(0);
        script_ << "hold none\n";
        if (!line && button == MouseButton::Left) {
          action.edit = true;
          return;
        }
      } else if (Chance(50)) {
        Click(x, y, button);
      } else {
        Move(x, y);
        Press(button);
      }
      action.stroke = PointerPaints();
      action.edit = true;
    } else if (pick < 66) {
      ReleaseAll();
      Click(Uniform(610, 630), 20 * Uniform(0, 15) + Uniform(80, 100));
      action.edit = true;
    } else if (pick < 68) {
      // Dropped on the editor: a picture loads as the load command would, anything else is
      // refused with a message.
      ReleaseAll();
      DropSomething();
      SettleAtMainScreen();
      action.rebuild = true;
    } else if (pick < 69) {
      ReleaseAll();
      script_ << "click 200 200 both\n";
      rig_->ClickBoth(200, 200);
    } else if (pick < 70) {
      ReleaseAll();
      script_ << "close\n";
      rig_->CloseWindow();
    } else if (pick < 80) {
      ReleaseAll();
      MainScreenKey(action);
    } else if (left_down_ || right_down_) {
      // A button held over a menu or a question would answer it again and again: in virtual
      // time such a run never waits for the user again. Or the window loses the focus.
      action.edit = true;
      if (Chance(30)) {
        action.focus_lost = true;
        LoseFocus();
      } else {
        ReleaseAll();
      }
    } else {
      action.edit = true;
      Wander(true);
    }
  }

  // A key of the main screen's commands.
  void MainScreenKey(Action& action) {
    static const std::vector<MainKey> keys = MainKeys();
    int total = 0;
    for (const MainKey& key : keys) total += key.weight;
    int pick = Uniform(0, total - 1);
    std::size_t index = 0;
    while (pick >= keys[index].weight) pick -= keys[index++].weight;
    const CommandRecord& command = *keys[index].command;
    const CommandKey& key = *keys[index].key;
    ++figures_.keys[FigureName(command, key)];
    using enum CommandId;
    switch (command.id) {
      case Undo:
      case Redo:
        action.edit = true;
        action.before_history_key = KeptUnderKeyShape(rig_->Now());
        action.redo = command.id == Redo;
        action.after_waiting_input = KeyWaiting() || FileDropped();
        break;
      case Help:
        action.edit = true;
        action.help = true;
        break;
      case New:
        action.rebuild = true;
        starting_over_ = true;
        action.start_over_done = Editor().ChangeCount == 0;
        break;
      case Quit:
      case Load:
        action.rebuild = command.id == Quit;
        break;
      case Save:
        break;
      case Export:
      case ExportMag:
        exporting_ = true;  // its name prompt writes a PNG or a MAG, not the picture
        break;
      default:
        action.edit = true;  // the view, or the picture changed: an undo step
        break;
    }
    const std::uint16_t word =
        key.legend != 0 ? KeyWordForLegend(key.legend).value_or(0) : KeyWordForScan(key.scan);
    KeyHeld(key.shift, ScriptKeyName(key).c_str(), word);
    SettleAtMainScreen();
  }

  // Keys and drops wait while the main screen does (the size box's double-click time): a
  // little time lets them through, so that the step's checks see what they did.
  void SettleAtMainScreen() {
    for (int i = 0; i < 10 && !rig_->Ended() && AtMainLoopWait() && (KeyWaiting() || FileDropped());
         ++i) {
      script_ << "wait 0.1\n";
      rig_->Wait(kMicrosPerSecond / 10);
    }
  }

  // The tool line names the tool exactly while it is not the pen; with the pen, no selection and
  // no keyboard cursor (after Esc) nothing but the pointer's cell is outlined: the screen is the
  // original's.
  std::string CheckToolShown() const {
    const std::string line = TextRowString(kToolLineRow, kToolLineColumn, kToolLineCells);
    const bool blank = line.find_first_not_of(' ') == std::string::npos;
    if ((CurrentTool() == DrawingTool::Pen) != blank) {
      return "the line under the position shows \"" + line + "\" with another tool in use";
    }
    if (CurrentTool() == DrawingTool::Pen && !SelectionRect() && !KeyCursor()) {
      for (const ScreenOutline& outline : ShownOutlines()) {
        if (outline.colour != kHoverColour) return "an outline is left over the pen's screen";
      }
    }
    return {};
  }

  // A step the history gained (a shape, a fill, a paste, a move, a stroke, a transform) is one
  // step: undo gives back the picture before it exactly, and redo the one after it.
  std::string CheckStepUndoneExactly() {
    // Undone to the saved picture, the recovery copy would go until the next wait writes it
    // again, and an end from outside in between would lose it: those steps are left alone.
    if (!step_before_ || !step_before_->unsaved || rig_->Ended() || !AtMainLoopWait()) return {};
    const HistoryFigures now = MeasureHistory();
    if (now.redoable != 0 || now.undoable != step_before_->history.undoable + 1) return {};
    // The step's own picture, which undo and redo leave in the history.
    const PictureState& after = CurrentPicture();
    // An undo across sizes builds the screen afresh: the wait's own marks and tool line are
    // put back as the wait put them, or the next step would find them gone.
    HideMarks();
    UndoStep();
    const bool back = CapturePicture() == step_before_->picture;
    RedoStep();
    DrawToolLine();
    ShowMarks();
    if (!back) return "undo did not give back the picture before the step";
    if (CapturePicture() != after) return "redo did not give back the step's picture";
    return {};
  }

  // The text as the help page found it; a click on the page moves the pointer, and over the
  // canvas the position display names the cell under it then.
  bool SameTextAsBeforeHelp() const {
    TextLayer before = *help_text_;
    TextLayer now = TheMachine().text;
    if (std::pair(TheMachine().pointer.x, TheMachine().pointer.y) != help_pointer_) {
      constexpr int kPositionRow = 3, kPositionFirst = 54, kPositionLast = 73;
      for (int column = kPositionFirst; column <= kPositionLast; ++column) {
        const std::size_t cell = (kPositionRow - 1) * kTextColumns + (column - 1);
        before.characters[cell] = now.characters[cell] = 0;
        before.attributes[cell] = now.attributes[cell] = 0;
      }
    }
    return now.characters == before.characters && now.attributes == before.attributes;
  }

  // The note undo or redo left; false when it is not theirs.
  bool CheckHistoryNote(const Action& action, bool& moved) {
    const std::string note = TextRowString(kNoteRow, kNoteColumn, kNoteCells);
    // The step's name ends the note.
    const std::string done = TrWith(action.redo ? Msg::NoteRedone : Msg::NoteUndone, "");
    const std::string none(Tr(action.redo ? Msg::NoteNothingToRedo : Msg::NoteNothingToUndo));
    moved = note.rfind(done, 0) == 0;
    return moved || note.rfind(none, 0) == 0;
  }

  // A press, or a move with a button held, over the canvas paints a cell; the size choice's
  // second press paints nothing however far it is dragged before it is let go.
  bool PointerPaints() {
    const PointerDriver& pointer = TheMachine().pointer;
    if (SecondClickOfSizeChoice()) {
      second_click_held_ = left_down_;
      return false;
    }
    if (second_click_held_) return false;
    return (left_down_ || right_down_ || pointer.presses != presses_before_) && pointer.x < 410 &&
           pointer.y > kCanvasTop && pointer.y < kCanvasBottom;
  }

  // The first press after the size choice, a left one near the size click and soon after it,
  // is the double click's second press: the editor waits it out.
  bool SecondClickOfSizeChoice() const {
    constexpr int kNear = 4;
    const PointerDriver& pointer = TheMachine().pointer;
    return size_click_ && presses_before_ == size_click_->presses &&
           pointer.left_presses != left_presses_before_ &&
           std::abs(pointer.left_press_x - size_click_->x) <= kNear &&
           std::abs(pointer.left_press_y - size_click_->y) <= kNear &&
           rig_->Now() <= size_click_->at + kDoubleClickWindow + kClickHold;
  }

  bool OutsideTheFolders(Screen screen) {
    if (screen != Screen::FileSelector || DlogMgr::BrowsePath().empty()) return false;
    try {
      return !Inside({folders_.Root()}, drives::ToHostPath(DlogMgr::BrowsePath()));
    } catch (const std::exception&) {
      return false;
    }
  }

  // The picture size and the lines' colours the main screen is drawn with.
  static std::tuple<int, int, int> DrawnAs() {
    return {Editor().PictureSize, Editor().GridColour, MenuColour()};
  }

  bool Fail(const std::string& what) {
    figures_.failure = what;
    figures_.script = script_.str();
    // Just after a start again, what went wrong was made before the end: its steps go first.
    if (restarted_) {
      figures_.script =
          "# the run that was ended:\n" + ended_script_ + "# started again:\n" + figures_.script;
    }
    return false;
  }

  bool Check(const Action& action) {
    ++figures_.checks;
    if (!rig_->Failure().empty()) return Fail("the program failed: " + rig_->Failure());
    if (!placement_broken_.empty()) return Fail(placement_broken_);
    if (action.focus_lost && !rig_->Ended() &&
        (TheMachine().pointer.left || TheMachine().pointer.right)) {
      return Fail("a button is still down after the window lost the focus");
    }
    if (auto broken = CheckFilesInside({folders_.Root()}, rig_->host().Files()); !broken.empty()) {
      return Fail(broken);
    }
    // A picture file written: the export prompt, which may come from a key typed on another
    // screen, writes a PNG or a MAG instead.
    const bool wrote = !rig_->host().Files().empty() && [&] {
      for (const auto& record : rig_->host().Files()) {
        if (record.operation == "write" && FormatOfPath(record.path) == &PictureFormats().front())
          return true;
      }
      return false;
    }();
    rig_->host().ClearLogs();
    // A whole composition is most of a check's cost: every fourth check compares with one.
    if (!rig_->Ended() && figures_.checks % 4 == 0) {
      if (auto broken = CheckFramePresented(rig_->host(), rig_->Compose()); !broken.empty()) {
        return Fail(broken);
      }
    }
    const Screen screen = CurrentScreen(rig_->Ended());
    // A drop that waited may have loaded a picture, now the saved one, and a key after it in the
    // same step undone that load or hidden the screen: which picture is saved is not known here.
    if (dropped_) saved_.reset();
    // An error message follows a command that has ended, and may show a picture it loaded before
    // it failed (a drop waiting after a yes to the unsaved picture's question).
    if ((screen == Screen::MainScreen || screen == Screen::ErrorMessage) && !KeyShapeShown()) {
      Kept now = KeptNow(rig_->Now());
      if (!now.SamePicture(kept_.back())) kept_.push_back(std::move(now));
    }
    if (screen == Screen::Ended || screen == Screen::SizeSelection) return true;
    // Not after a drop that waited: it may have loaded a picture, and named it, before the page.
    if (screen == Screen::HelpPage && action.help && action.screen == Screen::MainScreen &&
        !action.rebuild) {
      help_text_ = main_text_;
      help_pointer_ = {TheMachine().pointer.x, TheMachine().pointer.y};
    }
    if (screen == Screen::FileSelector || screen == Screen::HelpPage) {
      // A shape begun by Space gives way to the command that hid the page: the canvas and the
      // picture lose it. A drop that waited may have loaded a picture before the page was hidden.
      if (main_page_ && !action.rebuild) {
        auto broken =
            shape_shown_ ? CheckFixedPartsKept(*main_page_, false) : CheckPageKept(*main_page_);
        if (!broken.empty()) return Fail(broken);
      }
      return true;
    }
    // An undo or redo to another size builds the screen afresh; a palette that hides the
    // lines' entries has them all drawn again in others.
    const bool redrawn = drawn_as_ != DrawnAs();
    if (main_page_ && !rebuild_pending_ && !action.rebuild && !redrawn) {
      if (auto broken = CheckFixedPartsKept(*main_page_, screen != Screen::MainScreen);
          !broken.empty())
        return Fail(broken);
    }
    if (action.rebuild) rebuild_pending_ = true;
    if (screen != Screen::MainScreen) return true;

    // Only for F1 or ? typed at a wait of the main screen: a key left over from another screen
    // acts before a press that follows it, and the press after the page.
    if (action.screen == Screen::HelpPage && !dropped_ && help_text_ && !SameTextAsBeforeHelp()) {
      return Fail("the main screen's text is not as it was before the help page");
    }
    help_text_.reset();
    if (action.before_history_key) {
      bool moved = false;
      if (!CheckHistoryNote(action, moved)) return Fail("an undo or redo key left no note of it");
      const Kept now = KeptNow(rig_->Now());
      if (action.redo && moved && undone_ && !now.SamePicture(*undone_)) {
        return Fail("a redo right after an undo did not give back the picture before the undo");
      }
      undone_.reset();
      if (!action.redo && moved && !action.after_waiting_input) undone_ = action.before_history_key;
    } else {
      undone_.reset();
    }
    if (auto broken = CheckCanvasShowsPreview(); !broken.empty()) return Fail(broken);
    if (auto broken = CheckScratchBlank(); !broken.empty()) return Fail(broken);
    if (auto broken = CheckToolShown(); !broken.empty()) return Fail(broken);
    if (!dropped_) {
      if (auto broken = CheckStepUndoneExactly(); !broken.empty()) return Fail(broken);
    }
    const int changes = Editor().ChangeCount;
    if (since_start_ && changes != 0) return Fail("ChangeCount is not 0 right after start-up");
    if (action.screen == Screen::SaveName && action.save_return && wrote && !exporting_ &&
        changes != 0) {
      return Fail("ChangeCount is not 0 right after a save");
    }
    // A drop waiting may have loaded a picture after the stroke, in the same step. A fill or shape
    // may leave the picture as it was, and counts nothing then.
    const bool pen_stroke = action.stroke && CurrentTool() == DrawingTool::Pen;
    if (action.screen == Screen::MainScreen && (pen_stroke || action.transform) && !dropped_ &&
        changes == 0) {
      return Fail(action.stroke ? "ChangeCount is 0 after a stroke"
                                : "ChangeCount is 0 after a transform");
    }
    if (action.start_over_done && changes != 0) {
      return Fail("ChangeCount is not 0 right after a start over");
    }
    if ((changes == 0) != PictureSaved()) {
      return Fail("ChangeCount and the history's saved step disagree");
    }
    if (changes == 0) {
      const Kept now = KeptNow(rig_->Now());
      // A shape begun by Space shows on the picture before it is a change, and goes again
      // without one: the saved picture is the one under it. (A selection begun so shows none.)
      const bool shape_shown = KeyShapeShown();
      if (action.screen == Screen::MainScreen && action.edit && saved_ && !shape_shown &&
          !now.SamePixels(*saved_)) {
        return Fail("ChangeCount is 0 but the picture is not the one last saved, loaded or begun");
      }
      if (!shape_shown) saved_ = now;
    }
    since_start_ = false;
    exporting_ = false;
    rebuild_pending_ = false;
    starting_over_ = false;
    // A key still waiting (typed in the size box's double-click time) may paint once the main
    // screen takes it, Space at the keyboard cursor, and a drop waiting may load a picture: no
    // screen to hold later ones to.
    const bool waiting = KeyWaiting() || FileDropped();
    main_page_ = waiting ? std::nullopt : std::optional(TheMachine().pages[1]);
    shape_shown_ = KeyShapePending();
    drawn_as_ = DrawnAs();
    main_text_ = waiting ? std::nullopt : std::optional(TheMachine().text);
    return true;
  }

  std::mt19937_64 random_;
  int terminations_;
  std::vector<Kept> kept_;  // since this start, at the main loop's waits
  RunFolders folders_;
  std::unique_ptr<Rig> rig_;
  RandomRunFigures figures_;
  std::ostringstream script_;
  std::string ended_script_;  // the steps of the start before this one
  bool restarted_ = false;    // this step started the editor again
  bool left_down_ = false;
  bool right_down_ = false;
  bool second_click_held_ = false;  // the size choice's second press, not yet let go
  std::uint32_t presses_before_ = 0;
  std::uint32_t left_presses_before_ = 0;
  bool shape_shown_ = false;  // main_page_ shows a shape begun by Space
  // The click that chose the size, and when it was let go (about).
  struct SizeClick {
    int x = 0;
    int y = 0;
    std::uint32_t presses = 0;
    Micros at = 0;
  };
  std::optional<SizeClick> size_click_;
  bool since_start_ = true;
  bool rebuild_pending_ = false;
  bool starting_over_ = false;
  std::optional<GraphicsPage> main_page_;
  std::tuple<int, int, int> drawn_as_ = DrawnAs();
  std::optional<TextLayer> main_text_;
  std::optional<TextLayer> help_text_;  // the main screen's text as F1 or ? showed the help page
  std::pair<int, int> help_pointer_;    // and where the pointer stood
  std::optional<Kept> undone_;  // the picture before the undo of the last step, if it undid one
  std::optional<Kept> saved_;   // the picture last saved, loaded or begun, when known
  ScreenPlacement placement_;
  std::string placement_broken_;
  int junk_files_ = 0;
  bool dropped_ = false;
  bool exporting_ = false;
  // The history and the picture as a step on the main screen began.
  struct StepBefore {
    HistoryFigures history;
    PictureState picture;
    bool unsaved = false;
  };
  std::optional<StepBefore> step_before_;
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
      << " ended from outside, " << figures.recoveries << " pictures recovered, " << figures.drops
      << " drops, " << figures.focus_losses << " focus losses, " << figures.resizes
      << " window sizes\n";
  out << "screens:";
  for (const auto& [name, count] : figures.screens) out << " " << name << " " << count << ";";
  out << "\ncommands (" << figures.commands.size() << " of " << MenuBoxCount() << "):";
  for (const auto& [name, count] : figures.commands) out << " " << name << " " << count << ";";
  out << "\nkeys and modifier clicks:";
  for (const auto& [name, count] : figures.keys) out << " " << name << " " << count << ";";
  out << "\n";
  if (!figures.failure.empty()) {
    out << "FAILED: " << figures.failure << "\nsteps since the last start:\n" << figures.script;
  }
}

}  // namespace bittiler::reliability
