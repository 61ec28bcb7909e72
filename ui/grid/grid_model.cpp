// SPDX-License-Identifier: MIT
#include "ui/grid/grid_model.h"
#include "core/grid/text_grid.h"

#include <algorithm>
#include <utility>

namespace zandrel {

// Presents a TextGrid to Qt's views without keeping any text of its own: each request reads the
// grid, and only alignments and the tip function are stored here. Model indexes leave out the
// header row and column, so index (0, 0) is grid cell (1, 1). As the grid's observer the model
// turns its notices into Qt signals, and the notices before and after a row change have to come as
// a pair around it. The destructor unregisters it, so the grid has to outlive the model.
GridModel::GridModel(TextGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), alignments_(static_cast<std::size_t>(grid.Cols()), kStandardAlignment) {
  grid_.AddObserver(*this);
}

GridModel::~GridModel() { grid_.RemoveObserver(*this); }

// A valid parent is a cell, and cells of a table have no children.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows() - 1; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Cols() - 1; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row() + 1, index.column() + 1);
    case Qt::TextAlignmentRole:
      return ColumnAlignment(index.column() + 1).toInt();
    case Qt::ToolTipRole:
      return tips_ ? QVariant(tips_(index.row() + 1, index.column() + 1)) : QVariant();
    default:
      return {};
  }
}

void GridModel::SetCellTips(CellTips tips) { tips_ = std::move(tips); }

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const int count = orientation == Qt::Horizontal ? columnCount() : rowCount();
  if (section < 0 || section >= count) {
    return {};
  }
  // Horizontal section 2 reads grid cell (0, 3), vertical section 2 reads (3, 0).
  const int row = orientation == Qt::Horizontal ? 0 : section + 1;
  const int col = orientation == Qt::Horizontal ? section + 1 : 0;
  switch (role) {
    case Qt::DisplayRole:
      return CellText(row, col);
    case Qt::TextAlignmentRole:
      return ColumnAlignment(col).toInt();
    default:
      return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void GridModel::SetColumnAlignment(int col, Qt::Alignment alignment) {
  if (col < 0 || col >= grid_.Cols()) {
    return;
  }
  alignments_[static_cast<std::size_t>(col)] = alignment;
  // Column 0 holds the corner and the row labels, which no model index reaches, so views learn of
  // it through the corner and header signals.
  if (col == 0) {
    emit CornerTextChanged();
    if (rowCount() > 0) {
      emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
    return;
  }
  emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
  // Without data rows the last index would lie at row -1.
  if (rowCount() > 0) {
    emit dataChanged(index(0, col - 1), index(rowCount() - 1, col - 1), {Qt::TextAlignmentRole});
  }
}

Qt::Alignment GridModel::ColumnAlignment(int col) const {
  if (col < 0 || col >= grid_.Cols()) {
    return kStandardAlignment;
  }
  return alignments_[static_cast<std::size_t>(col)];
}

QString GridModel::CornerText() const { return CellText(0, 0); }

// Grid rows 3 to 4 are model rows 2 to 3. Qt needs this call before the grid changes and
// endInsertRows after it.
void GridModel::RowsAboutToBeInserted(RowSpan rows) { beginInsertRows(QModelIndex(), rows.first - 1, rows.Last() - 1); }

void GridModel::RowsInserted(RowSpan /*rows*/) { endInsertRows(); }

void GridModel::RowsAboutToBeRemoved(RowSpan rows) { beginRemoveRows(QModelIndex(), rows.first - 1, rows.Last() - 1); }

void GridModel::RowsRemoved(RowSpan /*rows*/) { endRemoveRows(); }

void GridModel::RowsAboutToBeReplaced() { beginResetModel(); }

void GridModel::RowsReplaced() { endResetModel(); }

// Row 0 and column 0 are the headers and the corner; the rest is data.
void GridModel::CellsChanged(RowSpan rows, int firstCol, int lastCol) {
  // A change of rows 0 to 2 and columns 0 to 3 is split into the corner, horizontal sections 0 to
  // 2, vertical sections 0 to 1 and the data from (0, 0) to (1, 2).
  const int firstDataCol = std::max(firstCol, 1);
  if (rows.first == 0) {
    if (firstCol == 0) {
      emit CornerTextChanged();
    }
    if (firstDataCol <= lastCol) {
      emit headerDataChanged(Qt::Horizontal, firstDataCol - 1, lastCol - 1);
    }
  }
  const int firstDataRow = std::max(rows.first, 1);
  // True when only the header row changed.
  if (firstDataRow > rows.Last()) {
    return;
  }
  if (firstCol == 0) {
    emit headerDataChanged(Qt::Vertical, firstDataRow - 1, rows.Last() - 1);
  }
  if (firstDataCol <= lastCol) {
    emit dataChanged(index(firstDataRow - 1, firstDataCol - 1), index(rows.Last() - 1, lastCol - 1), {Qt::DisplayRole});
  }
}

QString GridModel::CellText(int row, int col) const { return QString::fromStdString(grid_.TextMatrix(row, col)); }

}  // namespace zandrel
