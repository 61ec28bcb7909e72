// SPDX-License-Identifier: MIT
// The import of the whole installed fixture library (qlcplus-data) the way
// --import-all runs it, against the time the machine takes just to read
// those files, and one definition's import on its own.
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
#include "ui/cli/import_command.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/system_clock.h"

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

// Files written straight, without waiting for the disk: shows what of
// --import-all is the safe output's flushing to disk.
class UnsyncedFileOutput : public FileOutput {
 public:
  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string&) override {
    return std::make_unique<Sink>(targetPath);
  }
  std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) override {
    return Create(targetPath, error);
  }

 private:
  class Sink : public FileSink {
   public:
    explicit Sink(const std::string& path) : out_(path, std::ios::binary) {}
    bool Write(std::string_view bytes, std::string&) override {
      out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return static_cast<bool>(out_);
    }
    bool Commit(std::string&) override {
      out_.close();
      return static_cast<bool>(out_);
    }

   private:
    std::ofstream out_;
  };
};

// --import-all as the command line runs it: in parallel, into real files,
// through the safe file output (Arg 1) or straight (Arg 0).
void BM_ImportAll(benchmark::State& state) {
  const fs::path out = fs::temp_directory_path() / ("zandrel-import-bench-" + std::to_string(::getpid()));
  AtomicFileOutput safe;
  UnsyncedFileOutput unsynced;
  FileOutput& files = state.range(0) == 1 ? static_cast<FileOutput&>(safe) : unsynced;
  SystemClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    std::ostringstream out_text;
    std::ostringstream err_text;
    ImportConsole console{out_text, err_text, false};
    const int status = RunImport({{}, {}, {}, ZANDREL_FIXTURE_LIBRARY_DIR, out.string()}, {files, clock}, console);
    if (status != kImportAllWritten) {
      state.SkipWithError(out_text.str().c_str());
    }
  }
  fs::remove_all(out);
}
BENCHMARK(BM_ImportAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        const ModeImport import = ImportMode(*read.definition, mode, "bench.qxf");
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
