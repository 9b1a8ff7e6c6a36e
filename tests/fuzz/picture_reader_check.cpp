/*
 * Runs arbitrary bytes through the GRA reader and holds its verdict against CheckPictureBytes.
 * ReadPicture does this for both checks and leaves the picture's block in a buffer. One check then
 * saves the picture and compares bytes; the other pastes the block on the active page and compares
 * it with pixels decoded here from the file's own bytes. The page and buffers outlive an input, so
 * each use clears or overwrites what the last one left.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/canvas.h"
#include "files/clipped_paste.h"
#include "formats/indexed_picture.h"
#include "formats/picture_file.h"
#include "formats/picture_formats.h"
#include "fuzz/fuzz_checks.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace bittiler::fuzz {
namespace {

// A rectangle in screen pixels; x + width and y + height are the first column and row outside it.
struct Area {
  int x, y, width, height;
};

// One pixel around an area: an overrun of a clipped paste crosses it at the right or bottom.
constexpr int kRing = 1;

// The machine is reset on the first call only, through the static's initializer. Later calls find
// what earlier inputs drew, so callers must clear the part they are going to compare.
GraphicsPage& ActivePage() {
  static const bool reset = (ResetMachine(nullptr), true);
  (void)reset;
  return TheMachine().pages[TheMachine().active_page];
}

// The area and its ring, clipped to the screen.
Area WithRing(const Area& area) {
  // A side at the screen's edge gets no ring, so a 16 x 16 area at (0, 0) becomes 17 x 17 at (0,
  // 0). This keeps Clear and ShowsClipped from indexing outside the screen.
  const int x = std::max(area.x - kRing, 0), y = std::max(area.y - kRing, 0);
  const int right = std::min(area.x + area.width + kRing, kScreenWidth);
  const int bottom = std::min(area.y + area.height + kRing, kScreenHeight);
  return {x, y, right - x, bottom - y};
}

// Expects an area already clipped to the screen, as WithRing gives. It costs far less than wiping
// the whole page for each input.
void Clear(GraphicsPage& page, const Area& area) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::memset(&page[PixelIndex(area.x, y)], 0, static_cast<std::size_t>(area.width));
  }
}

// The pixels of the block bytes (after the file header), decoded apart from the code under test.
void DecodePixels(Bytes block, int width, int height, std::vector<std::uint8_t>& pixels) {
  // Rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes a plane, 8 bytes
  // for the four planes.
  const std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // The 4 bytes skipped hold the block's size. Each row then stores its four planes one after
    // another.
    const std::uint8_t* planes = block.data() + 4 + static_cast<std::size_t>(y) * 4 * row_bytes;
    for (int x = 0; x < width; ++x) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        // The leftmost pixel is the top bit, and plane 0 gives bit 0 of the colour. Pixel 10 is
        // read from byte 1 of each plane, shifted down by 7 - 2 = 5.
        colour |= ((planes[plane * row_bytes + x / 8] >> (7 - x % 8)) & 1) << plane;
      }
      pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(colour);
    }
  }
}

// Comparing the run with itself one byte on shows that all its bytes equal the first, which is
// zero. A count of 0 passes, as when no ring column lies left of the area.
bool AllZero(const std::uint8_t* pixels, int count) {
  return count <= 0 || (pixels[0] == 0 && std::memcmp(pixels, pixels + 1, count - 1) == 0);
}

// The page shows the block's pixels inside `area` and nothing else in its ring.
bool ShowsClipped(const GraphicsPage& page, const Area& area, int block_width, int block_height,
                  const std::vector<std::uint8_t>& pixels) {
  const Area outer = WithRing(area);
  // The block may be smaller than the area. What it leaves uncovered must stay zero just like the
  // ring: a block 8 wide in an area 16 wide leaves 8 blank columns and the ring column to check.
  const int columns = std::min(block_width, area.width);
  const int rows = std::min(block_height, area.height);
  for (int y = outer.y; y < outer.y + outer.height; ++y) {
    const std::uint8_t* shown = &page[PixelIndex(0, y)];
    const int by = y - area.y;
    // Ring rows and rows of the area below the block's last one must be blank across the whole
    // width.
    if (by < 0 || by >= rows) {
      if (!AllZero(shown + outer.x, outer.width)) return false;
      continue;
    }
    const std::uint8_t* want = pixels.data() + static_cast<std::size_t>(by) * block_width;
    const int right = area.x + columns;
    if (!AllZero(shown + outer.x, area.x - outer.x) ||
        std::memcmp(shown + area.x, want, static_cast<std::size_t>(columns)) != 0 ||
        !AllZero(shown + right, outer.x + outer.width - right)) {
      return false;
    }
  }
  return true;
}

std::string CheckWholePaste(std::span<const std::uint16_t> block,
                            const std::vector<std::uint8_t>& pixels) {
  const int width = BlockWidth(block), height = BlockHeight(block);
  // PasteBlock does not clip: a block too large in either direction must raise
  // IllegalFunctionCall, and one that fits must not raise at all.
  const bool fits = width <= kScreenWidth && height <= kScreenHeight;
  GraphicsPage& page = ActivePage();
  // The minimum keeps Clear on the page for an oversized block. Past the fits test below, the area
  // is exactly the block.
  const Area area{0, 0, std::min(width, kScreenWidth), std::min(height, kScreenHeight)};
  Clear(page, WithRing(area));
  try {
    PasteBlock(0, 0, block, PasteMode::Copy);
  } catch (const RunTimeError& error) {
    if (fits) return "a block that fits the screen was refused";
    if (error.code() != ErrorCode::IllegalFunctionCall)
      return "an oversized block gave the wrong error";
    return "";
  }
  if (!fits) return "a block larger than the screen was pasted";
  if (!ShowsClipped(page, area, width, height, pixels))
    return "the whole paste differs from the block";
  return "";
}

// Where the editor draws a picture: load, compare above and to the right, at each size; delete.
const std::vector<Area>& Areas() {
  static const std::vector<Area> areas = [] {
    std::vector<Area> list;
    for (const int n : {16, 32, 64}) {
      list.push_back({kPreviewX, kPreviewY, n, n});
      list.push_back({kPreviewX, kPreviewY - n, n, n});
      list.push_back({kPreviewX + n, kPreviewY, n, n});
    }
    // The last column, 636, and the last row, 396, belong to the area, hence the + 1.
    list.push_back({kPreviewX, kPreviewY, 636 - kPreviewX + 1, 396 - kPreviewY + 1});
    return list;
  }();
  return areas;
}

// The reader's verdict and, when it takes the file, the picture and its block in `buffer`, as
// the load puts it there.
std::string ReadPicture(Bytes bytes, IndexedPicture& picture, PictureBuffer& buffer, bool& taken) {
  // The two verdicts must agree both ways, and a refusal must also be marked damaged and carry the
  // text for this very fault.
  const PictureFault fault = CheckPictureBytes(bytes, kPictureBufferWords * 2, nullptr);
  // Stays false when both sides refuse. That returns "" too, so callers must look at taken before
  // they use the picture or the buffer.
  taken = false;
  DecodedPicture decoded = FormatNamed("GRA")->decode(bytes, {});
  if (!decoded.refusal.empty()) {
    if (fault == PictureFault::None) return "the reader refused a file the check takes";
    if (!decoded.damaged) return "a file the check refuses was not called damaged";
    if (decoded.refusal != DescribePictureFault(fault)) return "the refusal names another fault";
    return "";
  }
  if (fault != PictureFault::None) return "the reader took a file the check refuses";
  const std::vector<std::uint16_t> block = BlockOfPicture(decoded.picture);
  if (block.size() > buffer.size())
    return "the block of a file the check takes overflows the buffer";
  // Callers pass a static buffer, so the words after the block are zeroed lest a longer picture
  // from an earlier input remain there.
  std::fill(std::copy(block.begin(), block.end(), buffer.begin()), buffer.end(), 0);
  picture = std::move(decoded.picture);
  taken = true;
  return "";
}

}  // namespace

std::string CheckPictureReader(Bytes bytes) {
  static PictureBuffer buffer;
  IndexedPicture picture;
  bool taken = false;
  if (std::string fault = ReadPicture(bytes, picture, buffer, taken); !fault.empty() || !taken)
    return fault;
  const int width = picture.width, height = picture.height;
  const std::size_t size = ImageBlockSize(width, height);
  // What the editor saves of it is the block as read, but for the bits past a row's last pixel.
  const EncodedPicture saved = FormatNamed("GRA")->encode(picture);
  if (!saved.refusal.empty()) return "a picture read could not be saved: " + saved.refusal;
  if (saved.bytes.size() != kPictureHeaderBytes + size) return "the saved file has another length";
  const std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  // Keeps the bits that hold pixels in a row's last byte: for a width of 10, 0xFF << 6 cut to a
  // byte is 0xC0, the top two bits.
  const auto last_mask = static_cast<std::uint8_t>(width % 8 == 0 ? 0xFF : 0xFF << (8 - width % 8));
  for (std::size_t i = 4; i < size; ++i) {
    // Counted from after the 4 size bytes, every row_bytes-th byte ends one plane of a row.
    // Padding bits there may differ from the input, since pixels do not carry them.
    const bool last = (i - 4) % row_bytes == row_bytes - 1;
    const std::uint8_t mask = last ? last_mask : 0xFF;
    if (saved.bytes[kPictureHeaderBytes + i] != (bytes[kPictureHeaderBytes + i] & mask))
      return "the picture does not survive a save";
  }
  // The size bytes are compared apart and unmasked, as the loop starts after them.
  if (std::memcmp(saved.bytes.data() + kPictureHeaderBytes, bytes.data() + kPictureHeaderBytes,
                  4) != 0)
    return "the saved block has another size";
  return "";
}

std::string CheckPicturePaste(Bytes bytes) {
  static PictureBuffer buffer;
  IndexedPicture picture;
  bool taken = false;
  if (std::string fault = ReadPicture(bytes, picture, buffer, taken); !fault.empty() || !taken)
    return fault;
  const int width = BlockWidth(buffer), height = BlockHeight(buffer);
  static std::vector<std::uint8_t> pixels;  // kept between inputs: no allocation per input
  DecodePixels(bytes.subspan(kPictureHeaderBytes), width, height, pixels);
  const std::vector<Area>& areas = Areas();
  // One paste an input, chosen by the input, keeps each run short; a run draws into every area.
  const std::size_t choice = (bytes.size() + bytes.back()) % (areas.size() + 1);
  if (choice == areas.size()) return CheckWholePaste(buffer, pixels);
  const Area& area = areas[choice];
  GraphicsPage& page = ActivePage();
  // Xor shows the block's own colours only over zeros, so clearing has to come before the paste.
  Clear(page, WithRing(area));
  PasteClipped(area.x, area.y, buffer, area.width, area.height, PasteMode::Xor);
  if (!ShowsClipped(page, area, width, height, pixels)) {
    return "a clipped paste into " + std::to_string(area.width) + "x" +
           std::to_string(area.height) + " at (" + std::to_string(area.x) + "," +
           std::to_string(area.y) + ") differs from the block or overruns the area";
  }
  return "";
}

}  // namespace bittiler::fuzz
