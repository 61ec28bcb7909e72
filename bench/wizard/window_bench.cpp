// SPDX-License-Identifier: MIT
// What the user waits for in the real window with many channel rows: a
// preset click, a cell commit, "new line" and "delete line", checks and
// usage bands included. Each runs at 512 and at 8,192 rows.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>
#include <string>

#include "core/ranges/band_colours.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/scripted_text_input.h"
#include "ui/grid/grid_widget.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/qt_file_input.h"
#include "ui/platform/system_clock.h"
#include "ui/window/main_window.h"

namespace zandrel {
namespace {

constexpr int kDimmerPreset = 12;
constexpr int kRgbPreset = 7;

class WindowWithRows {
 public:
  explicit WindowWithRows(int rows)
      : window_({browse_, messages_, clock_, files_, random_, openDialog_, fileInput_, settings_, rangeTables_,
                 textInput_, [] {}}) {
    window_.show();
    while (DataRows() + 3 <= rows) {
      ClickPreset(kRgbPreset);
    }
    while (DataRows() < rows) {
      ClickPreset(kDimmerPreset);
    }
    Click("nexts");
    Click("nexts");
  }

  void ClickPreset(int preset = kDimmerPreset) {
    Click("adddef");
    window_.Controls().Get<QAbstractButton>("Command6", preset)->click();
  }

  void EditFirstOffset(const QString& text) {
    auto* table = window_.Controls().Get<GridWidget>("table");
    table->ScrollToCell(1, 1);  // the rows added before keep the last row in view
    const QPoint cell = table->CellRect(1, 1).center();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    QLineEdit* field = window_.Controls().Get<QComboBox>("editcombo")->lineEdit();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  void Click(ControlName name) { window_.Controls().Get<QAbstractButton>(name)->click(); }

 private:
  int DataRows() { return window_.Controls().Get<GridWidget>("table")->model()->rowCount(); }

  CancelledSaveDialog browse_;
  ScriptedMessageBoxes messages_;
  SystemClock clock_;
  AtomicFileOutput files_;
  SplitMixRandom random_;
  ScriptedOpenDialog openDialog_;
  QtFileInput fileInput_;
  MemorySettings settings_;
  MemoryRangeTableStore rangeTables_;
  ScriptedTextInput textInput_;
  MainWindow window_;
};

// One window per row count, filled once; a run of 100 changes moves the count
// by at most 300 rows.
WindowWithRows& Window(int rows) {
  static std::map<int, std::unique_ptr<WindowWithRows>> windows;
  std::unique_ptr<WindowWithRows>& window = windows[rows];
  if (!window) {
    window = std::make_unique<WindowWithRows>(rows);
  }
  return *window;
}

void BM_WindowPresetClick(benchmark::State& state) {
  WindowWithRows& window = Window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.ClickPreset();
  }
}

void BM_WindowOpenAndCommitCell(benchmark::State& state) {
  WindowWithRows& window = Window(static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) {
    window.EditFirstOffset(QString::number(1 + value++ % 500));
  }
}

void BM_WindowNewLine(benchmark::State& state) {
  WindowWithRows& window = Window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.Click("add");
  }
}

void BM_WindowDeleteLine(benchmark::State& state) {
  WindowWithRows& window = Window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.Click("delete");
  }
}

void RowCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(512)->Arg(8192)->Iterations(100)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WindowPresetClick)->Apply(RowCounts);
BENCHMARK(BM_WindowOpenAndCommitCell)->Apply(RowCounts);
BENCHMARK(BM_WindowNewLine)->Apply(RowCounts);
BENCHMARK(BM_WindowDeleteLine)->Apply(RowCounts);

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
