// SPDX-License-Identifier: MIT
#include "ui/layout/window_builder.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "ui/layout/layout_pictures.h"
#include "ui/layout/readable_colours.h"
#include "ui/layout/window_growth.h"
#include "ui/widgets/clean_text_boxes.h"

namespace zandrel {
namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

int Pixels(int twips) { return twips / kTwipsPerPixel; }

QColor Colour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The design's face where it is installed, else a sans-serif one of about
// its width (Liberation Sans; DejaVu Sans is wider and clips captions in the
// tight boxes). The family is chosen once: asking the font system to fall
// back from missing faces for every control costs more than building them.
const QString& DesignFamily() {
  static const QString family = [] {
    // The installed families as listed; hasFamily() would ask the font
    // system to resolve every missing name as an alias, which is slow.
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}) {
      const QString name = QString::fromUtf8(candidate);
      if (installed.contains(name)) {
        return name;
      }
    }
    return QString();
  }();
  return family;
}

// Sized in pixels so that text fills the twips boxes alike on every screen.
QFont DesignFont(const FontSpec& design) {
  QFont font;
  if (!DesignFamily().isEmpty()) {
    font.setFamily(DesignFamily());
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(std::lround(design.points * 96.0 / 72.0)));
  font.setBold(design.bold);
  font.setItalic(design.italic);
  return font;
}

// Under a dark palette the drawing is shaded to stand out from the face
// (role of palette) it is drawn on.
QPixmap ControlPicture(const ControlSpec& design, const QPalette& palette, QPalette::ColorRole face) {
  QPixmap picture = LayoutPicture(design.picture);
  if (design.maskColour) {
    picture.setMask(picture.createMaskFromColor(Colour(*design.maskColour), Qt::MaskInColor));
  }
  if (IsDarkPalette(palette)) {
    picture = QPixmap::fromImage(ReadableOn(picture.toImage(), palette.color(face)));
  }
  return picture;
}

bool HasHorizontalBar(ScrollBars bars) { return bars == ScrollBars::Horizontal || bars == ScrollBars::Both; }

bool HasVerticalBar(ScrollBars bars) { return bars == ScrollBars::Vertical || bars == ScrollBars::Both; }

// A multi-line box wraps its lines unless it can scroll sideways; the bars
// it has are always shown. Tab moves on to the next control.
template <class Edit>
void SetUpMultiLine(Edit& edit, const ControlSpec& design) {
  edit.setLineWrapMode(HasHorizontalBar(design.scrollBars) ? Edit::NoWrap : Edit::WidgetWidth);
  edit.setHorizontalScrollBarPolicy(HasHorizontalBar(design.scrollBars) ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
  edit.setVerticalScrollBarPolicy(HasVerticalBar(design.scrollBars) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit.setTabChangesFocus(true);
  edit.setPlainText(Text(design.text));
}

// A graphical button as the design draws it: the picture above a caption
// that wraps at its blanks, so "new line" takes two lines of its tall button
// instead of being cut short.
class GraphicalButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

  static constexpr int kMargin = 2;
  static constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

  // The caption's room with the picture at the top margin, the lowest place
  // the caption can be pushed to: a caption that fits there also fits below
  // the picture centred with it.
  QRect CaptionRoom() const { return rect().adjusted(kMargin, kMargin + iconSize().height(), -kMargin, -kMargin); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QRect textArea = rect().adjusted(kMargin, 0, -kMargin, 0);
    const int textHeight = fontMetrics().boundingRect(textArea, kCaptionFlags, caption).height();
    const int top = std::max(kMargin, (height() - iconSize().height() - textHeight) / 2);
    const QRect iconArea((width() - iconSize().width()) / 2, top, iconSize().width(), iconSize().height());
    icon().paint(&painter, iconArea, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.drawItemText(textArea.adjusted(0, iconArea.bottom() + 1, 0, -kMargin), kCaptionFlags, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
  }
};

// A push button whose caption shows its mnemonic letter underlined, which
// Alt presses it with while the window is active; its text stays the
// design's, as tests, screen readers and the caption fitting read it.
class MnemonicButton : public QPushButton {
 public:
  MnemonicButton(const QString& caption, char letter, QWidget* parent)
      : QPushButton(caption, parent), underlined_(Underlined(caption, letter)) {
    auto* shortcut =
        new QShortcut(QKeySequence(Qt::ALT | Qt::Key(QChar::fromLatin1(letter).toUpper().unicode())), this);
    connect(shortcut, &QShortcut::activated, this, [this] {
      if (isEnabled() && isVisible()) {
        click();
      }
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = underlined_;
    painter.drawControl(QStyle::CE_PushButton, option);
  }

 private:
  // The caption with "&" before the letter's first appearance.
  static QString Underlined(QString caption, char letter) {
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype at = caption.indexOf(QLatin1Char(letter), 0, Qt::CaseInsensitive);
    Q_ASSERT(at >= 0);
    return caption.insert(at, QLatin1Char('&'));
  }

  QString underlined_;
};

// Every text box keeps only what its kind may hold, so no control
// character reaches a handler, a file name or the profile.
QWidget* MakeTextBox(const ControlSpec& design, QWidget* parent) {
  if (!design.multiLine) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new SingleLineCleaner(edit));
    edit->setText(Text(design.text));
    if (design.maxLength > 0) {
      edit->setMaxLength(design.maxLength);
    }
    if (design.centred) {
      edit->setAlignment(Qt::AlignCenter);
    }
    return edit;
  }
  if (!design.centred) {
    auto* edit = new CleanMultiLineBox<QPlainTextEdit>(parent);
    SetUpMultiLine(*edit, design);
    return edit;
  }
  // Centred paragraphs need the rich text document's layout; the default
  // option keeps new and replaced lines centred too.
  auto* edit = new CleanMultiLineBox<QTextEdit>(parent);
  edit->setAcceptRichText(false);
  SetUpMultiLine(*edit, design);
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  edit->document()->setDefaultTextOption(option);
  return edit;
}

QWidget* MakeControl(const ControlSpec& design, QWidget* parent, const ControlFactory& factory) {
  switch (design.kind) {
    case ControlKind::Frame:
      return new QGroupBox(Text(design.text), parent);
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(Text(design.text));
      label->setWordWrap(true);
      label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      return label;
    }
    case ControlKind::TextBox:
      return MakeTextBox(design, parent);
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(Text(design.text), parent);
      box->setChecked(design.checked);
      return box;
    }
    case ControlKind::OptionButton:
      // Auto-exclusive: the option buttons of one container form its group.
      return new QRadioButton(Text(design.text), parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setValidator(new SingleLineCleaner(combo));
      combo->setEditText(Text(design.text));
      return combo;
    }
    case ControlKind::ListBox:
      return new QListWidget(parent);
    case ControlKind::Button:
      if (design.mnemonic != 0) {
        return new MnemonicButton(Text(design.text), design.mnemonic, parent);
      }
      return new QPushButton(Text(design.text), parent);
    case ControlKind::GraphicalButton: {
      auto* button = new GraphicalButton(parent);
      const QPixmap picture = ControlPicture(design, button->palette(), QPalette::Button);
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setIcon(QIcon(picture));
      button->setIconSize(picture.size());
      button->setText(Text(design.text));
      return button;
    }
    case ControlKind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      picture->setPixmap(ControlPicture(design, parent->palette(), QPalette::Window));
      return picture;
    }
    case ControlKind::Line: {
      auto* line = new QFrame(parent);
      line->setFrameShape(design.twips.width <= design.twips.height ? QFrame::VLine : QFrame::HLine);
      line->setFrameShadow(QFrame::Plain);
      return line;
    }
    case ControlKind::Grid:
    case ControlKind::PictureBox: {
      QWidget* made = factory ? factory(design, parent) : nullptr;
      Q_ASSERT(made == nullptr || made->parentWidget() == parent);
      return made != nullptr ? made : new QWidget(parent);
    }
  }
  Q_UNREACHABLE();
}

// Text boxes, combo and lists colour their field; the rest their face. A
// colour whose partner comes from a dark palette is shaded to stay readable
// against it; a design that fixes both keeps its text colour, and under a
// dark palette its background is shaded where the two would not read.
void ApplyColours(QWidget& control, const ControlSpec& design) {
  if (!design.background && !design.foreground) {
    return;
  }
  const bool field = design.kind == ControlKind::TextBox || design.kind == ControlKind::ComboBox ||
                     design.kind == ControlKind::ListBox;
  const QPalette::ColorRole backgroundRole = field ? QPalette::Base : QPalette::Window;
  const QPalette::ColorRole foregroundRole = field ? QPalette::Text : QPalette::WindowText;
  QPalette palette = control.palette();
  const bool dark = IsDarkPalette(palette);
  const bool fixesBoth = design.background && design.foreground;
  if (design.background) {
    const QColor designed = Colour(*design.background);
    const QColor against = fixesBoth ? Colour(*design.foreground) : palette.color(foregroundRole);
    palette.setColor(backgroundRole, dark ? ReadableAgainst(designed, against) : designed);
    if (!field) {
      control.setAutoFillBackground(true);
    }
  }
  if (design.foreground) {
    const QColor designed = Colour(*design.foreground);
    palette.setColor(foregroundRole,
                     dark && !fixesBoth ? ReadableAgainst(designed, palette.color(backgroundRole)) : designed);
  }
  control.setPalette(palette);
}

QRect PixelRect(const ControlSpec& design) {
  QRect rect(Pixels(design.twips.left), Pixels(design.twips.top), Pixels(design.twips.width),
             Pixels(design.twips.height));
  if (design.kind == ControlKind::Line) {
    // A straight line still needs one pixel across to be drawn.
    rect.setWidth(std::max(rect.width(), 1));
    rect.setHeight(std::max(rect.height(), 1));
  }
  return rect;
}

// A control that only grows keeps its place, which the window may have set
// (the page shown stands where pages are shown).
void PlaceGrown(QWidget& control, const ControlSpec& design, QSize extra) {
  const std::optional<Growth> growth = GrowthOf(design.name, design.index);
  if (!growth) {
    return;
  }
  const auto share = [](double part, int pixels) { return static_cast<int>(std::lround(part * pixels)); };
  QRect place = PixelRect(design);
  if (growth->moveX == 0 && growth->moveY == 0) {
    place.moveTopLeft(control.pos());
  }
  place.translate(share(growth->moveX, extra.width()), share(growth->moveY, extra.height()));
  place.setSize(place.size() + QSize(share(growth->growX, extra.width()), share(growth->growY, extra.height())));
  control.setGeometry(place);
}

void ApplySettings(QWidget& control, const ControlSpec& design, const QFont& windowFont) {
  control.setObjectName(Text(design.name));
  if (design.index != kNotInArray) {
    control.setProperty("index", design.index);
  }
  // Every control carries its font itself, so a frame's caption font does
  // not reach the controls inside it.
  control.setFont(design.font ? DesignFont(*design.font) : windowFont);
  control.setGeometry(PixelRect(design));
  ApplyColours(control, design);
  // A label is announced by its caption as it stands, since the window
  // rewrites some; the platform would name a frame in a frame after the
  // outer one, so every other control carries its name itself.
  if (design.accessibleName != nullptr) {
    control.setAccessibleName(Text(design.accessibleName));
  } else if (design.kind != ControlKind::Label) {
    control.setAccessibleName(Text(design.text));
  }
  if (design.tooltip != nullptr) {
    control.setToolTip(Text(design.tooltip));
  }
  if (design.tag != nullptr) {
    control.setProperty("tag", Text(design.tag));
  }
  if (design.defaultButton) {
    control.setProperty("defaultButton", true);
  }
  if (design.cancelButton) {
    control.setProperty("cancelButton", true);
  }
  control.setEnabled(!design.disabled);
  if (design.hidden) {
    control.hide();
  }
}

// A label's caption as QLabel lays it out in room.
QRect LabelExtent(const QLabel& label, const QFontMetrics& metrics, const QRect& room) {
  const int flags = static_cast<int>(label.alignment().toInt()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  return metrics.boundingRect(room, flags, label.text());
}

// The room QLabel lays its text out in.
QRect LabelRoom(const QLabel& label) {
  const int margin = label.margin();
  return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

// The largest parts of room that no cover touches.
std::vector<QRect> UncoveredParts(const QRect& room, const std::vector<QRect>& covers) {
  std::vector<QRect> parts{room};
  for (const QRect& cover : covers) {
    std::vector<QRect> cut;
    for (const QRect& part : parts) {
      if (!part.intersects(cover)) {
        cut.push_back(part);
        continue;
      }
      const QRect pieces[] = {
          QRect(part.topLeft(), QPoint(cover.left() - 1, part.bottom())),
          QRect(QPoint(cover.right() + 1, part.top()), part.bottomRight()),
          QRect(part.topLeft(), QPoint(part.right(), cover.top() - 1)),
          QRect(QPoint(part.left(), cover.bottom() + 1), part.bottomRight()),
      };
      std::copy_if(std::begin(pieces), std::end(pieces), std::back_inserter(cut),
                   [](const QRect& piece) { return piece.isValid(); });
    }
    parts = std::move(cut);
  }
  const auto area = [](const QRect& rect) { return rect.width() * rect.height(); };
  std::stable_sort(parts.begin(), parts.end(), [&area](const QRect& a, const QRect& b) { return area(a) > area(b); });
  std::vector<QRect> largest;
  for (const QRect& part : parts) {
    if (std::none_of(largest.begin(), largest.end(), [&part](const QRect& kept) { return kept.contains(part); })) {
      largest.push_back(part);
    }
  }
  return largest;
}

// Smaller is no longer readable: a caption that fits at no size down to
// this keeps its font, and the layout test names it.
constexpr int kSmallestCaptionPixels = 6;

// Gives a caption the largest font, no larger than its own, whose text lies
// in visible and off every cover, or lets a label wrap in an uncovered part.
// A caption that fits, as nearly all do, is measured once.
void FitCaption(QWidget& control, const QRect& visible, const std::vector<QRect>& covers) {
  QFont font = control.font();
  const std::optional<CaptionPlace> designed = PlaceCaption(control, font);
  const auto shows = [&visible, &covers](const QRect& extent) {
    return visible.contains(extent) && std::none_of(covers.begin(), covers.end(),
                                                    [&extent](const QRect& cover) { return cover.intersects(extent); });
  };
  if (!designed || (designed->room.contains(designed->extent) && shows(designed->extent))) {
    return;
  }
  auto* label = qobject_cast<QLabel*>(&control);
  const std::vector<QRect> parts =
      label != nullptr ? UncoveredParts(designed->room & visible, covers) : std::vector<QRect>{};
  for (int pixels = font.pixelSize(); pixels >= kSmallestCaptionPixels; --pixels) {
    font.setPixelSize(pixels);
    if (label == nullptr) {
      const std::optional<CaptionPlace> place = PlaceCaption(control, font);
      if (place->room.contains(place->extent) && shows(place->extent)) {
        control.setFont(font);
        return;
      }
      continue;
    }
    const QFontMetrics metrics(font, &control);
    for (const QRect& part : parts) {
      if (part.contains(LabelExtent(*label, metrics, part))) {
        const QRect& room = designed->room;
        label->setContentsMargins(label->contentsMargins() +
                                  QMargins(part.left() - room.left(), part.top() - room.top(),
                                           room.right() - part.right(), room.bottom() - part.bottom()));
        control.setFont(font);
        return;
      }
    }
  }
}

// Fits control's caption to what its container shows of its box, less the
// controls of its page that lie in front of it, in its own coordinates.
void FitCaptionBetweenSiblings(QWidget& control, const std::unordered_map<QWidget*, int>& pages) {
  const int page = pages.at(&control);
  const QWidget* container = control.parentWidget();
  const QRect box = control.geometry();
  const QRect visible = control.rect() & QRect(-box.topLeft(), container->size());
  std::vector<QRect> covers;
  const QObjectList& siblings = container->children();
  for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
    auto* sibling = qobject_cast<QWidget*>(siblings[i]);
    const auto found = pages.find(sibling);
    if (found != pages.end() && found->second == page && !sibling->isHidden() && sibling->geometry().intersects(box)) {
      covers.push_back((sibling->geometry() & box).translated(-box.topLeft()));
    }
  }
  FitCaption(control, visible, covers);
}

// One tab order for the whole window, lowest Tab first, over the controls
// that take focus by Tab.
void SetTabOrder(const std::vector<std::pair<int, QWidget*>>& tabbed) {
  std::vector<std::pair<int, QWidget*>> order;
  std::copy_if(tabbed.begin(), tabbed.end(), std::back_inserter(order),
               [](const auto& entry) { return (entry.second->focusPolicy() & Qt::TabFocus) != 0; });
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1].second, order[i].second);
  }
}

}  // namespace

std::optional<CaptionPlace> PlaceCaption(const QWidget& control, const QFont& font) {
  const QFontMetrics metrics(font, &control);
  const auto laidOut = [&metrics](const QRect& room, int flags, const QString& text) -> std::optional<CaptionPlace> {
    if (text.isEmpty()) {
      return std::nullopt;
    }
    return CaptionPlace{room, metrics.boundingRect(room, flags, text)};
  };
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->text().isEmpty()) {
      return std::nullopt;
    }
    const QRect room = LabelRoom(*label);
    return CaptionPlace{room, LabelExtent(*label, metrics, room)};
  }
  if (const auto* graphical = dynamic_cast<const GraphicalButton*>(&control)) {
    return laidOut(graphical->CaptionRoom(), GraphicalButton::kCaptionFlags, graphical->text());
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool pushButton = qobject_cast<const QPushButton*>(button) != nullptr;
    const QStyle::SubElement contents = pushButton ? QStyle::SE_PushButtonContents
                                        : qobject_cast<const QRadioButton*>(button) != nullptr
                                            ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_CheckBoxContents;
    const Qt::Alignment alignment = pushButton ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    const int flags = Qt::TextShowMnemonic | static_cast<int>(alignment.toInt());
    return laidOut(button->style()->subElementRect(contents, &option, button), flags, button->text());
  }
  if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
    if (frame->title().isEmpty()) {
      return std::nullopt;
    }
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.fontMetrics = metrics;
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return CaptionPlace{frame->rect(),
                        frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame)};
  }
  return std::nullopt;
}

void SetUpWindow(QWidget& window) {
  const WindowSpec& windowDesign = LayoutWindow();
  window.setWindowTitle(Text(windowDesign.caption));
  window.setWindowIcon(WindowIcon());
  window.setFont(DesignFont(windowDesign.font));
}

QSize DesignedClientSize() { return {Pixels(LayoutWindow().clientWidth), Pixels(LayoutWindow().clientHeight)}; }

void FollowWindowSize(WindowControls& controls, QSize extra) {
  controls.extra_ = extra.expandedTo(QSize(0, 0));
  for (const ControlSpec& design : LayoutControls()) {
    if (QWidget* control = controls.Built(design.name, design.index)) {
      PlaceGrown(*control, design, controls.extra_);
    }
  }
}

void BuildControls(QWidget& window, const ControlFactory& factory, WindowControls& controls,
                   const std::function<bool(const ControlSpec&)>& wanted) {
  const QFont windowFont = DesignFont(LayoutWindow().font);
  std::vector<QWidget*> inFront;
  for (const ControlSpec& design : LayoutControls()) {
    if (controls.Built(design.name, design.index) != nullptr || !wanted(design)) {
      continue;
    }
    QWidget* parent = design.parent.name == nullptr ? &window : controls.Built(design.parent.name, design.parent.index);
    Q_ASSERT(parent != nullptr);
    QWidget* control = MakeControl(design, parent, factory);
    ApplySettings(*control, design, windowFont);
    PlaceGrown(*control, design, controls.extra_);
    controls.Add(design, control);
    controls.pages_[control] = design.parent.name == nullptr ? PageOf(design) : controls.pages_.at(parent);
    controls.unfitted_.push_back(control);
    if (design.tab != kNoTab) {
      controls.tabbed_.emplace_back(design.tab, control);
    }
    if (design.inFront) {
      inFront.push_back(control);
    }
  }
  for (QWidget* control : inFront) {
    control->raise();
  }
  SetTabOrder(controls.tabbed_);
}

void FitCaptions(WindowControls& controls) {
  std::unordered_set<const QWidget*> grown;
  for (const QWidget* control : controls.unfitted_) {
    grown.insert(control->parentWidget());
  }
  controls.unfitted_.clear();
  for (const auto& [control, page] : controls.pages_) {
    if (grown.contains(control->parentWidget())) {
      FitCaptionBetweenSiblings(*control, controls.pages_);
    }
  }
}

void WindowControls::Add(const ControlSpec& design, QWidget* control) {
  Named& named = controls_[design.name];
  if (design.index == kNotInArray) {
    named.single = control;
    return;
  }
  const auto slot = static_cast<std::size_t>(design.index);
  if (named.elements.size() <= slot) {
    named.elements.resize(slot + 1, nullptr);
  }
  named.elements[slot] = control;
}

void WindowControls::SetRestBuilder(std::function<void()> buildRest) { buildRest_ = std::move(buildRest); }

void WindowControls::BuildRest() const {
  if (buildRest_) {
    const std::function<void()> buildRest = std::exchange(buildRest_, nullptr);
    buildRest();
  }
}

QWidget* WindowControls::Find(ControlName name, int index) const {
  if (QWidget* control = Built(name.View(), index)) {
    return control;
  }
  BuildRest();
  return Built(name.View(), index);
}

QWidget* WindowControls::Find(const ControlSpec& design) const { return Find(ControlName::Of(design), design.index); }

QWidget* WindowControls::Built(std::string_view name, int index) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) {
    return nullptr;
  }
  if (index == kNotInArray) {
    return found->second.single;
  }
  const std::vector<QWidget*>& elements = found->second.elements;
  if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) {
    return nullptr;
  }
  return elements[static_cast<std::size_t>(index)];
}

int WindowControls::Count(ControlName name) {
  const auto controls = LayoutControls();
  return static_cast<int>(std::count_if(controls.begin(), controls.end(), [name](const ControlSpec& design) {
    return design.index != kNotInArray && design.name == name.View();
  }));
}

}  // namespace zandrel
