// bittiler in a browser: the front end of the WebAssembly build. Runs the editor on the web host
// with drive A: in the browser's storage, and answers the page's import and export buttons.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "formats/palette_file.h"
#include "hosts/web/picture_transfer.h"
#include "hosts/web/web_host.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "program/program.h"

extern "C" void bittiler_page_ended(int status);

namespace {

struct Transfer {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string error;
};

Transfer& Exported() {
  static Transfer transfer;
  return transfer;
}

Transfer& Imported() {
  static Transfer transfer;
  return transfer;
}

int Keep(const bittiler::ImportedPicture& picture) {
  Transfer& t = Imported();
  t.name = picture.name;
  t.bytes = picture.bytes;
  t.error = picture.error;
  return picture.error.empty() ? static_cast<int>(t.bytes.size()) : 0;
}

}  // namespace

extern "C" {

// The picture on the screen, as a save would write it (kind 0) or as a PNG (kind 1), or the
// palette file a save writes beside it (kind 2); its length, 0 before a size is chosen and for
// the palette file of the default palette, which a save does not write.
EMSCRIPTEN_KEEPALIVE int bittiler_export(int png) {
  using namespace bittiler;
  const EditorState& e = Editor();
  Transfer& t = Exported();
  t.bytes.clear();
  if (e.PictureSize == 0) return 0;
  // The preview is the picture's master copy, so this is what a save would capture.
  PictureBuffer block{};
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX - 1 + e.PictureSize, kPreviewY - 1 + e.PictureSize,
               block);
  const std::string digits = std::to_string(e.PictureSize);
  const std::string stem = (e.CurrentName.empty() ? std::string("PIC") : e.CurrentName) +
                           digits.substr(digits.size() - 2);
  if (png == 2) {
    t.name = stem + ".PAL";
    if (CurrentPalette() != kDefaultPalette) t.bytes = EncodePaletteFile(CurrentPalette());
    return static_cast<int>(t.bytes.size());
  }
  t.name = stem + (png != 0 ? ".png" : ".GRA");
  // A PNG shows the picture in its own colours.
  t.bytes = ExportBlock(t.name, block, CurrentPalette());
  return static_cast<int>(t.bytes.size());
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bittiler_export_bytes() {
  return Exported().bytes.data();
}
EMSCRIPTEN_KEEPALIVE const char* bittiler_export_name() {
  return Exported().name.c_str();
}

// A file for drive A:, converted; its length on drive A:, 0 when refused (see the error).
EMSCRIPTEN_KEEPALIVE int bittiler_import_gra(const char* name, const std::uint8_t* bytes,
                                             int length) {
  return Keep(bittiler::ImportGra(name, {bytes, static_cast<std::size_t>(length)}));
}
EMSCRIPTEN_KEEPALIVE int bittiler_import_palette(const char* name, const std::uint8_t* bytes,
                                                 int length) {
  return Keep(bittiler::ImportPalette(name, {bytes, static_cast<std::size_t>(length)}));
}
EMSCRIPTEN_KEEPALIVE int bittiler_import_rgba(const char* name, int width, int height,
                                              const std::uint8_t* rgba) {
  // Only a picture's sides are read; anything larger is refused on its size alone.
  const bool small = width > 0 && height > 0 && width <= 64 && height <= 64;
  const std::size_t count = small ? static_cast<std::size_t>(width) * height * 4 : 0;
  return Keep(bittiler::ImportRgba(name, width, height, {rgba, count}));
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bittiler_import_bytes() {
  return Imported().bytes.data();
}
EMSCRIPTEN_KEEPALIVE const char* bittiler_import_name() {
  return Imported().name.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* bittiler_import_error() {
  return Imported().error.c_str();
}

EMSCRIPTEN_KEEPALIVE int bittiler_unsaved() {
  return bittiler::Editor().ChangeCount != 0 ? 1 : 0;
}
}

int main() {
  bittiler::WebHost host;
  int status = 1;
  try {
    status = bittiler::RunEditor({"--drive", std::string("A=") + bittiler::kWebDrive}, host);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "bittiler: %s\n", fault.what());
  }
  bittiler_page_ended(status);
  return status;
}
