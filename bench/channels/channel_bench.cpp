// SPDX-License-Identifier: MIT
// The two channel grid actions whose cost grows with the grid: a preset
// click and a commit, both of which scan every row for the next DMX number.
#include <benchmark/benchmark.h>

#include <string>

#include "core/channels/channel_editor.h"
#include "core/channels/presets.h"
#include "core/grid/text_grid.h"
#include "core/profile/channel_row.h"
#include "tests/support/grid_geometry.h"

namespace zandrel {
namespace {

constexpr int kDataRows = 512;

// Fills a fresh grid with kDataRows pan rows, numbered 1 to kDataRows.
void FillGrid(TextGrid& grid) {
  ChannelEditor editor(grid);
  editor.Startup();
  grid.SetTextMatrix(1, kColDmx1, "1");
  while (grid.Rows() <= kDataRows) {
    editor.ApplyPreset(0);
  }
}

void BM_PresetClick(benchmark::State& state) {
  TextGrid grid(2, kChannelColumnCount);
  FillGrid(grid);
  ChannelEditor editor(grid);
  for (auto _ : state) {
    editor.ShowPresetPanel();
    editor.ApplyPreset(1);
    state.PauseTiming();
    grid.RemoveItem(grid.Rows() - 1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PresetClick)->Unit(benchmark::kMicrosecond);

void BM_CommitDmxCell(benchmark::State& state) {
  TextGrid grid(2, kChannelColumnCount);
  FillGrid(grid);
  ChannelEditor editor(grid);
  const FixedGeometry geometry{{}};
  grid.SetCurrentCell(kDataRows / 2, kColDmx1);
  for (auto _ : state) {
    editor.OpenCellEditor(geometry);
    editor.SetField("300", -1);
    editor.CommitCellEdit();
  }
}
BENCHMARK(BM_CommitDmxCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel
