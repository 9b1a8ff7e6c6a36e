/*
 * Lets the user choose a picture file and turns it into a stamp of one colour number per byte. The
 * file is loaded into the shared SampleImage buffer, whose earlier content is lost, then copied
 * pixel by pixel into the returned clip. Cancelling returns nullopt and leaves SampleImage alone.
 */
#include <algorithm>
#include <string>

#include "core/editor_state.h"
#include "files/command_guard.h"
#include "files/file_commands.h"
#include "files/file_select.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/mouse.h"

namespace bittiler {

std::optional<PictureClip> ChooseStampPicture() {
  ImageBuffers& buffers = Buffers();
  BackToMainScreen guard;
  SetPages(0, 0);
  DlogMgr::PrepareDialog();
  Mouse::MouseShow();
  const std::string path = DlogMgr::FileSelect(kPicturePatterns, std::string(Tr(Msg::SelectStamp)));
  Mouse::MouseHide();
  Mouse::MouseTextMode(false);
  if (path.empty()) {
    SetPages(1, 1);
    return std::nullopt;
  }
  LoadPicture(path, buffers.SampleImage);
  SetPages(1, 1);
  // No picture is larger than 64 x 64; a block that says otherwise is cut there.
  constexpr int kLargest = 64;
  // The pixel vector and the loops below both use the cut sides, so they agree.
  const int width = std::min(BlockWidth(buffers.SampleImage), kLargest);
  const int height = std::min(BlockHeight(buffers.SampleImage), kLargest);
  PictureClip stamp{height, width,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height))};
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Row by row: at width 16, column 3 of row 2 goes to index 35.
      stamp.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(col)] =
          static_cast<std::uint8_t>(BlockPixel(buffers.SampleImage, col, row));
    }
  }
  return stamp;
}

}  // namespace bittiler
