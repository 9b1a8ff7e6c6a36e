// The file commands of the menu: load, save, delete and compare.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/picture_clip.h"
#include "formats/palette_file.h"
#include "platform/catalogue.h"
#include "platform/image_block.h"

namespace bittiler {

// What the load and compare selectors list: picture files, and MAG and Pi pictures.
inline constexpr const char* kPicturePatterns = "*.GRA;*.MAG;*.PI";

void LoadCommand();
void SaveCommand();
void DeleteCommand();
void CompareCommand();
// Puts the picture in PictureImage on the preview and the canvas, cut to the picture size.
void ShowLoadedPicture();
// The picture just loaded as one history step, which counts as saved.
void RecordLoadStep();
// The picture read from the file at `dos_path` takes the place of the one on the screen, with
// the file's name and the palette read beside it; an unsaved picture is asked about first.
// False when the user said no.
bool ReplacePicture(const PictureBuffer& picture, const std::string& dos_path,
                    const PaletteBeside& palette);
// Asks a name as the save does and writes the picture as NAME16.png (the size digits as the
// save adds them) beside where the save writes, as bittiler-gra to-png would convert the saved
// picture. The picture, its names and ChangeCount stay as they are.
void ExportCommand();
// The same, as NAME16.mag: a MAG file in the picture's palette, which PC-98 viewers and paint
// programs read.
void ExportMagCommand();
// Lets the user choose a file and shows its picture with the top-left corner at (x, y), in the
// PictureSize square there.
void ShowComparison(int x, int y, Msg prompt);

// Lets the user choose a picture file for the stamp and gives its pixels; nothing when none was
// chosen. A file that cannot be read is refused with a run-time error, as the load refuses it.
std::optional<PictureClip> ChooseStampPicture();

// A file dropped on the window, loaded as the load command loads the one chosen: a picture file
// (.GRA) or a PNG that bittiler-gra from-png takes. Asks first when the picture is unsaved;
// anything else (a path that is no file of this computer among them) is refused with a run-time
// error naming it.
void LoadDroppedFile(const std::filesystem::path& host_path);
// Every file dropped and not yet taken, in the order dropped, each as LoadDroppedFile takes it;
// those refused are reported together, one message for them all. Whether any asked a question
// (keys typed meanwhile were typed to it).
bool LoadDroppedFiles();

// Whether a typed base name can be saved: at most 6 bytes, and nothing that would leave the
// current directory, hide the file or that the file system cannot hold.
bool AcceptableName(const std::string& name);

}  // namespace bittiler
