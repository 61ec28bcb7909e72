// SPDX-License-Identifier: MIT
// Sequences of channel grid operations decoded from the fuzzer's bytes, on
// the grid as the wizard starts it. After every step the editor and the
// preset panel are where that step leaves them, only the cells the step may
// touch have changed, and every number cell is empty or a plain integer
// within what its column can hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.h"
#include "core/channels/cell_editor.h"
#include "core/channels/channel_editor.h"
#include "core/channels/presets.h"
#include "core/common/numbers.h"
#include "core/grid/text_grid.h"
#include "core/profile/fixture_profile.h"
#include "require.h"
#include "tests/support/grid_geometry.h"

namespace zandrel::fuzz {
namespace {

constexpr std::string_view kChannelGridFormat =
    "#|dmx1|dmx2|channel type|attribute type|key|wheel|attribute label|curve|inv|ratio%|locate|highlight|"
    "lowlight|comment";

// A longer input is cut here, so one input stays quick to run.
constexpr int kMaxSteps = 512;

// What a number column may hold: the editor's bounds, widened in "dmx1" and
// "dmx2" to the numbers the presets hand out.
struct NumberColumn {
  int col;
  int lowest;
  int highest;
};
constexpr NumberColumn kNumberColumns[] = {
    {kColDmx1, 1, kHighestDmx}, {kColDmx2, 0, kHighestDmx}, {kColKey, 1, 20},        {kColRatio, 0, 100},
    {kColLocate, -1, 255},      {kColHighlight, -1, 255},   {kColLowlight, -1, 255},
};

enum class Op { Move, Open, SetField, Commit, AddLine, DeleteLine, ShowPresetPanel, Preset, Count };

struct GridEvent {
  enum Kind { Inserted, Removed, Changed } kind;
  int row;
  int col;
};

// One event per row and cell, however the grid spans its notices.
class GridEvents : public GridObserver {
 public:
  void RowsInserted(RowSpan rows) override { Record(GridEvent::Inserted, rows, 0, 0); }
  void RowsRemoved(RowSpan rows) override { Record(GridEvent::Removed, rows, 0, 0); }
  void CellsChanged(RowSpan rows, int firstCol, int lastCol) override {
    Record(GridEvent::Changed, rows, firstCol, lastCol);
  }
  std::vector<GridEvent> events;

 private:
  void Record(GridEvent::Kind kind, RowSpan rows, int firstCol, int lastCol) {
    for (int row = rows.first; row <= rows.Last(); ++row) {
      for (int col = firstCol; col <= lastCol; ++col) {
        events.push_back({kind, row, col});
      }
    }
  }
};

struct EditorSnapshot {
  bool shown;
  std::int32_t targetIndex;
  bool presetPanelShown;
  std::optional<int> channelCount;
};

std::string Joined(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    text += (index == 0 ? "" : ";") + entries[index];
  }
  return text;
}

class ChannelSession {
 public:
  ChannelSession() : editor_(grid_) {
    std::size_t start = 0;
    for (int col = 0; col < kChannelColumnCount; ++col) {
      const std::size_t bar = kChannelGridFormat.find('|', start);
      grid_.SetTextMatrix(0, col, std::string(kChannelGridFormat.substr(start, bar - start)));
      start = bar + 1;
    }
    editor_.SetCommitHook([this] { ++commits_; });
    editor_.Startup();
    grid_.AddObserver(changes_);
  }

  void Step(ByteReader& in) {
    const EditorSnapshot before = Snapshot();
    const int rowsBefore = grid_.Rows();
    const int currentRowBefore = grid_.Row();
    commitsAtStep_ = commits_;
    changes_.events.clear();

    switch (static_cast<Op>(in.Below(static_cast<int>(Op::Count)))) {
      case Op::Move:
        grid_.SetCurrentCell(in.Below(grid_.Rows() + 1), in.Below(kChannelColumnCount + 1));
        Require(grid_.Row() >= 1 && grid_.Row() < grid_.Rows() && grid_.Col() >= 1 && grid_.Col() < kChannelColumnCount,
                "the current cell is a data cell");
        RequireUntouched(before);
        break;
      case Op::Open:
        editor_.OpenCellEditor(geometry_);
        CheckOpened(before);
        break;
      case Op::SetField: {
        const std::string_view text = in.Text();
        const int selected = in.Below(26) - 1;
        editor_.SetField(std::string(text), selected);
        const CellEditor& editor = editor_.Editor();
        const bool inList = selected >= 0 && static_cast<std::size_t>(selected) < editor.list.size();
        // In a choice cell a typed text without a chosen entry picks the entry it matches.
        const int picked = inList ? selected : editor.kind == CellEditKind::Choice ? TypedEntry(editor.list, text) : -1;
        const bool typedPick = !inList && picked >= 0;
        Require(editor.selected == picked &&
                    editor.fieldText == (typedPick ? editor.list[static_cast<std::size_t>(picked)] : std::string(text)),
                "the field holds what was typed and chosen", text);
        RequireUntouched(before);
        break;
      }
      case Op::Commit:
        editor_.CommitCellEdit();
        Require(CheckCommit(before) == changes_.events.size(), "a commit adds or removes no row");
        break;
      case Op::AddLine: {
        editor_.AddLine();
        const std::size_t next = CheckCommit(before);
        Require(changes_.events.size() == next + 1 && changes_.events[next].kind == GridEvent::Inserted &&
                    changes_.events[next].row == rowsBefore,
                "new line appends one row");
        const auto label = PlainNumeral(static_cast<long long>(rowsBefore));
        for (int col = 0; col < kChannelColumnCount; ++col) {
          Require(grid_.TextMatrix(rowsBefore, col) == (col == kColNumber ? label : ""),
                  "a new line holds its index in # and nothing else", grid_.TextMatrix(rowsBefore, col));
        }
        break;
      }
      case Op::DeleteLine: {
        editor_.DeleteLine();
        const std::size_t next = CheckCommit(before);
        const bool removes = rowsBefore >= 3;
        Require(changes_.events.size() == next + (removes ? 1 : 0) &&
                    (!removes || (changes_.events[next].kind == GridEvent::Removed &&
                                  changes_.events[next].row == currentRowBefore)),
                "delete line removes the current row unless it is the only one");
        break;
      }
      case Op::ShowPresetPanel:
        editor_.ShowPresetPanel();
        Require(editor_.PresetPanelShown(), "add default shows the panel");
        RequireUntouched({before.shown, before.targetIndex, true, before.channelCount});
        break;
      case Op::Preset: {
        const int index = in.Below(kPresetCount + 6);
        // An edit pending in the start-up row commits first, and may leave it untouched.
        const bool startupRowOnly = HoldsOnlyTheStartupRow() ||
                                    (rowsBefore == 2 && before.shown && before.targetIndex / kChannelColumnCount == 1);
        editor_.ApplyPreset(index);
        CheckPreset(index, CheckCommit(before), rowsBefore, startupRowOnly);
        break;
      }
      case Op::Count:
        break;
    }
    Require(grid_.Rows() >= 2, "the grid keeps a data row");
    // A later removal may have moved a row the step wrote; checking the row
    // now at that index is as good, every row being checked when it changes.
    for (const GridEvent& event : changes_.events) {
      if (event.kind != GridEvent::Removed && event.row < grid_.Rows()) {
        CheckRow(event.row);
      }
    }
  }

  // One last sweep over every row, whichever steps touched it.
  void CheckAllRows() const {
    for (int row = 1; row < grid_.Rows(); ++row) {
      CheckRow(row);
    }
  }

 private:
  EditorSnapshot Snapshot() const {
    return {editor_.Editor().shown, editor_.Editor().targetIndex, editor_.PresetPanelShown(), editor_.ChannelCount()};
  }

  void RequireUntouched(const EditorSnapshot& before) const {
    const EditorSnapshot now = Snapshot();
    Require(changes_.events.empty() && now.shown == before.shown && now.targetIndex == before.targetIndex &&
                now.presetPanelShown == before.presetPanelShown && now.channelCount == before.channelCount &&
                commits_ == commitsAtStep_,
            "a step that is no commit changes no cell and leaves the editor as it was");
  }

  void CheckOpened(const EditorSnapshot& before) const {
    const CellEditor& editor = editor_.Editor();
    const int row = grid_.Row();
    const int col = grid_.Col();
    const ColumnEditing editing = EditingOfColumn(col);
    Require(editor.shown && editor.targetIndex == row * kChannelColumnCount + col && editor.kind == editing.kind &&
                editor.caption == grid_.TextMatrix(0, col) && editor.fieldText == grid_.Text() &&
                editor.selected == -1 && Joined(editor.list) == editing.choices &&
                editor.left == geometry_.Left() + geometry_.ColPos(col) &&
                editor.top == geometry_.Top() + geometry_.RowPos(row),
            "the editor opens over the current cell with its column's list and the cell's text");
    RequireUntouched({true, editor.targetIndex, before.presetPanelShown, before.channelCount});
  }

  // The common end of every commit: the hook ran once, the editor and the
  // panel are closed, and at most the pending cell was written. Returns the
  // index of the first grid event after the commit's own.
  std::size_t CheckCommit(const EditorSnapshot& before) const {
    const CellEditor& editor = editor_.Editor();
    Require(commits_ == commitsAtStep_ + 1, "every commit ends with one redraw of the range picture");
    Require(!editor.shown && editor.targetIndex == 0 && !editor_.PresetPanelShown(),
            "a commit closes the editor and the preset panel");
    std::size_t next = 0;
    if (!changes_.events.empty() && changes_.events.front().kind == GridEvent::Changed) {
      const GridEvent& write = changes_.events.front();
      Require(before.targetIndex > 0 && write.row * kChannelColumnCount + write.col == before.targetIndex,
              "a commit writes only the cell where the editor was opened");
      next = 1;
    }
    const std::optional<int> count = editor_.ChannelCount();
    Require(!count || *count == editor_.NextFreeDmx() - 1, "the channel count follows the grid");
    return next;
  }

  // Whether the grid holds only the start-up row, untouched, which the
  // first preset takes the place of.
  bool HoldsOnlyTheStartupRow() const {
    const ChannelRow startup = FixtureProfile::StartupChannelRow();
    bool untouched = grid_.Rows() == 2;
    for (int col = 0; untouched && col < kChannelColumnCount; ++col) {
      untouched = grid_.TextMatrix(1, col) == startup[static_cast<std::size_t>(col)];
    }
    return untouched;
  }

  // Appended rows are numbered on from the highest number in use.
  void CheckPreset(int index, std::size_t next, int rowsBefore, bool startupRowOnly) const {
    const std::vector<RowTemplate> none;
    const std::vector<RowTemplate>& templates =
        index < kPresetCount ? ChannelPresets()[static_cast<std::size_t>(index)].rows : none;
    const int presetRows = static_cast<int>(templates.size());
    const int grown = grid_.Rows() - rowsBefore;
    const int events = static_cast<int>(changes_.events.size() - next);
    const bool replaced = startupRowOnly && presetRows > 0 && grown == presetRows - 1 && events == presetRows + 1;
    if (!replaced) {
      Require(events == grown, "a preset only appends rows, or takes the place of the untouched start-up row");
    }
    if (!replaced && grown != presetRows) {
      // Nothing was appended, so the next number is the one the preset started from.
      bool fits = true;
      int dmx = editor_.NextFreeDmx();
      for (const RowTemplate& row : templates) {
        fits = fits && HighestDmxOfRow(row, dmx) <= kHighestDmx;
        dmx = HighestDmxOfRow(row, dmx) + 1;
      }
      Require(grown == 0 && !fits, "a preset appends all its rows, or none when one would pass the highest number");
    }
    const int firstNew = replaced ? 1 : rowsBefore;
    int highest = 0;
    for (int row = 1; row < firstNew; ++row) {
      for (const int col : {kColDmx1, kColDmx2}) {
        int number = 0;
        if (ParsePlainInteger(grid_.TextMatrix(row, col), number)) {
          highest = std::max(highest, number);
        }
      }
    }
    for (int row = firstNew; row < grid_.Rows(); ++row) {
      int dmx1 = 0;
      int dmx2 = 0;
      Require(grid_.TextMatrix(row, kColNumber) == "#" && ParsePlainInteger(grid_.TextMatrix(row, kColDmx1), dmx1) &&
                  ParsePlainInteger(grid_.TextMatrix(row, kColDmx2), dmx2),
              "a preset row is marked # and numbered");
      Require(dmx1 == highest + 1 && (dmx2 == 0 || dmx2 == dmx1 + 1), "a preset row takes the next free numbers",
              grid_.TextMatrix(row, kColDmx1));
      highest = std::max(dmx1, dmx2);
    }
  }

  void CheckRow(int row) const {
    const std::string& number = grid_.TextMatrix(row, kColNumber);
    int label = 0;
    Require(number == "#" || (ParsePlainInteger(number, label) && label >= 1), "# holds a row label", number);
    for (const NumberColumn& column : kNumberColumns) {
      const std::string& cell = grid_.TextMatrix(row, column.col);
      int value = 0;
      Require(cell.empty() || (ParsePlainInteger(cell, value) && value >= column.lowest && value <= column.highest),
              "a number cell is empty or a plain integer within its column's bounds", cell);
    }
  }

  TextGrid grid_{2, kChannelColumnCount};
  ChannelEditor editor_;
  FixedGeometry geometry_{{.left = 120, .top = 480, .rowHeight = 240, .colWidth = 900}};
  GridEvents changes_;
  int commits_ = 0;
  int commitsAtStep_ = 0;  // commits_ when the current step began
};

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel::fuzz;
  ByteReader in(data, size);
  ChannelSession session;
  for (int step = 0; step < kMaxSteps && !in.Empty(); ++step) {
    session.Step(in);
  }
  session.CheckAllRows();
  return 0;
}
