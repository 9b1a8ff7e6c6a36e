/*
 * Drives the save, load, compare and delete commands through a running editor, by clicks and keys
 * as a user would, and checks the screen, the files on disk and the editor's state afterwards. A
 * test usually prepares files, starts the editor, opens a command from its menu box and then
 * answers the selector, the name prompt or a question. Pictures with a known colour formula let
 * one helper check both preview and canvas after a load. Faults are injected or files spoiled
 * between steps, so the order of the calls in a test matters.
 */
#include "files/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "formats/mag_codec.h"
#include "formats/palette_file.h"
#include "formats/picture_file.h"
#include "platform/disk_files.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/timing.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler::testing {
namespace {

const ScreenPoint kLoad = BoxPoint(CommandId::Load);
const ScreenPoint kSave = BoxPoint(CommandId::Save);
const ScreenPoint kDelete = BoxPoint(CommandId::Delete);
const ScreenPoint kCompare = BoxPoint(CommandId::Compare);

std::uintmax_t SizeOf(const std::filesystem::path& path) {
  return std::filesystem::file_size(path);
}

// A file that cannot be opened gives an empty vector and no error, so a comparison of two missing
// files would pass.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture file of `size` x `size` whose pixel (x, y) has colour (x + 2y) % 15 + 1.
void WritePattern(const std::filesystem::path& path, int size) {
  // Builds the image block by hand: the width at byte 0, the height at byte 2, then the pixels
  // from byte 4. Each row is stored as four bit planes one after the other, a byte holding eight
  // pixels with the leftmost in the top bit.
  std::vector<std::uint16_t> block(ImageBlockSize(size, size) / 2 + 1);
  SetBlockByte(block, 0, static_cast<std::uint8_t>(size));
  SetBlockByte(block, 2, static_cast<std::uint8_t>(size));
  const int row_bytes = (size + 7) / 8;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Runs from 1 to 15 and is never 0, so a pixel that was not drawn cannot pass for one of the
      // pattern. Pixel (9, 1) gives 11 % 15 + 1 = 12.
      const int colour = (x + 2 * y) % 15 + 1;
      for (int plane = 0; plane < 4; ++plane) {
        // Colour 12 is 1100 in binary, so it sets a bit in planes 2 and 3 and leaves planes 0 and
        // 1 clear.
        if ((colour >> plane & 1) == 0) continue;
        // For pixel (9, 1) in plane 2 of a 16-wide picture, with 2 bytes to a row: 4 + (1 * 4 + 2)
        // * 2 + 9 / 8 = 17, and the bit is 0x80 >> 1 = 0x40. The byte is read back first so that
        // neighbouring pixels keep their bits.
        const std::size_t at = 4 + static_cast<std::size_t>((y * 4 + plane) * row_bytes + x / 8);
        SetBlockByte(block, at,
                     static_cast<std::uint8_t>(BlockByte(block, at) | (0x80 >> (x % 8))));
      }
    }
  }
  // The file is 7 bytes longer than the block. The encoded bytes are a temporary, which lives
  // until the whole write expression is done, so the pointer stays valid for the call.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(EncodePictureFile(block).data()),
             static_cast<std::streamsize>(ImageBlockSize(size, size) + 7));
}

// The colour WritePattern gives a pixel. The formula stands in both places and has to be changed
// in both.
int Pattern(int x, int y) {
  return (x + 2 * y) % 15 + 1;
}

class FileCommandsTest : public EditorTest {
 protected:
  void Choose(ScreenPoint item) { rig().Click(item.x, item.y); }
  // Stops after Return. If the save raises a question or a message, the test has to answer it
  // before it does anything else.
  void Save(const std::string& name) {
    Choose(kSave);
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
  }
  // Clicks the middle of a cell, so the same call works at each picture size. The row comes first
  // here, while Pattern and ExpectPicture take x first.
  void PaintCell(int row, int col) {
    const int cell = Editor().CellSize;
    rig().Click(kCanvasLeft + col * cell + cell / 2, kCanvasTop + row * cell + cell / 2);
  }
  // Text without its trailing blanks; a cleared line therefore reads as "".
  std::string Line(int row, int column, int width) {
    std::string text = Text(row, column, width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Every preview pixel against its cell and against the expected colour.
  void ExpectPicture(int size, const std::function<int(int, int)>& expected) {
    // The cell size is read from the editor, so the check fits the picture size it was started
    // with. Each canvas cell is sampled at its middle, away from its edges.
    const int cell = Editor().CellSize;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(Pixel(kPreviewX + x, kPreviewY + y), expected(x, y)) << x << "," << y;
        ASSERT_EQ(Pixel(kCanvasLeft + x * cell + cell / 2, kCanvasTop + y * cell + cell / 2),
                  expected(x, y))
            << "cell " << x << "," << y;
      }
    }
  }
};

TEST_F(FileCommandsTest, SaveWritesNamePlusSizeDigitsAndShowsIt) {
  Start();
  PaintCell(0, 0);
  Save("cat");
  // A 16x16 block is 4 + 16 rows * 4 planes * 2 bytes = 132 bytes, and the file adds 7, which
  // makes 139.
  EXPECT_EQ(SizeOf(folder() / "cat16.GRA"), 139u);
  EXPECT_EQ(Line(2, 54, 20), "cat16.GRA");
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(Line(16, 54, 20), "");
}

// Found by the random-input run (seed 303): a click on the canvas while the name was typed
// painted a cell once the save was done, and the picture counted as unsaved.
TEST_F(FileCommandsTest, ClicksWhileTheNameIsTypedActOnNothing) {
  const struct {
    const char* what;
    int x, y;
    MouseButton button;
  } clicks[] = {
      {"the canvas", 120, 157, MouseButton::Left},
      {"the canvas, right button", 200, 200, MouseButton::Right},
      {"a menu box (flip)", BoxPoint(CommandId::Flip).x, BoxPoint(CommandId::Flip).y,
       MouseButton::Left},
      {"the palette", 620, 150, MouseButton::Left},
  };
  Start();
  PaintCell(0, 0);
  for (const auto& click : clicks) {
    const auto before = testing::PreviewPicture();
    const int pen = Editor().PenColour;
    Choose(kSave);
    // Comes between the opening of the prompt and the typing. The click must neither act at once
    // nor be kept and act after the save, which is why the checks wait until Return.
    rig().Click(click.x, click.y, click.button);
    rig().Type("b");
    rig().Key(KeyWordForScan(kScanReturn));
    EXPECT_EQ(Editor().ChangeCount, 0) << click.what;
    EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), before)) << click.what;
    EXPECT_EQ(Editor().PenColour, pen) << click.what;
    // The flip box would open a panel here, so these cells must stay blank.
    EXPECT_EQ(Text(15, 64, 8), "        ") << click.what << ": a panel opened";
    EXPECT_EQ(Bytes(folder() / "b16.GRA").size(), 139u);
  }
}

TEST_F(FileCommandsTest, RefusedNamesWriteNothingAndAskAgain) {
  Start();
  Choose(kSave);
  // These cover path separators, a drive colon, wildcards and other characters a DOS name cannot
  // hold, a leading dot, seven characters where six are allowed, and a name of blanks only.
  for (const char* name : {"../ab", "a/b", "a:b", "abcdefg", "a\\b", ".ab", "*", "a?", "<a", "a>",
                           "a|b", "\"a", "   "}) {
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
    EXPECT_EQ(Attribute(14, 54), 12) << name;
    // The prompt stands empty again after each refusal, so the next name does not add to the last.
    EXPECT_EQ(Line(16, 54, 24), "お名前は？") << name;
  }
  // A small "e" alone leaves the prompt without saving. A capital "E" is an ordinary name, as the
  // save at the end shows.
  rig().Type("e");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  EXPECT_EQ(Line(14, 54, 20), "");
  // An empty folder would not reveal a file that was written and then removed; the host's records
  // would.
  for (const auto& record : rig().host().Files()) EXPECT_NE(record.operation, "write");
  Save("E");
  EXPECT_TRUE(std::filesystem::exists(folder() / "E16.GRA"));
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheOldFileAndThePicture) {
  Start();
  Save("cat");
  // Kept before the picture changes, so that a half-written or replaced file would show as a
  // difference.
  const auto old_bytes = Bytes(folder() / "cat16.GRA");
  PaintCell(3, 3);
  disk_files::InjectFault(disk_files::Operation::Write, ErrorCode::DiskFull);
  Save("cat");
  EXPECT_NE(MessageArea().find("ERR=61"), std::string::npos) << MessageArea();
  EXPECT_EQ(Bytes(folder() / "cat16.GRA"), old_bytes);
  // The failed save must not mark the picture as saved, or the user could lose it without being
  // asked.
  EXPECT_NE(Editor().ChangeCount, 0);
  EXPECT_EQ(Pixel(kPreviewX + 3, kPreviewY + 3), Editor().PenColour);
  rig().Click(300, 300);  // acknowledge the message
  EXPECT_FALSE(rig().Ended());
}

TEST_F(FileCommandsTest, SaveGoesIntoTheFolderItStartedInWhenItsNameIsMadeToLeadElsewhere) {
  std::filesystem::create_directory(folder() / "pics");
  std::filesystem::create_directory(folder() / "elsewhere");
  StartIn(folder() / "pics");
  PaintCell(1, 1);
  SetPaletteEntry(3, 0x123);  // so that a palette file goes beside the picture
  // The folder keeps its identity but gets a new name, and a link with the old name now leads to
  // elsewhere. A save that looked up the path again would land there; it must go into the folder
  // opened at the start. The link's target is relative to the folder that holds the link.
  std::filesystem::rename(folder() / "pics", folder() / "moved");
  std::filesystem::create_directory_symlink("elsewhere", folder() / "pics");
  Save("cat");
  EXPECT_EQ(SizeOf(folder() / "moved" / "cat16.GRA"), 139u);
  EXPECT_EQ(SizeOf(folder() / "moved" / "cat16.PAL"), kPaletteFileBytes);
  EXPECT_TRUE(std::filesystem::is_empty(folder() / "elsewhere"))
      << "neither a picture, a palette nor a temporary file";
  EXPECT_EQ(Editor().ChangeCount, 0);

  // Back to the default palette, the one beside the picture goes, and nothing elsewhere.
  std::ofstream(folder() / "elsewhere" / "cat16.PAL") << "not ours";
  // With all colours back at their defaults no palette file is needed, so the save removes the old
  // one. The file of the same name in elsewhere is there to show that the removal does not follow
  // the link either.
  SetPaletteEntry(3, kDefaultPalette[3]);
  PaintCell(2, 2);
  Save("cat");
  EXPECT_FALSE(std::filesystem::exists(folder() / "moved" / "cat16.PAL"));
  EXPECT_TRUE(std::filesystem::exists(folder() / "elsewhere" / "cat16.PAL"));
}

TEST_F(FileCommandsTest, LoadWithTheKeyboardAndWithADoubleClick) {
  WritePattern(folder() / "PAT16.GRA", 16);
  Start();
  PaintCell(0, 0);
  Choose(kLoad);
  // Return takes the entry the selector already stands on, which is the only file in the folder.
  rig().Key(KeyWordForScan(kScanReturn));
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);  // the painted picture may go
  ExpectPicture(16, Pattern);
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_EQ(Editor().LoadedPath, drives::DosPathOf(0, folder()) + "PAT16.GRA");

  // Paints over the top row, so the second load has something to put right; otherwise the pattern
  // would be there already and the check would prove nothing.
  for (int x = 0; x < 16; ++x) PaintCell(0, x);
  Choose(kLoad);
  // Lets the double-click time run out, so that the click which opened the selector is not paired
  // with the first click on the entry.
  rig().Wait(kDoubleClickWindow);
  // Text cells are 8 by 16 pixels, so y = 11 * 16 + 8 = 184 is the middle of text row 12, counted
  // from 1, where the first files are listed.
  rig().Click(8 * 8, 11 * 16 + 8);  // the first file entry, twice
  rig().Click(8 * 8, 11 * 16 + 8);
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  ExpectPicture(16, Pattern);
}

// Load, compare and delete in a folder that also holds names Shift-JIS cannot write.
TEST_F(FileCommandsTest, ALoadWorksInAFolderOfUnshowableNames) {
  std::ofstream(folder() / "caf\xc3\xa9.txt") << "x";
  // The name is split in two because a hex escape takes in every hex digit after it: "\x96f" would
  // be read as one escape that includes the f.
  std::filesystem::create_directory(folder() /
                                    "\xc3\x96"
                                    "ffentlich");
  // One link leads to nothing and the next leads to itself, so asking the system what they point
  // to fails. The listing must get past both and still show PAT16.GRA.
  std::filesystem::create_symlink(folder() / "gone", folder() / "dangling");
  std::filesystem::create_symlink(folder() / "loop", folder() / "loop");
  WritePattern(folder() / "PAT16.GRA", 16);
  Start();
  Choose(kLoad);
  EXPECT_NE(Text(12, 1, 80).find("PAT16.GRA"), std::string::npos) << Text(12, 1, 80);
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(Text(14, 51, 6).find("ERR"), std::string::npos);
  ExpectPicture(16, Pattern);
  Choose(kCompare);
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(TheMachine().shown_page, 1);
  // A listing error could be drawn on whichever row, so all 25 are searched.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Text(row, 1, 80).find("ERR="), std::string::npos);
}

TEST_F(FileCommandsTest, OtherSizesAreClippedSoPreviewAndCanvasAgree) {
  // The first case cuts a 32x32 file down to 16x16; the second puts a 16x16 file into a 64x64
  // picture, where the rest must be colour 0.
  const struct { int file_size, picture_size; } cases[] = {{32, 16}, {16, 64}};
  for (const auto& c : cases) {
    WritePattern(folder() / "PAT.GRA", c.file_size);
    Start({"--size", std::to_string(c.picture_size)});
    Choose(kLoad);
    rig().Key(KeyWordForScan(kScanReturn));
    ExpectPicture(c.picture_size, [&](int x, int y) {
      return x < c.file_size && y < c.file_size ? Pattern(x, y) : 0;
    });
    // Checks the first column to the right of the preview. Uncut, the 32x32 file would have
    // coloured it, since the pattern has no 0.
    for (int y = 0; y < c.file_size; ++y) {
      EXPECT_EQ(Pixel(kPreviewX + c.picture_size, kPreviewY + y), 0) << "beside the preview";
    }
    EXPECT_EQ(Pixel(kPreviewX, kPreviewY + c.picture_size), 0) << "below the preview";
    std::filesystem::remove(folder() / "PAT.GRA");
  }
}

TEST_F(FileCommandsTest, CompareShowsAboveAndRightAndLeavesThePicture) {
  WritePattern(folder() / "PAT32.GRA", 32);
  Start();
  // One painted cell makes the picture differ from a blank one, so the test can tell that
  // comparing did not replace or clear it.
  PaintCell(2, 2);
  const int pen = Editor().PenColour;
  for (const auto answer : {kUpperAnswer, kLowerAnswer}) {
    Choose(kCompare);
    rig().Click(answer.x, answer.y);
    rig().Key(KeyWordForScan(kScanReturn));
    const bool above = answer.y == kUpperAnswer.y;
    // The upper answer puts the comparison 16 pixels above the preview, the lower one 16 pixels to
    // its right, just clear of the 16x16 picture.
    const int x0 = above ? kPreviewX : kPreviewX + 16;
    const int y0 = above ? kPreviewY - 16 : kPreviewY;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(x0 + x, y0 + y), Pattern(x, y)) << x << "," << y;
    }
    // Pattern(16, 0) is 16 % 15 + 1 = 2, so a 0 here means that the 32x32 file was cut off after
    // 16 columns.
    EXPECT_EQ(Pixel(x0 + 16, y0), 0) << "cut to the comparison area";
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(Pixel(kPreviewX + x, kPreviewY + y), x == 2 && y == 2 ? pen : 0)
            << "preview " << x << "," << y;
      }
    }
  }
  // Comparing is not a load: the painted cell still counts as unsaved.
  EXPECT_NE(Editor().ChangeCount, 0);
}

// The load and compare selectors list MAG and Pi pictures beside the picture files.
TEST_F(FileCommandsTest, LoadAndCompareTakeMagAndPiPicturesFromTheList) {
  IndexedPicture pattern{16, 16, {}, std::nullopt};
  for (int y = 0; y < 16; ++y) {
    // Pixels are added row by row, y outside and x inside, the order the encoder expects.
    for (int x = 0; x < 16; ++x) pattern.pixels.push_back(static_cast<std::uint8_t>(Pattern(x, y)));
  }
  const auto mag = EncodeMag(pattern);
  std::ofstream(folder() / "chara.mag", std::ios::binary)
      .write(reinterpret_cast<const char*>(mag.data()), static_cast<std::streamsize>(mag.size()));
  std::ofstream(folder() / "notes.txt") << "x";
  Start();
  Choose(kLoad);
  rig().Key(KeyWordForScan(kScanReturn));
  ExpectPicture(16, Pattern);
  EXPECT_EQ(Editor().LoadedPath, drives::DosPathOf(0, folder()) + "chara.mag");

  Choose(kCompare);
  // Chooses the place to the right of the preview, hence the offset of 16 in the check below.
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);
  rig().Key(KeyWordForScan(kScanReturn));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(kPreviewX + 16 + x, kPreviewY + y), Pattern(x, y));
  }
}

TEST_F(FileCommandsTest, DeleteAsksAndDeletesOnlyOnYes) {
  WritePattern(folder() / "PAT16.GRA", 16);
  Start();
  Choose(kDelete);
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_NE(Text(10, 8, 70).find("を削除しますよ"), std::string::npos);
  // The picture is shown before the question is answered, so the user sees what would go:
  // Pattern(1, 0) is 2, which a blank preview would not give.
  EXPECT_EQ(Pixel(kPreviewX + 1, kPreviewY), Pattern(1, 0));
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);
  EXPECT_TRUE(std::filesystem::exists(folder() / "PAT16.GRA"));
  Choose(kDelete);
  rig().Key(KeyWordForScan(kScanReturn));
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  EXPECT_FALSE(std::filesystem::exists(folder() / "PAT16.GRA"));
  EXPECT_EQ(TheMachine().shown_page, 1);
  // The selector works on another page, so both the page shown and the page drawn on have to be
  // back at 1. Otherwise later drawing would go where it is not seen.
  EXPECT_EQ(TheMachine().active_page, 1);
}

// A file that cannot be read as a picture is the one most worth deleting.
TEST_F(FileCommandsTest, ADamagedPictureShowsTheErrorAndCanStillBeDeleted) {
  std::ofstream(folder() / "BAD16.GRA") << "not a picture";
  Start();
  Choose(kDelete);
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_NE(Text(12, 8, 41).find("(ERR=54)"), std::string::npos) << Text(12, 8, 41);
  // The error only stands in for the picture that cannot be shown. After the acknowledgement the
  // question still follows, and yes deletes the file.
  rig().Click(200, 300);  // the acknowledgement
  EXPECT_EQ(Line(12, 1, 80), "");
  EXPECT_EQ(Text(16, 54, 8), "します？");
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  EXPECT_FALSE(std::filesystem::exists(folder() / "BAD16.GRA"));
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_FALSE(rig().Ended());
}

TEST_F(FileCommandsTest, FailuresAreShownAndSurvived) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    const char* message;
  } cases[] = {
      {"vanished", [](const auto& file) { std::filesystem::remove(file); }, "ERR=53"},
      {"short", [](const auto& file) { std::filesystem::resize_file(file, 40); }, "ERR=54"},
  };
  for (const auto& c : cases) {
    WritePattern(folder() / "PAT16.GRA", 16);
    Start();
    PaintCell(1, 1);
    Choose(kLoad);
    // Spoiled while the selector is open, so the file is still in the list when Return chooses it
    // and the failure comes from the reading.
    c.spoil(folder() / "PAT16.GRA");
    rig().Key(KeyWordForScan(kScanReturn));
    // The picture is unsaved, yet the error appears with no question answered: a file that cannot
    // be read is turned down before the user is asked to give up the picture.
    EXPECT_NE(MessageArea().find(c.message), std::string::npos) << c.what << ": " << MessageArea();
    EXPECT_EQ(TheMachine().shown_page, 1) << c.what;
    EXPECT_EQ(Pixel(kPreviewX + 1, kPreviewY + 1), Editor().PenColour) << c.what;
    rig().Click(300, 300);
    EXPECT_FALSE(rig().Ended()) << c.what;
  }
}

// The picture on the screen is still the file's: its name stays on the line and in the title.
TEST_F(FileCommandsTest, CancelledLoadChangesNothing) {
  WritePattern(folder() / "PAT16.GRA", 16);
  Start();
  Choose(kLoad);
  rig().Key(KeyWordForScan(kScanReturn));
  ASSERT_FALSE(Editor().LoadedPath.empty());
  // The painted cell makes the picture unsaved, which the title shows with a star. Cancelling must
  // keep the cell, the star and the file's name.
  PaintCell(0, 0);
  const int pen = Editor().PenColour;
  Choose(kLoad);
  rig().Key(KeyWordForScan(kScanEsc));
  EXPECT_EQ(Editor().LoadedPath, drives::DosPathOf(0, folder()) + "PAT16.GRA");
  EXPECT_EQ(rig().host().Title(), "*PAT16.GRA — bittiler");
  ExpectPicture(16, [&](int x, int y) { return x == 0 && y == 0 ? pen : Pattern(x, y); });
}

TEST_F(FileCommandsTest, SavingTwiceReplacesAndSixBytesAreEnough) {
  Start();
  // Six characters are the most a name may have; the size digits are added to them on disk.
  Save("abcdef");
  PaintCell(0, 0);
  const auto first = Bytes(folder() / "abcdef16.GRA");
  // The file was written by this same picture, so it is replaced without a question.
  Save("abcdef");
  EXPECT_NE(Bytes(folder() / "abcdef16.GRA"), first);
  // Exactly one entry means that the second save left no temporary file beside the first.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1);
}

// Where the disk lives elsewhere (the browser's storage) the host must be told once a file is
// in its place, and before the command goes on as if it were done.
TEST_F(FileCommandsTest, EverySaveDeleteAndExportIsKeptOnceInPlace) {
  Start();
  Save("cat");
  rig().Hold(kCtrlKey);
  rig().Key(*KeyWordForLegend('E'));
  rig().Hold(0);
  rig().Type("cat");
  rig().Key(KeyWordForScan(kScanReturn));
  Choose(kDelete);
  rig().Key(KeyWordForScan(kScanReturn));
  // Yes to the delete question; without it there would be no delete record.
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  const struct {
    const char* operation;
    const char* file;
    // Whether the file was there when the record was made. "write" comes before the file is in
    // place and "kept" after; "delete" comes while it still exists and "kept" once it is gone.
    bool on_disk;
  } expected[] = {{"write", "cat16.GRA", false}, {"kept", "cat16.GRA", true},
                  {"write", "cat16.png", false}, {"kept", "cat16.png", true},
                  {"delete", "cat16.GRA", true}, {"kept", "cat16.GRA", false}};
  std::vector<FileRecord> changes;
  for (const FileRecord& record : rig().host().Files()) {
    // Other operations are left out, so that listing or reading files does not disturb the
    // expected order.
    if (record.operation == "write" || record.operation == "delete" || record.operation == "kept")
      changes.push_back(record);
  }
  // An ASSERT, because the loop below indexes `expected` by the number of records.
  ASSERT_EQ(changes.size(), std::size(expected));
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].operation, expected[i].operation) << i;
    EXPECT_EQ(std::filesystem::path(changes[i].path), folder() / expected[i].file) << i;
    EXPECT_EQ(changes[i].on_disk, expected[i].on_disk) << i;
  }
}

// A load over unsaved work asks as a dropped file does, by the menu and by Ctrl+O alike, and the
// picture stays unless the answer is yes.
TEST_F(FileCommandsTest, LoadAsksBeforeReplacingAnUnsavedPicture) {
  WritePattern(folder() / "PAT16.GRA", 16);
  // Both ways only open the selector; the test presses Return itself, so each is followed by the
  // same steps.
  const std::function<void(Rig&)> ways[] = {
      [](Rig& rig) { rig.Click(kLoad.x, kLoad.y); },
      [](Rig& rig) {
        rig.Hold(kCtrlKey);
        rig.Key(*KeyWordForLegend('O'));
        rig.Hold(0);
      },
  };
  for (const auto& load : ways) {
    Start();
    PaintCell(0, 0);
    const int pen = Editor().PenColour;
    load(rig());
    rig().Key(KeyWordForScan(kScanReturn));
    EXPECT_EQ(Line(14, 51, 26), "この絵は未保存ですよ (^^;)");
    EXPECT_EQ(Line(15, 54, 8), "読み込み");
    rig().Click(kLowerAnswer.x, kLowerAnswer.y);  // no
    ExpectPicture(16, [&](int x, int y) { return x == 0 && y == 0 ? pen : 0; });
    EXPECT_NE(Editor().ChangeCount, 0);
    EXPECT_EQ(rig().host().Title(), "*untitled — bittiler");
    EXPECT_EQ(Line(14, 51, 26), "");

    // The no left the editor as it was, so the same load can be tried again without a restart.
    load(rig());
    rig().Key(KeyWordForScan(kScanReturn));
    rig().Click(kUpperAnswer.x, kUpperAnswer.y);  // yes
    ExpectPicture(16, Pattern);
    EXPECT_EQ(Editor().ChangeCount, 0);
    EXPECT_EQ(rig().host().Title(), "PAT16.GRA — bittiler");
  }
}

// The name line and the title name the picture on the screen: a load gives it the loaded file's
// name, whatever it was saved as before, and undo gives the old name back with the old picture.
TEST_F(FileCommandsTest, ALoadNamesThePictureByTheFileLoaded) {
  WritePattern(folder() / "leaf16.GRA", 16);
  const std::function<void(Rig&)> ways[] = {
      [](Rig& rig) {
        rig.Click(kLoad.x, kLoad.y);
        rig.Key(*KeyWordForLegend('L'));  // leaf16.GRA
        rig.Key(KeyWordForScan(kScanReturn));
      },
      [this](Rig& rig) { rig.DropFile(folder() / "leaf16.GRA"); },
  };
  for (const auto& load : ways) {
    // The second pass starts a fresh editor, to which the file left by the first would be another
    // picture's, and the save would stop to ask. On the first pass there is nothing to remove,
    // which is no error.
    std::filesystem::remove(folder() / "scene64.GRA");
    Start({"--size", "64"});
    PaintCell(40, 40);
    Save("scene");
    ASSERT_EQ(rig().host().Title(), "scene64.GRA — bittiler");
    load(rig());
    EXPECT_EQ(rig().host().Title(), "leaf16.GRA — bittiler");
    EXPECT_NE(Text(2, 54, 26).find("leaf16.GRA"), std::string::npos) << Text(2, 54, 26);
    EXPECT_EQ(Editor().ChangeCount, 0);
    rig().Hold(kCtrlKey);
    rig().Key(*KeyWordForLegend('Z'));
    rig().Hold(0);
    // The name kept by the editor has no size digits or ending; the name line adds them, which
    // gives scene64.GRA for a 64x64 picture.
    EXPECT_EQ(Editor().CurrentName, "scene");
    EXPECT_NE(Text(2, 54, 26).find("scene64.GRA"), std::string::npos) << Text(2, 54, 26);
  }
}

// Saving under the name of a file that holds another picture asks first; no asks for the name
// again, and the picture's own file is saved over without a question.
TEST_F(FileCommandsTest, SaveAsksBeforeReplacingAnotherPicturesFile) {
  // Two files with the same pixels. Painting a cell after loading tree16.GRA makes the contents
  // differ, so the byte comparisons can tell whether ground16.GRA was replaced.
  WritePattern(folder() / "ground16.GRA", 16);
  const auto ground = Bytes(folder() / "ground16.GRA");
  WritePattern(folder() / "tree16.GRA", 16);
  Start();
  Choose(kLoad);
  rig().Key(*KeyWordForLegend('T'));  // tree16.GRA
  rig().Key(KeyWordForScan(kScanReturn));
  ASSERT_EQ(rig().host().Title(), "tree16.GRA — bittiler");
  PaintCell(0, 0);
  Save("ground");
  EXPECT_EQ(Line(14, 51, 24), "ground16.GRAがあります");
  EXPECT_EQ(Line(15, 54, 8), "置き換え");
  EXPECT_EQ(Line(16, 54, 8), "します？");
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);  // no: the name is asked again
  EXPECT_EQ(Line(14, 54, 20), "半角6文字以内でね");
  // The refused name comes back as the offer, so the user can edit it and need not type it again.
  EXPECT_EQ(Line(16, 54, 20), "お名前は？ground");
  // "e" replaces the offer and leaves the prompt: nothing is written, and the picture keeps its
  // old name and its unsaved mark.
  rig().Type("e");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(Bytes(folder() / "ground16.GRA"), ground);
  EXPECT_EQ(rig().host().Title(), "*tree16.GRA — bittiler");

  // The answer was no before, and a no is not remembered: the same name asks again.
  Save("ground");
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);  // yes
  EXPECT_NE(Bytes(folder() / "ground16.GRA"), ground);
  EXPECT_EQ(rig().host().Title(), "ground16.GRA — bittiler");
  // Its own file now: saved again at once.
  PaintCell(1, 1);
  const auto first = Bytes(folder() / "ground16.GRA");
  Save("ground");
  EXPECT_EQ(Line(14, 51, 24), "");
  EXPECT_NE(Bytes(folder() / "ground16.GRA"), first);
  EXPECT_EQ(Editor().ChangeCount, 0);
  // The file it was loaded from is its own too.
  Choose(kLoad);
  rig().Key(*KeyWordForLegend('T'));
  rig().Key(KeyWordForScan(kScanReturn));
  PaintCell(2, 2);
  Save("tree");
  EXPECT_EQ(Line(14, 51, 24), "");
  EXPECT_EQ(Editor().ChangeCount, 0);
}

// The save and export prompts stand ready with the picture's base name: Return alone takes it,
// and the first character typed replaces it.
TEST_F(FileCommandsTest, SaveAndExportOfferTheBaseName) {
  WritePattern(folder() / "tree32.GRA", 32);
  Start({"--size", "32"});
  // The cases run in this order in one editor, each starting from the state the one before left:
  // no name, then the loaded file's, then the saved one.
  const struct {
    const char* what;
    std::function<void()> name_it;
    const char* offered;  // "" for none
  } cases[] = {
      {"fresh", [] {}, ""},
      {"loaded",
       [this] {
         Choose(kLoad);
         rig().Key(KeyWordForScan(kScanReturn));
       },
       "tree"},
      {"saved", [this] { Save("cat"); }, "cat"},
  };
  for (const auto& c : cases) {
    c.name_it();
    Choose(kSave);
    // The size digits are not part of the offer: tree32.GRA is offered as "tree", since the save
    // adds the digits itself.
    EXPECT_EQ(Line(16, 54, 20), std::string("お名前は？") + c.offered) << c.what;
    if (*c.offered != '\0') {
      // The prompt is five full-width characters, two columns each, so the offer starts at 54 + 10
      // = 64. It is drawn in attribute 7 | 8 = 15 to set it apart.
      EXPECT_EQ(Attribute(16, 64), 7 | 8) << c.what;
    }
    rig().Type("e");
    rig().Key(KeyWordForScan(kScanReturn));
  }
  // Makes the picture unsaved, so that a change count of 0 afterwards shows that Return alone
  // really saved it.
  PaintCell(0, 0);
  Choose(kSave);
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(rig().host().Title(), "cat32.GRA — bittiler");
  rig().Hold(kCtrlKey);
  rig().Key(*KeyWordForLegend('E'));
  rig().Hold(0);
  // The export prompt shares the offer of the save, and the Return that follows writes cat32.png.
  EXPECT_EQ(Line(16, 54, 20), "お名前は？cat");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_TRUE(std::filesystem::exists(folder() / "cat32.png"));
  // Typing replaces the offer; Backspace edits it.
  Choose(kSave);
  rig().Type("dog");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(rig().host().Title(), "dog32.GRA — bittiler");
  Choose(kSave);
  // Backspace as the first key keeps the offer and takes its last character: "dog" becomes "do",
  // and the t makes "dot".
  rig().Key(KeyWordForScan(kScanBackSpace));
  rig().Type("t");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_TRUE(std::filesystem::exists(folder() / "dot32.GRA"));
}

TEST_F(FileCommandsTest, DriveFailuresInTheSelectorAreShownAndSurvived) {
  TemporaryFolder c;
  // B: has nothing behind it; C:'s folder is gone, like a drive without a disk.
  Start({"--size", "16", "--drive", "C=" + (c.path() / "unplugged").string()});
  const struct {
    int presses;  // of "[" from "..": [-A-], [-B-], [-C-]
    const char* message;
  } cases[] = {{2, "ERR=76"}, {3, "ERR=71"}};
  for (const auto& d : cases) {
    // Each pass opens the selector anew, so the presses are counted from the same starting entry.
    Choose(kLoad);
    for (int i = 0; i < d.presses; ++i) rig().Key(*KeyWordForLegend('['));
    rig().Key(KeyWordForScan(kScanReturn));
    EXPECT_NE(MessageArea().find(d.message), std::string::npos) << MessageArea();
    // A drive that fails ends the command and brings the editor's page back, with the message on
    // it.
    EXPECT_EQ(TheMachine().shown_page, 1);
    rig().Click(300, 300);
    EXPECT_FALSE(rig().Ended());
  }
  // After both failures the selector must start in the editor's own folder again, not on the drive
  // that failed.
  Choose(kLoad);
  EXPECT_EQ(Line(9, 7, 60), drives::DosPathOf(0, folder()) + "..\\");
  rig().Key(KeyWordForScan(kScanEsc));
  EXPECT_EQ(Line(9, 7, 60), "");
}

TEST_F(FileCommandsTest, RefusedDeleteKeepsTheFileAndTheEditorGoesOn) {
  WritePattern(folder() / "PAT16.GRA", 16);
  Start();
  disk_files::InjectFault(disk_files::Operation::Delete, ErrorCode::WriteProtected);
  Choose(kDelete);
  rig().Key(KeyWordForScan(kScanReturn));
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  // The refusal comes only after the yes, when the delete itself is tried, so the user sees an
  // error and the file stays.
  EXPECT_NE(MessageArea().find("ERR=70"), std::string::npos) << MessageArea();
  EXPECT_TRUE(std::filesystem::exists(folder() / "PAT16.GRA"));
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_EQ(TheMachine().active_page, 1);
}

TEST_F(FileCommandsTest, ClosingTheWindowLeavesTheSelectorForTheExit) {
  WritePattern(folder() / "PAT16.GRA", 16);
  Start();
  Choose(kLoad);
  // The window closes while the selector waits for input. That wait has to end too, or the editor
  // would never reach its exit.
  rig().CloseWindow();
  // Gives the rig's clock thirty seconds to let the editor finish before its end and its exit
  // status are checked.
  rig().Wait(30 * kMicrosPerSecond);
  EXPECT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
}

}  // namespace
}  // namespace bittiler::testing
