// Small pictures and cell sets written as rows of characters in a test: '0'-'9' and 'a'-'f' are
// colours, '#' marks a cell of a set and '.' one outside it.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/picture_point.h"
#include "core/picture_state.h"

namespace bittiler::testing {

inline PictureState PictureFromRows(const std::vector<std::string>& rows) {
  PictureState picture(static_cast<int>(rows.size()));
  for (int row = 0; row < picture.Size(); ++row) {
    for (int col = 0; col < picture.Size(); ++col) {
      const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      picture.SetColour(col, row, c <= '9' ? c - '0' : c - 'a' + 10);
    }
  }
  return picture;
}

inline std::vector<std::string> RowsOfPicture(const PictureState& picture) {
  std::vector<std::string> rows;
  for (int row = 0; row < picture.Size(); ++row) {
    std::string text;
    for (int col = 0; col < picture.Size(); ++col) {
      text += "0123456789abcdef"[picture.Colour(col, row)];
    }
    rows.push_back(text);
  }
  return rows;
}

// The cells as '#' in a `height` x `width` grid whose top-left cell is (top, left).
inline std::vector<std::string> RowsOfCells(const std::vector<PicturePoint>& cells, int height,
                                            int width, int top = 0, int left = 0) {
  std::vector<std::string> rows(static_cast<std::size_t>(height),
                                std::string(static_cast<std::size_t>(width), '.'));
  for (const PicturePoint& p : cells) {
    rows.at(static_cast<std::size_t>(p.row - top)).at(static_cast<std::size_t>(p.col - left)) = '#';
  }
  return rows;
}

inline std::set<PicturePoint> CellSet(const std::vector<PicturePoint>& cells) {
  return {cells.begin(), cells.end()};
}

}  // namespace bittiler::testing
