// SPDX-License-Identifier: MIT
// The channel grid of step 3 and all that edits it: the in-cell editor
// (cell_editor.h), "new line", "delete line" and the preset panel
// (presets.h). The window forwards its widgets' events here and shows the
// state this keeps.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/channels/cell_editor.h"
#include "core/grid/grid_change.h"
#include "core/grid/text_grid.h"
#include "core/profile/channel_row.h"

namespace zandrel {

class ChannelEditor : private GridObserver {
 public:
  // grid has the 15 channel columns and outlives the editor.
  explicit ChannelEditor(TextGrid& grid);
  ~ChannelEditor() override;
  ChannelEditor(const ChannelEditor&) = delete;
  ChannelEditor& operator=(const ChannelEditor&) = delete;

  // Run at the end of every commit; the window redraws the range usage picture.
  void SetCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

  // Row 1 gets "1" in "#" and "0" in "dmx2".
  void Startup();

  // Opens the editor over the grid's current cell, dropping any pending edit.
  // On the "#" column nothing happens.
  void OpenCellEditor(const GridGeometry& geometry);
  // The combo's field text and selected entry (-1 none), as the user left them.
  // In a choice cell a typed text without an entry picks the entry it
  // matches (TypedEntry).
  void SetField(std::string text, int selected);
  // Writes a pending edit into the cell where the editor was opened, if the
  // column takes it and it changes the cell; closes the editor and the preset
  // panel. Writing the text the cell holds is no change of the grid.
  void CommitCellEdit();
  // A short hint, once, after a commit whose text for a choice cell matched
  // no entry, so that the cell kept its own; empty otherwise.
  std::string TakeChoiceHint();
  // Esc in the editor: closes it with nothing written; the preset panel and
  // the range picture stay as they are.
  void CancelCellEdit();
  const CellEditor& Editor() const { return editor_; }

  // Delete on the grid: commits, then empties the selected cells (the
  // current column, from Row to RowSel) but the "#" label.
  void ClearSelectedCells();

  // "new line": commits, then appends a row labelled with its own index.
  void AddLine();
  // "delete line": commits, then removes the current row unless it is the only one.
  void DeleteLine();

  // Shows the panel only; a pending edit stays pending.
  void ShowPresetPanel() { presetPanelShown_ = true; }
  // "add default": shows the panel, or closes it when it is shown.
  void TogglePresetPanel() { presetPanelShown_ = !presetPanelShown_; }
  // Esc while the panel is shown.
  void ClosePresetPanel() { presetPanelShown_ = false; }
  bool PresetPanelShown() const { return presetPanelShown_; }
  // A preset button: commits, appends the preset's rows numbered from
  // NextFreeDmx, closes the panel; the start-up row goes when it is the only
  // row and untouched, as the user never meant it as a channel. Any index is taken. The rows go in all
  // together or, when one would pass kHighestDmx, not at all.
  void ApplyPreset(int index);

  // The rows of an opened profile in place of every row: a pending edit is
  // dropped, the preset panel closes, the current cell goes to row 1, and
  // the channel count is left to the profile until the grid next changes.
  // rows must not be empty.
  void ReplaceRows(const std::vector<ChannelRow>& rows);

  // One more than the largest "dmx1" or "dmx2" number, at least 1 and at most
  // kHighestDmx + 1, which says no number is left.
  int NextFreeDmx() const;

  // The DMX channels the rows occupy, NextFreeDmx() - 1, as of the last change
  // of the grid; nullopt before the first (and once undone back to before it),
  // while the label keeps its start-up text.
  std::optional<int> ChannelCount() const { return channelCount_; }

  // What one user action did: the rows it changed, and the channel count
  // before and after it.
  struct UndoStep {
    GridChange rows;
    std::optional<int> countBefore;
    std::optional<int> countAfter;
  };
  // Records what the grid goes through from now on as one step.
  void BeginUndoStep();
  // The step since BeginUndoStep; nullopt when it changed neither a cell nor
  // the count.
  std::optional<UndoStep> EndUndoStep();
  // Give the grid and the count back as they were before the step, or after
  // it, with the current cell on the row it changed. An open editor is
  // closed unwritten, as its cell may have moved: the window commits it first.
  void Undo(const UndoStep& step);
  void Redo(const UndoStep& step);

 private:
  // Undo or Redo: the editor closed, the rows changed, the count set.
  void TakeStep(GridChangeStep change, const GridChange& rows, std::optional<int> count);
  bool HoldsOnlyTheStartupRow() const;
  // Commits the pending edit; true when a cell was written.
  bool WritePendingEdit();
  void GridChanged();

  // NextFreeDmx's walk over the DMX numbers is kept and carried on over
  // appended rows; a change in walked rows starts it again from there. The
  // numbers are kept as the rows change, so a new walk reads no text.
  void ForgetWalkFrom(int row);
  // The numbers of "dmx1" and "dmx2" of grid row row.
  std::array<double, 2> DmxNumbers(int row) const;
  void RowsInserted(RowSpan rows) override;
  void RowsRemoved(RowSpan rows) override;
  void CellsChanged(RowSpan rows, int firstCol, int lastCol) override;
  void RowsReplaced() override;

  TextGrid& grid_;
  std::vector<std::array<double, 2>> dmxNumbers_;  // by data row
  // The walk's number after rows 1 to walkedRows_ - 1.
  mutable double walkedDmx_ = 1;
  mutable int walkedRows_ = 1;
  CellEditor editor_;
  std::string unmatchedChoice_;
  bool presetPanelShown_ = false;
  std::optional<int> channelCount_;
  std::function<void()> commitHook_;
  GridChangeRecorder recorder_;
  std::optional<int> countAtStepStart_;
};

}  // namespace zandrel
