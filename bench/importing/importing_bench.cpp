// SPDX-License-Identifier: MIT
// The preview of a mode in the import dialogs, which must follow the
// user's choice within one frame (16 ms): on the installed definition
// (qlcplus-data) whose largest mode has the most channels, the first mode
// shown of a file (read, parsed and mapped), another mode of the same file,
// and the mode dialog's table refilled on a change of its mode box.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/files/whole_file_input.h"
#include "core/import/definition_formats.h"
#include "core/import/fixture_importing.h"
#include "ui/platform/qt_fixture_import_dialog.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// The definition with the widest mode of the library, and its modes.
struct Widest {
  std::string path;
  std::vector<LibraryMode> modes;
  std::size_t widestMode = 0;
};

const Widest& WidestDefinition() {
  static const Widest widest = [] {
    Widest found;
    std::size_t most = 0;
    WholeFileInput files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ZANDREL_FIXTURE_LIBRARY_DIR)) {
      if (entry.path().extension() != ".qxf") {
        continue;
      }
      const DefinitionRead read = ReadDefinitionFile(entry.path().string(), files);
      if (!read.definition) {
        continue;
      }
      for (std::size_t i = 0; i < read.definition->modes.size(); ++i) {
        if (read.definition->modes[i].channels.size() > most) {
          most = read.definition->modes[i].channels.size();
          found = {entry.path().string(), {}, i};
          for (const DefinitionMode& mode : read.definition->modes) {
            found.modes.push_back({mode.name, mode.footprint});
          }
        }
      }
    }
    return found;
  }();
  return widest;
}

bool SkipWithoutLibrary(benchmark::State& state) {
  if (WidestDefinition().path.empty()) {
    state.SkipWithError("no fixture library under " ZANDREL_FIXTURE_LIBRARY_DIR " (install qlcplus-data)");
    return true;
  }
  state.SetLabel(fs::path(WidestDefinition().path).filename().string() + ", " +
                 std::to_string(WidestDefinition().modes[WidestDefinition().widestMode].channels) + " channels");
  return false;
}

// The first mode shown of a file: read, parsed and mapped.
void BM_PreviewOfANewFile(benchmark::State& state) {
  if (SkipWithoutLibrary(state)) {
    return;
  }
  const Widest& widest = WidestDefinition();
  WholeFileInput files;
  for (auto _ : state) {
    ModePreviews previews(files);
    benchmark::DoNotOptimize(previews.Preview(widest.path, {widest.modes[widest.widestMode].name}));
  }
}
BENCHMARK(BM_PreviewOfANewFile)->Unit(benchmark::kMillisecond);

// Another mode of the file shown: mapped only.
void BM_PreviewOfAnotherMode(benchmark::State& state) {
  if (SkipWithoutLibrary(state)) {
    return;
  }
  const Widest& widest = WidestDefinition();
  WholeFileInput files;
  ModePreviews previews(files);
  std::size_t mode = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(previews.Preview(widest.path, {widest.modes[mode].name}));
    mode = (mode + 1) % widest.modes.size();
  }
}
BENCHMARK(BM_PreviewOfAnotherMode)->Unit(benchmark::kMillisecond);

// What the user waits for in the dialog: the mode box changed, the table
// refilled and the dialog painted again.
void BM_ModeDialogShowsTheChosenMode(benchmark::State& state) {
  if (SkipWithoutLibrary(state)) {
    return;
  }
  const Widest& widest = WidestDefinition();
  WholeFileInput files;
  ModePreviews previews(files);
  const ModeQuestion question{"widest", widest.path, widest.modes};
  const std::unique_ptr<QDialog> dialog = BuildModeDialog(nullptr, question, previews);
  dialog->show();
  auto* box = dialog->findChild<QComboBox*>(QString::fromLatin1(kLibraryModeName));
  const int modes = box->count();
  int mode = 0;
  for (auto _ : state) {
    // The widest mode every other time: the worst case half the time.
    mode = mode == static_cast<int>(widest.widestMode) ? (mode + 1) % modes : static_cast<int>(widest.widestMode);
    box->setCurrentIndex(mode);
    dialog->repaint();
  }
}
BENCHMARK(BM_ModeDialogShowsTheChosenMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
