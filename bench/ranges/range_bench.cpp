// SPDX-License-Identifier: MIT
// The range table's heaviest clicks: a split into single values, which
// redraws the picture once per pass (~33,000 bands, each with a reseed), and
// the merge of all 256 rows back into one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/grid/text_grid.h"
#include "core/ranges/band_colours.h"
#include "core/ranges/range_table.h"
#include "tests/support/clocks.h"

namespace zandrel {
namespace {

// The picture box at 15 twips a pixel (4335 x 255 twips), RGB bytes.
class PixelCanvas : public UsageCanvas {
 public:
  static constexpr int kWidth = 289;
  static constexpr int kHeight = 17;

  double ScaleHeight() const override { return 10; }
  void FillBox(double x1, double y1, double x2, double y2, PackedColour colour) override {
    const int left = Pixel(x1, 255, kWidth);
    const int right = Pixel(x2, 255, kWidth);
    const int top = Pixel(y1, 10, kHeight);
    const int bottom = Pixel(y2, 10, kHeight);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        unsigned char* pixel = &pixels_[static_cast<std::size_t>((y * kWidth + x) * 3)];
        pixel[0] = static_cast<unsigned char>(colour & 0xFF);
        pixel[1] = static_cast<unsigned char>(colour >> 8 & 0xFF);
        pixel[2] = static_cast<unsigned char>(colour >> 16 & 0xFF);
      }
    }
    ++boxes;
  }

  std::int64_t boxes = 0;

 private:
  static int Pixel(double user, double scale, int pixels) {
    return static_cast<int>(std::lround(user / scale * (pixels - 1)));
  }

  std::vector<unsigned char> pixels_ = std::vector<unsigned char>(kWidth * kHeight * 3);
};

struct Bench {
  // One range 0..255 with the split panel proposing 256 single values.
  void OpenSplitOfTheFullRange() {
    table.Clear();
    grid.SetCurrentCell(1, kRangeFrom);
    table.AutoSplit();
  }

  void SplitIntoSingleValues() {
    OpenSplitOfTheFullRange();
    table.Split();
  }

  SettableClock clock;
  SplitMixRandom random;
  BandColours colours{clock, random};
  PixelCanvas canvas;
  TextGrid grid{2, kRangeColumnCount};
  RangeTable table{grid, canvas, colours};
};

void BM_SplitIntoSingleValues(benchmark::State& state) {
  Bench bench;
  std::int64_t boxes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench.OpenSplitOfTheFullRange();
    const std::int64_t before = bench.canvas.boxes;
    state.ResumeTiming();
    bench.table.Split();
    boxes = bench.canvas.boxes - before;
  }
  state.counters["bands"] = static_cast<double>(boxes);
}
BENCHMARK(BM_SplitIntoSingleValues)->Unit(benchmark::kMillisecond);

void BM_MergeAllBack(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.SplitIntoSingleValues();
    bench.grid.SetCurrentCell(1, kRangeFrom);
    bench.grid.SetRowSel(256);
    state.ResumeTiming();
    bench.table.Merge();
  }
}
BENCHMARK(BM_MergeAllBack)->Unit(benchmark::kMillisecond);

// The redraw every commit of either grid ends with, on a table of 256 rows.
void BM_DrawChannelUsage256Rows(benchmark::State& state) {
  Bench bench;
  bench.SplitIntoSingleValues();
  for (auto _ : state) {
    bench.table.DrawChannelUsage();
  }
}
BENCHMARK(BM_DrawChannelUsage256Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel
