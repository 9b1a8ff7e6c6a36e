/*
 * Runs the editor, or a program the test supplies, on a rig and reads what it shows from the
 * machine that TheMachine returns. A test first starts a rig, since rig() dereferences the pointer
 * this sets; the readers then look at pixels, text and attributes. TearDown reports a stall, saves
 * the screen of a failed test and only then destroys the rig.
 */
#include "support/editor_rig.h"

#include <cstdlib>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "platform/disk_files.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "program/main_loop.h"
#include "program/program.h"
#include "program/reset.h"

namespace bittiler::testing {

TemporaryFolder::TemporaryFolder() {
  // mkdtemp replaces the X's in place, so it needs a writable string, and path_ is taken only
  // after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "bittiler-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The walk, the permission changes and the removal report through this code, as a destructor
  // must not throw. An iterator that meets an error becomes the end iterator, so the loop stops
  // and the removal still runs.
  std::error_code error;
  // Tests may leave read-only files and folders behind; open them up before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
  }
  std::filesystem::remove_all(path_, error);
}

void EditorTest::Start(std::vector<std::string> arguments, bool pointer_driver) {
  StartIn(folder_.path(), std::move(arguments), pointer_driver);
}

void EditorTest::StartIn(const std::filesystem::path& working_directory,
                         std::vector<std::string> arguments, bool pointer_driver) {
  RigOptions options;
  options.arguments = std::move(arguments);
  options.working_directory = working_directory;
  options.pointer_driver = pointer_driver;
  rig_ = std::make_unique<Rig>(RunEditor, options);
}

void EditorTest::Program(Rig::Program program, std::vector<std::string> arguments,
                         std::optional<HeadlessAudio> audio) {
  RigOptions options;
  options.arguments = std::move(arguments);
  options.working_directory = folder_.path();
  options.audio = audio;
  rig_ = std::make_unique<Rig>(std::move(program), options);
}

void EditorTest::TearDown() {
  // A program that ran on without ever waiting fails the test that drove it.
  if (rig_ && rig_->Stalled()) ADD_FAILURE() << rig_->Failure();
  // HasFailure also counts the stall reported just above, so a stalled program leaves a snapshot
  // too.
  if (rig_ && HasFailure()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    SaveFailureSnapshot(*rig_, std::string(info->test_suite_name()) + "." + info->name());
  }
  // The rig ends while its temporary folder still exists: folder_ is removed only when the fixture
  // itself is destroyed.
  rig_.reset();
  disk_files::ClearFaults();
}

int EditorTest::Pixel(int x, int y, int page) const {
  const Machine& machine = TheMachine();
  return machine.pages[page < 0 ? machine.shown_page : page][PixelIndex(x, y)];
}

std::string EditorTest::Text(int row, int column, int width) const {
  return TextRowString(row, column, width);
}

std::string EditorTest::MessageArea() const {
  std::string shown;
  for (int row = 14; row <= 16; ++row) shown += TextRowString(row, 51, 24);
  // Blanks between words go as well, so a test compares "Not saved" as "Notsaved".
  std::erase(shown, ' ');
  return shown;
}

int EditorTest::Attribute(int row, int column) const {
  return TextCellAttribute(row, column);
}

void BeginEditing(Host& host, int size) {
  ResetProgram(host);
  Mouse::MouseReset();
  SetPages(1, 1);
  ClearScreen();
  Editor().PictureSize = size;
  CaptureBlankBlocks();
  StartEditing();
}

void SaveFailureSnapshot(const Rig& rig, const std::string& test_name) {
  std::string name = test_name;
  // Parameterized tests have slashes in their names, which a path would take for folders:
  // "Sizes/A.B/0" gives "failure-Sizes_A.B_0.png".
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const auto path = std::filesystem::current_path() / ("failure-" + name + ".png");
  std::string error;
  if (rig.SaveSnapshot(path, error)) {
    std::cerr << "screen at the failure: " << path << "\n";
  }
}

}  // namespace bittiler::testing
