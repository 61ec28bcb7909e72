// SPDX-License-Identifier: MIT
#include "ui/grid/grid_widget.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/grid/grid_format.h"
#include "ui/layout/layout_types.h"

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

// Keys that type a character, and Enter, Backspace and Esc. Control and Alt
// combinations are shortcuts (Alt with a button's underlined letter), not
// characters.
bool IsCharacterKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || event.text().isEmpty()) {
    return false;
  }
  const QChar code = event.text().front();
  return code.isPrint() || code == u'\r' || code == u'\b' || code == u'\x1b';
}

// Which texts have been measured, by what their width depends on: in a font
// whose digits share one width, as the usual interface fonts' do, texts that
// differ only in their digits are as wide, so a column of thousands of row
// numbers or offsets is measured once per length.
class MeasuredTexts {
 public:
  explicit MeasuredTexts(const QFontMetrics& metrics) {
    const int zero = metrics.horizontalAdvance(u'0');
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
      tabularDigits_ = tabularDigits_ && metrics.horizontalAdvance(QChar(digit)) == zero;
    }
  }

  // False when a text of its width was measured before.
  bool Add(std::string_view text) {
    std::string key(text);
    if (tabularDigits_) {
      std::replace_if(
          key.begin(), key.end(), [](char c) { return c >= '1' && c <= '9'; }, '0');
    }
    return keys_.insert(std::move(key)).second;
  }

  void Clear() { keys_.clear(); }

 private:
  bool tabularDigits_ = true;
  std::unordered_set<std::string> keys_;
};

}  // namespace

// The row labels, the "#" column. Qt sizes a header to the widest of its
// first and last hundred labels, measured anew after every row that comes or
// goes; these are measured once each, as they come or change, and the widest
// stays.
class RowLabels : public QHeaderView {
 public:
  explicit RowLabels(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

  void Measure(int first, int last) {
    const int before = widest_;
    MeasuredTexts measured(fontMetrics());
    for (int section = std::max(first, 0); section <= last && section < count(); ++section) {
      if (measured.Add(model()->headerData(section, Qt::Vertical).toString().toStdString())) {
        widest_ = std::max(widest_, sectionSizeFromContents(section).width());
      }
    }
    if (widest_ != before) {
      emit geometriesChanged();
    }
  }

  void MeasureAll() {
    widest_ = 0;
    Measure(0, count() - 1);
  }

  QSize sizeHint() const override { return QSize(widest_, defaultSectionSize()); }

 private:
  int widest_ = 0;
};

GridWidget::GridWidget(TextGrid& grid, QWidget* parent)
    : QTableView(parent),
      grid_(grid),
      model_(new GridModel(grid, this)),
      corner_(new CornerCell(*model_, this)),
      rowLabels_(new RowLabels(this)) {
  setVerticalHeader(rowLabels_);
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
  for (QObject* outside : {static_cast<QObject*>(horizontalHeader()->viewport()),
                           static_cast<QObject*>(verticalHeader()->viewport()), static_cast<QObject*>(corner_)}) {
    outside->installEventFilter(this);
  }
  for (const QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    connect(header, &QHeaderView::sectionResized, this, [this] { resizedSincePress_ = true; });
  }
  connect(model_, &GridModel::CornerTextChanged, corner_, qOverload<>(&QWidget::update));
  connect(model_, &GridModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    rowLabels_->Measure(first, last);
    WidenColumnsToCells(first, last, 0, model_->columnCount() - 1);
    ShowCurrentCell();
    ShowNewRow(last);
  });
  connect(model_, &GridModel::rowsRemoved, this, &GridWidget::ShowCurrentCell);
  // Rows replaced all at once are fitted once, whatever their number.
  connect(model_, &GridModel::modelReset, this, [this] {
    rowLabels_->MeasureAll();
    FitColumns();
    ShowCurrentCell();
  });
  connect(model_, &GridModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
    if (orientation == Qt::Vertical) {
      rowLabels_->Measure(first, last);
    }
  });
  connect(model_, &GridModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) {
              WidenColumnsToCells(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
              ShowChangedCell(topLeft);
            }
          });
  grid_.AddObserver(*this);
  ShowCurrentCell();
}

GridWidget::~GridWidget() { grid_.RemoveObserver(*this); }

int GridWidget::Left() const { return x() * kTwipsPerPixel; }

int GridWidget::Top() const { return y() * kTwipsPerPixel; }

int GridWidget::RowPos(int row) const {
  if (row < 0 || row >= grid_.Rows()) {
    return 0;
  }
  const int pixels = row == 0 ? horizontalHeader()->y() : viewport()->y() + rowViewportPosition(row - 1);
  return pixels * kTwipsPerPixel;
}

int GridWidget::ColPos(int col) const {
  if (col < 0 || col >= grid_.Cols()) {
    return 0;
  }
  const int pixels = col == 0 ? verticalHeader()->x() : viewport()->x() + columnViewportPosition(col - 1);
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
  FitColumns();
}

void GridWidget::SetScrollBars(GridScrollBars bars) {
  setHorizontalScrollBarPolicy(bars == GridScrollBars::Both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void GridWidget::SetUserColumnResize(bool allowed) {
  horizontalHeader()->setSectionResizeMode(allowed ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridWidget::SetCellTips(GridModel::CellTips tips) { model_->SetCellTips(std::move(tips)); }

void GridWidget::ShowCurrentCell() {
  const int col = grid_.Col() - 1;
  const QModelIndex current = model_->index(grid_.Row() - 1, col);
  const QModelIndex top = model_->index(std::min(grid_.Row(), grid_.RowSel()) - 1, col);
  const QModelIndex bottom = model_->index(std::max(grid_.Row(), grid_.RowSel()) - 1, col);
  // Qt scrolls to a new current index; here the cell only moves, and whoever
  // moved it decides what comes into view.
  const bool autoScrolls = hasAutoScroll();
  setAutoScroll(false);
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  setAutoScroll(autoScrolls);
  selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
}

QRect GridWidget::CellRect(int row, int col) const {
  const QModelIndex cell = model_->index(row - 1, col - 1);
  return cell.isValid() ? visualRect(cell) : QRect();
}

void GridWidget::ScrollToCell(int row, int col, QSize extent) {
  const QModelIndex cell = model_->index(row - 1, col - 1);
  if (!cell.isValid()) {
    return;
  }
  executeDelayedItemsLayout();
  scrollTo(cell);
  if (extent.isValid()) {
    // The cell under the far corner of the extent, or the last one.
    const QPoint far = visualRect(cell).topLeft() + QPoint(extent.width() - 1, extent.height() - 1);
    const int farRow = rowAt(far.y());
    const int farCol = columnAt(far.x());
    scrollTo(
        model_->index(farRow < 0 ? model_->rowCount() - 1 : farRow, farCol < 0 ? model_->columnCount() - 1 : farCol));
    scrollTo(cell);
  }
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
  // Other buttons neither choose nor click.
  if (event->button() != Qt::LeftButton) {
    return;
  }
  clickPending_ = true;
  const QModelIndex index = indexAt(event->position().toPoint());
  dragSelects_ = index.isValid();
  // Beside the cells the press is a click, but the current cell stays.
  if (!dragSelects_) {
    return;
  }
  QTableView::mousePressEvent(event);
  TakeUserCell(index, event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  // Only a drag that started on a cell selects.
  if (event->buttons() != Qt::NoButton && !dragSelects_) {
    return;
  }
  QTableView::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (dragSelects_ && index.isValid()) {
    TakeUserCell(index, true);
  }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) {
    return;
  }
  dragSelects_ = false;
  ShowCurrentCell();
  if (clickPending_) {
    clickPending_ = false;
    emit Click();
  }
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) {
    // Beside the cells the second press is one more click.
    clickPending_ = true;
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
  if (event->matches(QKeySequence::SelectAll)) {
    grid_.SetCurrentCell(1, grid_.Col());
    grid_.SetRowSel(grid_.Rows() - 1);
    return;
  }
  // Qt moves on from its current index; Shift moves the other end of the rows.
  const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
  if (extend) {
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_->index(grid_.RowSel() - 1, grid_.Col() - 1),
                                      QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
  }
  const QModelIndex before = currentIndex();
  QTableView::keyPressEvent(event);
  if (currentIndex().isValid() && currentIndex() != before) {
    TakeUserCell(currentIndex(), extend);
  }
  ShowCurrentCell();
}

void GridWidget::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FitRowsToFont();
    FitColumns();
  }
}

// A cell too narrow for its text shows the whole text as its tooltip, and
// the model's note on the cell below it.
bool GridWidget::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) {
    return QTableView::viewportEvent(event);
  }
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const QRect cell = visualRect(index);
  QStringList tip;
  if (index.isValid() && CellTextWidth(index) > cell.width()) {
    tip.append(index.data().toString());
  }
  if (const QString note = index.data(Qt::ToolTipRole).toString(); !note.isEmpty()) {
    tip.append(note);
  }
  if (!tip.isEmpty()) {
    QToolTip::showText(help->globalPos(), tip.join(u'\n'), viewport(), cell);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport() || watched == corner_) {
    OutsideCellsMouse(*event);
  }
  return QTableView::eventFilter(watched, event);
}

void GridWidget::OutsideCellsMouse(const QEvent& event) {
  const QEvent::Type type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease) {
    return;
  }
  if (static_cast<const QMouseEvent&>(event).button() != Qt::LeftButton) {
    return;
  }
  if (type != QEvent::MouseButtonRelease) {
    clickPending_ = true;
    resizedSincePress_ = false;
  } else if (clickPending_) {
    clickPending_ = false;
    if (!resizedSincePress_) {
      emit Click();
    }
  }
}

void GridWidget::updateGeometries() {
  QTableView::updateGeometries();
  corner_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(), verticalHeader()->width(),
                       horizontalHeader()->height());
}

void GridWidget::SelectionChanged() { ShowCurrentCell(); }

void GridWidget::TakeUserCell(const QModelIndex& index, bool extend) {
  if (extend) {
    grid_.SetRowSel(index.row() + 1);
  } else {
    grid_.SetCurrentCell(index.row() + 1, index.column() + 1);
  }
  // The grid tells the view only when something moved; Qt may have drawn
  // its own selection meanwhile.
  ShowCurrentCell();
}

// Qt lays rows out later; the scroll range must know them now.
void GridWidget::ShowChangedCell(const QModelIndex& cell) {
  if (cell.isValid()) {
    executeDelayedItemsLayout();
    scrollTo(cell);
  }
}

void GridWidget::ShowNewRow(int row) {
  executeDelayedItemsLayout();
  const int across = horizontalScrollBar()->value();
  scrollTo(model_->index(row, grid_.Col() - 1));
  horizontalScrollBar()->setValue(across);
}

void GridWidget::FitColumns() {
  QHeaderView* header = horizontalHeader();
  for (int section = 0; section < header->count(); ++section) {
    header->resizeSection(section, header->sectionSizeHint(section));
  }
  // Column 0 is the row labels' header; its title sits in the corner.
  verticalHeader()->setMinimumWidth(HeaderTextWidth(model_->CornerText()));
  if (model_->rowCount() > 0) {
    WidenColumnsToCells(0, model_->rowCount() - 1, 0, model_->columnCount() - 1);
  }
}

// A text is measured once per column, however many rows repeat it: the rows
// of a profile share most of their texts.
void GridWidget::WidenColumnsToCells(int firstRow, int lastRow, int firstCol, int lastCol) {
  const int gridLine = showGrid() ? 1 : 0;
  MeasuredTexts measured(fontMetrics());
  for (int col = firstCol; col <= lastCol; ++col) {
    int widest = 0;
    measured.Clear();
    for (int row = firstRow; row <= lastRow; ++row) {
      if (measured.Add(grid_.TextMatrix(row + 1, col + 1))) {
        widest = std::max(widest, CellTextWidth(model_->index(row, col)) + gridLine);
      }
    }
    const int width = std::min(widest, WidestColumn(col));
    if (width > columnWidth(col)) {
      setColumnWidth(col, width);
    }
  }
}

// A column may take the whole view; where the grid does not scroll sideways,
// only what the other columns leave of it.
int GridWidget::WidestColumn(int section) const {
  int width = viewport()->width();
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
    const QHeaderView* header = horizontalHeader();
    for (int other = 0; other < header->count(); ++other) {
      width -= other == section ? 0 : header->sectionSize(other);
    }
  }
  return width;
}

int GridWidget::CellTextWidth(const QModelIndex& index) const {
  if (index.data().toString().isEmpty()) {
    return 0;
  }
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void GridWidget::FitRowsToFont() {
  verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
  rowLabels_->MeasureAll();
}

int GridWidget::HeaderTextWidth(const QString& text) const {
  QStyleOptionHeader option;
  option.initFrom(verticalHeader());
  option.text = text;
  return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), verticalHeader()).width();
}

}  // namespace zandrel
