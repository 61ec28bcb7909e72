// SPDX-License-Identifier: MIT
// The checks of Step 3's channel rows (the rules: profile_check.h), kept up
// to date as the grid changes: each row's results, redone when its cells
// change, and tallies for what spans rows (offsets, keys per wheel, HTP
// rows). Only the complaints shown are made, so a change costs what it
// changed, not what the grid holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/grid/text_grid.h"
#include "core/profile/channel_row.h"

namespace zandrel {

struct Complaint;

// What a cell of "attribute label" shows as its tooltip when the file keeps
// less of it than it holds (12 characters after the blanks at its start);
// empty when the file keeps all of it.
std::string LabelCutNote(const std::string& label);

// The first complaints in order, and how many there are in all.
struct ListedComplaints {
  std::vector<Complaint> listed;
  int count = 0;
};

// What the checks keep of one row: the offsets it takes (0 for none), its
// key on its wheel (-1 for none), whether it is HTP, and the complaints it
// gets on its own, one bit each.
struct RowCheck {
  int high = 0;
  int low = 0;
  std::uint32_t faults = 0;
  int assignment = -1;
  bool htp = false;
};

class ChannelChecks : private GridObserver {
 public:
  // Checks rows as they are; follows nothing.
  explicit ChannelChecks(const std::vector<ChannelRow>& rows);
  // Checks the data rows of grid and follows every change of them from now
  // on; grid outlives the checks.
  explicit ChannelChecks(TextGrid& grid);
  ~ChannelChecks() override;
  ChannelChecks(const ChannelChecks&) = delete;
  ChannelChecks& operator=(const ChannelChecks&) = delete;

  // The channel page's complaints in the order of CheckProfile: the channel
  // count's (channelCount is the "dmxchannels" text), the unused offsets,
  // then each row's; at most `most` of them are made.
  ListedComplaints Complaints(const std::string& channelCount, std::size_t most) const;

 private:
  void RowsInserted(RowSpan rows) override;
  void RowsAboutToBeRemoved(RowSpan rows) override;
  void RowsRemoved(RowSpan rows) override;
  void CellsAboutToChange(RowSpan rows, int firstCol, int lastCol) override;
  void CellsChanged(RowSpan rows, int firstCol, int lastCol) override;
  void RowsAboutToBeReplaced() override;
  void RowsReplaced() override;

  // Row index counts from 0, grid row index + 1.
  const std::string& Cell(std::size_t index, int col) const;
  RowCheck Examine(std::size_t index) const;
  void CheckAllRows();
  // Adds (+1) or takes away (-1) a row's part in the tallies.
  void Tally(const RowCheck& row, int sign);
  void TallyOffset(int offset, int sign);
  int DuplicatedOffsetRows() const;

  const std::vector<ChannelRow>* rows_ = nullptr;
  TextGrid* grid_ = nullptr;
  std::vector<RowCheck> checks_;
  // Rows taking each offset, in a table as far as the highest one taken
  // (512 at least), and the rare very large ones.
  std::vector<int> offsetUses_;
  std::map<int, int> largeOffsetUses_;
  // Offsets taken more than once; while there are none, no row is a duplicate.
  int sharedOffsets_ = 0;
  // Rows taking each key (1 to 20) on wheel A, then on wheel B.
  std::array<int, 42> assignmentUses_{};
  int repeatedAssignments_ = 0;
  int htpRows_ = 0;
  // The complaints rows get on their own, all rows together.
  int ownFaults_ = 0;
};

}  // namespace zandrel
