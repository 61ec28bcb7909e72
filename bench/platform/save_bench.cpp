// SPDX-License-Identifier: MIT
// Cost of saving the largest profile a desk takes (512 channel rows, about
// 760 lines) over an existing file, by rename and in place (a file with a
// second name). ZANDREL_SAVE_BENCH_FOLDER names the folder to save in, for
// a stick or a file system mounted with -o sync; by default a fresh folder
// under the system's temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/profile_writer.h"
#include "tests/support/sample_profile.h"
#include "ui/platform/atomic_file_output.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 512;

FixtureProfile LargeProfile() {
  FixtureProfile profile = Spot250Profile();
  profile.channels.clear();
  for (int row = 0; row < kRows; ++row) {
    const std::string dmx = std::to_string(row + 1);
    profile.channels.push_back({"#", dmx, row % 3 == 0 ? dmx : "0", "FADEABLE LTP", "E> Pan", "3", "61> B (right)",
                                "  Pan motor axis", "1 - Linear", "N - normal", "100", "128", "0", "0", "default"});
  }
  return profile;
}

// The folder to save in, and whether the benchmark made it.
std::pair<fs::path, bool> BenchFolder() {
  const char* named = std::getenv("ZANDREL_SAVE_BENCH_FOLDER");
  if (named != nullptr && named[0] != '\0') {
    return {named, false};
  }
  std::string pattern = (fs::temp_directory_path() / "zandrel-save-bench-XXXXXX").string();
  return {::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path(), true};
}

void Save(benchmark::State& state, bool secondName) {
  const auto [folder, made] = BenchFolder();
  const fs::path path = folder / "BIG.R20";
  const fs::path other = folder / "big.R20";
  std::ofstream(path) << "an older profile\r\n";
  if (secondName) {
    fs::create_hard_link(path, other);
  }
  const std::vector<std::string> lines = ProfileLines(LargeProfile(), path.string(), kSpot250SaveTime);
  AtomicFileOutput output;
  for (auto _ : state) {
    std::string error;
    const std::unique_ptr<FileSink> sink = output.Create(path.string(), error);
    if (sink == nullptr || !WriteProfileLines(lines, *sink, error) || !sink->Commit(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  fs::remove(path);
  fs::remove(other);
  if (made) {
    fs::remove_all(folder);
  }
}

void BM_SaveByRename(benchmark::State& state) { Save(state, false); }
void BM_SaveInPlace(benchmark::State& state) { Save(state, true); }

BENCHMARK(BM_SaveByRename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInPlace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel
