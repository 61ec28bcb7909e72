// SPDX-License-Identifier: MIT
#include "core/grid/text_grid.h"

#include <algorithm>

namespace zandrel {
namespace {

// One string that outlives the call, so TextMatrix can return a reference for a cell outside the
// grid.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// The row starts with cols empty cells, and filling stops at the last part or the last column:
// with three columns "a\tb" gives "a", "b", "" and "a\tb\tc\td" loses its "d".
std::vector<std::string> SplitAtTabs(std::string_view text, int cols) {
  std::vector<std::string> row(static_cast<std::size_t>(cols));
  std::size_t col = 0;
  std::size_t start = 0;
  while (col < row.size()) {
    const std::size_t tab = text.find('\t', start);
    row[col++] = std::string(text.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) {
      break;
    }
    start = tab + 1;
  }
  return row;
}

}  // namespace

// Raising both sizes to 2 guarantees a data cell beside the fixed ones, which ClampSelection
// relies on. cols_ is declared before cells_, so it is set when the rows are sized.
TextGrid::TextGrid(int rows, int cols)
    : cols_(std::max(cols, 2)),
      cells_(static_cast<std::size_t>(std::max(rows, 2)), std::vector<std::string>(static_cast<std::size_t>(cols_))) {}

template <class Notice>
void TextGrid::Notify(Notice notice) {
  // Observers are called in the order they were added; adding or removing one from inside a notice
  // would disturb this loop.
  for (GridObserver* observer : observers_) {
    notice(*observer);
  }
}

// Rows went: the selection moves inside what is left before the notice, and
// its move is told after it.
template <class Notice>
void TextGrid::NotifyKeepingSelectionInside(Notice notice) {
  const int before[] = {row_, rowSel_};
  ClampSelection();
  Notify(notice);
  if (before[0] != row_ || before[1] != rowSel_) {
    Notify([](GridObserver& observer) { observer.SelectionChanged(); });
  }
}

void TextGrid::SetCurrentCell(int row, int col) {
  const int before[] = {row_, col_, rowSel_};
  row_ = row;
  col_ = col;
  // The clamp comes before rowSel_ is set, so both ends get the corrected row: in a grid of 5
  // rows, SetCurrentCell(9, 0) ends at row 4, column 1.
  ClampSelection();
  rowSel_ = row_;
  if (before[0] != row_ || before[1] != col_ || before[2] != rowSel_) {
    Notify([](GridObserver& observer) { observer.SelectionChanged(); });
  }
}

void TextGrid::SetRowSel(int row) {
  const int before = rowSel_;
  rowSel_ = std::clamp(row, 1, Rows() - 1);
  if (before != rowSel_) {
    Notify([](GridObserver& observer) { observer.SelectionChanged(); });
  }
}

const std::string& TextGrid::TextMatrix(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) {
    return EmptyText();
  }
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TextGrid::SetTextMatrix(int row, int col, std::string text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) {
    return;
  }
  // Equal text is not filtered out: writing the same words again still raises the revision and
  // sends both notices.
  const RowSpan span{row, 1};
  Notify([&](GridObserver& observer) { observer.CellsAboutToChange(span, col, col); });
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
  ++revision_;
  Notify([&](GridObserver& observer) { observer.CellsChanged(span, col, col); });
}

void TextGrid::SetTextArray(int index, std::string text) {
  if (index < 0) {
    return;
  }
  // With 4 columns, index 6 is row 1, column 2; an index past the last row is ignored by
  // SetTextMatrix.
  SetTextMatrix(index / cols_, index % cols_, std::move(text));
}

void TextGrid::AddItem(std::string_view text) { AddItem(text, Rows()); }

void TextGrid::AddItem(std::string_view text, int index) { AddItems({std::string(text)}, index); }

void TextGrid::AddItems(const std::vector<std::string>& texts) { AddItems(texts, Rows()); }

void TextGrid::AddItems(const std::vector<std::string>& texts, int index) {
  if (index < 1 || index > Rows() || texts.empty()) {
    return;
  }
  std::vector<std::vector<std::string>> rows;
  rows.reserve(texts.size());
  for (const std::string& text : texts) {
    rows.push_back(SplitAtTabs(text, cols_));
  }
  const RowSpan span{index, static_cast<int>(rows.size())};
  Notify([&](GridObserver& observer) { observer.RowsAboutToBeInserted(span); });
  // The selection keeps its row numbers, so after an insertion at or above the current row it
  // stands on another row's cells.
  cells_.insert(cells_.begin() + index, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  ++revision_;
  Notify([&](GridObserver& observer) { observer.RowsInserted(span); });
}

void TextGrid::RemoveItem(int index) { RemoveItems(index, 1); }

void TextGrid::RemoveItems(int first, int count) {
  if (first < 1 || first >= Rows()) {
    return;
  }
  // Rows() - 2 is one less than the number of data rows, so one remains: with 4 data rows,
  // RemoveItems(1, 10) gives min(10, 4, 3) and removes rows 1 to 3.
  const RowSpan span{first, std::min({count, Rows() - first, Rows() - 2})};
  if (span.count <= 0) {
    return;
  }
  Notify([&](GridObserver& observer) { observer.RowsAboutToBeRemoved(span); });
  cells_.erase(cells_.begin() + first, cells_.begin() + first + span.count);
  ++revision_;
  NotifyKeepingSelectionInside([&](GridObserver& observer) { observer.RowsRemoved(span); });
}

void TextGrid::ReplaceDataRows(std::vector<std::vector<std::string>> rows) {
  if (rows.empty()) {
    // The resize below widens this row to cols_ empty cells, so a data row remains for the
    // selection.
    rows.emplace_back();
  }
  for (std::vector<std::string>& row : rows) {
    row.resize(static_cast<std::size_t>(cols_));
  }
  Notify([](GridObserver& observer) { observer.RowsAboutToBeReplaced(); });
  cells_.erase(cells_.begin() + 1, cells_.end());
  cells_.insert(cells_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  ++revision_;
  NotifyKeepingSelectionInside([](GridObserver& observer) { observer.RowsReplaced(); });
}

void TextGrid::AddObserver(GridObserver& observer) {
  if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
    observers_.push_back(&observer);
  }
}

void TextGrid::RemoveObserver(GridObserver& observer) { std::erase(observers_, &observer); }

void TextGrid::ClampSelection() {
  // std::clamp needs its lower bound not above its upper one; this holds as rows and columns never
  // go below 2.
  row_ = std::clamp(row_, 1, Rows() - 1);
  col_ = std::clamp(col_, 1, cols_ - 1);
  rowSel_ = std::clamp(rowSel_, 1, Rows() - 1);
}

}  // namespace zandrel
