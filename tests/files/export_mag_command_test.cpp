// Ctrl+Shift+E: the picture written as a MAG file beside where the save writes, in its palette.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/editor_state.h"
#include "core/note_row.h"
#include "formats/mag_codec.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "support/editor_rig.h"
#include "support/picture_checks.h"

namespace bittiler::testing {
namespace {

class ExportMagTest : public EditorTest {
 protected:
  // The modifiers are held for the E alone and let go before the name, so that its letters are
  // typed as text and not taken with Ctrl and Shift down.
  void ExportAs(const std::string& name) {
    rig().Hold(kCtrlKey | kShiftKey);
    rig().Key(*KeyWordForLegend('E'));
    rig().Hold(0);
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
  }
  // The note without the blanks that fill the rest of its cells, so it can be compared with a
  // plain string.
  std::string Note() const {
    std::string text = Text(kNoteRow, kNoteColumn, kNoteCells);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(ExportMagTest, WritesThePictureInItsPaletteAndLeavesTheRest) {
  for (const int size : {16, 64}) {
    SCOPED_TRACE(size);
    Start({"--size", std::to_string(size)});
    const Picture picture = ScrambledPicture(size, 8);
    DrawPicture(picture);
    // Moves one colour off its default, so that a file written with the default palette would fail
    // the checks below.
    SetPaletteEntry(3, 0x123);
    // Taken after the palette change, so that the later comparison measures the export alone.
    const int changes = Editor().ChangeCount;
    ExportAs("cat");
    const std::string file = "cat" + std::to_string(size) + ".mag";
    std::ifstream in(folder() / file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    IndexedPicture read;
    std::string error;
    ASSERT_TRUE(DecodeMag(bytes, read, error)) << error;
    ASSERT_EQ(read.width, size);
    for (int row = 0; row < size; ++row) {
      for (int col = 0; col < size; ++col) {
        ASSERT_EQ(read.pixels[row * size + col], picture[row][col]) << row << ", " << col;
      }
    }
    EXPECT_EQ(read.palette, CurrentPalette());
    EXPECT_EQ((*read.palette)[3], 0x123);
    EXPECT_EQ(Editor().ChangeCount, changes);
    EXPECT_EQ(Note(), "書き出し：" + file);
    // Clears the folder for the next size and for the emptiness check after the loop.
    std::filesystem::remove(folder() / file);
  }
  // The editor of the last pass is still running; "e" alone leaves the name prompt.
  ExportAs("e");
  EXPECT_TRUE(std::filesystem::is_empty(folder())) << "typing e writes nothing";
}

}  // namespace
}  // namespace bittiler::testing
