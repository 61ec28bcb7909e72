// SPDX-License-Identifier: MIT
#include "ui/grid/cell_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QRegion>
#include <QScrollBar>

#include "ui/grid/grid_widget.h"

namespace zandrel {

// Places the frame anew whenever something may have moved its cell: scrolling, resized sections,
// rows added or removed, or a move or resize of the grid or viewport. These all lead to Place,
// which works from the stored row and column. They stay set while the cell is out of view, so the
// frame can return, until Hide clears them.
CellOverlay::CellOverlay(GridWidget& grid, QWidget& frame) : QObject(&frame), grid_(grid), frame_(frame) {
  for (const QScrollBar* bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, &CellOverlay::Place);
  }
  for (const QHeaderView* header : {grid.horizontalHeader(), grid.verticalHeader()}) {
    connect(header, &QHeaderView::sectionResized, this, &CellOverlay::Place);
  }
  // Rows coming or going move the cells below them, and a wider row label
  // column moves the viewport.
  connect(grid.model(), &QAbstractItemModel::rowsInserted, this, &CellOverlay::Place);
  connect(grid.model(), &QAbstractItemModel::rowsRemoved, this, &CellOverlay::Place);
  grid.viewport()->installEventFilter(this);
  grid.installEventFilter(this);
}

void CellOverlay::Follow(int row, int col) {
  row_ = row;
  col_ = col;
  Place();
}

void CellOverlay::Hide() {
  row_ = 0;
  col_ = 0;
  HideFrame();
}

bool CellOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
    Place();
  }
  // The event is only observed; the base class lets it go on to the widget.
  return QObject::eventFilter(watched, event);
}

void CellOverlay::Place() {
  if (row_ <= 0) {
    return;
  }
  QWidget* viewport = grid_.viewport();
  const QRect cell = grid_.CellRect(row_, col_);
  if (cell.isEmpty() || !cell.intersects(viewport->rect())) {
    HideFrame();
    return;
  }
  QWidget* container = frame_.parentWidget();
  frame_.move(viewport->mapTo(container, cell.topLeft()));
  // The viewport in the frame's own coordinates; what lies outside is cut off.
  const QRect visible =
      QRect(viewport->mapTo(container, QPoint(0, 0)) - frame_.pos(), viewport->size()) & frame_.rect();
  // A cell starting 10 pixels left of the viewport has its frame masked from x = 10 on.
  if (visible == frame_.rect()) {
    frame_.clearMask();
  } else {
    frame_.setMask(QRegion(visible));
  }
  frame_.show();
}

void CellOverlay::HideFrame() {
  // Checked before hiding, because Qt moves the focus away from a widget being hidden.
  const QWidget* focus = QApplication::focusWidget();
  if (focus == &frame_ || frame_.isAncestorOf(focus)) {
    grid_.SetFocus();
  }
  frame_.hide();
}

}  // namespace zandrel
