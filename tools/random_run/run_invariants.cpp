/*
 * Classifies the screen that is up and tests the rules an editor run must keep, reading the live
 * machine, editor state and host. A check returns an empty string when its rule holds, otherwise a
 * sentence about the first mismatch its scan met. The picture checks take the preview on page 1 as
 * the reference for the canvas or the tiled copies. The page checks compare page 1 with a copy the
 * caller took earlier, so that copy must come from before the steps under test.
 * CheckFramePresented is the one that acts on the machine, since it forces a present before
 * comparing.
 */
#include "random_run/run_invariants.h"

#include <sstream>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/tiled_view.h"
#include "platform/catalogue.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/main_loop.h"

namespace bittiler::reliability {
namespace {

// Returned by reference, so a check sees the pixels as they are now, whichever page is shown.
const GraphicsPage& EditorPage() {
  return TheMachine().pages[1];
}

struct Area {
  int left, top, right, bottom;  // inclusive
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// What editing may redraw on the main screen without rebuilding it, and what a question may
// show while it is asked.
std::vector<Area> ChangingParts(bool question) {
  // The preview's surroundings scale with the picture. For n = 16 the fourth area runs from
  // kPreviewX - 16 to kPreviewX + 31 and from kPreviewY - 16 to kPreviewY + 15, which is 48 by 32
  // pixels.
  const int n = Editor().PictureSize;
  std::vector<Area> parts = {
      {kCanvasLeft, kCanvasTop, kCanvasRight, kCanvasBottom},
      {kCanvasLeft, 2, kCanvasRight + 3, 8},      // column marker
      {398, kCanvasTop, 404, kCanvasBottom + 3},  // row marker
      {kPreviewX - n, kPreviewY - n, kPreviewX + 2 * n - 1,
       kPreviewY + n - 1},               // picture, scratch, comparisons
      {kPreviewX, kPreviewY, 636, 396},  // a picture shown before deleting it
      {kPenSwatch.left, kPenSwatch.top, kPenSwatch.right, kPenSwatch.bottom},
      {kColourMarkerStrip.left, kColourMarkerStrip.top, kColourMarkerStrip.right,
       kColourMarkerStrip.bottom},
      {kChoicePanel.left, kChoicePanel.top, kChoicePanel.right, kChoicePanel.bottom},
  };
  // Without a question these 59 by 19 pixels stay out of the list, so a change there is reported.
  if (question) parts.push_back({420, 223, 478, 241});  // the colour change's two swatches
  return parts;
}

bool RowHas(int row, const std::string& what) {
  return TextRowString(row, 1, kTextColumns).find(what) != std::string::npos;
}

}  // namespace

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::SizeSelection:
      return "size selection";
    case Screen::MainScreen:
      return "main screen";
    case Screen::FileSelector:
      return "file selector";
    case Screen::SaveName:
      return "save name";
    case Screen::ErrorMessage:
      return "error message";
    case Screen::Prompt:
      return "prompt or choice panel";
    case Screen::HelpPage:
      return "help page";
    case Screen::Ended:
      return "ended";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

// The order of the tests decides the answer, because later ones rely on earlier ones having
// failed. Prompt is what remains when nothing else matched.
Screen CurrentScreen(bool ended) {
  const Machine& m = TheMachine();
  if (ended) return Screen::Ended;
  if (Editor().CellSize == 0) return Screen::SizeSelection;
  if (AtMainLoopWait()) return Screen::MainScreen;
  // Searched before the page tests, so an error text in any row wins over the help page, file
  // selector and save name.
  for (int row = 1; row <= kTextRows; ++row) {
    if (RowHas(row, "(ERR=")) return Screen::ErrorMessage;
  }
  // Help and the file selector both show page 0; only the title in row 4 tells them apart, so help
  // must be tested first.
  if (m.shown_page == 0 && RowHas(4, std::string(Tr(Msg::HelpTitle)))) return Screen::HelpPage;
  if (m.shown_page == 0) return Screen::FileSelector;
  if (m.input_caret) return Screen::SaveName;
  return Screen::Prompt;
}

// Each of the nine copies shows the preview; the pixels along a copy's edges are left out, where
// the centre copy's frame may lie.
std::string CheckTilesShowPreview() {
  const int n = Editor().PictureSize, scale = TileScale(n);
  const GraphicsPage& page = EditorPage();
  for (int copy = 0; copy < kTileCopies * kTileCopies; ++copy) {
    // Copies are numbered row by row. With three per row, n = 16 and scale 2, copy 5 is column 2
    // of row 1 and starts 64 pixels right of and 32 below the first.
    const int left = kTilesLeft + (copy % kTileCopies) * n * scale;
    const int top = kTilesTop + (copy / kTileCopies) * n * scale;
    for (int row = 1; row + 1 < n; ++row) {
      for (int col = 1; col + 1 < n; ++col) {
        const int colour = page[PixelIndex(kPreviewX + col, kPreviewY + row)];
        // One pixel is sampled per enlarged picture pixel, the top left of its block.
        const int shown = page[PixelIndex(left + col * scale, top + row * scale)];
        if (shown != colour) {
          std::ostringstream out;
          out << "tiled copy " << copy << " shows " << shown << " at " << row << "," << col
              << " but the preview pixel is " << colour;
          return out.str();
        }
      }
    }
  }
  return {};
}

std::string CheckCanvasShowsPreview() {
  if (TiledViewShown()) return CheckTilesShowPreview();
  const EditorState& e = Editor();
  const GraphicsPage& page = EditorPage();
  const int k = e.CellSize;
  for (int row = 0; row < e.PictureSize; ++row) {
    for (int col = 0; col < e.PictureSize; ++col) {
      const int colour = page[PixelIndex(kPreviewX + col, kPreviewY + row)];
      // Starting at 1 leaves out the first row and column of each cell. With k = 8, 49 of its 64
      // pixels are compared.
      for (int y = 1; y < k; ++y) {
        for (int x = 1; x < k; ++x) {
          const int shown = page[PixelIndex(kCanvasLeft + col * k + x, kCanvasTop + row * k + y)];
          if (shown != colour) {
            std::ostringstream out;
            out << "cell " << row << "," << col << " shows " << shown << " at " << x << "," << y
                << " but the preview pixel is " << colour;
            return out.str();
          }
        }
      }
    }
  }
  return {};
}

std::string CheckFramePresented(const HeadlessHost& host, const Frame& whole) {
  // Whatever changed since the last present, and the blinking since, goes into this one.
  TheMachine().frame_dirty = true;
  // Must come before LastFrame, or the comparison would use an older frame.
  PresentIfChanged();
  const Frame* presented = host.LastFrame();
  if (presented == nullptr) return "nothing was presented";
  // The loops below only locate a difference already known to exist.
  if (presented->pixels == whole.pixels) return {};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (presented->pixels[PixelIndex(x, y)] != whole.pixels[PixelIndex(x, y)]) {
        std::ostringstream out;
        out << "the frame presented differs from the whole frame at " << x << "," << y;
        return out.str();
      }
    }
  }
  return {};
}

// Covers the rectangle from the scratch origin up to, but not including, the preview's top left
// corner.
std::string CheckScratchBlank() {
  const GraphicsPage& page = EditorPage();
  for (int y = ScratchY(); y < kPreviewY; ++y) {
    for (int x = ScratchX(); x < kPreviewX; ++x) {
      if (page[PixelIndex(x, y)] != 0) {
        std::ostringstream out;
        out << "scratch pixel " << x << "," << y << " is " << int{page[PixelIndex(x, y)]};
        return out.str();
      }
    }
  }
  return {};
}

std::string CheckFixedPartsKept(const GraphicsPage& before, bool question) {
  const GraphicsPage& page = EditorPage();
  const auto parts = ChangingParts(question);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int i = PixelIndex(x, y);
      // Unchanged pixels need no permission, so the area list is searched only for those that
      // differ.
      if (page[i] == before[i]) continue;
      bool allowed = false;
      for (const Area& part : parts) allowed = allowed || part.Holds(x, y);
      if (!allowed) {
        std::ostringstream out;
        out << "page 1 pixel " << x << "," << y << " changed from " << int{before[i]} << " to "
            << int{page[i]};
        return out.str();
      }
    }
  }
  return {};
}

// Stricter than CheckFixedPartsKept: no area is exempt. The index is turned back into a position
// row by row, so with a width of 640, i = 1290 is reported as 10,2.
std::string CheckPageKept(const GraphicsPage& before) {
  const GraphicsPage& page = EditorPage();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    if (page[i] != before[i]) {
      std::ostringstream out;
      out << "page 1 pixel " << i % kScreenWidth << "," << i / kScreenWidth
          << " changed while it was hidden";
      return out.str();
    }
  }
  return {};
}

// Works on the text of the paths alone, so a file already deleted can still be judged. With root
// /t/a, the path /t/a/../b/x normalises to /t/b/x and gives ../b/x, which is refused; /t/ab/x is
// refused too, where a plain prefix comparison would accept it.
bool Inside(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& path) {
  const auto normal = path.lexically_normal();
  for (const auto& root : roots) {
    const auto relative = normal.lexically_relative(root.lexically_normal());
    // An empty result means no relative path exists, and testing it first keeps begin() from being
    // dereferenced on an empty path. The root itself gives "." and counts as inside.
    if (!relative.empty() && *relative.begin() != "..") return true;
  }
  return false;
}

std::string CheckFilesInside(const std::vector<std::filesystem::path>& roots,
                             const std::vector<FileRecord>& records) {
  for (const FileRecord& record : records) {
    // Other operations may touch paths anywhere; only those that change files are confined to the
    // roots.
    if (record.operation != "write" && record.operation != "delete") continue;
    if (!Inside(roots, record.path)) {
      return record.operation + " outside the test folders: " + record.path;
    }
  }
  return {};
}

}  // namespace bittiler::reliability
