// SPDX-License-Identifier: MIT
#include "core/grid/grid_change.h"

#include <algorithm>
#include <utility>

namespace zandrel {
namespace {

// Writes only the cells that differ, so a view hears of those alone.
void WriteRow(TextGrid& grid, int row, const GridRow& cells) {
  for (int col = 0; col < grid.Cols() && static_cast<std::size_t>(col) < cells.size(); ++col) {
    const std::string& text = cells[static_cast<std::size_t>(col)];
    if (grid.TextMatrix(row, col) != text) {
      grid.SetTextMatrix(row, col, text);
    }
  }
}

// Rows [first, first + count) become rows: all data rows changing their
// number (opening, clear, a load) in one replacement, as made; otherwise
// written in place, then added or removed beyond. Cells go in one by one, as
// a TAB would split a row text.
void ReplaceRows(TextGrid& grid, int first, std::size_t count, const std::vector<GridRow>& rows) {
  if (first == 1 && static_cast<int>(count) == grid.Rows() - 1 && count != rows.size() && !rows.empty()) {
    grid.ReplaceDataRows(rows);
    return;
  }
  const std::size_t common = std::min(count, rows.size());
  for (std::size_t i = 0; i < common; ++i) {
    WriteRow(grid, first + static_cast<int>(i), rows[i]);
  }
  for (std::size_t i = common; i < rows.size(); ++i) {
    const int row = first + static_cast<int>(i);
    grid.AddItem("", row);
    WriteRow(grid, row, rows[i]);
  }
  // From the bottom, so the rows that go are not moved first.
  for (std::size_t i = count; i > common; --i) {
    grid.RemoveItem(first + static_cast<int>(i) - 1);
  }
}

}  // namespace

void RedoChange(TextGrid& grid, const GridChange& change) {
  for (const RowSpanChange& span : change.spans) {
    ReplaceRows(grid, span.first, span.before.size(), span.after);
  }
  if (!change.Empty()) {
    grid.SetCurrentCell(change.spans.back().first, grid.Col());
  }
}

void UndoChange(TextGrid& grid, const GridChange& change) {
  for (auto span = change.spans.rbegin(); span != change.spans.rend(); ++span) {
    ReplaceRows(grid, span->first, span->after.size(), span->before);
  }
  if (!change.Empty()) {
    grid.SetCurrentCell(change.spans.front().first, grid.Col());
  }
}

void GridChangeRecorder::Start(TextGrid& grid) {
  if (grid_ != nullptr) {
    grid_->RemoveObserver(*this);
  }
  grid_ = &grid;
  spanOpen_ = false;
  change_ = {};
  grid.AddObserver(*this);
}

void GridChangeRecorder::CellsAboutToChange(RowSpan rows, int /*firstCol*/, int /*lastCol*/) {
  if (rows.first > 0) {
    Replacing(rows.first, rows.count);
  }
}

void GridChangeRecorder::RowsAboutToBeInserted(RowSpan rows) { Replacing(rows.first, 0); }

void GridChangeRecorder::RowsAboutToBeRemoved(RowSpan rows) { Replacing(rows.first, rows.count); }

void GridChangeRecorder::RowsAboutToBeReplaced() {
  if (grid_ != nullptr) {
    Replacing(1, grid_->Rows() - 1);
  }
}

void GridChangeRecorder::Replacing(int first, int count) {
  if (grid_ == nullptr) {
    return;
  }
  if (spanOpen_) {
    const int end = OpenSpanEnd();
    if (first > end || first + count < span_.first) {
      CloseSpan();
    } else {
      // Rows outside the open span are still as they were when it began,
      // so the span may take in its neighbours as they stand.
      if (first < span_.first) {
        std::vector<GridRow> above = CopyRows(first, span_.first);
        span_.before.insert(span_.before.begin(), above.begin(), above.end());
        span_.first = first;
      }
      if (first + count > end) {
        std::vector<GridRow> below = CopyRows(end, first + count);
        span_.before.insert(span_.before.end(), below.begin(), below.end());
      }
      return;
    }
  }
  spanOpen_ = true;
  span_ = {first, CopyRows(first, first + count), {}};
  rowsAtSpanStart_ = grid_->Rows();
}

GridChange GridChangeRecorder::Finish() {
  if (grid_ == nullptr) {
    return {};
  }
  if (spanOpen_) {
    CloseSpan();
  }
  grid_->RemoveObserver(*this);
  grid_ = nullptr;
  return std::exchange(change_, {});
}

int GridChangeRecorder::OpenSpanEnd() const {
  return span_.first + static_cast<int>(span_.before.size()) + grid_->Rows() - rowsAtSpanStart_;
}

void GridChangeRecorder::CloseSpan() {
  spanOpen_ = false;
  span_.after = CopyRows(span_.first, OpenSpanEnd());
  if (span_.after != span_.before) {
    change_.spans.push_back(std::move(span_));
  }
}

std::vector<GridRow> GridChangeRecorder::CopyRows(int first, int end) const {
  std::vector<GridRow> rows;
  for (int row = first; row < end; ++row) {
    GridRow& cells = rows.emplace_back(static_cast<std::size_t>(grid_->Cols()));
    for (int col = 0; col < grid_->Cols(); ++col) {
      cells[static_cast<std::size_t>(col)] = grid_->TextMatrix(row, col);
    }
  }
  return rows;
}

}  // namespace zandrel
