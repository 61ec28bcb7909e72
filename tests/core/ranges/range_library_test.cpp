// SPDX-License-Identifier: MIT
#include "core/ranges/range_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "range_test_support.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/message_boxes.h"
#include "tests/support/scripted_text_input.h"

namespace zandrel {
namespace {

using testing_support::kOneRow;
using testing_support::kThreeRows;
using testing_support::RangeTableTest;

// Drives a RangeLibrary over an in-memory store, a scripted name prompt and scripted message
// boxes. A test queues the answers first, calls the library, then takes the message shown and
// compares the store, the name list, the selection and the table on the page. Library and table
// share state: a save takes the ranges on the page, and a load replaces them. The last two tests
// leave the library out and call LoadRanges on the table itself.
const SavedRangeTable kThreeRanges = {{0, 99, "a"}, {100, 199, "b"}, {200, 255, "c"}};

class RangeLibraryTest : public RangeTableTest {
 protected:
  // The members are constructed before this body runs, so the list is read from a store that is
  // still empty.
  RangeLibraryTest() { library.Refresh(); }

  // The answer is queued before SaveNew asks for it. The name goes in as typed, blanks included,
  // and a refusal stays in messages.shown for the caller to take.
  void SaveAs(const std::string& name) {
    input.answers.push_back(name);
    library.SaveNew();
  }

  void SelectName(const std::string& name) {
    const std::vector<std::string>& names = library.Names();
    const auto found = std::find(names.begin(), names.end(), name);
    // An ASSERT returns only from this helper. For a missing name the test is marked as failed and
    // runs on with the old selection, but the end iterator is not turned into an index.
    ASSERT_NE(found, names.end()) << name;
    library.Select(static_cast<int>(found - names.begin()));
  }

  // The one message shown since the last call.
  MessageBoxRequest TakeMessage() {
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. With no message
    // shown, the empty request below keeps back() off an empty vector.
    EXPECT_EQ(messages.shown.size(), 1u);
    MessageBoxRequest shown = messages.shown.empty() ? MessageBoxRequest{} : messages.shown.back();
    messages.shown.clear();
    return shown;
  }

  MemoryRangeTableStore store;
  ScriptedTextInput input;
  ScriptedMessageBoxes messages;
  // Declared last because members are built in order of declaration, and the library works on the
  // four objects passed here.
  RangeLibrary library{table, store, input, messages};
};

TEST_F(RangeLibraryTest, SaveListLoadOverwriteDelete) {
  Load(kThreeRows);
  SaveAs("gobo 10");
  ASSERT_EQ(input.asked.size(), 1u);
  EXPECT_EQ(input.asked[0].title, "Quorvex - Zandrel");
  EXPECT_EQ(input.asked[0].prompt, "Name of the new range table:");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(library.Names(), std::vector<std::string>{"gobo 10"});
  EXPECT_EQ(library.Selected(), 0) << "the new table is selected";

  // The page must differ from the saved "gobo 10", or the load further down would prove nothing.
  table.Clear();
  // The blanks around the name are dropped. Digits sort by value, 2 before 10, so the new table
  // becomes entry 0 and the selection follows it there.
  SaveAs("  gobo 2 ");
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"gobo 2", "gobo 10"}));
  EXPECT_EQ(library.Selected(), 0);

  SelectName("gobo 10");
  canvas.boxes.clear();
  library.Load();
  EXPECT_EQ(table.Rows(), kThreeRows);
  EXPECT_EQ(canvas.boxes.size(), 3u) << "redrawn as after clear";

  // Over write: the question, then the table on the page replaces the saved one.
  SelectName("gobo 2");
  messages.answers = {MessageAnswer::Yes};
  library.Overwrite();
  const MessageBoxRequest question = TakeMessage();
  EXPECT_EQ(question.text, "Replace the saved range table \"gobo 2\" with the table on this page?");
  EXPECT_EQ(question.title, "Quorvex - Zandrel");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.defaultAnswer, MessageAnswer::No);
  // "gobo 2" was saved from the cleared page with one range. The three ranges come from the load
  // of "gobo 10" just before.
  EXPECT_EQ(store.Load("gobo 2").ranges, kThreeRanges);
  EXPECT_EQ(library.Names()[static_cast<std::size_t>(library.Selected())], "gobo 2");

  messages.answers = {MessageAnswer::Yes};
  library.Delete();
  EXPECT_EQ(TakeMessage().text, "Delete the saved range table \"gobo 2\"?");
  EXPECT_EQ(library.Names(), std::vector<std::string>{"gobo 10"});
  EXPECT_FALSE(library.HasSelection());
  EXPECT_FALSE(store.files.contains("gobo 2"));
}

TEST_F(RangeLibraryTest, NoToTheQuestionsChangesNothing) {
  SaveAs("gobo");
  const auto saved = store.files;
  // The page now differs from the saved table, so an overwrite in spite of the No would show in
  // store.files.
  Load(kThreeRows);
  library.Select(0);
  for (const auto& act : {&RangeLibrary::Overwrite, &RangeLibrary::Delete}) {
    messages.answers = {MessageAnswer::No};
    (library.*act)();
    EXPECT_EQ(TakeMessage().buttons, MessageButtons::YesNo);
    EXPECT_EQ(store.files, saved);
    EXPECT_EQ(library.Selected(), 0);
  }
}

TEST_F(RangeLibraryTest, WithoutASelectionLoadOverwriteAndDeleteDoNothing) {
  SaveAs("gobo");
  // Saving selected the new table, so the selection has to be taken away by hand.
  library.Select(kNoSelection);
  Load(kThreeRows);
  const auto saved = store.files;
  for (const auto& act : {&RangeLibrary::Load, &RangeLibrary::Overwrite, &RangeLibrary::Delete}) {
    (library.*act)();
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(store.files, saved);
  EXPECT_EQ(table.Rows(), kThreeRows);
  // The list holds one name, so 0 is the only valid index and 1 is the first past the end.
  library.Select(1);
  EXPECT_FALSE(library.HasSelection()) << "past the end selects nothing";
}

TEST_F(RangeLibraryTest, RefusedNamesLeaveTheLibraryUnchanged) {
  SaveAs("gobo wheel");
  const auto saved = store.files;
  // Names are trimmed before they are checked: three blanks count as empty, and " gobo wheel "
  // collides with "gobo wheel". 61 letters are one more than the limit.
  const struct {
    std::string typed;
    std::string message;
  } cases[] = {
      {"", "Please give the range table a name."},
      {"   ", "Please give the range table a name."},
      {"gobos/wheel", "A range table name cannot contain / or \\."},
      {"gobos\\wheel", "A range table name cannot contain / or \\."},
      {"gobo\twheel", "A range table name cannot contain tabs, line breaks or other control characters."},
      {std::string(61, 'g'), "A range table name can be at most 60 characters long."},
      {"gobo wheel",
       "There is already a range table named \"gobo wheel\". To replace it, select it in the list and press "
       "\"over write\"."},
      {" gobo wheel ",
       "There is already a range table named \"gobo wheel\". To replace it, select it in the list and press "
       "\"over write\"."},
  };
  Load(kThreeRows);
  for (const auto& c : cases) {
    SaveAs(c.typed);
    const MessageBoxRequest refusal = TakeMessage();
    EXPECT_EQ(refusal.text, c.message) << c.typed;
    EXPECT_EQ(refusal.title, "Quorvex - Zandrel");
    EXPECT_EQ(refusal.buttons, MessageButtons::Ok);
    EXPECT_EQ(refusal.icon, MessageIcon::Warning);
    EXPECT_EQ(store.files, saved) << c.typed;
  }
  // No answer is queued this time. A cancelled prompt ends the save without a message, unlike an
  // empty name, which is refused with one.
  library.SaveNew();  // cancelled
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(store.files, saved);
}

TEST_F(RangeLibraryTest, ADamagedTableIsRefusedAndTheTableOnThePageStays) {
  // Written into the store behind the library's back, so Refresh has to run before the name can be
  // selected.
  store.files["broken"] = "Zandrel range table 1\n0\t99\t\"a\"\n";
  library.Refresh();
  library.Select(0);
  Load(kThreeRows);
  // The open editor is a witness: a load that touched the page before checking the whole file
  // would close it.
  grid.SetCurrentCell(2, kRangeLabel);
  table.OpenRangeEditor(geometry);
  canvas.boxes.clear();
  library.Load();
  EXPECT_EQ(TakeMessage().text,
            "The range table \"broken\" cannot be loaded from broken: line 2: the last range ends at 99, not at "
            "255. The table on this page stays as it is.");
  EXPECT_EQ(table.Rows(), kThreeRows);
  EXPECT_TRUE(table.Editor().shown) << "a refused load leaves the editor alone";
  EXPECT_TRUE(canvas.boxes.empty());
}

TEST_F(RangeLibraryTest, FailuresAreToldAndATableGoneMeanwhileLeavesTheList) {
  SaveAs("gobo");
  SaveAs("prism");
  store.failure = "No space left on device";
  library.Select(0);
  messages.answers = {MessageAnswer::Yes};
  library.Overwrite();
  // Overwrite showed two messages, the question and then the failure. TakeMessage expects exactly
  // one, so the question is removed first.
  messages.shown.erase(messages.shown.begin());  // the question
  EXPECT_EQ(TakeMessage().text, "The range table \"gobo\" could not be saved (gobo): No space left on device.");
  SaveAs("new");
  EXPECT_EQ(TakeMessage().text, "The range table \"new\" could not be saved (new): No space left on device.");
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"gobo", "prism"}));

  store.failure.clear();
  // The list still names "gobo", since no Refresh follows. Load finds it gone, tells so and drops
  // the entry.
  store.files.erase("gobo");
  library.Select(0);
  library.Load();
  EXPECT_EQ(TakeMessage().text, "The range table \"gobo\" is no longer saved (gobo).");
  EXPECT_EQ(library.Names(), std::vector<std::string>{"prism"});
  EXPECT_EQ(table.Rows(), kOneRow);
}

// --- The range table's side of a load -----------------------------------------

TEST_F(RangeTableTest, LoadRangesReplacesEveryRowDropsThePendingEditAndClosesThePanel) {
  // Starting from one row, the table grows to three, shrinks to one and grows again, so rows left
  // over from an earlier load would be noticed.
  for (const SavedRangeTable& ranges : {kThreeRanges, SavedRangeTable{{0, 255, "all"}}, kThreeRanges}) {
    grid.SetCurrentCell(1, kRangeLabel);
    table.OpenRangeEditor(geometry);
    table.SetEditorText("typed, not entered");
    table.AutoSplit();
    canvas.boxes.clear();
    ASSERT_TRUE(table.LoadRanges(ranges));
    EXPECT_EQ(table.Ranges(), ranges);
    EXPECT_EQ(table.Rows().front().number, "1");
    // Only the first row carries "1". With a single range, front and back are the same row.
    EXPECT_EQ(table.Rows().back().number, ranges.size() == 1 ? "1" : "#");
    EXPECT_EQ(canvas.boxes.size(), ranges.size());
    EXPECT_FALSE(table.Editor().shown);
    EXPECT_EQ(table.Editor().pendingRow, 0);
    EXPECT_FALSE(table.SplitPanel().shown);
    table.CommitRangeEdit();
    EXPECT_EQ(table.Ranges(), ranges) << "the dropped edit writes nothing";
  }
}

TEST_F(RangeTableTest, LoadRangesRefusesRangesWithGaps) {
  Load(kThreeRows);
  // Three ways to leave values uncovered: no range at all, 100 missing between 99 and 101, and an
  // end at 254 instead of 255.
  for (const SavedRangeTable& ranges :
       {SavedRangeTable{}, SavedRangeTable{{0, 99, "a"}, {101, 255, "b"}}, SavedRangeTable{{0, 254, "a"}}}) {
    EXPECT_FALSE(table.LoadRanges(ranges));
    EXPECT_EQ(table.Rows(), kThreeRows);
  }
  EXPECT_TRUE(canvas.boxes.empty());
}

}  // namespace
}  // namespace zandrel
