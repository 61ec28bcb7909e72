// SPDX-License-Identifier: MIT
#include "core/channels/channel_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/channels/presets.h"
#include "core/common/numbers.h"
#include "core/profile/channel_row.h"

namespace zandrel {
namespace {

// LeadingNumber of a cell; most are empty or a plain numeral, read quicker.
double DmxCellNumber(const std::string& text) {
  int plain = 0;
  if (text.empty()) {
    return 0;
  }
  return ParsePlainInteger(text, plain) ? plain : LeadingNumber(text);
}

}  // namespace

// The numbers of the rows already in the grid are read first, as the observer calls only keep
// dmxNumbers_ in step from then on.
ChannelEditor::ChannelEditor(TextGrid& grid) : grid_(grid) {
  RowsReplaced();
  grid_.AddObserver(*this);
}

std::array<double, 2> ChannelEditor::DmxNumbers(int row) const {
  return {DmxCellNumber(grid_.TextMatrix(row, kColDmx1)), DmxCellNumber(grid_.TextMatrix(row, kColDmx2))};
}

// The grid outlives the editor and must not go on notifying it.
ChannelEditor::~ChannelEditor() { grid_.RemoveObserver(*this); }

// Writes to the grid without GridChanged, so ChannelCount stays nullopt. HoldsOnlyTheStartupRow
// looks for exactly these two texts.
void ChannelEditor::Startup() {
  grid_.SetTextMatrix(1, kColNumber, "1");
  grid_.SetTextMatrix(1, kColDmx2, "0");
}

void ChannelEditor::OpenCellEditor(const GridGeometry& geometry) {
  const int row = grid_.Row();
  const int col = grid_.Col();
  if (col == kColNumber) {
    return;
  }
  editor_.shown = true;
  editor_.left = geometry.Left() + geometry.ColPos(col);
  editor_.top = geometry.Top() + geometry.RowPos(row);
  editor_.caption = grid_.TextMatrix(0, col);
  // With 15 columns, row 2 and column 3 give 33. Data rows start at 1, so their indexes never
  // collide with 0, which means no pending edit.
  editor_.targetIndex = row * grid_.Cols() + col;

  const ColumnEditing editing = EditingOfColumn(col);
  editor_.list.clear();
  editor_.kind = editing.kind;
  FillChoiceList(editor_, editing.choices);
  editor_.fieldText = grid_.Text();
  editor_.selected = -1;
}

void ChannelEditor::SetField(std::string text, int selected) {
  const bool inList = selected >= 0 && static_cast<std::size_t>(selected) < editor_.list.size();
  editor_.selected = inList ? selected : -1;
  if (editor_.kind == CellEditKind::Choice && editor_.selected < 0) {
    editor_.selected = TypedEntry(editor_.list, text);
  }
  // inList still describes the index passed in. When TypedEntry found the entry instead, the field
  // takes its full text, so "pan" becomes "E> Pan"; a text without a match stays as typed for the
  // hint.
  editor_.fieldText =
      editor_.selected >= 0 && !inList ? editor_.list[static_cast<std::size_t>(editor_.selected)] : std::move(text);
}

bool ChannelEditor::WritePendingEdit() {
  unmatchedChoice_.clear();
  // targetIndex, not shown, decides whether an edit is pending.
  if (editor_.targetIndex <= 0) {
    return false;
  }
  const int row = editor_.targetIndex / grid_.Cols();
  const int col = editor_.targetIndex % grid_.Cols();
  const std::string& held = grid_.TextMatrix(row, col);
  std::optional<std::string> text = CommittedText(editor_);
  if (!text) {
    // A choice text that differs from the cell is remembered for TakeChoiceHint; leaving the
    // cell's own text in the field raises no hint.
    if (editor_.kind == CellEditKind::Choice && editor_.fieldText != held) {
      unmatchedChoice_ = editor_.fieldText;
    }
    return false;
  }
  if (*text == held) {
    return false;
  }
  grid_.SetTextArray(editor_.targetIndex, std::move(*text));
  return true;
}

void ChannelEditor::CommitCellEdit() {
  const bool written = WritePendingEdit();
  // The editor is closed before the count and the hook run, so a commit made from within the hook
  // finds nothing pending.
  editor_.shown = false;
  editor_.targetIndex = 0;
  presetPanelShown_ = false;
  if (written) {
    GridChanged();
  }
  if (commitHook_) {
    commitHook_();
  }
}

std::string ChannelEditor::TakeChoiceHint() {
  std::string hint;
  if (!unmatchedChoice_.empty()) {
    hint = "No entry matches \"" + unmatchedChoice_ + "\"; the cell keeps its text.";
    unmatchedChoice_.clear();
  }
  return hint;
}

void ChannelEditor::CancelCellEdit() {
  editor_.shown = false;
  editor_.targetIndex = 0;
}

void ChannelEditor::AddLine() {
  CommitCellEdit();
  // Rows() includes the header row, so before the append it equals the index of the new row: with
  // data rows 1 to 4 it is 5.
  grid_.AddItem(PlainNumeral(static_cast<long long>(grid_.Rows())));
  GridChanged();
}

void ChannelEditor::ClearSelectedCells() {
  CommitCellEdit();
  const int col = grid_.Col();
  if (col == 0) {
    return;
  }
  // The selection may run upwards from the current row: Row 5 with RowSel 2 clears rows 2 to 5.
  const int top = std::min(grid_.Row(), grid_.RowSel());
  const int bottom = std::max(grid_.Row(), grid_.RowSel());
  for (int row = top; row <= bottom; ++row) {
    grid_.SetTextMatrix(row, col, {});
  }
  GridChanged();
}

void ChannelEditor::DeleteLine() {
  // Must come before the removal: targetIndex is a position, and the rows below the removed one
  // move up.
  CommitCellEdit();
  if (grid_.Rows() < 3) {
    return;
  }
  grid_.RemoveItem(grid_.Row());
  GridChanged();
}

void ChannelEditor::ApplyPreset(int index) {
  CommitCellEdit();  // also closes the panel
  if (index < 0 || index >= kPresetCount) {
    return;
  }
  // Each row starts right after the numbers of the one before, as
  // NextFreeDmx would count after appending it.
  std::vector<std::string> texts;
  // Read after the commit, so a number just typed counts. The texts are gathered first and the
  // grid is touched only once every row has fitted.
  int dmx = NextFreeDmx();
  for (const RowTemplate& row : ChannelPresets()[static_cast<std::size_t>(index)].rows) {
    if (HighestDmxOfRow(row, dmx) > kHighestDmx) {
      return;
    }
    texts.push_back(SemicolonsToTabs(PresetRowText(row, dmx)));
    dmx = HighestDmxOfRow(row, dmx) + 1;
  }
  // Asked before the append, since it needs the grid to hold a single data row. The start-up row
  // is removed only afterwards, so the grid keeps a data row throughout.
  const bool startupRowOnly = HoldsOnlyTheStartupRow();
  grid_.AddItems(texts);
  if (startupRowOnly) {
    grid_.RemoveItem(1);
    grid_.SetCurrentCell(1, grid_.Col());
  }
  GridChanged();
}

bool ChannelEditor::HoldsOnlyTheStartupRow() const {
  if (grid_.Rows() != 2) {
    return false;
  }
  for (int col = 0; col < grid_.Cols(); ++col) {
    const std::string_view startup = col == kColNumber ? "1" : col == kColDmx2 ? "0" : "";
    if (grid_.TextMatrix(1, col) != startup) {
      return false;
    }
  }
  return true;
}

void ChannelEditor::ReplaceRows(const std::vector<ChannelRow>& rows) {
  editor_ = CellEditor();
  presetPanelShown_ = false;
  // GridChanged is not called here, so the count stays nullopt until a later edit.
  channelCount_.reset();
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const ChannelRow& row : rows) {
    cells.emplace_back(row.begin(), row.end());
  }
  grid_.ReplaceDataRows(std::move(cells));
  grid_.SetCurrentCell(1, 1);
}

int ChannelEditor::NextFreeDmx() const {
  // Worked in double and capped, so no cell text can make it wrap.
  constexpr double kNoneLeft = kHighestDmx + 1;
  // Resumes at the first unwalked row. From 1, the rows (1, 2) and (3, 0) take the walk to 2, 3
  // and 4; the 0 is below it and skipped.
  for (; walkedRows_ < grid_.Rows(); ++walkedRows_) {
    for (const double number : dmxNumbers_[static_cast<std::size_t>(walkedRows_ - 1)]) {
      if (number >= walkedDmx_) {
        walkedDmx_ = RoundHalfEven(number + 1);
      }
    }
  }
  // Capped before the cast, so a huge number never reaches int; walkedDmx_ itself stays uncapped.
  return static_cast<int>(std::min(walkedDmx_, kNoneLeft));
}

void ChannelEditor::ForgetWalkFrom(int row) {
  // A change at or past walkedRows_ leaves the walk valid, which makes appending cheap. Otherwise
  // it restarts at row 1, as the running number can't tell which row raised it.
  if (row < walkedRows_) {
    walkedDmx_ = 1;
    walkedRows_ = 1;
  }
}

void ChannelEditor::RowsInserted(RowSpan rows) {
  std::vector<std::array<double, 2>> inserted;
  for (int row = rows.first; row <= rows.Last(); ++row) {
    inserted.push_back(DmxNumbers(row));
  }
  dmxNumbers_.insert(dmxNumbers_.begin() + (rows.first - 1), inserted.begin(), inserted.end());
  ForgetWalkFrom(rows.first);
}

void ChannelEditor::RowsRemoved(RowSpan rows) {
  // Grid rows count from 1 and dmxNumbers_ from 0, so removing rows 2 to 3 erases indexes 1 and 2.
  dmxNumbers_.erase(dmxNumbers_.begin() + (rows.first - 1), dmxNumbers_.begin() + rows.Last());
  ForgetWalkFrom(rows.first);
}

void ChannelEditor::RowsReplaced() {
  dmxNumbers_.clear();
  for (int row = 1; row < grid_.Rows(); ++row) {
    dmxNumbers_.push_back(DmxNumbers(row));
  }
  ForgetWalkFrom(1);
}

void ChannelEditor::CellsChanged(RowSpan rows, int firstCol, int lastCol) {
  // Skips changes that touch neither number column or only the header row, which has no entry in
  // dmxNumbers_.
  if (firstCol <= kColDmx2 && lastCol >= kColDmx1 && rows.Last() >= 1) {
    for (int row = std::max(rows.first, 1); row <= rows.Last(); ++row) {
      dmxNumbers_[static_cast<std::size_t>(row - 1)] = DmxNumbers(row);
    }
    ForgetWalkFrom(std::max(rows.first, 1));
  }
}

void ChannelEditor::BeginUndoStep() {
  recorder_.Start(grid_);
  countAtStepStart_ = channelCount_;
}

std::optional<ChannelEditor::UndoStep> ChannelEditor::EndUndoStep() {
  UndoStep step{recorder_.Finish(), countAtStepStart_, channelCount_};
  // The count can change on its own, as when GridChanged first sets it from nullopt, and that is
  // still a step.
  if (step.rows.Empty() && step.countBefore == step.countAfter) {
    return std::nullopt;
  }
  return step;
}

void ChannelEditor::Undo(const UndoStep& step) { TakeStep(UndoChange, step.rows, step.countBefore); }

void ChannelEditor::Redo(const UndoStep& step) { TakeStep(RedoChange, step.rows, step.countAfter); }

void ChannelEditor::TakeStep(GridChangeStep change, const GridChange& rows, std::optional<int> count) {
  editor_.shown = false;
  editor_.targetIndex = 0;
  change(grid_, rows);
  // Restored from the step rather than recounted, because GridChanged could never bring back
  // nullopt.
  channelCount_ = count;
}

void ChannelEditor::GridChanged() { channelCount_ = NextFreeDmx() - 1; }

}  // namespace zandrel
