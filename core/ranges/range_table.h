// SPDX-License-Identifier: MIT
// The range table of step 7: labelled ranges covering DMX values 0 to 255,
// in the text grid `range`. RangeTable owns the in-cell editor, the split
// panel, clear and merge, and draws the bands through UsageCanvas; the window
// feeds it clicks and texts and shows its state.
//
// Every operation keeps the table gapless: first from 0, last to 255, each
// from one above the previous to, from <= to, at least one row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/grid_change.h"
#include "core/grid/text_grid.h"
#include "core/ranges/band_colours.h"
#include "core/ranges/range_columns.h"
#include "core/ranges/usage_canvas.h"

namespace zandrel {

// A SavedRangeTable is a std::vector<SavedRange> (saved_range_table.h).
struct SavedRange;

// One data row of the grid, its four cells as they stand.
struct RangeRow {
  std::string number;  // "1" from clear, "#" in every row inserted later
  std::string from;
  std::string to;
  std::string label;

  bool operator==(const RangeRow&) const = default;
};

// The in-cell editor: the frame reditframe and its text box redittext.
struct RangeEditorState {
  bool shown = false;
  int pendingRow = 0;  // 0: no edit pending
  int pendingColumn = 0;
  std::string text;
  std::string caption = "Frame1";
  int left = 0;  // twips, in the container of grid and frame
  int top = 0;
};

// The split panel autoframe.
struct SplitPanelState {
  bool shown = false;
  int rememberedRow = 0;
  std::string description = "range";    // autolabel
  std::string countText = "10";         // arno
  std::string prefixText = "splitted";  // arpre
};

class RangeTable {
 public:
  // The grid must have kRangeColumnCount columns and its header row set from
  // kRangeGridFormat.
  RangeTable(TextGrid& grid, UsageCanvas& canvas, BandColours& colours)
      : grid_(grid), canvas_(canvas), colours_(colours) {}

  std::vector<RangeRow> Rows() const;

  const RangeEditorState& Editor() const { return editor_; }
  void SetEditorText(std::string text) { editor_.text = std::move(text); }
  const SplitPanelState& SplitPanel() const { return panel_; }
  void SetCountText(std::string text) { panel_.countText = std::move(text); }
  void SetPrefixText(std::string text) { panel_.prefixText = std::move(text); }

  // DblClick / KeyPress on the grid: opens the editor over the current cell,
  // dropping any pending edit. True when the text box should take the focus.
  bool OpenRangeEditor(const GridGeometry& geometry);
  // Click on the grid, Enter in the editor: writes the pending edit if it is
  // acceptable and its row still holds the range it held when the editor
  // opened; then closes the editor and redraws the bands.
  void CommitRangeEdit();
  // Esc in the editor: closes it with nothing written and draws nothing.
  void CancelRangeEdit();
  // One filled box per row in a fresh colour, over what the picture shows.
  void DrawChannelUsage();

  // rclear: one range 0 to 255 labelled "label here".
  void Clear();

  // The ranges as the library keeps them.
  std::vector<SavedRange> Ranges() const;
  // A table from the library replaces every row, numbered as clear numbers
  // them; the pending edit and the split panel go, as they point at rows
  // that are gone. False, changing nothing, unless gapless from 0 to 255.
  bool LoadRanges(const std::vector<SavedRange>& ranges);
  // Command2: points the split panel at the current row and proposes its
  // width as the count. False, and nothing changes, on a range of one value;
  // true when arno should take the focus with its whole text selected.
  bool AutoSplit();
  // rgo: cuts the remembered row into the counted number of ranges. A count
  // below 2 or above the range's width leaves the panel open; a remembered
  // row that is gone or holds another range by now only closes the panel.
  void Split();
  // Delete on the grid: empties the labels of the selected rows (Row to
  // RowSel) when the label column is current; the bounds stay, as the ranges
  // must cover 0 to 255.
  void ClearSelectedLabels();
  // Command1.
  void CloseSplitPanel() { panel_.shown = false; }
  // rmerge: joins the rows from the grid's Row to its RowSel into one, which
  // is then the current row and the whole selection.
  void Merge();

  // What one user action did to the rows.
  struct UndoStep {
    GridChange rows;
  };
  // Records what the grid goes through from now on as one step.
  void BeginUndoStep() { recorder_.Start(grid_); }
  // The step since BeginUndoStep; nullopt when it changed no cell.
  std::optional<UndoStep> EndUndoStep();
  // Give the rows back as they were before the step, or after it, with the
  // current cell on the row it changed, and redraw the bands. An open editor
  // is closed unwritten: the window commits it first. The split panel keeps
  // its row, which the split checks before it cuts.
  void Undo(const UndoStep& step);
  void Redo(const UndoStep& step);

 private:
  // A row's from and to texts, taken when the editor opened or auto split
  // ran, to tell whether the row still holds that range.
  struct Span {
    std::string from;
    std::string to;
    bool operator==(const Span&) const = default;
  };

  // Undo or Redo: the editor closed, the rows changed, the bands redrawn.
  void TakeStep(GridChangeStep change, const GridChange& rows);
  Span SpanOf(int row) const;
  bool StillHolds(int row, const Span& span) const;
  double Number(int row, int col) const;
  void WriteBound(int row, int col, double value);

  TextGrid& grid_;
  UsageCanvas& canvas_;
  BandColours& colours_;
  RangeEditorState editor_;
  Span editedSpan_;
  SplitPanelState panel_;
  Span splitSpan_;
  GridChangeRecorder recorder_;
};

}  // namespace zandrel
