// SPDX-License-Identifier: MIT
#include "ui/window/range_grid_presenter.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/ranges/range_table.h"
#include "ui/grid/grid_widget.h"
#include "ui/layout/window_builder.h"
#include "ui/widgets/usage_picture.h"
#include "ui/window/grid_undo.h"

namespace zandrel {

// Puts the core's range table on screen, with this presenter passing text and focus between it and
// the window's controls. Text typed in the boxes is handed to the table as strings, and changes
// from the split panel run through Operation. ShowState then copies the table's editor and split
// panel state back into the widgets. The picture and colours are built before the table that
// receives them, and outlive it.
RangeGridPresenter::RangeGridPresenter(const WindowControls& controls, Clock& clock, RandomSource& random)
    : GridPresenter("range", "reditframe", controls),
      bandColours_(clock, random),
      usagePicture_(std::make_unique<UsagePicture>()),
      rangeTable_(std::make_unique<RangeTable>(EditedGrid(), *usagePicture_, bandColours_)) {}

// Defaulted here because the header only forward-declares the two types held by unique_ptr, which
// must be complete to be deleted.
RangeGridPresenter::~RangeGridPresenter() = default;

QWidget* RangeGridPresenter::MakePicture(QWidget* parent) {
  usagePicture_->setParent(parent);
  return usagePicture_.get();
}

void RangeGridPresenter::Clear() { rangeTable_->Clear(); }

void RangeGridPresenter::DrawChannelUsage() { rangeTable_->DrawChannelUsage(); }

bool RangeGridPresenter::EditorShown() const { return rangeTable_->Editor().shown; }

void RangeGridPresenter::CommitOnCore() { rangeTable_->CommitRangeEdit(); }

void RangeGridPresenter::CancelOnCore() { rangeTable_->CancelRangeEdit(); }

void RangeGridPresenter::ConnectButtons() {
  OnOperations<RangeTable>(
      *rangeTable_,
      {{"rclear", &RangeTable::Clear}, {"rmerge", &RangeTable::Merge}, {"Command1", &RangeTable::CloseSplitPanel}});
  OnClick("rgo", [this] { Split(); });
  OnClick("Command2", [this] { AutoSplit(); });
}

QWidget* RangeGridPresenter::EditorBox() const { return Controls().Find("redittext"); }

bool RangeGridPresenter::SelectsEditorText() const {
  const int column = rangeTable_->Editor().pendingColumn;
  return column == kRangeFrom || column == kRangeTo;
}

void RangeGridPresenter::TakeEditorText() {
  rangeTable_->SetEditorText(Controls().Get<QLineEdit>("redittext")->text().toStdString());
}

// Work goes on in the table after every operation on it (the split panel
// takes the focus back for its count), never on the button that ran it,
// where one more key could clear the table.
void RangeGridPresenter::RecordStep(const std::function<void()>& operation) {
  // The grid takes the focus only after the step has run, so code wanting it elsewhere must set it
  // after the operation, as AutoSplit does.
  History().Record(*rangeTable_, operation, [this] { FollowStep(); });
  View().SetFocus();
}

// The table fills its editor state first; only then can the text box and the frame be set from it.
// The table's answer on focusing the text is kept until both are done.
bool RangeGridPresenter::OpenOnCore() {
  const bool focusText = rangeTable_->OpenRangeEditor(View());
  Controls().Get<QLineEdit>("redittext")->setText(QString::fromStdString(rangeTable_->Editor().text));
  ShowState();
  return focusText;
}

void RangeGridPresenter::ClearSelection() {
  Operation([this] { rangeTable_->ClearSelectedLabels(); });
}

// Count and prefix reach the table before the operation starts, since its Split takes no
// arguments. The count goes over as raw text, not as a number.
void RangeGridPresenter::Split() {
  rangeTable_->SetCountText(Controls().Get<QLineEdit>("arno")->text().toStdString());
  rangeTable_->SetPrefixText(Controls().Get<QLineEdit>("arpre")->text().toStdString());
  Operation([this] { rangeTable_->Split(); });
}

void RangeGridPresenter::AutoSplit() {
  bool focusCount = false;
  // The flag is captured by reference and read straight afterwards, so this relies on the
  // operation having run before the call returns.
  Operation([this, &focusCount] { focusCount = rangeTable_->AutoSplit(); });
  if (focusCount) {
    auto* arno = Controls().Get<QLineEdit>("arno");
    arno->setText(QString::fromStdString(rangeTable_->SplitPanel().countText));
    arno->setFocus();
    // Selected whole, so that the first digit typed replaces the suggested count.
    arno->selectAll();
  }
}

bool RangeGridPresenter::SplitPanelKey(const QKeyEvent& key) const {
  const ControlSpec* design = IsEnterKey(key)               ? &DefaultButton()
                              : key.key() == Qt::Key_Escape ? &CancelButton()
                                                            : nullptr;
  // Any other key is reported as unused, so the caller can offer it elsewhere.
  if (design == nullptr) {
    return false;
  }
  auto* button = qobject_cast<QAbstractButton*>(Controls().Find(*design));
  // A button inside a hidden panel is not visible either, so this also tests whether the panel is
  // open.
  if (!button->isVisible()) {
    return false;
  }
  button->click();
  return true;
}

void RangeGridPresenter::ShowState() {
  const RangeEditorState& editor = rangeTable_->Editor();
  Controls().Find("redittext")->setProperty("tag", QString::number(editor.pendingColumn));
  ShowEditorFrame(editor.pendingRow, editor.shown, editor.caption, editor.pendingRow, editor.pendingColumn);

  const SplitPanelState& panel = rangeTable_->SplitPanel();
  QWidget* autoframe = Controls().Find("autoframe");
  autoframe->setProperty("tag", QString::number(panel.rememberedRow));
  Controls().Get<QLabel>("autolabel")->setText(QString::fromStdString(panel.description));
  autoframe->setVisible(panel.shown);
  if (panel.shown) {
    // Showing a widget does not change its stacking order, so the panel is lifted above its
    // siblings.
    autoframe->raise();
  }
}

}  // namespace zandrel
