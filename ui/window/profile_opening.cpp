// SPDX-License-Identifier: MIT
// The window's part in opening a profile: the core reads the file, warns and
// asks (core/steps/profile_opening.h); the window fills its pages with the
// profile as if the user had typed it.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/checks/profile_check.h"
#include "core/steps/profile_opening.h"
#include "ui/window/grid_undo.h"
#include "ui/window/kind_buttons.h"
#include "ui/window/main_window.h"
#include "ui/window/multi_line_text.h"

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
  LastProfileFolder(ports_.settings).RememberFileAt(AbsolutePath(path));
  if (opening.lossReport) {
    ports_.messages.Show(*opening.lossReport);
  }
  return true;
}

void MainWindow::OpenProfileDialog() {
  if (const std::optional<std::string> path =
          ports_.openDialog.ShowOpen(ProfileOpenRequest(LastProfileFolder(ports_.settings)))) {
    OpenProfile(*path);
  }
}

// A cell edit still open counts too: opening would drop it.
bool MainWindow::HoldsEnteredData() {
  return zandrel::HoldsEnteredData(CaptureProfile(), filled_) || channels_.Editor().shown;
}

// Every value where the user would have typed or picked it; the range table
// stays as it is.
void MainWindow::FillPages(const FixtureProfile& profile) {
  channels_.ReplaceRows(profile.channels);
  ShowChannelEditor();
  for (const auto& [name, text] :
       {std::pair{ControlName("manifacturer"), &profile.manifacturer}, std::pair{ControlName("model"), &profile.model},
        std::pair{ControlName("nameondesk"), &profile.nameondesk}}) {
    controls_.Get<QLineEdit>(name)->setText(QString::fromStdString(*text));
  }
  ShowKind(profile);
  controls_.Get<QLineEdit>("degreespan")->setText(QString::fromStdString(profile.degreespan));
  controls_.Get<QLineEdit>("degreestilt")->setText(QString::fromStdString(profile.degreestilt));
  SetMultiLineText(controls_.Find("patchdisplay"), profile.patchdisplay);
  SetMultiLineText(controls_.Find("morecomment"), profile.morecomment);
  controls_.Get<QLabel>("dmxchannels")->setText(QString::fromStdString(profile.dmxchannels));
  for (const int page : {kGeneralPage, kPanTiltPage, kChannelPage}) {
    checkedPages_[static_cast<std::size_t>(page)] = true;
  }
  state_.CurrentStep = 0;
  ShowStep();
  filled_ = CaptureProfile();
  unchangedCount_ = profile.dmxchannels;
  undo_->ClearHistory();  // the grid was replaced outside any step
}

// Selecting a kind sets the degree boxes as a click does; with no kind
// selected they are open for typing, as at start-up.
void MainWindow::ShowKind(const FixtureProfile& profile) {
  const std::optional<FixtureKind> kind = KindButtonFor(profile);
  for (const KindButton& button : kKindButtons) {
    auto* option = controls_.Get<QRadioButton>(button.name);
    if (kind == button.kind) {
      option->setChecked(true);
    } else if (option->isChecked()) {
      option->setAutoExclusive(false);
      option->setChecked(false);
      option->setAutoExclusive(true);
    }
  }
  const bool enabled = kind ? PanTiltDefaults(*kind).enabled : true;
  controls_.Find("degreespan")->setEnabled(enabled);
  controls_.Find("degreestilt")->setEnabled(enabled);
}

}  // namespace zandrel
