// A preset click and a cell commit in the real window with 512 channel rows:
// what the user waits for, checks and usage bands included.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

#include "ui/grid/grid_widget.h"
#include "ui/platform/atomic_file_output.h"
#include "core/ranges/band_colours.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/memory_settings.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/message_boxes.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/scripted_text_input.h"
#include "ui/window/main_window.h"
#include "ui/platform/qt_file_input.h"
#include "ui/platform/system_clock.h"

namespace zandrel {
namespace {

constexpr int kDimmerPreset = 12;

class WindowWith512Rows {
 public:
  WindowWith512Rows() : window_({browse_, messages_, clock_, files_, random_, openDialog_, fileInput_, settings_, rangeTables_, textInput_, [] {}}) {
    window_.show();
    for (int row = 1; row < 512; ++row) {
      ClickPreset();
    }
    Click("nexts");
    Click("nexts");
  }

  void ClickPreset() {
    Click("adddef");
    window_.Controls().Get<QAbstractButton>("Command6", kDimmerPreset)->click();
  }

  void EditFirstOffset(const QString& text) {
    auto* table = window_.Controls().Get<GridWidget>("table");
    const QPoint cell = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    QLineEdit* field = window_.Controls().Get<QComboBox>("editcombo")->lineEdit();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }

 private:
  void Click(ControlName name) { window_.Controls().Get<QAbstractButton>(name)->click(); }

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

WindowWith512Rows& Window() {
  static WindowWith512Rows window;
  return window;
}

void BM_WindowPresetClick(benchmark::State& state) {
  WindowWith512Rows& window = Window();
  for (auto _ : state) {
    window.ClickPreset();
  }
}
BENCHMARK(BM_WindowPresetClick)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_WindowOpenAndCommitCell(benchmark::State& state) {
  WindowWith512Rows& window = Window();
  int value = 0;
  for (auto _ : state) {
    window.EditFirstOffset(QString::number(1 + value++ % 500));
  }
}
BENCHMARK(BM_WindowOpenAndCommitCell)->Iterations(100)->Unit(benchmark::kMillisecond);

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
