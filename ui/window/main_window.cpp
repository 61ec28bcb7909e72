// SPDX-License-Identifier: MIT
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <string>

#include "core/profile/profile_writer.h"
#include "core/steps/profile_opening.h"
#include "ui/grid/cell_overlay.h"
#include "ui/grid/grid_widget.h"
#include "ui/widgets/usage_picture.h"
#include "ui/window/grid_undo.h"
#include "ui/window/kind_buttons.h"
#include "ui/window/multi_line_text.h"
#include "ui/window/profile_drop.h"
#include "ui/window/range_library_panel.h"

namespace zandrel {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

QTextDocument* DocumentOf(QWidget* box) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    return plain->document();
  }
  return qobject_cast<QTextEdit*>(box)->document();
}

// Where the shown page stands, in twips.
constexpr int kPageLeft = 120;
constexpr int kPageTop = 120;

// An in-cell editor's frame: captioned with its column, in front of the grid
// and kept on its cell while it is open.
void ShowEditorFrame(QGroupBox* frame, CellOverlay& overlay, bool shown, const std::string& caption, int row, int col) {
  if (shown) {
    frame->setTitle(ToQt(caption));
    frame->raise();
    overlay.Follow(row, col);
  } else {
    overlay.Hide();
  }
}

// A text grid of the size the layout gives the grid control of that name.
TextGrid GridOfDesign(std::string_view name) {
  const GridSpec* design = FindGridSpec(name);
  Q_ASSERT(design != nullptr);
  return TextGrid(design->rows, design->cols);
}

bool IsEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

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
  return 0;
}

}  // namespace

// Only the first page and the window's own controls are built before the
// window is first painted; the other pages follow at once after that paint,
// or as soon as anything asks for one of their controls. What the user sees
// first is the same.
MainWindow::MainWindow(WizardPorts ports, QWidget* parent)
    : QWidget(parent),
      ports_(std::move(ports)),
      channelGrid_(GridOfDesign("table")),
      rangeGrid_(GridOfDesign("range")),
      bandColours_(ports_.clock, ports_.random),
      channels_(channelGrid_),
      rpict_(std::make_unique<UsagePicture>()),
      ranges_(rangeGrid_, *rpict_, bandColours_) {
  SetUpWindow(*this);
  BuildControls(*this, ControlFactory(), controls_, [](const ControlSpec& design) { return PageOf(design) <= 0; });
  controls_.SetRestBuilder([this] { CompleteWindow(); });
  undo_ = new GridUndo(*this, [this] { CommitOpenEditors(); });
  ConnectFirstPage();
  ApplyButtons(ButtonsForStep(state_.CurrentStep));
  controls_.Get<QLabel>("errormessage", state_.CurrentStep)->clear();
  FitCaptions(controls_);
  drops_ = new ProfileDropTarget(this, [this](const std::string& path) { OpenProfile(path); });
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, [this] { OpenProfileDialog(); });
}

void MainWindow::CompleteWindow() {
  BuildControls(
      *this, [this](const ControlSpec& design, QWidget* container) { return BuildControl(design, container); },
      controls_, [](const ControlSpec&) { return true; });
  ConnectOtherPages();
  drops_->WatchChildren();
  Load();
  FitCaptions(controls_);
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !completionPosted_) {
    completionPosted_ = true;
    QTimer::singleShot(0, this, [this] { controls_.BuildRest(); });
  }
  return QWidget::event(event);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BuildControl(const ControlSpec& design, QWidget* parent) {
  const std::string_view name = design.name;
  if (name == "table" || name == "range") {
    std::unique_ptr<GridWidget>& view = name == "table" ? table_ : range_;
    view = std::make_unique<GridWidget>(name == "table" ? channelGrid_ : rangeGrid_, parent);
    GridWidget* widget = view.get();
    if (const GridSpec* settings = FindGridSpec(name)) {
      widget->SetFormatString(settings->formatString);
      widget->SetScrollBars(settings->scrollBars == ScrollBars::Vertical ? GridScrollBars::VerticalOnly
                                                                         : GridScrollBars::Both);
      widget->SetUserColumnResize(settings->userResizesColumns);
    }
    return widget;
  }
  if (name == "rpict") {
    rpict_->setParent(parent);
    return rpict_.get();
  }
  return nullptr;
}

void MainWindow::ConnectFirstPage() {
  OnClick("nexts", [this] { NextsClick(); });
  OnClick("previous", [this] { PreviousClick(); });
  OnClick("finished", [this] { FinishedClick(); });
  OnClick("cancel", [this] { CancelClick(); });
  for (const KindButton& option : kKindButtons) {
    connect(controls_.Get<QRadioButton>(option.name), &QRadioButton::toggled, this,
            [this, kind = option.kind](bool checked) { KindToggled(kind, checked); });
  }
  ConnectCheckedFields(kGeneralPage, {"manifacturer", "model", "nameondesk"});
}

void MainWindow::OnClick(ControlName name, const std::function<void()>& handler, int index) {
  connect(controls_.Get<QAbstractButton>(name, index), &QAbstractButton::clicked, this, handler);
}

// Every change of a page's values may change what its checks say.
void MainWindow::ConnectCheckedFields(int page, std::initializer_list<ControlName> names) {
  for (const ControlName name : names) {
    connect(controls_.Get<QLineEdit>(name), &QLineEdit::textEdited, this, [this, page] { PageChanged(page); });
  }
}

void MainWindow::ConnectOtherPages() {
  channels_.SetCommitHook([this] { ranges_.DrawChannelUsage(); });
  library_ = std::make_unique<RangeLibraryPanel>(
      RangeLibrary(ranges_, ports_.rangeTables, ports_.textInput, ports_.messages), controls_,
      [this](const std::function<void()>& change) { RangeOperation(change); });
  OnClick("goonrange", [this] { UpdateNextOrFinish(); });
  ConnectCheckedFields(kPanTiltPage, {"degreespan", "degreestilt"});
  for (const ControlName name : {ControlName("morecomment"), ControlName("patchdisplay")}) {
    connect(DocumentOf(controls_.Find(name)), &QTextDocument::contentsChanged, this,
            [this] { PageChanged(kTextsPage); });
  }

  // Channel grid
  connect(table_.get(), &GridWidget::Click, this, [this] { CommitCellEdit(); });
  connect(table_.get(), &GridWidget::DblClick, this, [this] { OpenCellEditor(); });
  connect(table_.get(), &GridWidget::KeyPress, this, [this](char16_t) { OpenCellEditor(); });
  auto* editcombo = controls_.Get<QComboBox>("editcombo");
  editcombo->installEventFilter(this);
  editcombo->view()->installEventFilter(this);
  if (editcombo->lineEdit() != nullptr) {
    editcombo->lineEdit()->installEventFilter(this);
  }
  cellOverlay_ = std::make_unique<CellOverlay>(*table_, *controls_.Find("editframe"));
  OnClick("add", [this] { ChannelOperation([this] { channels_.AddLine(); }); });
  OnClick("delete", [this] { ChannelOperation([this] { channels_.DeleteLine(); }); });
  OnClick("adddef", [this] { ChannelOperation([this] { channels_.ShowPresetPanel(); }); });
  for (int index = 0; index < controls_.Count("Command6"); ++index) {
    OnClick(
        "Command6", [this, index] { ChannelOperation([this, index] { channels_.ApplyPreset(index); }); }, index);
  }

  // Range table
  connect(range_.get(), &GridWidget::Click, this, [this] { CommitRangeEdit(); });
  connect(range_.get(), &GridWidget::DblClick, this, [this] { OpenRangeEditor(); });
  connect(range_.get(), &GridWidget::KeyPress, this, [this](char16_t) { OpenRangeEditor(); });
  controls_.Get<QLineEdit>("redittext")->installEventFilter(this);
  rangeOverlay_ = std::make_unique<CellOverlay>(*range_, *controls_.Find("reditframe"));
  table_->installEventFilter(this);
  range_->installEventFilter(this);
  OnClick("rclear", [this] { RangeOperation([this] { ranges_.Clear(); }); });
  OnClick("rmerge", [this] { RangeOperation([this] { ranges_.Merge(); }); });
  OnClick("Command1", [this] { RangeOperation([this] { ranges_.CloseSplitPanel(); }); });
  OnClick("rgo", [this] {
    ranges_.SetCountText(FromQt(controls_.Get<QLineEdit>("arno")->text()));
    ranges_.SetPrefixText(FromQt(controls_.Get<QLineEdit>("arpre")->text()));
    RangeOperation([this] { ranges_.Split(); });
  });
  OnClick("Command2", [this] {
    bool focusCount = false;
    RangeOperation([this, &focusCount] { focusCount = ranges_.AutoSplit(); });
    if (focusCount) {
      auto* arno = controls_.Get<QLineEdit>("arno");
      arno->setText(ToQt(ranges_.SplitPanel().countText));
      arno->setFocus();
      arno->selectAll();
    }
  });
}

// ---- Navigation -----------------------------------------------------------

void MainWindow::Load() {
  state_.CurrentStep = 0;
  ShowStep();
  channels_.Startup();
  ranges_.Clear();
  ShowChannelEditor();
  ShowRangeState();
  undo_->ClearHistory();
  filled_ = CaptureProfile();
  unchangedCount_ = filled_.dmxchannels;
}

void MainWindow::ShowStep() {
  state_.FinishAllowed = FinishAllowedOn(state_.CurrentStep);
  for (int page = 0; page < controls_.Count("stepf"); ++page) {
    controls_.Find("stepf", page)->setVisible(false);
  }
  QWidget* shown = controls_.Find("stepf", state_.CurrentStep);
  shown->move(kPageLeft / kTwipsPerPixel, kPageTop / kTwipsPerPixel);
  shown->setVisible(true);
  controls_.Get<QLabel>("errormessage", state_.CurrentStep)->clear();
  ApplyButtons(ButtonsForStep(state_.CurrentStep));
  if (state_.CurrentStep == kTextsPage) {
    const auto* manifacturer = controls_.Get<QLineEdit>("manifacturer");
    const auto* model = controls_.Get<QLineEdit>("model");
    QWidget* comment = controls_.Find("morecomment");
    SetMultiLineText(comment, WithFreshCreationNote(MultiLineText(comment),
                                                    CreationNote(ports_.clock.Now(), FromQt(manifacturer->text()),
                                                                 FromQt(model->text()))));
  }
  if (state_.CurrentStep == kRangesPage) {
    library_->Refresh();
  }
  ShowComplaints();
}

void MainWindow::ApplyButtons(const NavigationButtons& buttons) {
  controls_.Find("previous")->setEnabled(buttons.previous);
  controls_.Find("nexts")->setEnabled(buttons.nexts);
  controls_.Find("finished")->setEnabled(buttons.finished);
  controls_.Find("cancel")->setEnabled(buttons.cancel);
}

void MainWindow::NextsClick() {
  CommitCellEdit();
  checkedPages_[static_cast<std::size_t>(state_.CurrentStep)] = true;
  state_.CurrentStep = NextStep(state_.CurrentStep);
  ShowStep();
}

void MainWindow::PreviousClick() {
  state_.CurrentStep = PreviousStep(state_.CurrentStep);
  ShowStep();
}

void MainWindow::UpdateNextOrFinish() {
  ApplyButtons(ButtonsForOptionalSteps(CheckValue(controls_.Get<QCheckBox>("goonrange")),
                                       CheckValue(controls_.Get<QCheckBox>("goonpalettes")),
                                       CheckValue(controls_.Get<QCheckBox>("goonmacros"))));
}

void MainWindow::CancelClick() { QueryUnload(); }

bool MainWindow::QueryUnload() {
  MessageBoxRequest question;
  question.text = "Are you sure you want to quit? Any data collected will be lost!";
  question.title = kWindowCaption;
  question.buttons = MessageButtons::YesNo;
  question.icon = MessageIcon::Warning;
  question.defaultAnswer = MessageAnswer::No;
  if (ports_.messages.Show(question) != MessageAnswer::Yes) {
    return false;
  }
  ports_.endProgram();
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (QueryUnload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::FinishedClick() {
  const ProfileWriterPorts writer{ports_.browse, ports_.messages, ports_.clock, ports_.files, ports_.settings};
  FixtureProfile profile = CaptureProfile();
  if (WriteProfile(profile, writer) == WriteResult::Written) {
    filled_ = std::move(profile);  // nothing is lost by opening another one now
  }
}

FixtureKind MainWindow::SelectedKind() const {
  if (controls_.Get<QRadioButton>("mirror")->isChecked()) {
    return FixtureKind::Mirror;
  }
  if (controls_.Get<QRadioButton>("movinghead")->isChecked()) {
    return FixtureKind::MovingHead;
  }
  return FixtureKind::OtherKind;
}

bool MainWindow::AnyKindSelected() const {
  for (const ControlName option : {ControlName("movinghead"), ControlName("mirror"), ControlName("otherkind")}) {
    if (controls_.Get<QRadioButton>(option)->isChecked()) {
      return true;
    }
  }
  return false;
}

void MainWindow::KindToggled(FixtureKind kind, bool checked) {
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
  PageChanged(kGeneralPage);
}

const FixtureProfile& MainWindow::CaptureProfile() {
  FixtureProfile& profile = captured_;
  profile.manifacturer = FromQt(controls_.Get<QLineEdit>("manifacturer")->text());
  profile.model = FromQt(controls_.Get<QLineEdit>("model")->text());
  profile.nameondesk = FromQt(controls_.Get<QLineEdit>("nameondesk")->text());
  profile.kind = SelectedKind();
  profile.degreespan = FromQt(controls_.Get<QLineEdit>("degreespan")->text());
  profile.degreestilt = FromQt(controls_.Get<QLineEdit>("degreestilt")->text());
  profile.dmxchannels = FromQt(controls_.Get<QLabel>("dmxchannels")->text());
  profile.patchdisplay = MultiLineText(controls_.Find("patchdisplay"));
  profile.morecomment = MultiLineText(controls_.Find("morecomment"));
  return profile;
}

// ---- Checks ---------------------------------------------------------------

void MainWindow::ShowComplaints() {
  checkedRevision_ = channelGrid_.Revision();
  const std::vector<Complaint> complaints = CheckProfile(CaptureProfile(), AnyKindSelected());
  const std::vector<PageComplaints> pages = ComplaintsByPage(complaints, checkedPages_, kTextsPage);
  for (int page = 0; page < controls_.Count("errormessage"); ++page) {
    auto* label = controls_.Get<QLabel>("errormessage", page);
    label->setText(ToQt(pages[static_cast<std::size_t>(page)].summary));
    label->setToolTip(ToQt(pages[static_cast<std::size_t>(page)].details));
  }
}

void MainWindow::PageChanged(int page) {
  checkedPages_[static_cast<std::size_t>(page)] = true;
  ShowComplaints();
}

// ---- Channel grid -----------------------------------------------------------

void MainWindow::TakeCellEditorField() {
  const auto* combo = controls_.Get<QComboBox>("editcombo");
  const int index = combo->currentIndex();
  const bool entryChosen = index >= 0 && combo->itemText(index) == combo->currentText();
  channels_.SetField(FromQt(combo->currentText()), entryChosen ? index : -1);
}

void MainWindow::ChannelOperation(const std::function<void()>& operation) {
  TakeCellEditorField();
  undo_->Record(channels_, operation, [this] { FollowStep(*table_); });
  ShowChannelEditor();
}

void MainWindow::CommitCellEdit() {
  ChannelOperation([this] { channels_.CommitCellEdit(); });
}

void MainWindow::OpenCellEditor() {
  table_->ScrollToCell(channelGrid_.Row(), channelGrid_.Col(), controls_.Find("editframe")->size());
  channels_.OpenCellEditor(*table_);
  const CellEditor& editor = channels_.Editor();
  if (!editor.shown) {
    return;
  }
  auto* combo = controls_.Get<QComboBox>("editcombo");
  combo->clear();
  for (const std::string& entry : editor.list) {
    combo->addItem(ToQt(entry));
  }
  combo->setCurrentIndex(-1);
  combo->setEditText(ToQt(editor.fieldText));
  ShowChannelEditor();
  combo->setFocus();
  if (combo->lineEdit() != nullptr) {
    combo->lineEdit()->end(false);
  }
}

void MainWindow::CancelCellEdit() {
  table_->SetFocus();
  channels_.CancelCellEdit();
  ShowChannelEditor();
}

void MainWindow::ShowChannelEditor() {
  const CellEditor& editor = channels_.Editor();
  auto* frame = controls_.Get<QGroupBox>("editframe");
  frame->setProperty("tag", QString::number(editor.targetIndex));
  ShowEditorFrame(frame, *cellOverlay_, editor.shown, editor.caption, editor.targetIndex / channelGrid_.Cols(),
                  editor.targetIndex % channelGrid_.Cols());
  // The panel stays in front of the editor it may be opened over.
  QWidget* panel = controls_.Find("defaultsframe");
  panel->setVisible(channels_.PresetPanelShown());
  panel->raise();
  if (const std::optional<int> count = channels_.ChannelCount()) {
    controls_.Get<QLabel>("dmxchannels")->setText(QString::number(*count));
    checkedPages_[kChannelPage] = true;  // the grid has been changed
  }
  if (channelGrid_.Revision() != checkedRevision_) {
    ShowComplaints();
  }
}

// ---- Range table -----------------------------------------------------------

void MainWindow::RangeOperation(const std::function<void()>& operation) {
  ranges_.SetEditorText(FromQt(controls_.Get<QLineEdit>("redittext")->text()));
  undo_->Record(ranges_, operation, [this] { FollowStep(*range_); });
  ShowRangeState();
}

void MainWindow::CommitRangeEdit() {
  RangeOperation([this] { ranges_.CommitRangeEdit(); });
}

void MainWindow::OpenRangeEditor() {
  range_->ScrollToCell(rangeGrid_.Row(), rangeGrid_.Col(), controls_.Find("reditframe")->size());
  const bool focusText = ranges_.OpenRangeEditor(*range_);
  auto* text = controls_.Get<QLineEdit>("redittext");
  text->setText(ToQt(ranges_.Editor().text));
  ShowRangeState();
  if (focusText) {
    text->setFocus();
    text->end(false);
  }
}

void MainWindow::CancelRangeEdit() {
  range_->SetFocus();
  ranges_.CancelRangeEdit();
  ShowRangeState();
}

void MainWindow::ShowRangeState() {
  const RangeEditorState& editor = ranges_.Editor();
  auto* frame = controls_.Get<QGroupBox>("reditframe");
  frame->setProperty("tag", QString::number(editor.pendingRow));
  controls_.Find("redittext")->setProperty("tag", QString::number(editor.pendingColumn));
  ShowEditorFrame(frame, *rangeOverlay_, editor.shown, editor.caption, editor.pendingRow, editor.pendingColumn);

  const SplitPanelState& panel = ranges_.SplitPanel();
  auto* autoframe = controls_.Find("autoframe");
  autoframe->setProperty("tag", QString::number(panel.rememberedRow));
  controls_.Get<QLabel>("autolabel")->setText(ToQt(panel.description));
  autoframe->setVisible(panel.shown);
  if (panel.shown) {
    autoframe->raise();
  }
}

// ---- Undo and redo ---------------------------------------------------------

// As a click on its grid would, so that the edit is a step of its own.
void MainWindow::CommitOpenEditors() {
  if (channels_.Editor().shown) {
    CommitCellEdit();
  }
  if (ranges_.Editor().shown) {
    CommitRangeEdit();
  }
}

// Everything that follows the grid follows it again, and its current cell,
// on the row the step changed, is shown.
void MainWindow::FollowStep(GridWidget& view) {
  if (&view == table_.get()) {
    if (!channels_.ChannelCount()) {
      controls_.Get<QLabel>("dmxchannels")->setText(ToQt(unchangedCount_));
    }
    ShowChannelEditor();
  } else {
    ShowRangeState();
  }
  view.ShowCurrentCell();
  view.scrollTo(view.currentIndex());
}

// ---- Keys -----------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return QWidget::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (EditorKey(watched, key)) {
    return true;
  }
  // The grids take every character key for their editors, but Enter and Esc
  // belong to the split panel's buttons while it is shown.
  if ((watched == table_.get() || watched == range_.get()) && SplitPanelKey(key)) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Enter in an editor commits it, also on an entry of the open drop-down list,
// which it picks first; Esc abandons the edit. Either gives the grid the focus.
bool MainWindow::EditorKey(const QObject* watched, const QKeyEvent* key) {
  const bool escape = key->key() == Qt::Key_Escape;
  if (!IsEnterKey(key) && !escape) {
    return false;
  }
  auto* combo = controls_.Get<QComboBox>("editcombo");
  if (watched == combo->view() && IsEnterKey(key)) {
    const QModelIndex entry = combo->view()->currentIndex();
    if (entry.isValid()) {
      combo->setCurrentIndex(entry.row());
    }
    combo->hidePopup();
    table_->SetFocus();
    CommitCellEdit();
    return true;
  }
  if (watched == combo || watched == combo->lineEdit()) {
    if (escape) {
      CancelCellEdit();
    } else {
      table_->SetFocus();
      CommitCellEdit();
    }
    return true;
  }
  if (watched == controls_.Find("redittext")) {
    if (escape) {
      CancelRangeEdit();
    } else {
      range_->SetFocus();
      CommitRangeEdit();
    }
    return true;
  }
  return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!SplitPanelKey(event)) {
    QWidget::keyPressEvent(event);
  }
}

// The split panel's OK and X are the window's default and cancel buttons
// while the panel is shown, and nothing while it is hidden.
bool MainWindow::SplitPanelKey(const QKeyEvent* key) {
  const ControlSpec* design = IsEnterKey(key)                ? &DefaultButton()
                              : key->key() == Qt::Key_Escape ? &CancelButton()
                                                             : nullptr;
  if (design == nullptr) {
    return false;
  }
  auto* button = qobject_cast<QAbstractButton*>(controls_.Find(*design));
  if (!button->isVisible()) {
    return false;
  }
  button->click();
  return true;
}

}  // namespace zandrel
