// Feeds arbitrary bytes to the picture reader as a file, then pastes what it accepts the ways the
// editor does: whole where it fits, and clipped into the load, delete and compare areas.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "core/canvas.h"
#include "files/clipped_paste.h"
#include "platform/drives.h"
#include "platform/host/null/null_host.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "platform/picture_file.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

// Where each input is written as a file; removed when the fuzzer exits.
class FuzzFolderHolder {
 public:
  FuzzFolderHolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bittiler-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~FuzzFolderHolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& FuzzFolder() {
  static const FuzzFolderHolder folder;
  return folder.path();
}

NullHost& TheFuzzHost() {
  static NullHost host(FuzzFolder());
  return host;
}

// Pastes `block` clipped into a width x height area at (x, y) of a cleared page and checks that
// the area shows the block and that nothing was drawn in a margin around it.
void CheckClippedPaste(std::span<const std::uint16_t> block, int x, int y, int width, int height) {
  constexpr int kMargin = 16;
  GraphicsPage& page = TheMachine().pages[TheMachine().active_page];
  page.fill(0);
  PasteClipped(x, y, block, width, height, PasteMode::Xor);
  const int block_width = BlockWidth(block), block_height = BlockHeight(block);
  const int bottom = std::min(y + height + kMargin, kScreenHeight);
  const int right = std::min(x + width + kMargin, kScreenWidth);
  for (int py = std::max(y - kMargin, 0); py < bottom; ++py) {
    for (int px = std::max(x - kMargin, 0); px < right; ++px) {
      const int bx = px - x, by = py - y;
      const bool inside =
          bx >= 0 && by >= 0 && bx < width && by < height && bx < block_width && by < block_height;
      const int expected = inside ? BlockPixel(block, bx, by) : 0;
      if (page[PixelIndex(px, py)] != expected) std::abort();
    }
  }
}

void CheckWholePaste(std::span<const std::uint16_t> block) {
  const int width = BlockWidth(block), height = BlockHeight(block);
  const bool fits = width <= kScreenWidth && height <= kScreenHeight;
  try {
    PasteBlock(0, 0, block, PasteMode::Copy);
  } catch (const RunTimeError& error) {
    if (fits || error.code() != ErrorCode::IllegalFunctionCall) std::abort();
    return;
  }
  if (!fits) std::abort();
  const GraphicsPage& page = TheMachine().pages[TheMachine().active_page];
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (page[PixelIndex(x, y)] != BlockPixel(block, x, y)) std::abort();
    }
  }
}

}  // namespace
}  // namespace bittiler

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bittiler;
  ResetMachine(&TheFuzzHost());
  drives::Reset(FuzzFolder());
  const std::span<const std::uint8_t> bytes(data, size);
  const PictureFault fault = CheckPictureBytes(bytes, kPictureBufferWords * 2, nullptr);
  {
    std::ofstream file(FuzzFolder() / "FUZZ.GRA", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  PictureBuffer buffer{};
  try {
    LoadPicture("FUZZ.GRA", buffer);
  } catch (const RunTimeError& error) {
    // The reader refuses exactly what the check refuses, and always as a bad file.
    if (fault == PictureFault::None || error.code() != ErrorCode::BadFileMode) std::abort();
    return 0;
  }
  if (fault != PictureFault::None) std::abort();
  CheckWholePaste(buffer);
  for (const int n : {16, 32, 64}) {
    CheckClippedPaste(buffer, kPreviewX, kPreviewY, n, n);      // load
    CheckClippedPaste(buffer, kPreviewX, kPreviewY - n, n, n);  // compare above
    CheckClippedPaste(buffer, kPreviewX + n, kPreviewY, n, n);  // compare right
  }
  CheckClippedPaste(buffer, kPreviewX, kPreviewY, 636 - kPreviewX + 1,
                    396 - kPreviewY + 1);  // delete
  return 0;
}
