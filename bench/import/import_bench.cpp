// SPDX-License-Identifier: MIT
// The import of the whole installed fixture library (qlcplus-data) the way
// --import-all converts it (bench/batch times the whole command), against
// the time the machine takes just to read those files, and one
// definition's import on its own.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/import/fixture_import.h"
#include "core/import/qxf_reader.h"
#include "core/profile/profile_writer.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> LibraryFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ZANDREL_FIXTURE_LIBRARY_DIR)) {
    if (entry.path().extension() == ".qxf") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Listing and reading every file, nothing more: the floor under the import.
void BM_ReadLibraryFiles(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const fs::path& file : LibraryFiles()) {
      bytes += Contents(file).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ReadLibraryFiles)->Unit(benchmark::kMillisecond);

// Every definition read, converted and laid out as profile bytes on one
// thread, without the file system: the import's own share.
void BM_ConvertLibraryInMemory(benchmark::State& state) {
  std::vector<std::string> definitions;
  for (const fs::path& file : LibraryFiles()) {
    definitions.push_back(Contents(file));
  }
  std::size_t modes = 0;
  MemoryFileInput noFiles;
  for (auto _ : state) {
    modes = 0;
    for (const std::string& bytes : definitions) {
      const DefinitionRead read = ReadQxf(bytes, {"bench.qxf", noFiles});
      for (const DefinitionMode& mode : read.definition->modes) {
        const ImportResult import = ImportMode(*read.definition, mode, "bench.qxf");
        StringSink sink;
        std::string error;
        WriteProfileLines(ProfileLines(import.imported->profile, "bench.R20", {}), sink, error);
        benchmark::DoNotOptimize(sink.Bytes().data());
        ++modes;
      }
    }
  }
  state.counters["modes"] = static_cast<double>(modes);
}
BENCHMARK(BM_ConvertLibraryInMemory)->Unit(benchmark::kMillisecond);

// One import of the library's largest definition, every mode, as the
// window would make it.
void BM_ImportLargestDefinition(benchmark::State& state) {
  std::vector<fs::path> files = LibraryFiles();
  const fs::path largest = *std::max_element(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return fs::file_size(a) < fs::file_size(b);
  });
  MemoryFileInput noFiles;
  for (auto _ : state) {
    const std::string bytes = Contents(largest);
    const DefinitionRead read = ReadQxf(bytes, {largest.string(), noFiles});
    for (const DefinitionMode& mode : read.definition->modes) {
      benchmark::DoNotOptimize(ImportMode(*read.definition, mode, largest.filename().string()));
    }
  }
  state.SetLabel(largest.filename().string());
}
BENCHMARK(BM_ImportLargestDefinition)->Unit(benchmark::kMicrosecond);

// What the window shows when a mode is chosen: its import alone, the
// definition already read, for the library's mode of the most channels
// (the frame it must fit in is 16 ms).
void BM_PreviewLargestMode(benchmark::State& state) {
  MemoryFileInput noFiles;
  std::optional<FixtureDefinition> largest;
  std::size_t mode = 0;
  std::size_t most = 0;
  for (const fs::path& file : LibraryFiles()) {
    DefinitionRead read = ReadQxf(Contents(file), {file.string(), noFiles});
    for (std::size_t index = 0; read.definition && index < read.definition->modes.size(); ++index) {
      if (read.definition->modes[index].channels.size() > most) {
        most = read.definition->modes[index].channels.size();
        mode = index;
        largest = read.definition;
      }
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImportMode(*largest, largest->modes[mode], "bench.qxf"));
  }
  state.SetLabel(largest->model + " (" + largest->modes[mode].name + "), " + std::to_string(most) + " channels");
}
BENCHMARK(BM_PreviewLargestMode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel

BENCHMARK_MAIN();
