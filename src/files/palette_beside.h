// The palette file beside a picture as the editor takes it: read together with the picture,
// set once the picture is shown, a damaged one reported while the picture loads in the default.
#pragma once

#include <optional>
#include <string>

#include "formats/palette_file.h"

namespace bittiler {

// The palette a picture file comes with: its own where the format carries one (MAG, Pi), else
// for a .GRA the palette file beside it, else the default.
PaletteBeside PaletteOfPictureFile(const std::string& dos_path,
                                   const std::optional<Palette>& carried);
// The palette becomes the picture's; a damaged file is named on the note row and, with its
// reason, on standard error.
void TakePaletteBeside(const PaletteBeside& beside, const std::string& picture_path);

}  // namespace bittiler
