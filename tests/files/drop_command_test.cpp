// Files dropped on the window: a picture is loaded as the load command loads one, after the
// unsaved-picture question; anything else is refused with a message naming it.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/editor_state.h"
#include "core/note_row.h"
#include "formats/mag_codec.h"
#include "formats/pi_codec.h"
#include "formats/picture_colours.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "formats/png_image.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler::testing {
namespace {

// Flattens the rows into one run of colours, row after row, then packs them into an image block
// and encodes that. The row count serves as both width and height, so the picture must be square.
void WritePicture(const std::filesystem::path& path, const Picture& picture) {
  const int size = static_cast<int>(picture.size());
  std::vector<std::uint8_t> colours;
  for (const auto& row : picture) colours.insert(colours.end(), row.begin(), row.end());
  const auto block = BlockFromPixels(size, size, colours);
  const auto bytes = EncodePictureFile(block);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Gives what is left of a larger picture once it is clipped to `size`. The source needs at least
// `size` rows and columns, since the indices are not checked.
Picture TopLeftOf(const Picture& picture, int size) {
  Picture part = BlankPictureOf(size);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) part[row][col] = picture[row][col];
  }
  return part;
}

class DropCommandTest : public EditorTest {
 protected:
  void PaintCorner() { rig().Click(kCanvasLeft + 5, kCanvasTop + 5); }
};

TEST_F(DropCommandTest, APictureIsLoadedAndOtherSizesAreClipped) {
  const Picture picture = ScrambledPicture(32, 5);
  std::filesystem::create_directory(folder() / "elsewhere");
  // The file lies in a subfolder, so the load has to follow the dropped path and not just look up
  // the name in the folder the editor started in.
  WritePicture(folder() / "elsewhere" / "BIG32.GRA", picture);
  Start();
  rig().DropFile(folder() / "elsewhere" / "BIG32.GRA");
  // A 32x32 file in a 16x16 editor keeps columns and rows 0 to 15, counted from the top left
  // corner.
  EXPECT_TRUE(SamePicture(PreviewPicture(), TopLeftOf(picture, 16)));
  EXPECT_EQ(Editor().LoadedPath, drives::DosPathOf(0, folder() / "elsewhere") + "BIG32.GRA");
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(rig().host().Title(), "BIG32.GRA — bittiler");
}

TEST_F(DropCommandTest, AnUnsavedPictureIsAskedAboutFirst) {
  const Picture picture = ScrambledPicture(16, 9);
  WritePicture(folder() / "PAT16.GRA", picture);
  Start();
  PaintCorner();
  const Picture painted = PreviewPicture();
  rig().DropFile(folder() / "PAT16.GRA");
  EXPECT_EQ(Text(14, 51, 26), "この絵は未保存ですよ (^^;)");
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);  // no: the painted picture stays
  EXPECT_TRUE(SamePicture(PreviewPicture(), painted));
  EXPECT_NE(Editor().ChangeCount, 0);

  // The refusal ended the first drop, so the file has to be dropped again before the question can
  // be answered with yes.
  rig().DropFile(folder() / "PAT16.GRA");
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);  // yes
  EXPECT_TRUE(SamePicture(PreviewPicture(), picture));
  EXPECT_EQ(Editor().ChangeCount, 0);
}

TEST_F(DropCommandTest, AnythingElseIsRefusedWithItsName) {
  std::ofstream(folder() / "notes.txt") << "hello";
  // The name has a picture's ending but the contents do not, so this one can be refused only after
  // its bytes are looked at. Both files end in the same message.
  std::ofstream(folder() / "FAKE16.GRA") << "not a picture";
  Start();
  PaintCorner();
  const Picture painted = PreviewPicture();
  for (const char* name : {"notes.txt", "FAKE16.GRA"}) {
    rig().DropFile(folder() / name);
    EXPECT_NE(MessageArea().find("ファイルモードが不適切です(ERR=54)"), std::string::npos) << name;
    EXPECT_NE(MessageArea().find(name), std::string::npos) << name;
    // Acknowledges the message. The click lies where a message is waiting, so it must not paint;
    // the comparison after it checks that too.
    rig().Click(200, 300);
    EXPECT_TRUE(SamePicture(PreviewPicture(), painted)) << name;
  }
  // Text a window hands over that names no file of this computer: named as it came.
  rig().DropFile("https://example.com/cat16.GRA");
  // Text that names no local file gives error 53, while a file that exists but is no picture gives
  // 54 above.
  EXPECT_NE(MessageArea().find("(ERR=53)"), std::string::npos);
  ASSERT_FALSE(rig().host().Problems().empty());
  EXPECT_EQ(rig().host().Problems().back(),
            "cannot load https://example.com/cat16.GRA: not a file on this computer");
  rig().Click(200, 300);
  EXPECT_TRUE(SamePicture(PreviewPicture(), painted));
}

// Found by the random-input run (seed 11): a key typed right after a drop that asked nothing
// was thrown away, as if typed to a question.
TEST_F(DropCommandTest, AKeyAfterADropThatAskedNothingStillActs) {
  WritePicture(folder() / "PAT16.GRA", ScrambledPicture(16, 4));
  Start();
  InputEvent drop;
  drop.kind = InputEvent::Kind::Drop;
  drop.text = (folder() / "PAT16.GRA").string();
  InputEvent undo;
  undo.kind = InputEvent::Kind::Key;
  undo.key_word = *KeyWordForLegend('Z');
  // Both events are handed over in one batch, so the key is already waiting while the drop is
  // still being handled. Sending them one after the other would not test this.
  const InputEvent at_once[] = {drop, undo};
  rig().Hold(kCtrlKey);
  rig().Together(at_once);
  rig().Hold(0);
  EXPECT_TRUE(SamePicture(PreviewPicture(), BlankPictureOf(16))) << "the load undone";
  EXPECT_NE(Text(kNoteRow, kNoteColumn, kNoteCells).find_first_not_of(' '), std::string::npos)
      << "with its note";
  // A blank picture after the undo would also be seen if the drop had done nothing. The redo
  // brings the dropped picture back, which shows that it was really loaded first.
  rig().Hold(kCtrlKey);
  rig().Key(*KeyWordForLegend('Y'));
  rig().Hold(0);
  EXPECT_TRUE(SamePicture(PreviewPicture(), ScrambledPicture(16, 4))) << "and redone";
}

TEST_F(DropCommandTest, ManyFilesRefusedTogetherGiveOneMessageNamingTheFirstAndTheCount) {
  std::ofstream(folder() / "a.txt") << "a";
  std::ofstream(folder() / "B16.GRA") << "not a picture";
  const Picture picture = ScrambledPicture(16, 6);
  WritePicture(folder() / "GOOD16.GRA", picture);
  Start();
  // One good picture stands between the bad ones, so a refusal before or after it must not keep it
  // from being loaded.
  const std::vector<std::filesystem::path> dropped = {
      folder() / "a.txt", folder() / "GOOD16.GRA", folder() / "B16.GRA",
      "https://example.com/cat16.GRA", folder() / "missing.png"};
  rig().DropFiles(dropped);
  EXPECT_TRUE(SamePicture(PreviewPicture(), picture)) << "the good one is loaded";
  EXPECT_NE(MessageArea().find("ファイルモードが不適切です(ERR=54)"), std::string::npos);
  // Four of the five are refused: the message names the first, a.txt, and counts the other three.
  EXPECT_NE(MessageArea().find("a.txtほか3件"), std::string::npos) << MessageArea();
  const auto& problems = rig().host().Problems();
  ASSERT_EQ(problems.size(), 4u);
  // Problems are kept in the order of the drop and the good picture adds none: a.txt is 0, B16.GRA
  // is 1, the web address is 2 and missing.png is 3.
  EXPECT_EQ(problems[2], "cannot load https://example.com/cat16.GRA: not a file on this computer");
  rig().Click(200, 300);  // one acknowledgement for all of them
  EXPECT_EQ(MessageArea().find("ERR"), std::string::npos) << "one acknowledgement for all";
  EXPECT_TRUE(SamePicture(PreviewPicture(), picture));
}

// Writes palette indices, width * height of them in row order, as an indexed PNG in the editor's
// colours. A failed ASSERT here leaves only this helper, so the calling test would go on without
// the file.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& indices) {
  std::vector<std::uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodeIndexedPng(width, height, indices, PaletteRgbs(), png, error)) << error;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST_F(DropCommandTest, APngOfAPictureIsLoadedAsFromPngWouldTakeIt) {
  const Picture picture = ScrambledPicture(16, 3);
  std::vector<std::uint8_t> indices;
  for (const auto& row : picture) indices.insert(indices.end(), row.begin(), row.end());
  WritePng(folder() / "cat16.png", 16, 16, indices);
  Start();
  rig().DropFile(folder() / "cat16.png");
  EXPECT_TRUE(SamePicture(PreviewPicture(), picture));
  EXPECT_EQ(Editor().LoadedPath, drives::DosPathOf(0, folder()) + "cat16.png");
}

TEST_F(DropCommandTest, APngThatIsNoPictureIsRefusedWithItsReason) {
  // One column too many: 17x16 is otherwise a sound PNG in palette colours, so only the size can
  // be the reason given.
  WritePng(folder() / "wide.png", 17, 16, std::vector<std::uint8_t>(17 * 16, 1));
  std::vector<std::uint8_t> png;
  std::string error;
  // Each of the three channel bytes is 0x12, which makes every pixel #121212. The first one
  // checked, (0, 0), is the one the message names.
  const std::vector<std::uint8_t> rgb(16 * 16 * 3, 0x12);  // a colour off the palette
  ASSERT_TRUE(EncodeRgbPng(16, 16, rgb, png, error));
  std::ofstream(folder() / "odd.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A sound picture with a tail that takes it one byte past the largest PNG read.
  WritePng(folder() / "long.png", 16, 16, std::vector<std::uint8_t>(16 * 16, 1));
  // 1 << 20 is 1048576 bytes, and resize_file fills the added part with zeros. The picture at the
  // front stays whole, so the length alone causes the refusal.
  std::filesystem::resize_file(folder() / "long.png", (std::size_t{1} << 20) + 1);
  Start();
  const Picture blank = PreviewPicture();
  const std::pair<const char*, const char*> cases[] = {
      {"wide.png", "is 17x16 pixels; a picture is 16x16, 32x32 or 64x64"},
      {"odd.png", "pixel (0, 0) is #121212, not one of the 16 colours"},
      {"long.png", "larger than 1 MiB, too large for a picture"},
  };
  for (const auto& [name, reason] : cases) {
    rig().DropFile(folder() / name);
    ASSERT_FALSE(rig().host().Problems().empty());
    // The full path and the exact reason are compared, as the host's problem list holds the
    // detail.
    EXPECT_EQ(rig().host().Problems().back(),
              "cannot load " + (folder() / name).string() + ": " + reason);
    rig().Click(200, 300);
    EXPECT_TRUE(SamePicture(PreviewPicture(), blank)) << name;
  }
}

// Turns a picture into the form the MAG and Pi encoders take: pixels in row order and no palette.
// A test that wants its own colours sets the palette afterwards.
IndexedPicture IndexedOf(const Picture& picture) {
  const int size = static_cast<int>(picture.size());
  IndexedPicture indexed{size, size, {}, std::nullopt};
  for (const auto& row : picture)
    indexed.pixels.insert(indexed.pixels.end(), row.begin(), row.end());
  return indexed;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST_F(DropCommandTest, AMagOrPiPictureIsLoadedAsAPictureFileIs) {
  const Picture picture = ScrambledPicture(32, 11);
  // One ending is in capitals and the other in small letters, so both have to be recognised
  // whatever their case.
  WriteBytes(folder() / "chara.MAG", EncodeMag(IndexedOf(picture)));
  WriteBytes(folder() / "chara.pi", EncodePi(IndexedOf(ScrambledPicture(16, 12))));
  Start();
  rig().DropFile(folder() / "chara.MAG");
  EXPECT_TRUE(SamePicture(PreviewPicture(), TopLeftOf(picture, 16)));
  EXPECT_EQ(Editor().LoadedPath, drives::DosPathOf(0, folder()) + "chara.MAG");
  EXPECT_EQ(Editor().ChangeCount, 0);
  // The load before left no unsaved changes, so this drop asks nothing and needs no answer.
  rig().DropFile(folder() / "chara.pi");
  EXPECT_TRUE(SamePicture(PreviewPicture(), ScrambledPicture(16, 12)));

  // A MAG's own colours become the picture's palette; a Pi in the default ones gives them back.
  IndexedPicture coloured = IndexedOf(picture);
  // The palette is empty until this assignment, so it must come before the line that changes entry
  // 1; dereferencing an empty optional is undefined.
  coloured.palette = kDefaultPalette;
  (*coloured.palette)[1] = 0x9AB;
  WriteBytes(folder() / "own.mag", EncodeMag(coloured));
  rig().DropFile(folder() / "own.mag");
  EXPECT_EQ(CurrentPalette(), *coloured.palette);
  // chara.pi was written without a palette. Loading it must not leave the colours of own.mag in
  // place, or the picture would show in the wrong ones.
  rig().DropFile(folder() / "chara.pi");
  EXPECT_EQ(CurrentPalette(), kDefaultPalette);
}

TEST_F(DropCommandTest, AMagOrPiThatIsNoPictureIsRefusedWithItsReason) {
  auto cut = EncodeMag(IndexedOf(ScrambledPicture(16, 13)));
  // Cutting one byte off the end leaves a valid start, so the damage shows only when the data runs
  // out.
  cut.resize(cut.size() - 1);
  WriteBytes(folder() / "cut.mag", cut);
  // A well-formed file of 640 * 400 = 256000 pixels: it is turned down for its size and not for
  // damage.
  WriteBytes(folder() / "screen.pi",
             EncodePi({640, 400, std::vector<std::uint8_t>(640 * 400, 2), std::nullopt}));
  WriteBytes(folder() / "fake.pi", {'G', 'I', 'F'});
  Start();
  const Picture blank = PreviewPicture();
  const std::pair<const char*, const char*> cases[] = {
      {"cut.mag", "not a picture file of this program, or damaged"},
      {"screen.pi", "too large for the picture buffer"},
      {"fake.pi", "not a picture file of this program, or damaged"},
  };
  for (const auto& [name, reason] : cases) {
    rig().DropFile(folder() / name);
    ASSERT_FALSE(rig().host().Problems().empty());
    // Looks for the path and the reason inside the problem text, so the text may go on after the
    // reason.
    EXPECT_NE(rig().host().Problems().back().find("cannot load " + (folder() / name).string() +
                                                  ": " + reason),
              std::string::npos)
        << rig().host().Problems().back();
    // The screen shows the same error for all three cases; only the problem list tells them apart.
    EXPECT_NE(MessageArea().find("ファイルモードが不適切です(ERR=54)"), std::string::npos) << name;
    rig().Click(200, 300);
    EXPECT_TRUE(SamePicture(PreviewPicture(), blank)) << name;
  }
}

}  // namespace
}  // namespace bittiler::testing
