// SPDX-License-Identifier: MIT
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/checks/profile_check.h"
#include "core/common/window_caption.h"
#include "core/ports/clock.h"
#include "core/profile/profile_writer.h"
#include "core/steps/profile_opening.h"
#include "core/steps/recent_profiles.h"
#include "core/steps/saving.h"
#include "ui/window/channel_grid_presenter.h"
#include "ui/window/complaint_labels.h"
#include "ui/window/field_controls.h"
#include "ui/window/grid_undo.h"
#include "ui/window/kind_buttons.h"
#include "ui/window/multi_line_text.h"
#include "ui/window/profile_drop.h"
#include "ui/window/range_grid_presenter.h"
#include "ui/window/range_library_panel.h"
#include "ui/window/window_pages.h"
#include "ui/window/window_wiring.h"

namespace zandrel {
namespace {

// A check box's value as the design counts it: 0 clear, 1 ticked, 2 grey.
int CheckValue(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    case Qt::Unchecked:
      break;
  }
  // Only Unchecked breaks out of the switch, so a clear box arrives here as 0.
  return 0;
}

// The file's name first, then the window's caption; [*] stands for the mark
// shown while the pages hold work not saved.
QString TitleFor(const QString& file) {
  const QString caption = QString::fromUtf8(kWindowCaption);
  // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is left as
  // it is. A path ending in "spot.txt" gives "spot.txt[*] - " and the caption; Qt draws the [*] as
  // a mark only while the window is flagged modified.
  return file.isEmpty() ? QStringLiteral("%1[*]").arg(caption)
                        : QStringLiteral("%1[*] - %2").arg(QFileInfo(file).fileName(), caption);
}

}  // namespace

// Members are built in the order the header declares them, so ports_ and controls_ are ready for
// the presenters that use them. The parameter ports is empty after the move; later initialisers
// must read ports_. The ChannelsShown callback reaches complaints_, which is built after
// channelPresenter_, so it must not fire before then.
MainWindow::MainWindow(WizardPorts ports, QWidget* parent)
    : QWidget(parent),
      ports_(std::move(ports)),
      channelPresenter_(std::make_unique<ChannelGridPresenter>(controls_, [this] { ChannelsShown(); })),
      rangePresenter_(std::make_unique<RangeGridPresenter>(controls_, ports_.clock, ports_.random)),
      complaints_(std::make_unique<ComplaintLabels>(controls_)),
      wiring_(std::make_unique<WindowWiring>(*this, controls_, Handlers())) {
  // Ties captured_'s channel rows to the channel grid: CaptureProfile only asks the presenter for
  // UpdateRows and then returns captured_. captured_ is declared before the presenter and so
  // outlives it.
  channelPresenter_->MirrorRows(captured_.channels);
  // Passed as a function, not a fixed history, because the answer depends on the page shown when
  // the key is pressed.
  new GridUndo(*this, [this] { return ShownGridHistory(); });
  // The controls stand on a canvas that grows with the window and, on a
  // screen smaller than the design, scrolls.
  SetUpWindow(*this);
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setFocusPolicy(Qt::NoFocus);
  canvas_ = new QWidget();
  // The filter uses pages_ and statusLine_, both set further down. That works because Qt holds
  // back paint and resize events until a widget is shown.
  canvas_->installEventFilter(this);
  // The scroll area takes ownership of the canvas, which was made without a parent for that
  // reason.
  scroller->setWidget(canvas_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  // Work goes on in reach: the control taking the focus scrolls into view.
  connect(qApp, &QApplication::focusChanged, this, [this, scroller](QWidget*, QWidget* now) {
    // now is null when the focus leaves the program. A control of a dialog is no descendant of the
    // canvas, so it scrolls nothing here.
    if (now != nullptr && canvas_->isAncestorOf(now)) {
      scroller->ensureWidgetVisible(now, 0, 0);
    }
  });
  // StartOtherPages uses drops_, which is assigned further down, so it must not run before that
  // assignment.
  pages_ = std::make_unique<WindowPages>(
      *canvas_, controls_,
      [this](const ControlSpec& design, QWidget* container) { return MakeGridControl(design, container); },
      [this] { StartOtherPages(); });
  statusLine_ = new QLabel(canvas_);
  statusLine_->setObjectName(QStringLiteral("statusline"));
  PlaceStatusLine();
  wiring_->ConnectFirstPage();
  ApplyButtons(ButtonsForStep(state_.CurrentStep));
  controls_.Get<QLabel>("errormessage", state_.CurrentStep)->clear();
  // No font is measured before the first paint: the first page's captions
  // fit their boxes as designed, and are fitted with the rest right after it.
  drops_ = new ProfileDropTarget(this, [this](const std::string& path, std::size_t others) {
    // others counts the dropped URLs besides the one taken: three dropped files give 2. The
    // message follows only a file that did open, so a refused or failed one does not claim to be
    // opened.
    if (OpenOrImport(path) && others > 0) {
      ports_.messages.Show(OnlyTheFirstFileOpened(path, others));
    }
  });
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, [this] { OpenProfileDialog(); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this), &QShortcut::activated, this,
          [this] { ImportFromLibraryDialog(); });
  // Ctrl+PgDn and Alt+Right step on, as in other tabbed windows.
  for (const auto& [keys, name] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), ControlName("nexts")},
                                   std::pair{QKeySequence(Qt::ALT | Qt::Key_Right), ControlName("nexts")},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), ControlName("previous")},
                                   std::pair{QKeySequence(Qt::ALT | Qt::Key_Left), ControlName("previous")}}) {
    // The init-capture copies the name into the lambda, which runs long after the loop's list is
    // gone.
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, button = name] { PressButton(button); });
  }
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
          [this] { SaveToFile(); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
          [this] { SaveAs(); });
  setWindowTitle(TitleFor({}));
  TakeRememberedPlace();
}

// Defined here, not in the header, because the unique_ptr members need their types complete to
// delete them, and the header only declares those types.
MainWindow::~MainWindow() = default;

std::array<GridPresenter*, 2> MainWindow::GridPresenters() const {
  return {channelPresenter_.get(), rangePresenter_.get()};
}

WindowHandlers MainWindow::Handlers() {
  // Called from the constructor's initialiser list, while pages_ and library_ do not exist yet.
  // The lambdas only store this, so nothing is read until a handler is called. The finished button
  // goes to SaveAs, with its dialog, while Ctrl+S goes to SaveToFile.
  return {.next = [this] { NextsClick(); },
          .previous = [this] { PreviousClick(); },
          .finished = [this] { SaveAs(); },
          .cancel = [this] { QueryUnload(); },
          .importLibrary = [this] { ImportFromLibraryDialog(); },
          .optionalSteps = [this] { UpdateNextOrFinish(); },
          .kindToggled = [this](FixtureKind kind, bool checked) { KindToggled(kind, checked); },
          .pageChanged = [this](int page) { PageChanged(page); }};
}

void MainWindow::StartOtherPages() {
  library_ = std::make_unique<RangeLibraryPanel>(
      RangeLibrary(rangePresenter_->Table(), ports_.rangeTables, ports_.textInput, ports_.messages), controls_,
      [this](const std::function<void()>& change) { rangePresenter_->Operation(change); });
  wiring_->ConnectOtherPages(*channelPresenter_, *rangePresenter_);
  // The drop target's constructor watched only the children that existed then. WatchChildren
  // removes its filter before installing it, so a child seen twice still has one filter.
  drops_->WatchChildren();
  complaints_->LeadToLines([this](int page, int gridRow) {
    // Only the channel page's complaints lead to a grid line; a call for another page does
    // nothing.
    if (page == kChannelPage) {
      channelPresenter_->ShowLine(gridRow);
    }
  });
  // Comes last because it shows the state of both grids and takes the baseline that later changes
  // are measured against.
  Load();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_) {
    if (event->type() == QEvent::Paint) {
      pages_->Painted();
    } else if (event->type() == QEvent::Resize) {
      // Passes how far the canvas differs from the design: a canvas 100 wider and 40 taller gives
      // (100, 40). The status line is placed afterwards, as it is measured from the "previous"
      // button's position.
      FollowWindowSize(controls_, canvas_->size() - DesignedClientSize());
      PlaceStatusLine();
    }
  }
  // The events are only observed: passing them to the base class lets the canvas still paint and
  // resize itself.
  return QWidget::eventFilter(watched, event);
}

// As the window last stood, or at its designed size, and within the screen.
void MainWindow::TakeRememberedPlace() {
  const QRect screen = this->screen()->availableGeometry();
  const std::optional<WindowPlace> remembered = ReadWindowPlace(ports_.settings.Value(kWindowPlaceKey));
  const QSize designed = DesignedClientSize();
  // Without a remembered place the designed size is centred: on a screen 1920 wide starting at x
  // 0, a design 800 wide would stand at (1920 - 800) / 2 = 560.
  const WindowPlace wanted = remembered.value_or(WindowPlace{screen.x() + (screen.width() - designed.width()) / 2,
                                                             screen.y() + (screen.height() - designed.height()) / 2,
                                                             designed.width(), designed.height()});
  // Remembered places are fitted too, since the screen may be smaller or arranged differently than
  // in the last run.
  const WindowPlace place = FitOnScreen(wanted, {screen.x(), screen.y(), screen.width(), screen.height()});
  // Placed before it shows, so that a message at start-up stands over it.
  resize(place.width, place.height);
  move(place.left, place.top);
}

// Where the frame stands, and the size within it, as move and resize take them.
void MainWindow::RememberPlace() {
  ports_.settings.SetValue(kWindowPlaceKey, WindowPlaceText({x(), y(), width(), height()}));
}

QWidget* MainWindow::MakeGridControl(const ControlSpec& design, QWidget* parent) {
  const std::string_view name = design.name;
  for (GridPresenter* presenter : GridPresenters()) {
    if (presenter->ViewName().View() == name) {
      return presenter->MakeView(parent);
    }
  }
  if (name == "rpict") {
    return rangePresenter_->MakePicture(parent);
  }
  // Null means that the design entry is neither of the two grids nor the usage picture.
  return nullptr;
}

// ---- Navigation -----------------------------------------------------------

void MainWindow::Load() {
  state_.CurrentStep = 0;
  ShowStep();
  channelPresenter_->Startup();
  rangePresenter_->Clear();
  channelPresenter_->ShowState();
  rangePresenter_->ShowState();
  // Cleared after both grids are set up, so that undo cannot go back past their starting state.
  ClearGridHistories();
  // The baseline for unsaved work is taken once the grids hold their starting rows; taken earlier,
  // those rows would count as entered data.
  filled_ = CaptureProfile();
  channelPresenter_->SetUnchangedCount(filled_.dmxchannels);
}

void MainWindow::ShowStep() {
  pages_->Show(state_.CurrentStep);
  controls_.Get<QLabel>("errormessage", state_.CurrentStep)->clear();
  ApplyButtons(ButtonsForStep(state_.CurrentStep));
  // Done at each showing of the page, so a manufacturer or model changed on an earlier page
  // reaches the creation note when the user comes back here.
  if (state_.CurrentStep == kTextsPage) {
    const std::string manifacturer = controls_.Get<QLineEdit>("manifacturer")->text().toStdString();
    const std::string model = controls_.Get<QLineEdit>("model")->text().toStdString();
    QWidget* comment = controls_.Find("morecomment");
    SetMultiLineText(
        comment, WithFreshCreationNote(MultiLineText(comment), CreationNote(ports_.clock.Now(), manifacturer, model)));
  }
  if (state_.CurrentStep == kRangesPage) {
    library_->Refresh();
  }
  // Runs after the comment box is rewritten, because it also captures the fields and compares them
  // with filled_ for the unsaved mark.
  ShowComplaints();
  pages_->FocusWork(state_.CurrentStep);
}

void MainWindow::ApplyButtons(const NavigationButtons& buttons) {
  controls_.Find("previous")->setEnabled(buttons.previous);
  controls_.Find("nexts")->setEnabled(buttons.nexts);
  controls_.Find("finished")->setEnabled(buttons.finished);
  controls_.Find("cancel")->setEnabled(buttons.cancel);
}

// Goes through the button's own click, so that a shortcut runs the same handler as the mouse and
// obeys the enabling set by ApplyButtons.
void MainWindow::PressButton(ControlName name) {
  auto* button = controls_.Get<QAbstractButton>(name);
  if (button->isEnabled()) {
    button->click();
  }
}

void MainWindow::NextsClick() {
  // The open edit is committed before the page is marked and its checks are shown, so that the
  // complaints cover the value just typed.
  channelPresenter_->CommitEdit();
  // Must come before CurrentStep changes: the page being left is the one to mark as checked.
  complaints_->MarkChecked(state_.CurrentStep);
  state_.CurrentStep = NextStep(state_.CurrentStep);
  ShowStep();
}

void MainWindow::PreviousClick() {
  // Unlike Next, going back does not mark the page being left as checked.
  state_.CurrentStep = PreviousStep(state_.CurrentStep);
  ShowStep();
}

void MainWindow::UpdateNextOrFinish() {
  // The three values go in as CheckValue counts them: with only "goonrange" ticked the call
  // receives 1, 0, 0.
  ApplyButtons(ButtonsForOptionalSteps(CheckValue(controls_.Get<QCheckBox>("goonrange")),
                                       CheckValue(controls_.Get<QCheckBox>("goonpalettes")),
                                       CheckValue(controls_.Get<QCheckBox>("goonmacros"))));
}

bool MainWindow::QueryUnload() {
  const QuitChoice choice = AskToQuit(HoldsEnteredData(), ports_.messages);
  // SaveToFile runs only if the user chose to save. When that save fails or is cancelled the
  // program stays open, so the work is not lost.
  if (choice == QuitChoice::Stay || (choice == QuitChoice::SaveThenQuit && !SaveToFile())) {
    return false;
  }
  // The place is stored before endProgram, while the window still has its geometry.
  RememberPlace();
  ports_.endProgram();
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The cancel button calls QueryUnload directly; closing the window comes through here, so both
  // ask the same question. An ignored event keeps the window open.
  if (QueryUnload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// ---- Saving -----------------------------------------------------------------

bool MainWindow::SaveAs() { return Save(&SaveProfileAs); }

bool MainWindow::SaveToFile() { return Save(&SaveToProfileFile); }

// A cell edit still open is part of the work, so it is committed first.
bool MainWindow::Save(SaveRule rule) {
  if (channelPresenter_->EditorShown()) {
    channelPresenter_->CommitEdit();
  }
  const ProfileWriterPorts writer{ports_.browse, ports_.messages, ports_.clock, ports_.files, ports_.settings};
  // A copy, although CaptureProfile returns a reference: it is moved into filled_ below, and
  // captured_ must keep its values.
  FixtureProfile profile = CaptureProfile();
  // profileFile_ and saveTarget_ go in by non-const reference, so the save rule can update where
  // the next Ctrl+S writes.
  const SaveOutcome outcome =
      rule(profile, CheckProfile(profile, AnyKindSelected(controls_)), writer, profileFile_, saveTarget_);
  if (outcome.result != WriteResult::Written) {
    // Leaves before filled_, the title and the recent list are touched, so the work still counts
    // as unsaved.
    return false;
  }
  filled_ = std::move(profile);  // nothing is lost by opening another one now
  // Needs the new filled_ from the line above, because it ends by comparing the window with it.
  // The note is set after this, as a window still found modified has its status line cleared.
  ShowFile(outcome.path);
  RecentProfiles(ports_.settings)
      .Remember(QFileInfo(QString::fromStdString(outcome.path)).absoluteFilePath().toStdString());
  statusLine_->setText(QString::fromStdString(SavedNote(outcome.path, ports_.clock.Now())));
  statusLine_->setToolTip(QString::fromStdString(outcome.path));
  return true;
}

// Between the program's name and the buttons, on their line.
void MainWindow::PlaceStatusLine() {
  const auto* name = controls_.Get<QLabel>("Label8");
  const QWidget* first = controls_.Find("previous");
  const int left = name->x() + name->fontMetrics().horizontalAdvance(name->text()) + 16;
  // With the name at x 10, its text 100 wide and the first button at x 400, left is 126 and the
  // width 400 - 8 - 126 = 266. When the text reaches the button, max keeps the width at 0 instead
  // of negative.
  statusLine_->setGeometry(left, first->y(), std::max(0, first->x() - 8 - left), first->height());
}

void MainWindow::ShowFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  setWindowFilePath(file);
  setWindowTitle(TitleFor(file));
  ShowUnsavedWork();
}

// After every change: the rows are compared in the grid, not copied.
// The note of the last save goes with the first change after it.
void MainWindow::ShowUnsavedWork() {
  // The namespace is spelled out because the member function of the same name would otherwise hide
  // the free one.
  setWindowModified(zandrel::HoldsEnteredData(CaptureFieldValues(), channelPresenter_->Grid(), filled_));
  if (isWindowModified()) {
    statusLine_->clear();
  }
}

void MainWindow::KindToggled(FixtureKind kind, bool checked) {
  // Changing from one kind to another toggles two buttons; only the one now selected sets the
  // degree boxes.
  if (!checked) {
    return;
  }
  const PanTiltSetting setting = PanTiltDefaults(kind);
  for (const auto& [name, text] : {std::pair{ControlName("degreespan"), setting.degreespan},
                                   std::pair{ControlName("degreestilt"), setting.degreestilt}}) {
    auto* box = controls_.Get<QLineEdit>(name);
    box->setEnabled(setting.enabled);
    box->setText(QString::fromUtf8(text));
  }
  // Comes after both boxes have their new texts, so that the checks read the new degrees and not
  // the old ones.
  PageChanged(kGeneralPage);
}

const FixtureProfile& MainWindow::CaptureProfile() {
  // Fields first, then the channel rows, both into captured_. The returned reference shows
  // whatever the next capture writes, so a caller that needs a fixed state copies it, as Load and
  // Save do.
  CaptureFieldValues();
  channelPresenter_->UpdateRows();
  return captured_;
}

FixtureProfile& MainWindow::CaptureFieldValues() {
  CaptureFields(controls_, captured_);
  // With no button selected this is OtherKind, the same as if that button were chosen. The checks
  // are therefore given AnyKindSelected separately.
  captured_.kind = SelectedKind(controls_);
  return captured_;
}

// ---- Checks ---------------------------------------------------------------

void MainWindow::ShowComplaints() {
  // The channel rows' checks follow the grid: the rows need no copy.
  complaints_->Show(CaptureFieldValues(), AnyKindSelected(controls_), channelPresenter_->Checks(),
                    channelPresenter_->GridRevision());
  ShowImportAttention();
  ShowUnsavedWork();
}

void MainWindow::PageChanged(int page) {
  complaints_->MarkChecked(page);
  ShowComplaints();
}

void MainWindow::ChannelsShown() {
  // The count is kept from the grid's first change on, and undone with it.
  complaints_->MarkChanged(kChannelPage, channelPresenter_->Changed());
  // Complaints are worked out again only if those on show belong to another grid revision, so
  // showing an unchanged grid again costs no new check.
  if (!complaints_->ShownFor(channelPresenter_->GridRevision())) {
    ShowComplaints();
  }
}

// ---- Grids ----------------------------------------------------------------

GridHistory* MainWindow::ShownGridHistory() {
  for (GridPresenter* presenter : GridPresenters()) {
    if (presenter->Page() == state_.CurrentStep) {
      if (presenter->EditorShown()) {
        // Committed before the history is handed out, so an edit that changed the cell is the
        // newest step and the first one Ctrl+Z takes back.
        presenter->CommitEdit();
      }
      return &presenter->History();
    }
  }
  return nullptr;
}

void MainWindow::ClearGridHistories() {
  for (GridPresenter* presenter : GridPresenters()) {
    presenter->History().Clear();
  }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // The split panel is offered the key first, and the preset panel only if that declines. A key
  // neither takes gets Qt's default handling.
  if (!rangePresenter_->SplitPanelKey(*event) && !channelPresenter_->PresetPanelKey(*event)) {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace zandrel
