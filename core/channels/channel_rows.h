// SPDX-License-Identifier: MIT
// The channel grid's data rows as a profile holds them, for the writer and
// for telling whether the user entered anything. The checks follow the grid
// on their own (core/checks/channel_checks.h), so the rows are copied only
// when asked for, and only after the grid has changed.
#pragma once

#include <cstdint>
#include <vector>

#include "core/grid/text_grid.h"
#include "core/profile/channel_row.h"

namespace zandrel {

class ChannelRowMirror {
 public:
  // rows becomes grid row 1 and below, cells from column 0, now and at every
  // Update; grid and rows outlive the mirror.
  ChannelRowMirror(const TextGrid& grid, std::vector<ChannelRow>& rows);
  ChannelRowMirror(const ChannelRowMirror&) = delete;
  ChannelRowMirror& operator=(const ChannelRowMirror&) = delete;

  // rows holds the grid's data rows again, if they changed since.
  void Update();

 private:
  const TextGrid& grid_;
  std::vector<ChannelRow>& rows_;
  std::uint64_t copiedRevision_ = 0;
};

}  // namespace zandrel
