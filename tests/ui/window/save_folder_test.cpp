// SPDX-License-Identifier: MIT
// The save dialog opens where the user last saved a profile, in this run of
// the program and in the next.
#include <gmock/gmock.h>

#include <QDir>

#include <string>

#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

class SaveFolderTest : public WindowTest {
 protected:
  // The folder "Finished!" opened the dialog in.
  std::string FinishAndSeeWhereTheDialogOpened() {
    dialog.calls.clear();
    GoToStep(3);
    Click("finished");
    for (const std::string& call : dialog.calls) {
      if (call.rfind("InitialFolder=", 0) == 0) {
        return call.substr(std::string("InitialFolder=").size());
      }
    }
    ADD_FAILURE() << "the dialog was given no folder";
    return {};
  }
};

TEST_F(SaveFolderTest, DialogOpensInTheFolderOfTheLastSave) {
  EnterSampleNames();
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("tour/rig")));
  const std::string tour = FilePath("tour");
  const std::string rig = FilePath("tour/rig");

  dialog.chosenPath = tour + "/SPOT250.R20";
  EXPECT_EQ(FinishAndSeeWhereTheDialogOpened(), "");  // the platform's own choice
  dialog.chosenPath = rig + "/SPOT250.R20";
  EXPECT_EQ(FinishAndSeeWhereTheDialogOpened(), tour);
  EXPECT_THAT(dialog.calls, testing::Contains("FileName=SPOT250.R20"));  // the name is made afresh
  dialog.confirms = false;
  EXPECT_EQ(FinishAndSeeWhereTheDialogOpened(), rig);
  EXPECT_EQ(FinishAndSeeWhereTheDialogOpened(), rig);  // a cancel changes nothing

  // The next run of the program, with the settings the last one left.
  StartWindow();
  EXPECT_EQ(FinishAndSeeWhereTheDialogOpened(), rig);
}

}  // namespace
}  // namespace zandrel
