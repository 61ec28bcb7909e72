// SPDX-License-Identifier: MIT
// One timed --import-all of a library into a scratch folder, made anew each
// round, through the real ports: the benchmarks of the batch and the formats.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/files/folder_tree.h"
#include "core/files/whole_file_input.h"
#include "core/import/import_command.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/system_clock.h"

namespace zandrel {

inline std::filesystem::path BenchScratch(const char* what) {
  return std::filesystem::temp_directory_path() / ("zandrel-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// A run that writes less than every mode stops the benchmark with what it said.
inline void TimeLibraryImport(benchmark::State& state, const std::string& library, const char* scratch) {
  const std::filesystem::path out = BenchScratch(scratch);
  WholeFileInput input;
  AtomicFileOutput files;
  SystemClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    state.ResumeTiming();
    FolderTree tree;
    std::ostringstream said;
    ImportConsole console{said, said, false};
    if (RunImport({{}, {}, {}, library, out.string()}, {input, files, tree, clock}, console) != kAllDone) {
      state.SkipWithError(said.str().c_str());
    }
  }
  std::filesystem::remove_all(out);
}

}  // namespace zandrel
