#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/note_row.h"
#include "core/picture_state.h"
#include "files/file_commands.h"
#include "files/name_prompt.h"
#include "formats/indexed_picture.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"
#include "platform/display.h"

namespace bittiler {

namespace {

// Asks a name as the save does and writes the picture in the format of `extension`.
void ExportAs(const char* extension, const PictureFilePalette& palette) {
  EditorState& e = Editor();
  const PromptScope scope(e.CurrentName);
  const PictureState picture = CapturePicture();
  const std::string name = AskPictureName(CurrentBaseName());
  if (name.empty()) return;
  const int n = picture.Size();
  IndexedPicture exported{n, n, {}, palette};
  exported.pixels.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      exported.pixels[static_cast<std::size_t>(row * n + col)] =
          static_cast<std::uint8_t>(picture.Colour(col, row));
    }
  }
  const std::string file = PictureFileName(name, extension);
  SavePicture(file, exported);
  ClearPromptLines(22);
  ShowNote(TrWith(Msg::NoteExported, file));
}

}  // namespace

// The PNG shows the picture in its own colours, as the MAG keeps them.
void ExportCommand() {
  ExportAs(".png", CurrentPalette());
}

void ExportMagCommand() {
  ExportAs(".mag", CurrentPalette());
}

}  // namespace bittiler
