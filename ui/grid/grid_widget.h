// SPDX-License-Identifier: MIT
// The window's grid control: a QTableView over a TextGrid through GridModel.
// The grid holds cells, current cell and selection; the view draws them,
// says where cells lie (GridGeometry, in twips) and writes the user's choice
// back. No cell is edited in the view: the handlers of Click, DblClick and
// KeyPress do that.
#pragma once

#include <QTableView>

#include <string_view>

#include "core/grid/grid_observer.h"
#include "ui/grid/grid_model.h"

namespace zandrel {

class TextGrid;

enum class GridScrollBars { Both, VerticalOnly };

class RowLabels;

class GridWidget : public QTableView, public GridGeometry, private GridObserver {
  Q_OBJECT

 public:
  // grid must outlive the widget.
  explicit GridWidget(TextGrid& grid, QWidget* parent = nullptr);
  ~GridWidget() override;

  TextGrid& Grid() const { return grid_; }

  int Left() const override;
  int Top() const override;
  // Measured from the widget's outer top-left corner, headers and frame
  // included, after scrolling; 0 for a row or column the grid lacks.
  int RowPos(int row) const override;
  int ColPos(int col) const override;

  void SetFocus();

  // One bar-separated segment per column from column 0: the segment is the
  // header text, a leading "^" centres the column. Each column is sized to
  // its header text and its cells, now and whenever the font changes.
  void SetFormatString(std::string_view format);
  void SetScrollBars(GridScrollBars bars);
  void SetUserColumnResize(bool allowed);
  // Notes shown in the cells' tooltips (GridModel::SetCellTips).
  void SetCellTips(GridModel::CellTips tips);

  // Shows the grid's current cell and row selection. The view follows the
  // grid by itself whenever either changes; it never scrolls for it.
  void ShowCurrentCell();

  // Where a data cell lies in the viewport, rows and columns as the grid
  // counts them; an empty rectangle for a cell the grid lacks.
  QRect CellRect(int row, int col) const;
  // Scrolls the cell fully into view, and as much of extent (a size measured
  // from the cell's top-left corner, such as an editor's) as keeps the cell
  // in view.
  void ScrollToCell(int row, int col, QSize extent = QSize());

 signals:
  // Every left press on the grid, wherever it lands but on the scroll bars,
  // raises Click on release; a press that drags a header border resizes
  // instead. Only a press on a data cell chooses a cell.
  void Click();
  void DblClick();
  void KeyPress(char16_t code);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void updateGeometries() override;

 private:
  void SelectionChanged() override;
  // Writes a cell the user chose into the grid: as the new current cell, or,
  // when extending, as the other end of the row range.
  void TakeUserCell(const QModelIndex& index, bool extend);
  // A press and release outside the data cells: the headers, the corner.
  void OutsideCellsMouse(const QEvent& event);
  // Changed cells and new rows come into view; new rows keep the columns shown.
  void ShowChangedCell(const QModelIndex& cell);
  void ShowNewRow(int row);
  void FitColumns();
  // Widens the columns firstCol..lastCol (model counting) to the widest of
  // those cells in rows firstRow..lastRow, up to WidestColumn.
  void WidenColumnsToCells(int firstRow, int lastRow, int firstCol, int lastCol);
  int WidestColumn(int section) const;
  int CellTextWidth(const QModelIndex& index) const;
  void FitRowsToFont();
  int HeaderTextWidth(const QString& text) const;

  TextGrid& grid_;
  GridModel* model_;
  QWidget* corner_;
  RowLabels* rowLabels_;
  // A left press is held; its release raises Click.
  bool clickPending_ = false;
  // The press was on a data cell, so dragging from it selects rows.
  bool dragSelects_ = false;
  // A header border was dragged since the press.
  bool resizedSincePress_ = false;
};

}  // namespace zandrel
