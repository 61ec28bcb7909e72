// SPDX-License-Identifier: MIT
// What the user waits for in the real window with many channel rows: a
// preset click, a cell commit, "new line", "delete line" and an undo with
// its redo, checks and usage bands included, each at 512 and at 8,192 rows;
// and opening a profile of 3, 512, 8,192 and 32,767 rows from a real file.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/profile/profile_writer.h"
#include "core/ranges/band_colours.h"
#include "tests/support/sample_profile.h"
#include "tests/support/test_outputs.h"
#include "tests/support/window_ports.h"
#include "ui/grid/grid_widget.h"
#include "ui/window/main_window.h"

namespace zandrel {
namespace {

constexpr int kDimmerPreset = 12;
constexpr int kRgbPreset = 7;

class WindowWithRows {
 public:
  explicit WindowWithRows(int rows) : window_(ports_.ForWindow()) {
    window_.show();
    // Undo and redo are shortcuts of the active window.
    window_.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_)) {
      std::fputs("the window did not become active: undo is not timed\n", stderr);
    }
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

  // A key as the user presses it, wherever the focus is.
  void Press(QKeyCombination key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window_, key.key(), key.keyboardModifiers());
  }

  // Opens the file as Ctrl+O does, with a Yes to replacing what the window holds.
  bool Open(const std::string& path) {
    ports_.messages.answers = {MessageAnswer::Yes};
    return window_.OpenProfile(path);
  }

 private:
  int DataRows() { return window_.Controls().Get<GridWidget>("table")->model()->rowCount(); }

  ScriptedWindowPorts ports_;
  MainWindow window_;
};

// One window per row count, filled once; a run of 100 changes moves the count
// by at most 300 rows. They go before the application does.
std::map<int, std::unique_ptr<WindowWithRows>>& Windows() {
  static std::map<int, std::unique_ptr<WindowWithRows>> windows;
  return windows;
}

WindowWithRows& Window(int rows) {
  std::unique_ptr<WindowWithRows>& window = Windows()[rows];
  if (!window) {
    window = std::make_unique<WindowWithRows>(rows);
  }
  return *window;
}

// The sample fixture with this many channel rows, written as the wizard
// writes it: offsets 1 up, every third row 16-bit, as far as a profile goes.
std::string ProfileBytes(int rows) {
  FixtureProfile profile = Spot250Profile();
  const ChannelRow pan = profile.channels.front();
  profile.channels.clear();
  int dmx = 1;
  for (int row = 0; row < rows; ++row) {
    ChannelRow cells = pan;
    const bool sixteenBit = row % 3 == 0;
    cells[kColDmx1] = std::to_string(dmx);
    cells[kColDmx2] = sixteenBit ? std::to_string(dmx + 1) : "0";
    dmx += sixteenBit ? 2 : 1;
    profile.channels.push_back(cells);
  }
  profile.dmxchannels = std::to_string(dmx - 1);
  StringSink sink;
  std::string error;
  WriteProfileLines(ProfileLines(profile, "/shows/BENCH.R20", {2004, 3, 14, 18, 5, 9}), sink, error);
  return sink.Bytes();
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

void BM_WindowUndoAndRedo(benchmark::State& state) {
  WindowWithRows& window = Window(static_cast<int>(state.range(0)));
  window.ClickPreset();
  for (auto _ : state) {
    window.Press(Qt::CTRL | Qt::Key_Z);
    window.Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  }
}

// A file of the sample fixture with this many rows, for as long as it lives.
class ProfileFile {
 public:
  explicit ProfileFile(int rows) : path_(folder_.filePath(QStringLiteral("BENCH.R20")).toStdString()) {
    std::ofstream(path_, std::ios::binary) << ProfileBytes(rows);
  }
  const std::string& Path() const { return path_; }

 private:
  QTemporaryDir folder_;
  std::string path_;
};

void PerRow(benchmark::State& state) {
  state.counters["per_row"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// As "zandrel FILE" starts: a new window is shown, opens the profile and
// builds the rest of its pages, until nothing is left to do.
void BM_WindowStartWithProfile(benchmark::State& state) {
  const ProfileFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    WindowWithRows window(1);
    if (!window.Open(file.Path())) {
      state.SkipWithError("the profile was not opened");
      break;
    }
    QCoreApplication::processEvents();
  }
  PerRow(state);
}

// Ctrl+O in a window that holds a profile already.
void BM_WindowOpenProfile(benchmark::State& state) {
  const ProfileFile file(static_cast<int>(state.range(0)));
  WindowWithRows window(1);
  for (auto _ : state) {
    if (!window.Open(file.Path())) {
      state.SkipWithError("the profile was not opened");
      break;
    }
  }
  PerRow(state);
}

void ProfileRows(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(3)->Arg(512)->Arg(8192)->Arg(32767)->Unit(benchmark::kMillisecond);
}

void RowCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(512)->Arg(8192)->Iterations(100)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WindowPresetClick)->Apply(RowCounts);
BENCHMARK(BM_WindowOpenAndCommitCell)->Apply(RowCounts);
BENCHMARK(BM_WindowNewLine)->Apply(RowCounts);
BENCHMARK(BM_WindowDeleteLine)->Apply(RowCounts);
BENCHMARK(BM_WindowUndoAndRedo)->Apply(RowCounts);
BENCHMARK(BM_WindowStartWithProfile)->Apply(ProfileRows);
BENCHMARK(BM_WindowOpenProfile)->Apply(ProfileRows);

}  // namespace
}  // namespace zandrel

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zandrel::Windows().clear();
  return 0;
}
