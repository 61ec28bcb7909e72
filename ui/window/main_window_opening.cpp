// SPDX-License-Identifier: MIT
// The window's part in opening a profile: the core reads the file, warns and
// asks (core/steps/profile_opening.h); the window fills its pages with the
// profile as if the user had typed it.
#include <QFileInfo>

#include "core/checks/profile_check.h"
#include "core/ports/open_dialog.h"
#include "core/profile/last_profile_folder.h"
#include "core/steps/profile_opening.h"
#include "core/steps/recent_profiles.h"
#include "ui/window/channel_grid_presenter.h"
#include "ui/window/complaint_labels.h"
#include "ui/window/field_controls.h"
#include "ui/window/grid_undo.h"
#include "ui/window/kind_buttons.h"
#include "ui/window/main_window.h"

namespace zandrel {
namespace {

std::string AbsolutePath(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

}  // namespace

bool MainWindow::OpenProfile(const std::string& path) {
  const ProfileOpening opening = OpenProfileFile(path, HoldsEnteredData(), {ports_.fileInput, ports_.messages});
  if (!opening.profile) {
    return false;
  }
  FillPages(*opening.profile);
  profileFile_ = AbsolutePath(path);
  LastProfileFolder(ports_.settings).RememberFileAt(profileFile_);
  RecentProfiles(ports_.settings).Remember(profileFile_);
  saveTarget_ = {profileFile_, opening.lossReport.has_value()};
  ShowFile(profileFile_);
  if (opening.lossReport) {
    ports_.messages.Show(*opening.lossReport);
  }
  return true;
}

void MainWindow::OpenProfileDialog() {
  OpenDialogRequest request = ProfileOpenRequest(LastProfileFolder(ports_.settings));
  request.recent = RecentProfiles(ports_.settings).Offered([](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
  });
  if (const std::optional<std::string> path = ports_.openDialog.ShowOpen(request)) {
    OpenProfile(*path);
  }
}

// A cell edit still open counts too: opening would drop it.
bool MainWindow::HoldsEnteredData() {
  return zandrel::HoldsEnteredData(CaptureProfile(), filled_) || channelPresenter_->EditorShown();
}

// Every value where the user would have typed or picked it; the range table
// stays as it is. Selecting a kind sets the degree boxes as a click does, so
// the degrees are filled after it.
void MainWindow::FillPages(const FixtureProfile& profile) {
  importNotes_.reset();
  saveTarget_ = {};  // a file opened sets it again
  channelPresenter_->ReplaceRows(profile.channels);
  channelPresenter_->ShowState();
  ShowKind(controls_, KindButtonFor(profile));
  FillFields(controls_, profile);
  for (const int page : {kGeneralPage, kPanTiltPage, kChannelPage}) {
    complaints_->MarkChecked(page);
  }
  state_.CurrentStep = 0;
  ShowStep();
  filled_ = CaptureProfile();
  channelPresenter_->SetUnchangedCount(profile.dmxchannels);
  ClearGridHistories();  // the grid was replaced outside any step
}

}  // namespace zandrel
