// SPDX-License-Identifier: MIT
// The Qt item model over a TextGrid. The grid's fixed row 0 and fixed column
// 0 become the view's headers, so model row r is grid row r + 1 and model
// column c is grid column c + 1. The model only shows the grid: editing goes
// through the program's own in-cell editors, never through the view.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

#include "core/grid/grid_observer.h"

namespace zandrel {

class TextGrid;

class GridModel : public QAbstractTableModel, private GridObserver {
  Q_OBJECT

 public:
  // How a column is aligned unless it is centred.
  static constexpr Qt::Alignment kStandardAlignment = Qt::AlignLeft | Qt::AlignVCenter;

  // Listens to grid from now on; grid must outlive the model.
  explicit GridModel(TextGrid& grid, QObject* parent = nullptr);
  ~GridModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Alignment of every cell of grid column col, its header cell included.
  void SetColumnAlignment(int col, Qt::Alignment alignment);
  Qt::Alignment ColumnAlignment(int col) const;

  // What a data cell's tooltip says, by grid row and column; empty for none.
  using CellTips = std::function<QString(int row, int col)>;
  void SetCellTips(CellTips tips);

  // Text of the fixed cell (0, 0), which belongs to neither header.
  QString CornerText() const;

 signals:
  void CornerTextChanged();

 private:
  void RowsAboutToBeInserted(RowSpan rows) override;
  void RowsInserted(RowSpan rows) override;
  void RowsAboutToBeRemoved(RowSpan rows) override;
  void RowsRemoved(RowSpan rows) override;
  void CellsChanged(RowSpan rows, int firstCol, int lastCol) override;
  void RowsAboutToBeReplaced() override;
  void RowsReplaced() override;

  QString CellText(int row, int col) const;

  TextGrid& grid_;
  std::vector<Qt::Alignment> alignments_;
  CellTips tips_;
};

}  // namespace zandrel
