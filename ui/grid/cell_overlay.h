// SPDX-License-Identifier: MIT
// Keeps an in-cell editor's frame on its cell. The frame's top-left corner
// stays on the cell's while the grid scrolls or its rows and columns are
// resized; the frame hides while the cell is out of view and shows again when
// it is back, and no part of it ever shows outside the grid's viewport. The
// frame shares the grid's container, as the editors' positions are counted.
#pragma once

#include <QObject>

namespace zandrel {

class GridWidget;

class CellOverlay : public QObject {
  Q_OBJECT

 public:
  // Both outlive the overlay.
  CellOverlay(GridWidget& grid, QWidget& frame);

  // Shows the frame over the cell (rows and columns as the grid counts them)
  // and keeps it there.
  void Follow(int row, int col);
  void Hide();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  // Hides the frame; the grid takes the keyboard if the frame had it.
  void HideFrame();

  GridWidget& grid_;
  QWidget& frame_;
  int row_ = 0;  // 0: the frame follows no cell
  int col_ = 0;
};

}  // namespace zandrel
