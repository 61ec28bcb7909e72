// SPDX-License-Identifier: MIT
// The other formats' import: --import-all over the shared Open Fixture
// Library folder beside the time Python's json module takes merely to parse
// the same files (as Python measures it, without its start-up), and one
// GDTF file's import, the 32-channel spot.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/batch/library_run.h"
#include "core/files/folder_tree.h"
#include "core/files/whole_file_input.h"
#include "core/import/definition_formats.h"
#include "core/import/fixture_import.h"
#include "core/import/import_command.h"
#include "tests/support/disk_file_input.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/system_clock.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

const fs::path kShared = ZANDREL_SHARED_FIXTURES_DIR;
const fs::path kOflFixtures = kShared / "ofl" / "fixtures";

void BM_ImportAllOpenFixtureLibrary(benchmark::State& state) {
  if (!fs::is_directory(kOflFixtures)) {
    state.SkipWithError("the shared fixture data is absent");
    return;
  }
  TimeLibraryImport(state, kOflFixtures.string(), "formats-bench");
}
BENCHMARK(BM_ImportAllOpenFixtureLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every fixture read, parsed and converted on one thread, without writing:
// what of --import-all is the readers' and the mapping's.
void BM_ConvertOpenFixtureLibraryOnOneThread(benchmark::State& state) {
  std::vector<std::string> paths;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kOflFixtures)) {
    if (const DefinitionFormat* format = FormatOfPath(entry.path().string());
        format != nullptr && format->mayBeDefinition(entry.path().string())) {
      paths.push_back(entry.path().string());
    }
  }
  DiskFileInput disk;
  std::size_t modes = 0;
  for (auto _ : state) {
    modes = 0;
    for (const std::string& path : paths) {
      const DefinitionRead read = ReadDefinitionFile(path, disk);
      for (const DefinitionMode& mode : read.definition ? read.definition->modes : std::vector<DefinitionMode>{}) {
        benchmark::DoNotOptimize(ImportMode(*read.definition, mode, "bench.json"));
        ++modes;
      }
    }
  }
  state.counters["modes"] = static_cast<double>(modes);
}
BENCHMARK(BM_ConvertOpenFixtureLibraryOnOneThread)->Unit(benchmark::kMillisecond);

// The same files read and parsed by the JSON library the reader uses, the
// way it parses them (objects keep their order), for the figure beside Python's.
void BM_JsonLibraryParseOnly(benchmark::State& state) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kOflFixtures)) {
    if (entry.path().extension() == ".json" && entry.path().parent_path() != kOflFixtures) {
      files.push_back(entry.path());
    }
  }
  DiskFileInput disk;
  for (auto _ : state) {
    for (const fs::path& file : files) {
      std::string bytes;
      std::string error;
      disk.ReadAll(file.string(), std::size_t{1} << 24, bytes, error);
      benchmark::DoNotOptimize(nlohmann::ordered_json::parse(bytes).size());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_JsonLibraryParseOnly)->Unit(benchmark::kMillisecond);

// Python reads and parses every fixture file and prints the seconds that took.
void BM_PythonJsonParseOnly(benchmark::State& state) {
  const std::string command =
      "python3 -c \"import json, pathlib, time\n"
      "files = sorted(p for p in pathlib.Path('" +
      kOflFixtures.string() +
      "').glob('*/*.json'))\n"
      "start = time.perf_counter()\n"
      "for p in files:\n"
      "    json.loads(p.read_bytes())\n"
      "print(time.perf_counter() - start)\"";
  for (auto _ : state) {
    FILE* python = ::popen(command.c_str(), "r");
    double seconds = 0;
    if (python == nullptr || std::fscanf(python, "%lf", &seconds) != 1) {
      state.SkipWithError("python3 did not run");
    }
    if (python != nullptr) {
      ::pclose(python);
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_PythonJsonParseOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ImportOneGdtf(benchmark::State& state) {
  const std::string path = (kShared / "gdtf" / "libMVRgdtf" / "allWorking.gdtf").string();
  DiskFileInput disk;
  std::size_t channels = 0;
  for (auto _ : state) {
    const DefinitionRead read = ReadDefinitionFile(path, disk);
    if (!read.definition) {
      state.SkipWithError(read.problem.c_str());
      break;
    }
    for (const DefinitionMode& mode : read.definition->modes) {
      const ImportResult import = ImportMode(*read.definition, mode, "allWorking.gdtf");
      channels = import.imported ? import.imported->profile.channels.size() : 0;
      benchmark::DoNotOptimize(channels);
    }
  }
  state.counters["rows"] = static_cast<double>(channels);
}
BENCHMARK(BM_ImportOneGdtf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel

BENCHMARK_MAIN();
