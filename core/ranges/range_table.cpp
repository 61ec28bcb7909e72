// SPDX-License-Identifier: MIT
#include "core/ranges/range_table.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/common/numbers.h"
#include "core/ranges/range_table_file.h"

namespace zandrel {
namespace {

// Only blanks: a tab around a number makes the entry unreadable.
std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  // Once one non-blank is found the last one exists too: " 12 " has them at 1 and 2, which gives a
  // length of 2.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<RangeRow> RangeTable::Rows() const {
  std::vector<RangeRow> rows;
  // Row 0 holds the column titles, so the data rows are 1 to Rows() - 1. The grid must keep that
  // title row, or the count would go negative and become a huge reservation.
  rows.reserve(static_cast<std::size_t>(grid_.Rows() - 1));
  for (int row = 1; row < grid_.Rows(); ++row) {
    rows.push_back({grid_.TextMatrix(row, kRangeNumber), grid_.TextMatrix(row, kRangeFrom),
                    grid_.TextMatrix(row, kRangeTo), grid_.TextMatrix(row, kRangeLabel)});
  }
  return rows;
}

bool RangeTable::OpenRangeEditor(const GridGeometry& geometry) {
  const int row = grid_.Row();
  const int col = grid_.Col();
  editor_.shown = true;
  editor_.left = geometry.Left() + geometry.ColPos(col);
  editor_.top = geometry.Top() + geometry.RowPos(row);
  editor_.caption = grid_.TextMatrix(0, col);
  editor_.pendingRow = row;
  editor_.pendingColumn = col;
  // The range's bounds are remembered with the row, so that CommitRangeEdit can tell whether the
  // row still holds the range the editor was opened on.
  editedSpan_ = SpanOf(row);
  editor_.text.clear();
  if (col == kRangeNumber) {
    // The number column is not editable. The cell stays pending with the editor hidden, but a
    // commit for this column writes nothing.
    editor_.shown = false;
    return false;
  }
  editor_.text = grid_.Text();
  return true;
}

void RangeTable::CommitRangeEdit() {
  const int row = editor_.pendingRow;
  const int col = editor_.pendingColumn;
  // A pending row of 0 means no edit is open. If the rows have changed underneath, the typed text
  // is dropped instead of landing in another range.
  if (row >= 1 && StillHolds(row, editedSpan_)) {
    if (col == kRangeFrom || col == kRangeTo) {
      int value = 0;
      // Text that is not a plain integer leaves the cell as it was; the editor closes all the
      // same.
      if (ParsePlainInteger(TrimSpaces(editor_.text), value)) {
        WriteBound(row, col, value);
      }
    } else if (col == kRangeLabel) {
      grid_.SetTextMatrix(row, kRangeLabel, editor_.text);
    }
  }
  editor_.shown = false;
  editor_.pendingRow = 0;
  DrawChannelUsage();
}

void RangeTable::CancelRangeEdit() {
  editor_.shown = false;
  // With no pending row, a later commit writes nothing.
  editor_.pendingRow = 0;
}

void RangeTable::DrawChannelUsage() {
  for (int row = 1; row < grid_.Rows(); ++row) {
    // Colours are drawn anew on each redraw and kept nowhere, so a band does not keep its colour
    // even when its range is unchanged.
    const PackedColour colour = colours_.RandomBandColour();
    canvas_.FillBox(Number(row, kRangeFrom), 0, Number(row, kRangeTo), canvas_.ScaleHeight(), colour);
  }
}

void RangeTable::Clear() {
  // One row covers all values from 0 to 255, which keeps the table without gaps. A pending edit is
  // left alone here; StillHolds decides at commit whether it still applies.
  grid_.ReplaceDataRows({{"1", "0", "255", "label here"}});
  DrawChannelUsage();
}

SavedRangeTable RangeTable::Ranges() const {
  SavedRangeTable ranges;
  ranges.reserve(static_cast<std::size_t>(grid_.Rows() - 1));
  for (int row = 1; row < grid_.Rows(); ++row) {
    // The number column is left out, as LoadRanges makes it anew.
    ranges.push_back({static_cast<int>(Number(row, kRangeFrom)), static_cast<int>(Number(row, kRangeTo)),
                      grid_.TextMatrix(row, kRangeLabel)});
  }
  return ranges;
}

bool RangeTable::LoadRanges(const SavedRangeTable& ranges) {
  // Checked before anything is touched, so a refused table leaves the grid, editor and panel as
  // they were.
  if (FindGapProblem(ranges)) {
    return false;
  }
  // The editor and the split panel both point at rows that are about to be replaced.
  editor_.shown = false;
  editor_.pendingRow = 0;
  panel_.shown = false;
  std::vector<std::vector<std::string>> rows;
  rows.reserve(ranges.size());
  for (const SavedRange& range : ranges) {
    rows.push_back({rows.empty() ? "1" : "#", PlainNumeral(static_cast<long long>(range.from)),
                    PlainNumeral(static_cast<long long>(range.to)), range.label});
  }
  grid_.ReplaceDataRows(std::move(rows));
  DrawChannelUsage();
  return true;
}

bool RangeTable::AutoSplit() {
  const int row = grid_.Row();
  const double from = Number(row, kRangeFrom);
  const double to = Number(row, kRangeTo);
  // A single value cannot be divided, so the panel is not opened for it.
  if (from == to) {
    return false;
  }
  panel_.rememberedRow = row;
  splitSpan_ = SpanOf(row);
  panel_.shown = true;
  // Both ends count: 0 to 255 is 256 wide. The width is also the largest count Split accepts, one
  // value per part.
  const std::string width = PlainNumeral(to - from + 1);
  panel_.description = "range # from " + PlainNumeral(from) + " to " + PlainNumeral(to) + " (width: " + width + ")";
  panel_.countText = width;
  return true;
}

void RangeTable::Split() {
  const double count = LeadingNumber(panel_.countText);
  // Written as a negation so that a NaN would be refused too. The panel stays open here and for a
  // count above the width, so the count can be corrected.
  if (!(count >= 2)) {
    return;
  }
  const int row = panel_.rememberedRow;
  if (!StillHolds(row, splitSpan_)) {
    panel_.shown = false;
    return;
  }
  const double from = Number(row, kRangeFrom);
  const double width = Number(row, kRangeTo) - from + 1;
  if (count > width) {
    return;
  }
  // Rounded down, with the top part taking the remainder: 0 to 255 in 3 parts gives a width of 85,
  // hence 0 to 84, 85 to 169 and 170 to 255. The count is at most the width, so a part holds at
  // least one value.
  const double partWidth = std::floor(width / RoundHalfEven(count));
  // From the top part down: each pass cuts the row back and the values it
  // gives up become the row below; a fractional count may make the first
  // pass cut nothing.
  for (int part = static_cast<int>(RoundHalfEven(count - 1)); part >= 0; --part) {
    const int rowsBefore = grid_.Rows();
    // Each cut goes through the editor's fields and CommitRangeEdit as if typed, replacing any
    // edit still pending. The span is taken again on every pass because the previous cut changed
    // the row's upper bound, and StillHolds would otherwise refuse the next one.
    editor_.pendingRow = row;
    editor_.pendingColumn = kRangeTo;
    editor_.text = PlainNumeral(from + partWidth * part - 1);
    editedSpan_ = SpanOf(row);
    CommitRangeEdit();
    const bool inserted = grid_.Rows() > rowsBefore;
    // Part 0 asks for an upper bound just below the row's lower one, which WriteBound refuses, so
    // nothing is inserted and the row itself gets the label. A count of 2.5 on 0 to 255 starts at
    // part 2 with bound 255, which cuts nothing and is not labelled.
    if (inserted || part == 0) {
      grid_.SetTextMatrix(inserted ? row + 1 : row, kRangeLabel,
                          panel_.prefixText + " " + PlainNumeral(static_cast<long long>(part)));
    }
  }
  panel_.shown = false;
}

void RangeTable::ClearSelectedLabels() {
  if (grid_.Col() != kRangeLabel) {
    return;
  }
  // The selection may run upwards, with RowSel above Row.
  const int top = std::min(grid_.Row(), grid_.RowSel());
  const int bottom = std::max(grid_.Row(), grid_.RowSel());
  for (int row = top; row <= bottom; ++row) {
    grid_.SetTextMatrix(row, kRangeLabel, {});
  }
}

void RangeTable::Merge() {
  const int row = grid_.Row();
  const int rowSel = grid_.RowSel();
  if (row == rowSel) {
    return;
  }
  const int top = std::min(row, rowSel);
  const int bottom = std::max(row, rowSel);
  // The top row keeps its lower bound and label and takes the last row's upper bound, which must
  // be read before that row is removed. Merging rows 2 to 4 removes two rows from row 3 on; their
  // labels are lost.
  grid_.SetTextMatrix(top, kRangeTo, grid_.TextMatrix(bottom, kRangeTo));
  grid_.RemoveItems(top + 1, bottom - top);
  // What stays selected is the merged row, so a second merge has nothing to join.
  grid_.SetCurrentCell(top, grid_.Col());
  DrawChannelUsage();
}

std::optional<RangeTable::UndoStep> RangeTable::EndUndoStep() {
  UndoStep step{recorder_.Finish()};
  // An action that changed no rows gives no step, so undo never has an empty one to take back.
  if (step.rows.Empty()) {
    return std::nullopt;
  }
  return step;
}

void RangeTable::Undo(const UndoStep& step) { TakeStep(UndoChange, step.rows); }

void RangeTable::Redo(const UndoStep& step) { TakeStep(RedoChange, step.rows); }

void RangeTable::TakeStep(GridChangeStep change, const GridChange& rows) {
  // The pending edit is dropped first, since the change may move or remove its row. An open split
  // panel stays; Split checks its row again before cutting.
  editor_.shown = false;
  editor_.pendingRow = 0;
  change(grid_, rows);
  DrawChannelUsage();
}

RangeTable::Span RangeTable::SpanOf(int row) const {
  return {grid_.TextMatrix(row, kRangeFrom), grid_.TextMatrix(row, kRangeTo)};
}

bool RangeTable::StillHolds(int row, const Span& span) const {
  // The row is checked before its cells are read. Bounds are compared as text and the label is not
  // compared, so a relabelled row still counts as the same range.
  return row >= 1 && row < grid_.Rows() && SpanOf(row) == span;
}

// The cells hold plain numerals written here, which the quick parse reads
// exactly as LeadingNumber would; a redraw reads ~500 of them per pass of a split.
double RangeTable::Number(int row, int col) const {
  const std::string& text = grid_.TextMatrix(row, col);
  int value = 0;
  return ParsePlainInteger(text, value) ? value : LeadingNumber(text);
}

// The bounds come from the neighbours, so an accepted value only shrinks the
// range; the values it gives up become a new unlabelled row beside it.
void RangeTable::WriteBound(int row, int col, double value) {
  // The first and last rows get -1 and 256 as neighbours, so the same tests limit the table to 0
  // to 255.
  const double prevTo = row > 1 ? Number(row - 1, kRangeTo) : -1;
  const double nextFrom = row < grid_.Rows() - 1 ? Number(row + 1, kRangeFrom) : 256;
  if (col == kRangeFrom) {
    if (!(prevTo < value && value <= Number(row, kRangeTo))) {
      return;
    }
    grid_.SetTextMatrix(row, kRangeFrom, PlainNumeral(value));
    if (value > prevTo + 1) {
      // Inserting at row pushes the edited range down by one: raising the lower bound of 100 to
      // 199 to 150 puts 100 to 149 at row and 150 to 199 at row + 1.
      grid_.AddItem("#\t" + PlainNumeral(prevTo + 1) + "\t" + PlainNumeral(value - 1), row);
    }
  } else {
    if (!(Number(row, kRangeFrom) <= value && value < nextFrom)) {
      return;
    }
    grid_.SetTextMatrix(row, kRangeTo, PlainNumeral(value));
    if (value < nextFrom - 1) {
      // Here the new row goes below and the edited one keeps its index, which Split relies on when
      // it cuts the same row repeatedly.
      grid_.AddItem("#\t" + PlainNumeral(value + 1) + "\t" + PlainNumeral(nextFrom - 1), row + 1);
    }
  }
}

}  // namespace zandrel
