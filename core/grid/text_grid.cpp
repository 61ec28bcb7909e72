#include "core/grid/text_grid.h"

#include <algorithm>

#include "core/grid/grid_change.h"

namespace zandrel {
namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

TextGrid::TextGrid(int rows, int cols)
    : cols_(std::max(cols, 2)),
      cells_(static_cast<std::size_t>(std::max(rows, 2)),
             std::vector<std::string>(static_cast<std::size_t>(cols_))) {}

void TextGrid::SetCurrentCell(int row, int col) {
  row_ = row;
  col_ = col;
  ClampCurrent();
  rowSel_ = row_;
}

void TextGrid::SetRowSel(int row) { rowSel_ = std::clamp(row, 1, Rows() - 1); }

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
  if (recorder_ != nullptr && row > 0) {
    recorder_->Replacing(row, 1);
  }
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
  if (listener_ != nullptr) {
    listener_->CellChanged(row, col);
  }
}

void TextGrid::SetTextArray(int index, std::string text) {
  if (index < 0) {
    return;
  }
  SetTextMatrix(index / cols_, index % cols_, std::move(text));
}

void TextGrid::AddItem(std::string_view text) { AddItem(text, Rows()); }

void TextGrid::AddItem(std::string_view text, int index) {
  if (index < 1 || index > Rows()) {
    return;
  }
  std::vector<std::string> row(static_cast<std::size_t>(cols_));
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
  if (recorder_ != nullptr) {
    recorder_->Replacing(index, 0);
  }
  if (listener_ != nullptr) {
    listener_->RowAboutToBeInserted(index);
  }
  cells_.insert(cells_.begin() + index, std::move(row));
  if (listener_ != nullptr) {
    listener_->RowInserted(index);
  }
}

void TextGrid::RemoveItem(int index) {
  if (index < 1 || index >= Rows() || Rows() <= 2) {
    return;
  }
  if (recorder_ != nullptr) {
    recorder_->Replacing(index, 1);
  }
  if (listener_ != nullptr) {
    listener_->RowAboutToBeRemoved(index);
  }
  cells_.erase(cells_.begin() + index);
  ClampCurrent();
  rowSel_ = std::clamp(rowSel_, 1, Rows() - 1);
  if (listener_ != nullptr) {
    listener_->RowRemoved(index);
  }
}

void TextGrid::ClampCurrent() {
  row_ = std::clamp(row_, 1, Rows() - 1);
  col_ = std::clamp(col_, 1, cols_ - 1);
}

}  // namespace zandrel
