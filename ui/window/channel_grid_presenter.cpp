// SPDX-License-Identifier: MIT
#include "ui/window/channel_grid_presenter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolTip>

#include "core/channels/channel_editor.h"
#include "core/channels/channel_rows.h"
#include "core/checks/channel_checks.h"
#include "core/grid/text_grid.h"
#include "ui/grid/grid_widget.h"
#include "ui/layout/window_builder.h"
#include "ui/widgets/listless_combo_style.h"
#include "ui/window/grid_undo.h"

namespace zandrel {

// The base class builds the grid first, so EditedGrid() can already be handed to the editor and
// the checks, which both work on that one grid. rowMirror_ stays null until MirrorRows.
ChannelGridPresenter::ChannelGridPresenter(const WindowControls& controls, std::function<void()> shown)
    : GridPresenter("table", "editframe", controls),
      channelEditor_(std::make_unique<ChannelEditor>(EditedGrid())),
      checks_(std::make_unique<ChannelChecks>(EditedGrid())),
      shown_(std::move(shown)) {}

// Defined here because the header only forward-declares the types the unique_ptr members delete.
// These members go before the base class's grid, which they refer to.
ChannelGridPresenter::~ChannelGridPresenter() = default;

void ChannelGridPresenter::MirrorRows(std::vector<ChannelRow>& rows) {
  rowMirror_ = std::make_unique<ChannelRowMirror>(EditedGrid(), rows);
}

void ChannelGridPresenter::Startup() { channelEditor_->Startup(); }

void ChannelGridPresenter::ReplaceRows(const std::vector<ChannelRow>& rows) { channelEditor_->ReplaceRows(rows); }

// ChannelCount holds no value while the grid is as start-up or the last open left it, so having a
// count at all means a change.
bool ChannelGridPresenter::Changed() const { return channelEditor_->ChannelCount().has_value(); }

void ChannelGridPresenter::SetCommitHook(std::function<void()> hook) { channelEditor_->SetCommitHook(std::move(hook)); }

bool ChannelGridPresenter::EditorShown() const { return channelEditor_->Editor().shown; }

void ChannelGridPresenter::CommitOnCore() { channelEditor_->CommitCellEdit(); }

void ChannelGridPresenter::CancelOnCore() { channelEditor_->CancelCellEdit(); }

void ChannelGridPresenter::ConnectButtons() {
  OnOperations<ChannelEditor>(*channelEditor_, {{"add", &ChannelEditor::AddLine},
                                                {"delete", &ChannelEditor::DeleteLine},
                                                {"adddef", &ChannelEditor::TogglePresetPanel}});
  // One handler for each button of the array; index is captured by value, so each click applies
  // its own preset.
  for (int index = 0; index < WindowControls::Count("Command6"); ++index) {
    OnClick(
        "Command6", [this, index] { Operation([this, index] { channelEditor_->ApplyPreset(index); }); }, index);
  }
}

// False leaves the key to whoever handles Esc next. Closing goes through Operation like the
// buttons do, so text typed in an open combo reaches the core first and ShowState then hides the
// panel.
bool ChannelGridPresenter::PresetPanelKey(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape || !channelEditor_->PresetPanelShown()) {
    return false;
  }
  Operation([this] { channelEditor_->ClosePresetPanel(); });
  return true;
}

void ChannelGridPresenter::ClearSelection() {
  Operation([this] { channelEditor_->ClearSelectedCells(); });
}

// Needs MirrorRows to have run, as there is no mirror before it.
void ChannelGridPresenter::UpdateRows() { rowMirror_->Update(); }

// Where the file cuts a label, the cell says what it keeps.
QString ChannelGridPresenter::CellTip(int row, int col) const {
  return col == kColAttributeLabel ? QString::fromStdString(LabelCutNote(Grid().TextMatrix(row, col))) : QString();
}

QComboBox* ChannelGridPresenter::Combo() const { return Controls().Get<QComboBox>("editcombo"); }

QWidget* ChannelGridPresenter::EditorBox() const { return Combo(); }

// The drop-down list and an editable combo's text line are widgets of their own and get their keys
// directly, so watching the combo alone would miss them. A combo that is not editable has no text
// line.
std::vector<QObject*> ChannelGridPresenter::KeyWatched() const {
  QComboBox* combo = Combo();
  std::vector<QObject*> watched = {combo, combo->view()};
  if (combo->lineEdit() != nullptr) {
    watched.push_back(combo->lineEdit());
  }
  return watched;
}

// The combo's text and, when it is one of the list's entries, which.
void ChannelGridPresenter::TakeEditorText() {
  const QComboBox* combo = Combo();
  const int index = combo->currentIndex();
  // currentIndex can stay on the last entry picked while other text is typed: with "Red" picked as
  // entry 0 and "Redder" then typed, the texts differ and the core gets -1, not 0.
  const bool entryChosen = index >= 0 && combo->itemText(index) == combo->currentText();
  channelEditor_->SetField(combo->currentText().toStdString(), entryChosen ? index : -1);
}

// After an undo back to start-up or the last open, dmxchannels shows what it
// showed then.
void ChannelGridPresenter::RecordStep(const std::function<void()>& operation) {
  History().Record(*channelEditor_, operation, [this] {
    // The label is set here because ShowState, run by FollowStep, leaves it alone when there is no
    // count.
    if (!channelEditor_->ChannelCount()) {
      Controls().Get<QLabel>("dmxchannels")->setText(QString::fromStdString(unchangedCount_));
    }
    FollowStep();
  });
}

bool ChannelGridPresenter::OpenOnCore() {
  channelEditor_->OpenCellEditor(View());
  const CellEditor& editor = channelEditor_->Editor();
  // The core may decline to open an editor; OpenEditor then leaves the focus where it is.
  if (!editor.shown) {
    return false;
  }
  QComboBox* combo = Combo();
  combo->clear();
  for (const std::string& entry : editor.list) {
    combo->addItem(QString::fromStdString(entry));
  }
  // Adding to an empty combo makes the first entry current, so that choice is dropped again. The
  // text is set afterwards because resetting the index clears it.
  combo->setCurrentIndex(-1);
  combo->setEditText(QString::fromStdString(editor.fieldText));
  // A cell without a list shows no drop-down arrow to open.
  if (qobject_cast<ListlessComboStyle*>(combo->style()) == nullptr) {
    auto* style = new ListlessComboStyle();
    // setStyle takes no ownership, so the style becomes the combo's child and is deleted with it.
    // Later openings find it by the cast above and do not install another.
    style->setParent(combo);
    combo->setStyle(style);
  }
  // The combo lays its text field out on a resize only; the arrow's room
  // comes and goes with the list.
  QResizeEvent resized(combo->size(), combo->size());
  // sendEvent delivers before it returns, so an event on the stack will do, and the text field is
  // laid out before ShowState places the frame.
  QCoreApplication::sendEvent(combo, &resized);
  ShowState();
  return true;
}

// Enter on an entry of the open drop-down list picks it first.
bool ChannelGridPresenter::EditorKey(const QObject* watched, const QKeyEvent& key) {
  QComboBox* combo = Combo();
  if (watched != combo->view()) {
    return BoxKey(key);
  }
  // Other keys stay with the list; Esc there does not reach BoxKey, so the edit remains open.
  if (!IsEnterKey(key)) {
    return false;
  }
  const QModelIndex entry = combo->view()->currentIndex();
  if (entry.isValid()) {
    // The pick must come before BoxKey, whose commit reads the combo's index and text through
    // TakeEditorText.
    combo->setCurrentIndex(entry.row());
  }
  combo->hidePopup();
  return BoxKey(key);
}

void ChannelGridPresenter::ShowState() {
  const CellEditor& editor = channelEditor_->Editor();
  const int cols = Grid().Cols();
  // targetIndex counts cells row by row: with 8 columns, 19 is row 2, column 3. The division runs
  // even when no editor is shown, so the grid must have columns.
  ShowEditorFrame(editor.targetIndex, editor.shown, editor.caption, editor.targetIndex / cols,
                  editor.targetIndex % cols);
  // The panel stays in front of the editor it may be opened over.
  QWidget* panel = Controls().Find("defaultsframe");
  panel->setVisible(channelEditor_->PresetPanelShown());
  panel->raise();
  if (const std::optional<int> count = channelEditor_->ChannelCount()) {
    Controls().Get<QLabel>("dmxchannels")->setText(QString::number(*count));
  }
  if (const std::string hint = channelEditor_->TakeChoiceHint(); !hint.empty()) {
    // visualRect is in the viewport's coordinates, while showText wants global ones.
    const QRect cell = View().visualRect(View().currentIndex());
    QToolTip::showText(View().viewport()->mapToGlobal(cell.bottomLeft()), QString::fromStdString(hint),
                       View().viewport());
  }
  // Called without a check, so the constructor must be given a callable function; it runs last,
  // when the controls already show the new state.
  shown_();
}

}  // namespace zandrel
