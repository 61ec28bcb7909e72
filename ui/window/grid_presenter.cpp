// SPDX-License-Identifier: MIT
#include "ui/window/grid_presenter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/grid/text_grid.h"
#include "ui/grid/cell_overlay.h"
#include "ui/grid/grid_widget.h"
#include "ui/layout/window_builder.h"

namespace zandrel {
namespace {

// A text grid of the size the layout gives the grid control of that name.
std::unique_ptr<TextGrid> GridOfDesign(std::string_view name) {
  // The name must have a GridSpec: Q_ASSERT checks this in debug builds only, and the pointer is
  // used right after.
  const GridSpec* design = FindGridSpec(name);
  Q_ASSERT(design != nullptr);
  return std::make_unique<TextGrid>(design->rows, design->cols);
}

// Where typing goes in the editor's box: a text box, or a combo's own line.
QLineEdit* TypingLine(QWidget* box) {
  // Null for a combo that is not editable or any other kind of widget; OpenEditor then only moves
  // the focus.
  if (auto* combo = qobject_cast<QComboBox*>(box)) {
    return combo->lineEdit();
  }
  return qobject_cast<QLineEdit*>(box);
}

}  // namespace

bool IsEnterKey(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

GridPresenter::GridPresenter(ControlName viewName, ControlName editorFrame, const WindowControls& controls)
    : viewName_(viewName), editorFrame_(editorFrame), controls_(controls), grid_(GridOfDesign(viewName.View())) {}

GridPresenter::~GridPresenter() = default;

std::uint64_t GridPresenter::GridRevision() const { return grid_->Revision(); }

void GridPresenter::OnClick(ControlName name, const std::function<void()>& handler, int index) {
  connect(controls_.Get<QAbstractButton>(name, index), &QAbstractButton::clicked, this, handler);
}

// Must run before Connect, which uses view_. The widget is both owned by view_ and a child of
// parent, so the presenter has to go before parent does; the widget's destructor then takes it off
// parent.
QWidget* GridPresenter::MakeView(QWidget* parent) {
  view_ = std::make_unique<GridWidget>(*grid_, parent);
  if (const GridSpec* settings = FindGridSpec(viewName_.View())) {
    view_->SetFormatString(settings->formatString);
    view_->SetScrollBars(settings->scrollBars == ScrollBars::Vertical ? GridScrollBars::VerticalOnly
                                                                      : GridScrollBars::Both);
    view_->SetUserColumnResize(settings->userResizesColumns);
  }
  view_->SetCellTips([this](int row, int col) { return CellTip(row, col); });
  return view_.get();
}

// Run once, after MakeView: a second call would connect every signal again. takeViewKey is stored
// before the filters are installed because eventFilter calls it unchecked.
void GridPresenter::Connect(std::function<bool(const QKeyEvent& key)> takeViewKey) {
  takeViewKey_ = std::move(takeViewKey);
  connect(view_.get(), &GridWidget::Click, this, [this] { CommitEdit(); });
  connect(view_.get(), &GridWidget::DblClick, this, [this] { OpenEditor(); });
  connect(view_.get(), &GridWidget::KeyPress, this, [this](char16_t code) { CharacterKey(code); });
  for (QObject* watched : KeyWatched()) {
    watched->installEventFilter(this);
  }
  overlay_ = std::make_unique<CellOverlay>(*view_, *controls_.Find(editorFrame_));
  view_->installEventFilter(this);
  ConnectButtons();
}

// The order matters: the core must hold the typed text before the operation uses it, and the
// controls can show the result only afterwards.
void GridPresenter::Operation(const std::function<void()>& operation) {
  TakeEditorText();
  RecordStep(operation);
  ShowState();
}

void GridPresenter::CommitEdit() {
  Operation([this] { CommitOnCore(); });
}

void GridPresenter::CharacterKey(char16_t code) {
  switch (code) {
    case u'\x1b':
      return;
    case u'\r':
      OpenEditor();
      return;
    case u'\b':
      // An empty string still counts as typed, unlike no argument, so OpenEditor clears the box;
      // the key event it sends then carries no text and inserts nothing.
      OpenEditor(QString());
      return;
    default:
      OpenEditor(QString(QChar(code)));
  }
}

void GridPresenter::OpenEditor(const std::optional<QString>& typed) {
  // Scrolls with room for the whole editor frame, before OpenOnCore places that frame over the
  // cell.
  view_->ScrollToCell(grid_->Row(), grid_->Col(), controls_.Find(editorFrame_)->size());
  if (OpenOnCore()) {
    QWidget* box = EditorBox();
    box->setFocus();
    if (QLineEdit* line = TypingLine(box)) {
      if (typed) {
        // Typed as the key would be, so that a choice box completes it as it
        // completes any typing.
        line->clear();
        // The line edit inserts the event's text, whatever the key code. Key_unknown is neither
        // Enter nor Esc, so BoxKey lets the event through if the line is watched.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, *typed);
        QCoreApplication::sendEvent(line, &key);
      } else if (SelectsEditorText()) {
        line->selectAll();
      } else {
        line->end(false);
      }
    }
  }
}

// Bypasses Operation, so the typed text is not taken and no step is recorded. The focus moves
// first, since hiding a focused box would let Qt choose where it goes.
void GridPresenter::CancelEdit() {
  view_->SetFocus();
  CancelOnCore();
  ShowState();
}

void GridPresenter::ShowLine(int row) {
  if (EditorShown()) {
    CommitEdit();
  }
  grid_->SetCurrentCell(row, grid_->Col());
  view_->ScrollToCell(grid_->Row(), grid_->Col());
  view_->SetFocus();
}

// ShowCurrentCell comes before the scroll, which goes by the view's own current index.
void GridPresenter::FollowStep() {
  ShowState();
  view_->ShowCurrentCell();
  view_->scrollTo(view_->currentIndex());
}

// Captioned with its column, in front of the grid and kept on its cell while
// it is open.
void GridPresenter::ShowEditorFrame(int tag, bool shown, const std::string& caption, int row, int col) {
  // row and col matter only while shown is true; a closed editor just hides the overlay.
  auto* frame = controls_.Get<QGroupBox>(editorFrame_);
  frame->setProperty("tag", QString::number(tag));
  if (shown) {
    frame->setTitle(QString::fromStdString(caption));
    frame->raise();
    overlay_->Follow(row, col);
  } else {
    overlay_->Hide();
  }
}

std::vector<QObject*> GridPresenter::KeyWatched() const { return {EditorBox()}; }

bool GridPresenter::BoxKey(const QKeyEvent& key) {
  const bool escape = key.key() == Qt::Key_Escape;
  if (!IsEnterKey(key) && !escape) {
    return false;
  }
  if (escape) {
    CancelEdit();
  } else {
    // The focus leaves the box before the commit can hide it, as in CancelEdit.
    view_->SetFocus();
    CommitEdit();
  }
  return true;
}

// F2 edits the cell's text, Delete clears the selected cells.
bool GridPresenter::ViewKey(const QKeyEvent& key) {
  // The keypad flag counts as a modifier too, so a Delete that carries it is not handled here.
  if (key.modifiers() != Qt::NoModifier) {
    return false;
  }
  if (key.key() == Qt::Key_F2) {
    OpenEditor();
    return true;
  }
  if (key.key() == Qt::Key_Delete) {
    ClearSelection();
    return true;
  }
  return false;
}

bool GridPresenter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // On the view, takeViewKey_ gets the key first and ViewKey only what it declines; other
    // watched widgets go to EditorKey. True stops the key, while an unused one travels on to its
    // widget, which is how typed characters still reach the grid.
    if (watched == view_.get() ? takeViewKey_(key) || ViewKey(key) : EditorKey(watched, key)) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zandrel
