// SPDX-License-Identifier: MIT
// A channel grid as the window sets it up, with an editor over it and a
// geometry whose every offset is distinct, so a mixed-up row or column shows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/channels/channel_editor.h"
#include "core/grid/grid_format.h"
#include "core/grid/text_grid.h"
#include "core/profile/channel_row.h"
#include "tests/support/grid_geometry.h"

namespace zandrel {

class ChannelGridTest : public ::testing::Test {
 protected:
  ChannelGridTest() {
    SetHeaderRow(grid_, kChannelGridFormat);
    editor_.Startup();
  }

  // Opens the editor on a cell and types into it, as the user would.
  void Type(int row, int col, std::string text, int selected = -1) {
    grid_.SetCurrentCell(row, col);
    editor_.OpenCellEditor(geometry_);
    editor_.SetField(std::move(text), selected);
  }

  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int row = 1; row < grid_.Rows(); ++row) {
      texts.push_back(grid_.TextMatrix(row, col));
    }
    return texts;
  }

  std::vector<std::string> RowCells(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < kChannelColumnCount; ++col) {
      cells.push_back(grid_.TextMatrix(row, col));
    }
    return cells;
  }

  // Replaces the data rows by rows holding these "dmx1" and "dmx2" texts.
  void SetDmxRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    while (grid_.Rows() > 2) {
      grid_.RemoveItem(grid_.Rows() - 1);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      if (row >= grid_.Rows()) {
        grid_.AddItem(std::to_string(row));
      }
      grid_.SetTextMatrix(row, kColDmx1, rows[i].first);
      grid_.SetTextMatrix(row, kColDmx2, rows[i].second);
    }
  }

  TextGrid grid_{2, kChannelColumnCount};
  ChannelEditor editor_{grid_};
  FixedGeometry geometry_{{.left = 120, .top = 1440, .rowHeight = 240, .colWidth = 1000, .rowStart = 7, .colStart = 3}};
};

}  // namespace zandrel
