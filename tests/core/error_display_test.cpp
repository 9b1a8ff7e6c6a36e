#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/main_screen.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "program/main_loop.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler {
namespace {

class ErrorDisplayTest : public testing::EditorTest {
 protected:
  // The editor at 16 x 16 with one painted cell, then a command that fails on page 0 in the
  // middle of a dialog, as the file commands can.
  void StartFailingCommand(ErrorCode code) {
    Program([code](const std::vector<std::string>&, Host& host) -> int {
      testing::BeginEditing(host, 16);
      FillCell(2, 3, 9);
      PutPixel(kPreviewX + 3, kPreviewY + 2, 9);
      Editor().ChangeCount = 1;
      RunGuarded([code] {
        SetPages(0, 0);
        Mouse::MouseTextMode(true);
        Mouse::MouseConfine(223, 500, 257, 571);
        throw RunTimeError(code);
      });
      MainLoop();
    });
  }
};

TEST_F(ErrorDisplayTest, TheMessageStandsUntilAClickAndThePictureIsKept) {
  StartFailingCommand(ErrorCode::DiskFull);
  EXPECT_FALSE(rig().Ended());
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_EQ(TheMachine().active_page, 1);
  EXPECT_FALSE(TheMachine().pointer.text_cursor);
  // Wrapped within the message area beside the menu, then how to go on.
  EXPECT_EQ(Text(14, 51, 24), "ディスクに書き込むスペー");
  EXPECT_EQ(Text(15, 51, 24), "スがありません(ERR=61)  ");
  EXPECT_EQ(Text(16, 51, 24), "クリックかキーで戻ります");
  EXPECT_EQ(rig().host().Tones().size(), 1u);
  rig().Click(200, 300);  // the acknowledging click paints nothing
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(Text(row, 51, 24), std::string(24, ' ')) << row;
  EXPECT_EQ(Pixel(kPreviewX + 3, kPreviewY + 2), 9);
  EXPECT_EQ(Pixel(kPreviewX + 7, kPreviewY + 12), 0);
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_EQ(Text(18, 54, 8), "読み込み");
  // The pointer is free again and the editor goes on.
  rig().Click(200, 300);
  EXPECT_EQ(Pixel(kPreviewX + 7, kPreviewY + 12), 7);
}

TEST_F(ErrorDisplayTest, AKeyAlsoDismissesTheMessage) {
  StartFailingCommand(ErrorCode::FileNotFound);
  EXPECT_EQ(Text(14, 51, 24) + Text(15, 51, 8), "ファイルが見つかりません(ERR=53)");
  rig().Key(KeyWordForScan(kScanSpace));
  EXPECT_EQ(Text(14, 51, 24) + Text(15, 51, 8), std::string(32, ' '));
}

// What a file command's error says: the file on screen and in full, with the system's reason,
// on stderr; the menu stays while the message does, and everything goes again with the click.
class FileErrorTest : public testing::EditorTest {
 protected:
  std::string Line(int row, int column, int width) {
    std::string text = Text(row, column, width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The host folder is long (A: is the file-system root): the file's line keeps the drive and
  // the name, and marks the cut.
  void ExpectMessage(const std::string& message, const std::string& file_name,
                     const std::string& english) {
    EXPECT_EQ(Line(14, 51, 24) + Line(15, 51, 24), message);
    // The file below it, in the area's last row: no room is left for how to go on.
    const std::string shown = Line(16, 51, 30);
    EXPECT_TRUE(shown.starts_with("A:\\…\\")) << shown;
    EXPECT_TRUE(shown.ends_with("\\" + file_name)) << shown;
    EXPECT_EQ(Text(18, 54, 8), "読み込み");
    EXPECT_EQ(Text(24, 64, 8), "やり直し");
    ASSERT_FALSE(rig().host().Problems().empty());
    EXPECT_EQ(rig().host().Problems().back(), english);
    rig().Click(200, 300);
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(Line(row, 51, 30), "") << row;
  }
};

TEST_F(FileErrorTest, ADamagedPictureNamesTheFile) {
  std::ofstream(folder() / "BAD16.GRA") << "not a picture";
  Start();
  rig().Click(testing::BoxPoint(CommandId::Load).x,
              testing::BoxPoint(CommandId::Load).y);  // load the only picture
  rig().Key(KeyWordForScan(kScanReturn));
  ExpectMessage("ファイルモードが不適切です(ERR=54)", "BAD16.GRA",
                "cannot load " + (folder() / "BAD16.GRA").string() +
                    ": not a picture file of this program, or damaged");
}

TEST_F(FileErrorTest, AReadOnlyPictureRefusesTheSave) {
  std::ofstream(folder() / "cat16.GRA") << "old";
  std::filesystem::permissions(folder() / "cat16.GRA", std::filesystem::perms::owner_read);
  Start();
  rig().Click(testing::BoxPoint(CommandId::Save).x, testing::BoxPoint(CommandId::Save).y);  // save
  rig().Type("cat");
  rig().Key(KeyWordForScan(kScanReturn));
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);  // replace the other picture
  ExpectMessage(
      "ファイル･ディスクが書き込み禁止です(ERR=70)", "cat16.GRA",
      "cannot save " + (folder() / "cat16.GRA").string() + ": the file is write-protected");
}

// Every error in both languages, with a long file path: the message, the file and the hint stay
// inside the message area (rows 14-16, columns 51-74, between the canvas's row marker strip and
// the palette's colour marker strip), no cell elsewhere changes, and the click clears it all.
TEST_F(ErrorDisplayTest, EveryErrorFitsTheMessageAreaInBothLanguages) {
  const ErrorCode codes[] = {ErrorCode::IllegalFunctionCall, ErrorCode::FileNotFound,
                             ErrorCode::BadFileMode,         ErrorCode::DiskFull,
                             ErrorCode::DeviceUnavailable,   ErrorCode::WriteProtected,
                             ErrorCode::DiskNotReady,        ErrorCode::PathAccess,
                             ErrorCode::PathNotFound};
  const auto without_blanks = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  for (const Language language : {Language::ja, Language::en}) {
    for (const ErrorCode code : codes) {
      for (const bool with_file : {true, false}) {
        std::vector<std::string> before;
        std::string message;
        Program([&](const std::vector<std::string>&, Host& host) -> int {
          testing::BeginEditing(host, 64);
          SetLanguage(language);
          DrawMenuText();
          for (int row = 1; row <= kTextRows; ++row) before.push_back(TextRowString(row));
          message = ErrorMessage(code);
          RunGuarded([&] {
            RunTimeError error(code);
            if (with_file) {
              error.SetSubject({"save", "/home/me/pictures/tiles/CAT64.GRA",
                                "A:\\home\\me\\pictures\\tiles\\CAT64.GRA"});
            }
            throw error;
          });
          MainLoop();
        });
        const std::string what =
            std::string(LanguageCode(language)) + " " + message + (with_file ? " with a file" : "");
        std::string shown;
        for (int row = 1; row <= kTextRows; ++row) {
          if (row < 14 || row > 16) {
            EXPECT_EQ(TextRowString(row), before[row - 1]) << what << " row " << row;
            continue;
          }
          // Nothing over the canvas and its row marker strip, nor the palette and its marker.
          EXPECT_EQ(Text(row, 1, 50), std::string(50, ' ')) << what << " row " << row;
          EXPECT_EQ(Text(row, 75, 6), std::string(6, ' ')) << what << " row " << row;
          shown += Text(row, 51, 24);
        }
        EXPECT_NE(without_blanks(shown).find(without_blanks(message)), std::string::npos)
            << what << ": " << shown;
        if (with_file) {
          EXPECT_NE(shown.find("CAT64.GRA"), std::string::npos) << what << ": " << shown;
        }
        rig().Click(200, 300);
        for (int row = 1; row <= kTextRows; ++row) {
          EXPECT_EQ(TextRowString(row), before[row - 1]) << what << " row " << row;
        }
      }
    }
  }
  SetLanguage(Language::ja);
}

}  // namespace
}  // namespace bittiler
