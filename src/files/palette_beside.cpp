/*
 * Picks the palette that goes with a picture file, and later applies it. The two are separate
 * steps, so a caller can read everything before it changes the editor.
 */
#include "files/palette_beside.h"

#include <iostream>

#include "core/note_row.h"
#include "core/picture_palette.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"

namespace bittiler {

PaletteBeside PaletteOfPictureFile(const std::string& dos_path,
                                   const std::optional<Palette>& carried) {
  if (carried) return {PaletteBeside::Kind::Read, *carried, {}};
  // An unknown extension gives a null format and ends at the default palette, like any other
  // format but GRA.
  const PictureFormat* format = FormatOfPath(dos_path);
  if (format != nullptr && format->name == "GRA") return LoadPaletteBeside(dos_path);
  return {};
}

void TakePaletteBeside(const PaletteBeside& beside, const std::string& picture_path) {
  SetPicturePalette(beside.palette);
  if (beside.kind != PaletteBeside::Kind::Damaged) return;
  std::cerr << "bittiler: " << PaletteFileName(picture_path) << ": " << beside.fault
            << "; the picture keeps the default palette\n";
  ShowNote(std::string(Tr(Msg::NotePaletteDamaged)));
}

}  // namespace bittiler
