// Drive A: is the root of the host's file system, so the paths the editor prints are long. Text
// never lands on the canvas or the palette, and every message is erased whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/editor_state.h"
#include "core/screen_layout.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler::testing {
namespace {

const ScreenPoint kLoad = BoxPoint(CommandId::Load);
const ScreenPoint kSave = BoxPoint(CommandId::Save);
const ScreenPoint kDelete = BoxPoint(CommandId::Delete);

// The text columns over the canvas (x 10-394) and over the palette and its marker (x 595 on).
constexpr int kLastCanvasColumn = 50;
constexpr int kFirstPaletteColumn = 75;

class LongPathTest : public EditorTest {
 protected:
  // A folder whose DOS path is at least 120 characters, holding a picture.
  std::filesystem::path LongFolder() {
    std::filesystem::path path = folder();
    // A:\ and the host path with a trailing separator.
    while (path.string().size() + 3 < 120) path /= "a-folder-of-pictures";
    std::filesystem::create_directories(path);
    return path;
  }
  static void WritePicture(const std::filesystem::path& file, int size) {
    std::vector<std::uint8_t> bytes = {0xFD, 0, 0, 0, 0, 0, 0};
    const int block = (size + 7) / 8 * size * 4 + 4;
    bytes[5] = static_cast<std::uint8_t>(block & 0xFF);
    bytes[6] = static_cast<std::uint8_t>(block >> 8);
    bytes.push_back(static_cast<std::uint8_t>(size));
    bytes.push_back(0);
    bytes.push_back(static_cast<std::uint8_t>(size));
    bytes.push_back(0);
    bytes.resize(7 + static_cast<std::size_t>(block), 0xFF);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The text cells over the canvas and the palette that are not blank, as "row,column".
  std::string TextOverCanvasOrPalette() const {
    std::string found;
    for (int row = 1; row <= kTextRows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        if (column > kLastCanvasColumn && column < kFirstPaletteColumn) continue;
        if (TextCellCharacter(row, column) != " ") {
          found += std::to_string(row) + "," + std::to_string(column) + " ";
        }
      }
    }
    return found;
  }
  std::string Trimmed(int row, int column, int width) const {
    std::string text = Text(row, column, width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(LongPathTest, TheFileNameLineAfterALoadFitsBesideThePreviewAtEverySize) {
  const std::filesystem::path where = LongFolder();
  for (int size : {16, 32, 64}) {
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    }
    WritePicture(where / ("CAT" + std::to_string(size) + ".GRA"), size);
    StartIn(where, {"--size", std::to_string(size)});
    rig().Click(kLoad.x, kLoad.y);
    rig().Key(KeyWordForScan(kScanReturn));
    const std::string line = Trimmed(kFileNameRow, kFileNameColumn, kFileNameCells);
    EXPECT_EQ(line.substr(0, 3), "A:\\") << size;
    EXPECT_NE(line.find("…"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("\\CAT" + std::to_string(size) + ".GRA")) << line;
    EXPECT_EQ(TextOverCanvasOrPalette(), "") << size;
    // The menu boxes redraw the line; a shorter name afterwards leaves nothing of the long one.
    rig().Click(kSave.x, kSave.y);
    rig().Type("ab");
    rig().Key(KeyWordForScan(kScanReturn));
    EXPECT_EQ(Trimmed(kFileNameRow, kFileNameColumn, kTextColumns - kFileNameColumn + 1),
              "ab" + std::to_string(size) + ".GRA");
    EXPECT_EQ(TextOverCanvasOrPalette(), "") << size;
  }
}

TEST_F(LongPathTest, TheDialogKeepsItsPathLineAndNamesInTheirFields) {
  const std::filesystem::path where = LongFolder();
  WritePicture(where / "CAT16.GRA", 16);
  WritePicture(where / "averyveryverylongname16.GRA", 16);
  StartIn(where);
  rig().Click(kLoad.x, kLoad.y);
  const std::string path_line = Text(9, 1, 80);
  EXPECT_NE(path_line.find("…"), std::string::npos) << path_line;
  // The first entry is highlighted; its name ends the path line, within the dialog box.
  EXPECT_NE(path_line.find(".GRA"), std::string::npos) << path_line;
  EXPECT_EQ(Text(9, 67, 2), "  ") << path_line;  // the line ends before the border
  // Two names in one list row keep a blank between them.
  const std::string first_column = Text(12, 7, 14);
  EXPECT_EQ(first_column.back(), ' ') << first_column;
  EXPECT_EQ(Trimmed(12, 7, 80).find("averyveryverylongname16.GRA"), std::string::npos);
}

TEST_F(LongPathTest, TheDeleteMessagesAreErasedWholeAfterEitherAnswer) {
  const std::filesystem::path where = LongFolder();
  for (const ScreenPoint answer : {kLowerAnswer, kUpperAnswer}) {
    WritePicture(where / "CAT16.GRA", 16);
    StartIn(where);
    rig().Click(kDelete.x, kDelete.y);
    rig().Key(KeyWordForScan(kScanReturn));
    const std::string question = Trimmed(10, 1, 80);
    EXPECT_TRUE(question.ends_with("CAT16.GRAを削除しますよ")) << question;
    EXPECT_EQ(TextOverCanvasOrPalette().find("11,"), std::string::npos);
    rig().Click(answer.x, answer.y);
    rig().Wait(2'000'000);
    EXPECT_EQ(Trimmed(10, 1, 80), "") << answer.y;
    EXPECT_EQ(Trimmed(11, 1, 80), "") << answer.y;
    EXPECT_EQ(std::filesystem::exists(where / "CAT16.GRA"), answer.y == kLowerAnswer.y);
  }
}

// Typing runs no further than the palette, and the refusal clears all of it.
TEST_F(LongPathTest, ARefusedNameTypedToTheEdgeLeavesNothingBehind) {
  Start();
  rig().Click(kSave.x, kSave.y);
  rig().Type("abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(TextOverCanvasOrPalette(), "");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(Trimmed(16, 54, 27), "お名前は？");
  EXPECT_EQ(TextOverCanvasOrPalette(), "");
  rig().Type("e");
  rig().Key(KeyWordForScan(kScanReturn));
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(Trimmed(row, 51, 30), "") << row;
}

}  // namespace
}  // namespace bittiler::testing
