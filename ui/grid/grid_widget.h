// The window's grid control: a QTableView over a TextGrid through GridModel.
// The grid holds the cells, the current cell and the selected row range; the
// view draws them, reports where cells lie (GridGeometry, in twips) and
// writes the user's choice of cell and rows back into the grid. Its three
// signals are the grid's events: Click, DblClick and KeyPress. No cell is
// edited in the view; the handlers of those events do the editing.
#pragma once

#include <QTableView>

#include <string_view>

#include "ui/grid/grid_model.h"
#include "core/grid/text_grid.h"

namespace zandrel {

enum class GridScrollBars { Both, VerticalOnly };

class GridWidget : public QTableView, public GridGeometry {
  Q_OBJECT

 public:
  // Shows grid, which must outlive the widget.
  explicit GridWidget(TextGrid& grid, QWidget* parent = nullptr);

  int Left() const override;
  int Top() const override;
  // Measured from the widget's outer top-left corner, headers and frame
  // included, after scrolling; 0 for a row or column the grid lacks.
  int RowPos(int row) const override;
  int ColPos(int col) const override;

  void SetFocus();

  // One bar-separated segment per column from column 0: the segment is the
  // header text, a leading "^" centres the column. Each column is sized to
  // its header text, now and whenever the font changes.
  void SetFormatString(std::string_view format);
  void SetScrollBars(GridScrollBars bars);
  // Whether the user may drag the column borders in the header.
  void SetUserColumnResize(bool allowed);

  // Shows the grid's current cell and row selection; the view follows the
  // grid by itself after rows are added or removed.
  void ShowCurrentCell();

 signals:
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
  void updateGeometries() override;

 private:
  // Writes a cell the user chose into the grid: as the new current cell, or,
  // when extending, as the other end of the row range.
  void TakeUserCell(const QModelIndex& index, bool extend);
  void FitColumnsToHeaders();
  void FitRowsToFont();
  int HeaderTextWidth(const QString& text) const;

  TextGrid& grid_;
  GridModel* model_;
  QWidget* corner_;
  // A left press on a cell is held; its release raises Click.
  bool clickPending_ = false;
};

}  // namespace zandrel
