#include "ui/grid/grid_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>
#include <string>
#include <vector>

#include "core/grid/grid_format.h"
#include "ui/layout/layout_table.h"

namespace zandrel {
namespace {


// The fixed cell (0, 0) above the row labels, which Qt's headers leave blank.
class CornerCell : public QWidget {
 public:
  CornerCell(const GridModel& model, QWidget* parent) : QWidget(parent), model_(model) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect();
    option.text = model_.CornerText();
    option.textAlignment = model_.ColumnAlignment(0);
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
  }

 private:
  const GridModel& model_;
};

// Keys that type a character, and Enter, Backspace and Esc. Control
// combinations are shortcuts, not characters.
bool IsCharacterKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier) ||
      event.text().isEmpty()) {
    return false;
  }
  const QChar code = event.text().front();
  return code.isPrint() || code == u'\r' || code == u'\b' || code == u'\x1b';
}

}  // namespace

GridWidget::GridWidget(TextGrid& grid, QWidget* parent)
    : QTableView(parent),
      grid_(grid),
      model_(new GridModel(grid, this)),
      corner_(new CornerCell(*model_, this)) {
  setModel(model_);
  setCornerButtonEnabled(false);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ContiguousSelection);
  setTabKeyNavigation(false);
  setWordWrap(false);
  // Headers are fixed cells: they can be neither chosen nor selected.
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitRowsToFont();
  connect(model_, &GridModel::CornerTextChanged, corner_, qOverload<>(&QWidget::update));
  connect(model_, &GridModel::rowsInserted, this, &GridWidget::ShowCurrentCell);
  connect(model_, &GridModel::rowsRemoved, this, &GridWidget::ShowCurrentCell);
  ShowCurrentCell();
}

int GridWidget::Left() const { return x() * kTwipsPerPixel; }

int GridWidget::Top() const { return y() * kTwipsPerPixel; }

int GridWidget::RowPos(int row) const {
  if (row < 0 || row >= grid_.Rows()) {
    return 0;
  }
  const int pixels =
      row == 0 ? horizontalHeader()->y() : viewport()->y() + rowViewportPosition(row - 1);
  return pixels * kTwipsPerPixel;
}

int GridWidget::ColPos(int col) const {
  if (col < 0 || col >= grid_.Cols()) {
    return 0;
  }
  const int pixels =
      col == 0 ? verticalHeader()->x() : viewport()->x() + columnViewportPosition(col - 1);
  return pixels * kTwipsPerPixel;
}

void GridWidget::SetFocus() { setFocus(Qt::OtherFocusReason); }

void GridWidget::SetFormatString(std::string_view format) {
  SetHeaderRow(grid_, format);
  const std::vector<GridColumnFormat> columns = ParseGridFormat(format);
  for (int col = 0; col < grid_.Cols() && col < static_cast<int>(columns.size()); ++col) {
    const bool centred = columns[static_cast<std::size_t>(col)].centred;
    model_->SetColumnAlignment(col, centred ? Qt::AlignCenter : GridModel::kStandardAlignment);
  }
  FitColumnsToHeaders();
}

void GridWidget::SetScrollBars(GridScrollBars bars) {
  setHorizontalScrollBarPolicy(bars == GridScrollBars::Both ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void GridWidget::SetUserColumnResize(bool allowed) {
  horizontalHeader()->setSectionResizeMode(allowed ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridWidget::ShowCurrentCell() {
  const int col = grid_.Col() - 1;
  const QModelIndex current = model_->index(grid_.Row() - 1, col);
  const QModelIndex top = model_->index(std::min(grid_.Row(), grid_.RowSel()) - 1, col);
  const QModelIndex bottom = model_->index(std::max(grid_.Row(), grid_.RowSel()) - 1, col);
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Other buttons, and presses beside the cells, choose nothing.
  clickPending_ = event->button() == Qt::LeftButton && index.isValid();
  if (!clickPending_) {
    return;
  }
  QTableView::mousePressEvent(event);
  TakeUserCell(index, event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  // Only a drag that started on a cell selects.
  if (event->buttons() != Qt::NoButton && !clickPending_) {
    return;
  }
  QTableView::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (clickPending_ && index.isValid()) {
    TakeUserCell(index, true);
  }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && clickPending_) {
    clickPending_ = false;
    emit Click();
  }
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !index.isValid()) {
    return;
  }
  // The second press of a double click chooses its cell like any press, but
  // Qt's own double-click handling would report one more click on release.
  QTableView::mousePressEvent(event);
  TakeUserCell(index, false);
  clickPending_ = false;
  emit DblClick();
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  if (IsCharacterKey(*event)) {
    // Not typed anywhere: the handler decides what the key does.
    emit KeyPress(event->text().front().unicode());
    return;
  }
  const QModelIndex before = currentIndex();
  QTableView::keyPressEvent(event);
  if (currentIndex().isValid() && currentIndex() != before) {
    TakeUserCell(currentIndex(), event->modifiers().testFlag(Qt::ShiftModifier));
  }
}

void GridWidget::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FitRowsToFont();
    FitColumnsToHeaders();
  }
}

void GridWidget::updateGeometries() {
  QTableView::updateGeometries();
  corner_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(), verticalHeader()->width(),
                       horizontalHeader()->height());
}

void GridWidget::TakeUserCell(const QModelIndex& index, bool extend) {
  if (extend) {
    grid_.SetRowSel(index.row() + 1);
  } else {
    grid_.SetCurrentCell(index.row() + 1, index.column() + 1);
  }
}

void GridWidget::FitColumnsToHeaders() {
  QHeaderView* header = horizontalHeader();
  for (int section = 0; section < header->count(); ++section) {
    header->resizeSection(section, header->sectionSizeHint(section));
  }
  // Column 0 is the row labels' header; its title sits in the corner.
  verticalHeader()->setMinimumWidth(HeaderTextWidth(model_->CornerText()));
}

void GridWidget::FitRowsToFont() {
  verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
}

int GridWidget::HeaderTextWidth(const QString& text) const {
  QStyleOptionHeader option;
  option.initFrom(verticalHeader());
  option.text = text;
  return style()
      ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), verticalHeader())
      .width();
}

}  // namespace zandrel
