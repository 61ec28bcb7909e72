// SPDX-License-Identifier: MIT
// Sequences of range table operations decoded from the fuzzer's bytes, from
// the table as the wizard starts it. After every step the table is gapless
// from 0 to 255 in plain decimal texts, each operation has done what it may
// and no more, and every band drawn lies on the table in a colour off the
// background grey.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.h"
#include "core/common/numbers.h"
#include "core/grid/grid_format.h"
#include "core/grid/text_grid.h"
#include "core/ranges/band_colours.h"
#include "core/ranges/range_table.h"
#include "core/ranges/usage_canvas.h"
#include "require.h"
#include "tests/support/clocks.h"
#include "tests/support/grid_geometry.h"

namespace zandrel::fuzz {
namespace {

// A longer input is cut here, so one input stays quick to run.
constexpr int kMaxSteps = 256;

// Step draws an operation by its number below Count, so Count has to stay last. Adding a value
// changes what stored inputs do.
enum class Op {
  Move,
  SelectTo,
  Open,
  SetEditorText,
  Commit,
  Clear,
  AutoSplit,
  SetCountText,
  SetPrefixText,
  Split,
  CloseSplitPanel,
  Merge,
  Count
};

// Cycles through a few fixed numbers. Some triples of them give colours in
// the grey slab, so the colours are drawn again now and then.
class CyclingRandom : public RandomSource {
 public:
  void Reseed(std::uint64_t seed) override { next_ = static_cast<std::size_t>(seed % kUniforms.size()); }
  // Hands out the current number before moving on, and wraps to the first after the last.
  double NextUniform() override {
    const double uniform = kUniforms[next_];
    next_ = (next_ + 1) % kUniforms.size();
    return uniform;
  }

 private:
  // Taken three at a time, the seven numbers start the triples at 0, 3, 6, 2, 5, 1 and 4 before
  // the cycle repeats. With only three numbers, a rejected triple would come back on every new
  // draw.
  static constexpr std::array<double, 7> kUniforms = {0.88, 0.88, 0.88, 0.0, 0.999999, 0.5, 0.3};
  std::size_t next_ = 0;
};

struct Band {
  double from;
  double to;
};

// Checks each box as it is drawn and keeps its ends.
class CheckingCanvas : public UsageCanvas {
 public:
  double ScaleHeight() const override { return 10; }
  void FillBox(double x1, double y1, double x2, double y2, PackedColour colour) override {
    // Equal ends are allowed, because a range of a single value has no width.
    Require(0 <= x1 && x1 <= x2 && x2 <= 255 && y1 == 0 && y2 == ScaleHeight(), "a band lies on the picture");
    Require(!(colour > kBandSlabLow && colour < kBandSlabHigh), "no band in the background grey");
    // The top component is not masked, so a number that needs more than three bytes fails here
    // too.
    Require((colour & 0xFF) <= 254 && ((colour >> 8) & 0xFF) <= 254 && (colour >> 16) <= 254,
            "colour components are 0 to 254");
    bands.push_back({x1, x2});
  }
  std::vector<Band> bands;
};

// Read from the grid in place: this runs after every step.
void CheckGapless(const TextGrid& grid) {
  Require(grid.Rows() >= 2, "the table keeps a row");
  int expectedFrom = 0;
  // Row 0 is the header, so the ranges start at row 1.
  for (int row = 1; row < grid.Rows(); ++row) {
    const std::string& fromText = grid.TextMatrix(row, kRangeFrom);
    const std::string& toText = grid.TextMatrix(row, kRangeTo);
    int from = 0;
    int to = 0;
    Require(ParsePlainInteger(fromText, from) && ParsePlainInteger(toText, to), "from and to are plain decimals",
            fromText + ".." + toText);
    Require(from == expectedFrom && from <= to, "each range starts one above the one before and is not empty",
            fromText + ".." + toText);
    // Rows 0..99 and 100..255 move this from 0 to 100 and then to 256.
    expectedFrom = to + 1;
  }
  // Since each row starts where the last one ended and none is empty, ending at exactly 256 also
  // proves that no value before it lies above 255.
  Require(expectedFrom == 256, "the last range ends at 255", grid.TextMatrix(grid.Rows() - 1, kRangeTo));
}

// Holds one table and everything it works on for a whole input, so each step starts from what the
// earlier ones left. The grid is shared: moves and selections go straight to it, and the table's
// operations then act on its current cell or selection.
class RangeSession {
 public:
  // Members are built in the order they are declared, so table_ stands last and colours_ after the
  // clock and the random source, each after what it is handed.
  RangeSession() : colours_(clock_, random_), table_(grid_, canvas_, colours_) {
    SetHeaderRow(grid_, kRangeGridFormat);
    table_.Clear();
    // Checks the starting table too, so that a later failure belongs to the step that caused it.
    CheckGapless(grid_);
  }

  void Step(ByteReader& in) {
    // Copies taken before the operation, to compare with the state after it.
    const SplitPanelState panelBefore = table_.SplitPanel();
    const RangeEditorState editorBefore = table_.Editor();
    // Emptied for each step, so that no bands afterwards means this step drew nothing. CheckSplit
    // and CheckMerge rely on that.
    canvas_.bands.clear();

    switch (static_cast<Op>(in.Below(static_cast<int>(Op::Count)))) {
      case Op::Move:
        // The draws include the header row and one row and column past the end, so positions off
        // the table are tried as well.
        grid_.SetCurrentCell(in.Below(grid_.Rows() + 1), in.Below(kRangeColumnCount + 1));
        break;
      case Op::SelectTo:
        // Moves only the far end of the selection, which gives Merge more than one row to work on.
        grid_.SetRowSel(in.Below(grid_.Rows() + 1));
        break;
      case Op::Open: {
        table_.OpenRangeEditor(geometry_);
        const RangeEditorState& editor = table_.Editor();
        Require(editor.shown && editor.pendingRow == grid_.Row() && editor.pendingColumn == grid_.Col() &&
                    editor.text == grid_.Text() && editor.caption == grid_.TextMatrix(0, grid_.Col()),
                "the editor opens over the current cell with its text");
        break;
      }
      case Op::SetEditorText:
        table_.SetEditorText(std::string(in.Text()));
        break;
      case Op::Commit:
        table_.CommitRangeEdit();
        RequireEditorClosed();
        RequireBandsOfTable();
        break;
      case Op::Clear:
        table_.Clear();
        Require(table_.Rows() == std::vector<RangeRow>{{"1", "0", "255", "label here"}},
                "clear leaves the one range 0 to 255");
        RequireBandsOfTable();
        RequireEditorAndPanelKept(editorBefore, panelBefore);
        break;
      case Op::AutoSplit:
        CheckAutoSplit(panelBefore);
        break;
      case Op::SetCountText:
        table_.SetCountText(std::string(in.Text()));
        break;
      case Op::SetPrefixText:
        table_.SetPrefixText(std::string(in.Text()));
        break;
      case Op::Split:
        CheckSplit();
        break;
      case Op::CloseSplitPanel:
        table_.CloseSplitPanel();
        Require(!table_.SplitPanel().shown && table_.SplitPanel().rememberedRow == panelBefore.rememberedRow,
                "X hides the panel and keeps the remembered row");
        break;
      case Op::Merge:
        CheckMerge();
        RequireEditorAndPanelKept(editorBefore, panelBefore);
        break;
      // Not an operation, only there to keep the switch complete.
      case Op::Count:
        break;
    }
    CheckGapless(grid_);
  }

 private:
  void RequireEditorClosed() const {
    Require(!table_.Editor().shown && table_.Editor().pendingRow == 0, "a commit closes the range editor");
  }

  // Clear and merge work with the editor or the panel open and leave both as they are.
  void RequireEditorAndPanelKept(const RangeEditorState& editorBefore, const SplitPanelState& panelBefore) const {
    const RangeEditorState& editor = table_.Editor();
    const SplitPanelState& panel = table_.SplitPanel();
    Require(editor.shown == editorBefore.shown && editor.pendingRow == editorBefore.pendingRow &&
                editor.pendingColumn == editorBefore.pendingColumn && editor.text == editorBefore.text &&
                panel.shown == panelBefore.shown && panel.rememberedRow == panelBefore.rememberedRow,
            "clear and merge leave the editor and the split panel alone");
  }

  // The bands drawn last are the table's rows, one each, in grid order.
  void RequireBandsOfTable() const {
    const std::vector<RangeRow> rows = table_.Rows();
    // One step may draw the table more than once, so there can be more bands than rows. This test
    // also keeps the subtraction below from wrapping: with 7 bands and 3 rows the last drawing
    // starts at 4.
    Require(canvas_.bands.size() >= rows.size(), "every row is drawn");
    const std::size_t first = canvas_.bands.size() - rows.size();
    for (std::size_t index = 0; index < rows.size(); ++index) {
      const Band& band = canvas_.bands[first + index];
      Require(band.from == LeadingNumber(rows[index].from) && band.to == LeadingNumber(rows[index].to),
              "each band spans its row's range", rows[index].from + ".." + rows[index].to);
    }
  }

  void CheckAutoSplit(const SplitPanelState& panelBefore) {
    const std::vector<RangeRow> before = table_.Rows();
    // Rows() leaves out the header, so grid row 1 is index 0.
    const RangeRow current = before[static_cast<std::size_t>(grid_.Row() - 1)];
    const bool opened = table_.AutoSplit();
    const SplitPanelState& panel = table_.SplitPanel();
    Require(table_.Rows() == before, "auto split changes no row");
    // Comparing the texts is enough, because CheckGapless has made sure they are plain decimals.
    Require(opened == (current.from != current.to), "auto split opens on a range of more than one value",
            current.from + ".." + current.to);
    if (!opened) {
      Require(panel.shown == panelBefore.shown && panel.rememberedRow == panelBefore.rememberedRow &&
                  panel.countText == panelBefore.countText,
              "auto split on one value changes nothing");
      return;
    }
    // Both ends belong to the range: 10..19 has 10 values, so the proposed count is 10.
    const double width = LeadingNumber(current.to) - LeadingNumber(current.from) + 1;
    Require(panel.shown && panel.rememberedRow == grid_.Row() && panel.countText == PlainNumeral(width),
            "auto split remembers the row and proposes single values", panel.countText);
  }

  void CheckSplit() {
    const std::vector<RangeRow> before = table_.Rows();
    table_.Split();
    const std::vector<RangeRow> after = table_.Rows();
    // A panel still open means the split was refused, and then neither rows nor bands may have
    // changed. A panel that was closed before the call goes on to the checks below.
    if (table_.SplitPanel().shown) {
      Require(after == before && canvas_.bands.empty(), "a split that keeps the panel open changes nothing",
              table_.SplitPanel().countText);
      return;
    }
    // Each pass but the last may insert one row.
    const double passesThatInsert = RoundHalfEven(LeadingNumber(table_.SplitPanel().countText) - 1);
    // A count of 4 allows at most 3 new rows. Inserting none is accepted too.
    Require(after == before ||
                (after.size() > before.size() && static_cast<double>(after.size() - before.size()) <= passesThatInsert),
            "a split only inserts rows, at most one per pass", table_.SplitPanel().countText);
    // Without a drawing there was no commit whose effects could be checked.
    if (!canvas_.bands.empty()) {
      RequireEditorClosed();
      RequireBandsOfTable();
    }
  }

  void CheckMerge() {
    const std::vector<RangeRow> before = table_.Rows();
    // Read before the merge, which may move the selection.
    const int row = grid_.Row();
    const int rowSel = grid_.RowSel();
    table_.Merge();
    const std::vector<RangeRow> after = table_.Rows();
    if (row == rowSel) {
      Require(after == before && canvas_.bands.empty(), "merge of one row changes nothing");
      return;
    }
    // The selection may run upwards, so the smaller row is the top one. The 1 taken off accounts
    // for the header.
    const auto top = static_cast<std::size_t>(std::min(row, rowSel) - 1);
    const auto bottom = static_cast<std::size_t>(std::max(row, rowSel) - 1);
    const RangeRow merged{before[top].number, before[top].from, before[bottom].to, before[top].label};
    // Merging grid rows 2 to 4 of six leaves four: row 2 keeps its number, from and label and
    // takes the to of row 4.
    Require(after.size() == before.size() - (bottom - top) && after[top] == merged,
            "merge keeps the top row with the bottom row's to");
    RequireBandsOfTable();
  }

  SettableClock clock_ = StillClock();
  CyclingRandom random_;
  BandColours colours_;
  CheckingCanvas canvas_;
  FixedGeometry geometry_{{.left = 240, .top = 720, .rowHeight = 255, .colWidth = 600}};
  // The header and one row, the least that CheckGapless accepts.
  TextGrid grid_{2, kRangeColumnCount};
  RangeTable table_;
};

}  // namespace
}  // namespace zandrel::fuzz

// An empty input still checks the starting table, because the session's constructor does so.
// Otherwise the steps run until the bytes or the step limit are used up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel::fuzz;
  ByteReader in(data, size);
  RangeSession session;
  for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
    session.Step(in);
  }
  return 0;
}
