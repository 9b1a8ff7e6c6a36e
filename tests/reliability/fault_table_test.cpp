// Every failing file operation shows its message, keeps the picture and leaves the disk as it
// was. Real conditions where a root-run test can make them, injected faults for the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "formats/picture_file.h"
#include "platform/disk_files.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/run_time_error.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler::testing {
namespace {

namespace fs = std::filesystem;

// Browse also goes through the load panel, but opens a folder or drive from the list instead of a
// picture.
enum class Command { Save, Load, Delete, Browse };

// One row of the table. A failure comes from `spoil`, which changes the disk for real, or from
// `injected`; a row with neither relies on the unplugged drive B that the test sets up.
struct FaultCase {
  const char* name;
  Command command;
  std::function<void(const fs::path& folder)> spoil;  // just before the failing step
  std::optional<disk_files::Operation> injected;
  // Serves twice: it is the error given to the injected fault and the one whose message must
  // appear.
  ErrorCode code;
};

// googletest finds this by its name and the argument's type, and prints the case's name when a
// test fails.
void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.name;
}

void WritePicture(const fs::path& path) {
  // The block is made of 16-bit words, so the byte size is halved, with one word added to leave
  // room for an odd last byte.
  std::vector<std::uint16_t> block(ImageBlockSize(16, 16) / 2 + 1);
  block[0] = block[1] = 16;
  // The width and height words fill bytes 0 to 3, so the pattern starts at byte 4. The cast wraps
  // it: byte 9 gets 261 - 256 = 5.
  for (std::size_t i = 4; i < ImageBlockSize(16, 16); ++i) {
    SetBlockByte(block, i, static_cast<std::uint8_t>(i * 29));
  }
  const auto bytes = EncodePictureFile(block);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // editor opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void ReplaceByDirectory(const fs::path& file) {
  // The file has to go first, as a directory can't be created where a file of that name stands.
  fs::remove(file);
  fs::create_directory(file);
}

// Every entry under `root` with its kind, permissions and bytes.
std::map<std::string, std::string> TreeOf(const fs::path& root) {
  // The map sorts by relative path, so two snapshots compare equal whatever order the directory
  // iterator gives.
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string state = std::to_string(static_cast<int>(entry.status().permissions()));
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      state += ":" + std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      state += entry.is_directory() ? ":dir" : ":other";
    }
    tree[fs::relative(entry.path(), root).string()] = state;
  }
  return tree;
}

// The names must stay distinct once reduced to letters and digits, because they also become the
// test names.
const FaultCase kCases[] = {
    {"save, disk full", Command::Save, nullptr, disk_files::Operation::Write, ErrorCode::DiskFull},
    {"save, read-only file", Command::Save, nullptr, disk_files::Operation::Write,
     ErrorCode::WriteProtected},
    {"save, file replaced by a directory", Command::Save,
     [](const fs::path& folder) { ReplaceByDirectory(folder / "cat16.GRA"); }, std::nullopt,
     ErrorCode::PathAccess},
    {"load, vanished file", Command::Load,
     [](const fs::path& folder) { fs::remove(folder / "cat16.GRA"); }, std::nullopt,
     ErrorCode::FileNotFound},
    {"load, file replaced by a directory", Command::Load,
     [](const fs::path& folder) { ReplaceByDirectory(folder / "cat16.GRA"); }, std::nullopt,
     ErrorCode::PathAccess},
    {"load, unreadable file", Command::Load, nullptr, disk_files::Operation::Read,
     ErrorCode::PathAccess},
    {"delete, vanished file", Command::Delete,
     [](const fs::path& folder) { fs::remove(folder / "cat16.GRA"); }, std::nullopt,
     ErrorCode::FileNotFound},
    {"delete, read-only file", Command::Delete, nullptr, disk_files::Operation::Delete,
     ErrorCode::WriteProtected},
    {"delete, file replaced by a directory", Command::Delete,
     [](const fs::path& folder) { ReplaceByDirectory(folder / "cat16.GRA"); }, std::nullopt,
     ErrorCode::PathAccess},
    {"directory read, unreadable directory", Command::Browse, nullptr, disk_files::Operation::List,
     ErrorCode::PathAccess},
    {"directory read, drive with nothing behind it", Command::Browse, nullptr, std::nullopt,
     ErrorCode::DiskNotReady},
};

class FaultTableTest : public EditorTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void Choose(ScreenPoint item) { rig().Click(item.x, item.y); }
  void Return() { rig().Key(KeyWordForScan(kScanReturn)); }
  // Reads the picture from the preview on the screen, row by row, so the comparison covers what
  // the user sees.
  std::vector<int> Picture() {
    std::vector<int> pixels;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) pixels.push_back(Pixel(kPreviewX + x, kPreviewY + y, 1));
    }
    return pixels;
  }
};

TEST_P(FaultTableTest, ShowsItsMessageKeepsThePictureAndTheDisk) {
  const FaultCase& c = GetParam();
  const bool browse = c.command == Command::Browse;
  // Browsing starts in a folder with a folder only, so the selector offers its list first.
  fs::create_directories(folder() / "SUB");
  if (!browse) WritePicture(folder() / "cat16.GRA");
  // Nothing creates the folder "unplugged", so drive B exists for the editor but has nothing
  // behind it.
  Start({"--size", "16", "--drive", "B=" + (folder() / "unplugged").string()});
  // One cell is painted and another right-clicked, so there is an unsaved picture for the failure
  // to endanger.
  rig().Click(kCanvasLeft + 30, kCanvasTop + 30);
  rig().Click(kCanvasLeft + 100, kCanvasTop + 50, MouseButton::Right);
  const auto picture = Picture();
  const int changes = Editor().ChangeCount;
  ASSERT_NE(changes, 0);

  // Takes the command up to its last step and stops: the name is typed, the selector is open or
  // the delete question is asked. The disk is spoiled only then, after the editor has seen it
  // whole.
  switch (c.command) {
    case Command::Save:
      Choose(BoxPoint(CommandId::Save));
      rig().Type("cat");
      break;
    case Command::Load:
      Choose(BoxPoint(CommandId::Load));
      break;
    case Command::Delete:
      Choose(BoxPoint(CommandId::Delete));
      Return();
      break;
    case Command::Browse:
      Choose(BoxPoint(CommandId::Load));
      break;
  }
  if (c.spoil) c.spoil(folder());
  if (c.injected) disk_files::InjectFault(*c.injected, c.code);
  // Taken after the spoiling, so that the test's own change to the folder doesn't count as the
  // editor's.
  const auto tree = TreeOf(folder());
  // Now the step that fails. For Save that is Return and then the yes to replacing the file; for
  // Delete it is the yes alone.
  switch (c.command) {
    case Command::Save:
      Return();
      rig().Click(kUpperAnswer.x, kUpperAnswer.y);  // cat16.GRA is another picture: replace it
      break;
    case Command::Load:
      Return();
      break;
    case Command::Delete:
      rig().Click(kUpperAnswer.x, kUpperAnswer.y);
      break;
    case Command::Browse:
      if (c.code == ErrorCode::DiskNotReady) {
        // Each '[' moves on to the next entry that begins with it, so the second press reaches
        // drive B.
        for (int i = 0; i < 2; ++i) rig().Key(*KeyWordForLegend('['));  // [-A-], [-B-]
      } else {
        // from ".." to SUB
        rig().Key(KeyWordForScan(kScanDown));
      }
      Return();
      break;
  }

  EXPECT_NE(MessageArea().find(ErrorMessage(c.code)), std::string::npos)
      << c.name << ": " << MessageArea();
  // Clicks the message away before the remaining checks, so they also show that this click neither
  // ends the editor nor alters the picture.
  rig().Click(300, 300);
  EXPECT_FALSE(rig().Ended()) << c.name;
  EXPECT_EQ(Picture(), picture) << c.name;
  EXPECT_EQ(Editor().ChangeCount, changes) << c.name;
  // Contents and permissions must match as well as names, so a half-written or leftover file would
  // show up here.
  EXPECT_EQ(TreeOf(folder()), tree) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryFault, FaultTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& param_info) {
                           // googletest allows no spaces or commas in test names, so "save, disk
                           // full" becomes "savediskfull".
                           std::string name;
                           for (const char* p = param_info.param.name; *p != '\0'; ++p) {
                             // isalnum is undefined for negative values, which a plain char can
                             // hold, hence the cast.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

}  // namespace
}  // namespace bittiler::testing
