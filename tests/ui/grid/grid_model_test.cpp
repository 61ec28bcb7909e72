// SPDX-License-Identifier: MIT
#include "ui/grid/grid_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/grid/text_grid.h"

namespace zandrel {
namespace {

// Collects the warnings the model tester reports instead of aborting.
class WarningCollector {
 public:
  WarningCollector() {
    // The list is static and outlives each collector, so it has to be emptied before a new one
    // starts.
    warnings_.clear();
    previous_ = qInstallMessageHandler(&Collect);
  }
  // The message handler belongs to the whole process. Putting the former one back lets later tests
  // print as usual, and it requires that collectors end in the reverse order of their start.
  ~WarningCollector() { qInstallMessageHandler(previous_); }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  // Debug and info messages are dropped; warnings and the more serious kinds are kept.
  static void Collect(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
      warnings_.push_back(message.toStdString());
    }
  }

  // Qt takes a plain function pointer without a context argument, so Collect has no object to
  // write to and the list must be static.
  static inline std::vector<std::string> warnings_;
  QtMessageHandler previous_;
};

// Every cell of the grid, as the model and its headers show it.
void ExpectModelShowsGrid(const GridModel& model, const TextGrid& grid, const std::string& step) {
  // The grid counts its header row and label column, the model does not: a grid of 2 by 4 is a
  // model of 1 by 3. A mismatch leaves this helper at once, before the loops ask for cells that
  // are not there, but the calling test goes on.
  ASSERT_EQ(model.rowCount(), grid.Rows() - 1) << step;
  ASSERT_EQ(model.columnCount(), grid.Cols() - 1) << step;
  EXPECT_EQ(model.CornerText().toStdString(), grid.TextMatrix(0, 0)) << step;
  for (int col = 1; col < grid.Cols(); ++col) {
    EXPECT_EQ(model.headerData(col - 1, Qt::Horizontal).toString().toStdString(), grid.TextMatrix(0, col))
        << step << ", header of column " << col;
  }
  for (int row = 1; row < grid.Rows(); ++row) {
    EXPECT_EQ(model.headerData(row - 1, Qt::Vertical).toString().toStdString(), grid.TextMatrix(row, 0))
        << step << ", label of row " << row;
    for (int col = 1; col < grid.Cols(); ++col) {
      EXPECT_EQ(model.index(row - 1, col - 1).data().toString().toStdString(), grid.TextMatrix(row, col))
          << step << ", cell " << row << "," << col;
    }
  }
}

TEST(GridModel, FollowsEveryChangeOfTheGridAndPassesTheModelTester) {
  TextGrid grid(2, 4);
  grid.SetTextMatrix(0, 0, "#");
  grid.SetTextMatrix(0, 1, "from");
  grid.SetTextMatrix(1, 0, "1");
  grid.SetTextMatrix(1, 1, "0");
  GridModel model(grid);
  // Installed before the tester, so that nothing it reports is missed. Locals are destroyed in
  // reverse order, so the tester is gone before the former handler returns.
  WarningCollector collector;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

  // The steps build on each other and their order matters. Starting from 2 rows, the insertions
  // bring the grid to 11, and the later row numbers rely on what is then left. The index in "write
  // by index" is 3 * 4 + 2 = 14 for the four columns, meaning row 3, column 2.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"append", [&] { grid.AddItem("2\ta\tb\tc"); }},
      {"insert on top", [&] { grid.AddItem("#\ttop", 1); }},
      {"insert in the middle", [&] { grid.AddItem("#\tmiddle\t\tlabel", 2); }},
      {"insert after the last row", [&] { grid.AddItem("#\tlast", grid.Rows()); }},
      {"append several at once",
       [&] {
         grid.AddItems({"#\tx", "#\ty", "#\tz"});
       }},
      {"insert several in the middle",
       [&] {
         grid.AddItems({"#\tm1", "#\tm2"}, 3);
       }},
      {"remove several in the middle", [&] { grid.RemoveItems(2, 3); }},
      {"write a cell", [&] { grid.SetTextMatrix(2, 3, "changed"); }},
      {"write by index", [&] { grid.SetTextArray(3 * grid.Cols() + 2, "by index"); }},
      {"write a header", [&] { grid.SetTextMatrix(0, 2, "to"); }},
      {"write a row label", [&] { grid.SetTextMatrix(3, 0, "7"); }},
      {"write the corner", [&] { grid.SetTextMatrix(0, 0, "no."); }},
      {"remove in the middle", [&] { grid.RemoveItem(2); }},
      {"remove the first row", [&] { grid.RemoveItem(1); }},
      {"remove the last row", [&] { grid.RemoveItem(grid.Rows() - 1); }},
      {"remove down to one row",
       [&] {
         // Stops at two rows, the header and one data row, so that the next step can try to remove
         // the last data row.
         while (grid.Rows() > 2) {
           grid.RemoveItem(1);
         }
       }},
      {"remove the only row, which stays", [&] { grid.RemoveItem(1); }},
      {"replace every row",
       [&] {
         // Rows shorter than the grid are part of the case: the model must show the cells they
         // leave out just as the grid does.
         grid.ReplaceDataRows({{"1", "a"}, {"#", "b", "c"}, {"#"}});
       }},
      {"replace them by none", [&] { grid.ReplaceDataRows({}); }},
  };
  for (const auto& [name, change] : steps) {
    // Comparing after each single change lets a failure name the step that caused it.
    change();
    ExpectModelShowsGrid(model, grid, name);
  }
  EXPECT_EQ(collector.Warnings(), std::vector<std::string>{});
}

// row and col count as the grid does, while reported holds what the model announces in its own
// numbers, one lower in each direction.
struct CellChangeCase {
  const char* name;
  int row;
  int col;
  std::vector<std::string> reported;
  // Makes the test framework print the name of a case instead of its raw bytes.
  friend void PrintTo(const CellChangeCase& c, std::ostream* out) { *out << c.name; }
};

class GridModelCellChange : public ::testing::TestWithParam<CellChangeCase> {};

TEST_P(GridModelCellChange, ReportsTheChangeWhereTheViewShowsTheCell) {
  TextGrid grid(4, 4);
  GridModel model(grid);
  std::vector<std::string> reported;
  // All three kinds of notice go into one list, so the comparison also fails on a surplus notice
  // of another kind.
  QObject::connect(&model, &GridModel::dataChanged, [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    reported.push_back("data " + std::to_string(topLeft.row()) + "," + std::to_string(topLeft.column()) + " to " +
                       std::to_string(bottomRight.row()) + "," + std::to_string(bottomRight.column()));
  });
  QObject::connect(&model, &GridModel::headerDataChanged, [&](Qt::Orientation orientation, int first, int last) {
    reported.push_back(std::string(orientation == Qt::Horizontal ? "columns " : "rows ") + std::to_string(first) +
                       " to " + std::to_string(last));
  });
  QObject::connect(&model, &GridModel::CornerTextChanged, [&] { reported.push_back("corner"); });

  grid.SetTextMatrix(GetParam().row, GetParam().col, "x");

  EXPECT_EQ(reported, GetParam().reported);
}

// Cell 2,3 of the grid is 1,2 in the model. In the header row, column 2 is section 1, and in the
// label column, row 3 is section 2. The grid has rows 0 to 3, so a write to row 4 must announce
// nothing.
INSTANTIATE_TEST_SUITE_P(Cells, GridModelCellChange,
                         ::testing::Values(CellChangeCase{"DataCell", 2, 3, {"data 1,2 to 1,2"}},
                                           CellChangeCase{"HeaderRow", 0, 2, {"columns 1 to 1"}},
                                           CellChangeCase{"LabelColumn", 3, 0, {"rows 2 to 2"}},
                                           CellChangeCase{"Corner", 0, 0, {"corner"}},
                                           CellChangeCase{"OutsideTheGrid", 4, 1, {}}),
                         [](const ::testing::TestParamInfo<CellChangeCase>& test) { return test.param.name; });

// Opening a file of thousands of rows is one reset for the views, not one
// notice per row or cell.
TEST(GridModel, ReplacedRowsAreOneReset) {
  TextGrid grid(2, 4);
  GridModel model(grid);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  grid.ReplaceDataRows(std::vector<std::vector<std::string>>(5000, {"#", "1", "2", "3"}));
  EXPECT_EQ(resets.count(), 1);
  // Counts cannot be negative, so a sum of zero proves that both signals stayed silent.
  EXPECT_EQ(inserts.count() + changes.count(), 0);
  EXPECT_EQ(model.rowCount(), 5000);
}

TEST(GridModel, CellTipsComeFromTheirSourceByGridRowAndColumn) {
  TextGrid grid(3, 4);
  GridModel model(grid);
  // Until a source is set, the model answers the tooltip role with an invalid value, not with an
  // empty text.
  EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid());
  model.SetCellTips([](int row, int col) { return QStringLiteral("%1,%2").arg(row).arg(col); });
  // Model index 1,2 is asked from the source as grid cell 2,3, so a source never deals with model
  // numbers.
  EXPECT_EQ(model.index(1, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("2,3"));
}

TEST(GridModel, IsReadOnlyThroughTheView) {
  TextGrid grid(2, 3);
  grid.SetTextMatrix(1, 1, "kept");
  GridModel model(grid);
  const QModelIndex cell = model.index(0, 0);
  EXPECT_FALSE(model.flags(cell).testFlag(Qt::ItemIsEditable));
  // The refusal alone is not enough: the check after it makes sure that the grid did not take the
  // text either.
  EXPECT_FALSE(model.setData(cell, QStringLiteral("typed")));
  EXPECT_EQ(grid.TextMatrix(1, 1), "kept");
}

TEST(GridModel, StopsListeningWhenDestroyed) {
  TextGrid grid(2, 3);
  { GridModel model(grid); }
  // The grid outlives the model here. A registration left behind would make these calls reach a
  // destroyed object.
  grid.AddItem("after");
  grid.SetTextMatrix(1, 1, "after");
  EXPECT_EQ(grid.Rows(), 3);
}

}  // namespace
}  // namespace zandrel
