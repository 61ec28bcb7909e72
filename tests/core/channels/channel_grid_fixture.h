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
#include "core/grid/text_grid.h"
#include "core/profile/fixture_profile.h"

namespace zandrel {

class FakeGeometry : public GridGeometry {
 public:
  int Left() const override { return 120; }
  int Top() const override { return 1440; }
  int RowPos(int row) const override { return 7 + 240 * row; }
  int ColPos(int col) const override { return 3 + 1000 * col; }
};

inline constexpr std::array<std::string_view, kChannelColumnCount> kChannelTitles = {
    "#",   "dmx1", "dmx2",  "channel type", "attribute type", "key",       "wheel",   "attribute label",
    "curve", "inv", "ratio%", "locate",      "highlight",      "lowlight", "comment"};

class ChannelGridTest : public ::testing::Test {
 protected:
  ChannelGridTest() {
    for (int col = 0; col < kChannelColumnCount; ++col) {
      grid_.SetTextMatrix(0, col, std::string(kChannelTitles[static_cast<std::size_t>(col)]));
    }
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
  FakeGeometry geometry_;
};

}  // namespace zandrel
