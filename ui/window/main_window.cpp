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
#include <QTextEdit>
#include <QTimer>

#include <string>

#include "ui/grid/cell_overlay.h"
#include "ui/grid/grid_widget.h"
#include "core/profile/profile_writer.h"
#include "ui/widgets/usage_picture.h"

namespace zandrel {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

// Qt's editors separate lines with LF; the profile's texts with CR LF.
std::string MultiLineText(const QWidget* box) {
  QString text;
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) {
    text = plain->toPlainText();
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(box)) {
    text = rich->toPlainText();
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return FromQt(text);
}

void SetMultiLineText(QWidget* box, const std::string& text) {
  QString lines = ToQt(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->setPlainText(lines);
  } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    rich->setPlainText(lines);
  }
}

// Where the shown page stands, in twips.
constexpr int kPageLeft = 120;
constexpr int kPageTop = 120;

// An in-cell editor's frame: captioned with its column, in front of the grid
// and kept on its cell while it is open.
void ShowEditorFrame(QGroupBox* frame, CellOverlay& overlay, bool shown, const std::string& caption, int row,
                     int col) {
  if (shown) {
    frame->setTitle(ToQt(caption));
    frame->raise();
    overlay.Follow(row, col);
  } else {
    overlay.Hide();
  }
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
// or earlier when a handler needs them. What the user sees first is the same.
MainWindow::MainWindow(WizardPorts ports, QWidget* parent)
    : QWidget(parent), ports_(std::move(ports)), channelGrid_(2, kChannelColumnCount), rangeGrid_(2, 4) {
  SetUpWindow(*this);
  BuildControls(*this, ControlFactory(), controls_, [](const ControlSpec& design) { return PageOf(design) <= 0; });
  ConnectFirstPage();
  ApplyButtons(ButtonsForStep(state_.CurrentStep));
  controls_.Get<QLabel>("errormessage", state_.CurrentStep)->clear();
}

void MainWindow::CompleteWindow() {
  if (complete_) {
    return;
  }
  complete_ = true;
  BuildControls(
      *this, [this](const ControlSpec& design, QWidget* container) { return BuildControl(design, container); },
      controls_, [](const ControlSpec&) { return true; });
  ConnectOtherPages();
  Load();
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !complete_ && !completionPosted_) {
    completionPosted_ = true;
    QTimer::singleShot(0, this, [this] { CompleteWindow(); });
  }
  return QWidget::event(event);
}

const WindowControls& MainWindow::Controls() {
  CompleteWindow();
  return controls_;
}

// The grid views read their text grids until they go, so they go first.
MainWindow::~MainWindow() {
  cellOverlay_.reset();
  rangeOverlay_.reset();
  delete table_;
  delete range_;
}

QWidget* MainWindow::BuildControl(const ControlSpec& design, QWidget* parent) {
  const std::string_view name = design.name;
  if (name == "table" || name == "range") {
    TextGrid& grid = name == "table" ? channelGrid_ : rangeGrid_;
    auto* widget = new GridWidget(grid, parent);
    if (const GridSpec* settings = FindGridSpec(name)) {
      widget->SetFormatString(settings->formatString);
      widget->SetScrollBars(settings->scrollBars == ScrollBars::Vertical ? GridScrollBars::VerticalOnly
                                                                          : GridScrollBars::Both);
      widget->SetUserColumnResize(settings->userResizesColumns);
    }
    (name == "table" ? table_ : range_) = widget;
    return widget;
  }
  if (name == "rpict") {
    rpict_ = new UsagePicture(parent);
    return rpict_;
  }
  return nullptr;
}

void MainWindow::ConnectFirstPage() {
  OnClick("nexts", [this] { NextsClick(); });
  OnClick("previous", [this] { PreviousClick(); });
  OnClick("finished", [this] { FinishedClick(); });
  OnClick("cancel", [this] { CancelClick(); });
  const struct {
    const char* name;
    FixtureKind kind;
  } kinds[] = {{"movinghead", FixtureKind::MovingHead}, {"mirror", FixtureKind::Mirror},
               {"otherkind", FixtureKind::OtherKind}};
  for (const auto& option : kinds) {
    connect(controls_.Get<QRadioButton>(option.name), &QRadioButton::toggled, this,
            [this, kind = option.kind](bool checked) { KindToggled(kind, checked); });
  }
  ConnectCheckedFields(kGeneralPage, {"manifacturer", "model", "nameondesk"});
}

void MainWindow::OnClick(const char* name, const std::function<void()>& handler, int index) {
  connect(controls_.Get<QAbstractButton>(name, index), &QAbstractButton::clicked, this, handler);
}

// Every change of a page's values may change what its checks say.
void MainWindow::ConnectCheckedFields(int page, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    connect(controls_.Get<QLineEdit>(name), &QLineEdit::textEdited, this, [this, page] { PageChanged(page); });
  }
}

void MainWindow::ConnectOtherPages() {
  bandColours_ = std::make_unique<BandColours>(ports_.clock, ports_.random);
  channels_ = std::make_unique<ChannelEditor>(channelGrid_);
  ranges_ = std::make_unique<RangeTable>(rangeGrid_, *rpict_, *bandColours_);
  channels_->SetCommitHook([this] { ranges_->DrawChannelUsage(); });
  OnClick("goonrange", [this] { UpdateNextOrFinish(); });
  ConnectCheckedFields(kPanTiltPage, {"degreespan", "degreestilt"});

  // Channel grid
  connect(table_, &GridWidget::Click, this, [this] { CommitCellEdit(); });
  connect(table_, &GridWidget::DblClick, this, [this] { OpenCellEditor(); });
  connect(table_, &GridWidget::KeyPress, this, [this](char16_t) { OpenCellEditor(); });
  auto* editcombo = controls_.Get<QComboBox>("editcombo");
  editcombo->installEventFilter(this);
  editcombo->view()->installEventFilter(this);
  if (editcombo->lineEdit() != nullptr) {
    editcombo->lineEdit()->installEventFilter(this);
  }
  cellOverlay_ = std::make_unique<CellOverlay>(*table_, *controls_.Find("editframe"));
  OnClick("add", [this] { ChannelOperation([this] { channels_->AddLine(); }); });
  OnClick("delete", [this] { ChannelOperation([this] { channels_->DeleteLine(); }); });
  OnClick("adddef", [this] { ChannelOperation([this] { channels_->ShowPresetPanel(); }); });
  for (int index = 0; index < controls_.Count("Command6"); ++index) {
    OnClick("Command6", [this, index] { ChannelOperation([this, index] { channels_->ApplyPreset(index); }); }, index);
  }

  // Range table
  connect(range_, &GridWidget::Click, this, [this] { CommitRangeEdit(); });
  connect(range_, &GridWidget::DblClick, this, [this] { OpenRangeEditor(); });
  connect(range_, &GridWidget::KeyPress, this, [this](char16_t) { OpenRangeEditor(); });
  controls_.Get<QLineEdit>("redittext")->installEventFilter(this);
  rangeOverlay_ = std::make_unique<CellOverlay>(*range_, *controls_.Find("reditframe"));
  table_->installEventFilter(this);
  range_->installEventFilter(this);
  OnClick("rclear", [this] { RangeOperation([this] { ranges_->Clear(); }); });
  OnClick("rmerge", [this] { RangeOperation([this] { ranges_->Merge(); }); });
  OnClick("Command1", [this] { RangeOperation([this] { ranges_->CloseSplitPanel(); }); });
  OnClick("rgo", [this] {
    ranges_->SetCountText(FromQt(controls_.Get<QLineEdit>("arno")->text()));
    ranges_->SetPrefixText(FromQt(controls_.Get<QLineEdit>("arpre")->text()));
    RangeOperation([this] { ranges_->Split(); });
  });
  OnClick("Command2", [this] {
    bool focusCount = false;
    RangeOperation([this, &focusCount] { focusCount = ranges_->AutoSplit(); });
    if (focusCount) {
      auto* arno = controls_.Get<QLineEdit>("arno");
      arno->setText(ToQt(ranges_->SplitPanel().countText));
      arno->setFocus();
      arno->selectAll();
    }
  });
}

// ---- Navigation -----------------------------------------------------------

void MainWindow::Load() {
  state_.CurrentStep = 0;
  ShowStep();
  channels_->Startup();
  ranges_->Clear();
  ShowChannelEditor();
  ShowRangeState();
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
    SetMultiLineText(controls_.Find("morecomment"),
                     CreationNote(ports_.clock.Now(), FromQt(manifacturer->text()), FromQt(model->text())));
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
  CompleteWindow();
  CommitCellEdit();
  checkedPages_[static_cast<std::size_t>(state_.CurrentStep)] = true;
  state_.CurrentStep = NextStep(state_.CurrentStep);
  ShowStep();
}

void MainWindow::PreviousClick() {
  CompleteWindow();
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
  CompleteWindow();
  const ProfileWriterPorts writer{ports_.browse, ports_.messages, ports_.clock, ports_.files};
  WriteProfile(CaptureProfile(), writer);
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
  for (const char* option : {"movinghead", "mirror", "otherkind"}) {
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
  CompleteWindow();
  const PanTiltSetting setting = PanTiltDefaults(kind);
  for (const auto& [name, text] : {std::pair{"degreespan", setting.degreespan}, std::pair{"degreestilt", setting.degreestilt}}) {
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
  CompleteWindow();
  checkedPages_[static_cast<std::size_t>(page)] = true;
  ShowComplaints();
}

// ---- Channel grid -----------------------------------------------------------

void MainWindow::TakeCellEditorField() {
  const auto* combo = controls_.Get<QComboBox>("editcombo");
  const int index = combo->currentIndex();
  const bool entryChosen = index >= 0 && combo->itemText(index) == combo->currentText();
  channels_->SetField(FromQt(combo->currentText()), entryChosen ? index : -1);
}

void MainWindow::ChannelOperation(const std::function<void()>& operation) {
  TakeCellEditorField();
  operation();
  ShowChannelEditor();
}

void MainWindow::CommitCellEdit() {
  ChannelOperation([this] { channels_->CommitCellEdit(); });
}

void MainWindow::OpenCellEditor() {
  table_->ScrollToCell(channelGrid_.Row(), channelGrid_.Col(), controls_.Find("editframe")->size());
  channels_->OpenCellEditor(*table_);
  const CellEditor& editor = channels_->Editor();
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
  channels_->CancelCellEdit();
  ShowChannelEditor();
}

void MainWindow::ShowChannelEditor() {
  const CellEditor& editor = channels_->Editor();
  auto* frame = controls_.Get<QGroupBox>("editframe");
  frame->setProperty("tag", QString::number(editor.targetIndex));
  ShowEditorFrame(frame, *cellOverlay_, editor.shown, editor.caption, editor.targetIndex / channelGrid_.Cols(),
                  editor.targetIndex % channelGrid_.Cols());
  // The panel stays in front of the editor it may be opened over.
  QWidget* panel = controls_.Find("defaultsframe");
  panel->setVisible(channels_->PresetPanelShown());
  panel->raise();
  if (const std::optional<int> count = channels_->ChannelCount()) {
    controls_.Get<QLabel>("dmxchannels")->setText(QString::number(*count));
    checkedPages_[kChannelPage] = true;  // the grid has been changed
  }
  if (channelGrid_.Revision() != checkedRevision_) {
    ShowComplaints();
  }
}

// ---- Range table -----------------------------------------------------------

void MainWindow::RangeOperation(const std::function<void()>& operation) {
  ranges_->SetEditorText(FromQt(controls_.Get<QLineEdit>("redittext")->text()));
  operation();
  ShowRangeState();
}

void MainWindow::CommitRangeEdit() {
  RangeOperation([this] { ranges_->CommitRangeEdit(); });
}

void MainWindow::OpenRangeEditor() {
  range_->ScrollToCell(rangeGrid_.Row(), rangeGrid_.Col(), controls_.Find("reditframe")->size());
  const bool focusText = ranges_->OpenRangeEditor(*range_);
  auto* text = controls_.Get<QLineEdit>("redittext");
  text->setText(ToQt(ranges_->Editor().text));
  ShowRangeState();
  if (focusText) {
    text->setFocus();
    text->end(false);
  }
}

void MainWindow::CancelRangeEdit() {
  range_->SetFocus();
  ranges_->CancelRangeEdit();
  ShowRangeState();
}

void MainWindow::ShowRangeState() {
  const RangeEditorState& editor = ranges_->Editor();
  auto* frame = controls_.Get<QGroupBox>("reditframe");
  frame->setProperty("tag", QString::number(editor.pendingRow));
  controls_.Find("redittext")->setProperty("tag", QString::number(editor.pendingColumn));
  ShowEditorFrame(frame, *rangeOverlay_, editor.shown, editor.caption, editor.pendingRow, editor.pendingColumn);

  const SplitPanelState& panel = ranges_->SplitPanel();
  auto* autoframe = controls_.Find("autoframe");
  autoframe->setProperty("tag", QString::number(panel.rememberedRow));
  controls_.Get<QLabel>("autolabel")->setText(ToQt(panel.description));
  autoframe->setVisible(panel.shown);
  if (panel.shown) {
    autoframe->raise();
  }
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
  if ((watched == table_ || watched == range_) && SplitPanelKey(key)) {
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
  CompleteWindow();
  if (!SplitPanelKey(event)) {
    QWidget::keyPressEvent(event);
  }
}

// The split panel's OK and X are the window's default and cancel buttons
// while the panel is shown, and nothing while it is hidden.
bool MainWindow::SplitPanelKey(const QKeyEvent* key) {
  if (!controls_.Find("autoframe")->isVisible()) {
    return false;
  }
  if (IsEnterKey(key)) {
    controls_.Get<QAbstractButton>("rgo")->click();
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    controls_.Get<QAbstractButton>("Command1")->click();
    return true;
  }
  return false;
}

}  // namespace zandrel
