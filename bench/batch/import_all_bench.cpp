// SPDX-License-Identifier: MIT
// --import-all of the whole installed fixture library (qlcplus-data) as the
// command line runs it, beside the same profiles each saved on its own as
// the window saves (the way the command wrote them before) and beside the
// time Python takes merely to parse the same files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "bench/batch/library_run.h"
#include "core/common/run_in_parallel.h"
#include "core/files/folder_tree.h"
#include "core/files/whole_file_input.h"
#include "core/import/definition_formats.h"
#include "core/import/fixture_import.h"
#include "core/import/import_command.h"
#include "core/import/library_paths.h"
#include "core/profile/profile_writer.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/system_clock.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

void BM_ImportAll(benchmark::State& state) {
  TimeLibraryImport(state, ZANDREL_FIXTURE_LIBRARY_DIR, "import-all-bench");
}
BENCHMARK(BM_ImportAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same profiles, each written and synced on its own through the
// window's safe output, in parallel: what --import-all did before.
void BM_ImportAllSavedOneByOne(benchmark::State& state) {
  const fs::path out = BenchScratch("one-by-one-bench");
  std::vector<fs::path> definitions;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ZANDREL_FIXTURE_LIBRARY_DIR)) {
    if (entry.path().extension() == ".qxf") {
      definitions.push_back(entry.path());
    }
  }
  WholeFileInput input;
  AtomicFileOutput files;
  SystemClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    std::vector<std::pair<std::string, FixtureProfile>> profiles;
    std::mutex mutex;
    RunInParallel(definitions.size(), [&](std::size_t index) {
      const DefinitionRead read = ReadDefinitionFile(definitions[index].string(), input);
      if (!read.definition) {
        return;
      }
      for (const DefinitionMode& mode : read.definition->modes) {
        ImportResult import = ImportMode(*read.definition, mode, definitions[index].filename().string());
        if (import.imported) {
          const std::lock_guard lock(mutex);
          profiles.emplace_back(read.definition->manufacturer + "\n" + read.definition->model + "\n" + mode.name,
                                std::move(import.imported->profile));
        }
      }
    });
    LibraryNames names(false);
    std::vector<fs::path> targets;
    for (const auto& [key, profile] : profiles) {
      const LibraryName name = names.Reserve(profile.manifacturer, profile.model, key.substr(key.rfind('\n') + 1));
      targets.push_back(out / name.folder / name.file);
    }
    const LocalDateTime now = clock.Now();
    RunInParallel(profiles.size(), [&](std::size_t index) {
      std::error_code made;
      fs::create_directories(targets[index].parent_path(), made);
      std::string error;
      SaveProfileFile(profiles[index].second, targets[index].string(), now, files, error);
    });
  }
  fs::remove_all(out);
}
BENCHMARK(BM_ImportAllSavedOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// Python's own XML parser over every definition, nothing more.
void BM_PythonParsesLibrary(benchmark::State& state) {
  const std::string command = std::string(
                                  "python3 -c \"import pathlib, xml.etree.ElementTree as T\n"
                                  "for f in sorted(pathlib.Path('") +
                              ZANDREL_FIXTURE_LIBRARY_DIR + "').rglob('*.qxf')): T.parse(f)\"";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("python3 could not parse the library");
    }
  }
}
BENCHMARK(BM_PythonParsesLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zandrel

BENCHMARK_MAIN();
