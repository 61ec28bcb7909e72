// SPDX-License-Identifier: MIT
// Cost of the channel records and of laying out and encoding a whole
// profile, for the largest fixture a desk takes: 512 channel rows, 8-bit
// and 16-bit mixed. Counters give the time per row.
#include <benchmark/benchmark.h>

#include <string>

#include "core/profile/channel_record.h"
#include "core/profile/profile_writer.h"
#include "tests/support/sample_profile.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

constexpr int kRows = 512;

// The sample fixture with 512 rows, every third one 16-bit.
FixtureProfile LargeProfile() {
  FixtureProfile profile = Spot250Profile();
  profile.channels.clear();
  int dmx = 1;
  for (int row = 0; row < kRows; ++row) {
    const bool sixteenBit = row % 3 == 0;
    const std::string dmx1 = std::to_string(dmx);
    const std::string dmx2 = sixteenBit ? std::to_string(dmx + 1) : "0";
    dmx += sixteenBit ? 2 : 1;
    profile.channels.push_back({"#", dmx1, dmx2, "FADEABLE LTP", "E> Pan", "3", "61> B (right)", "  Pan motor axis",
                                "1 - Linear", "N - normal", "100", "128", "0", "0", "default"});
  }
  profile.dmxchannels = std::to_string(dmx - 1);
  return profile;
}

void PerRow(benchmark::State& state) {
  state.counters["per_row"] =
      benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EncodeChannelRecords(benchmark::State& state) {
  const FixtureProfile profile = LargeProfile();
  for (auto _ : state) {
    for (const ChannelRow& row : profile.channels) {
      bool sixteenBit = false;
      ReadDmx2(row[kColDmx2], sixteenBit);
      benchmark::DoNotOptimize(EncodeChannelRecord(row, false));
      if (sixteenBit) {
        benchmark::DoNotOptimize(EncodeChannelRecord(row, true));
      }
    }
  }
  PerRow(state);
}
BENCHMARK(BM_EncodeChannelRecords)->Unit(benchmark::kMicrosecond);

void BM_WriteProfileToMemory(benchmark::State& state) {
  const FixtureProfile profile = LargeProfile();
  const LocalDateTime when{2004, 3, 14, 18, 5, 9};
  for (auto _ : state) {
    StringSink sink;
    std::string error;
    WriteProfileLines(ProfileLines(profile, "/shows/SPOT250.R20", when), sink, error);
    benchmark::DoNotOptimize(sink.Bytes().data());
  }
  PerRow(state);
}
BENCHMARK(BM_WriteProfileToMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel
