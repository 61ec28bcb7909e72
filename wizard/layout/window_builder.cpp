#include "wizard/layout/window_builder.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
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
#include <utility>

#include "wizard/layout/layout_pictures.h"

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
QFont DesignFont(const FontSpec& spec) {
  QFont font;
  if (!DesignFamily().isEmpty()) {
    font.setFamily(DesignFamily());
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(std::lround(spec.points * 96.0 / 72.0)));
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  return font;
}

QPixmap ControlPicture(const ControlSpec& spec) {
  QPixmap picture = LayoutPicture(spec.picture);
  if (spec.maskColour) {
    picture.setMask(picture.createMaskFromColor(Colour(*spec.maskColour), Qt::MaskInColor));
  }
  return picture;
}

bool HasHorizontalBar(ScrollBars bars) {
  return bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
}

bool HasVerticalBar(ScrollBars bars) {
  return bars == ScrollBars::Vertical || bars == ScrollBars::Both;
}

// A multi-line box wraps its lines unless it can scroll sideways; the bars
// it has are always shown. Tab moves on to the next control.
template <class Edit>
void SetUpMultiLine(Edit& edit, const ControlSpec& spec) {
  edit.setLineWrapMode(HasHorizontalBar(spec.scrollBars) ? Edit::NoWrap : Edit::WidgetWidth);
  edit.setHorizontalScrollBarPolicy(HasHorizontalBar(spec.scrollBars) ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
  edit.setVerticalScrollBarPolicy(HasVerticalBar(spec.scrollBars) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
  edit.setTabChangesFocus(true);
  edit.setPlainText(Text(spec.text));
}

// A graphical button as the design draws it: the picture above a caption
// that wraps at its blanks, so "new line" takes two lines of its tall button
// instead of being cut short.
class GraphicalButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    constexpr int kMargin = 2;
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRect textArea = rect().adjusted(kMargin, 0, -kMargin, 0);
    const int textHeight = fontMetrics().boundingRect(textArea, flags, caption).height();
    const int top = std::max(kMargin, (height() - iconSize().height() - textHeight) / 2);
    const QRect iconArea((width() - iconSize().width()) / 2, top, iconSize().width(),
                         iconSize().height());
    icon().paint(&painter, iconArea, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.drawItemText(textArea.adjusted(0, iconArea.bottom() + 1, 0, -kMargin), flags,
                         palette(), isEnabled(), caption, QPalette::ButtonText);
  }
};

QWidget* MakeTextBox(const ControlSpec& spec, QWidget* parent) {
  if (!spec.multiLine) {
    auto* edit = new QLineEdit(Text(spec.text), parent);
    if (spec.maxLength > 0) {
      edit->setMaxLength(spec.maxLength);
    }
    if (spec.centred) {
      edit->setAlignment(Qt::AlignCenter);
    }
    return edit;
  }
  if (!spec.centred) {
    auto* edit = new QPlainTextEdit(parent);
    SetUpMultiLine(*edit, spec);
    return edit;
  }
  // Centred paragraphs need the rich text document's layout; the default
  // option keeps new and replaced lines centred too.
  auto* edit = new QTextEdit(parent);
  edit->setAcceptRichText(false);
  SetUpMultiLine(*edit, spec);
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  edit->document()->setDefaultTextOption(option);
  return edit;
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, const ControlFactory& factory) {
  switch (spec.kind) {
    case ControlKind::Frame:
      return new QGroupBox(Text(spec.text), parent);
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(Text(spec.text));
      label->setWordWrap(true);
      label->setAlignment((spec.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      return label;
    }
    case ControlKind::TextBox:
      return MakeTextBox(spec, parent);
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(Text(spec.text), parent);
      box->setChecked(spec.checked);
      return box;
    }
    case ControlKind::OptionButton:
      // Auto-exclusive: the option buttons of one container form its group.
      return new QRadioButton(Text(spec.text), parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setEditText(Text(spec.text));
      return combo;
    }
    case ControlKind::ListBox:
      return new QListWidget(parent);
    case ControlKind::Button:
      return new QPushButton(Text(spec.text), parent);
    case ControlKind::GraphicalButton: {
      auto* button = new GraphicalButton(parent);
      const QPixmap picture = ControlPicture(spec);
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setIcon(QIcon(picture));
      button->setIconSize(picture.size());
      button->setText(Text(spec.text));
      return button;
    }
    case ControlKind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      picture->setPixmap(ControlPicture(spec));
      return picture;
    }
    case ControlKind::Line: {
      auto* line = new QFrame(parent);
      line->setFrameShape(spec.twips.width <= spec.twips.height ? QFrame::VLine : QFrame::HLine);
      line->setFrameShadow(QFrame::Plain);
      return line;
    }
    case ControlKind::Grid:
    case ControlKind::PictureBox: {
      QWidget* made = factory ? factory(spec, parent) : nullptr;
      Q_ASSERT(made == nullptr || made->parentWidget() == parent);
      return made != nullptr ? made : new QWidget(parent);
    }
  }
  Q_UNREACHABLE();
}

// Text boxes, combo and lists colour their field; the rest their face.
void ApplyColours(QWidget& control, const ControlSpec& spec) {
  if (!spec.background && !spec.foreground) {
    return;
  }
  const bool field = spec.kind == ControlKind::TextBox || spec.kind == ControlKind::ComboBox ||
                     spec.kind == ControlKind::ListBox;
  QPalette palette = control.palette();
  if (spec.background) {
    palette.setColor(field ? QPalette::Base : QPalette::Window, Colour(*spec.background));
    if (!field) {
      control.setAutoFillBackground(true);
    }
  }
  if (spec.foreground) {
    palette.setColor(field ? QPalette::Text : QPalette::WindowText, Colour(*spec.foreground));
  }
  control.setPalette(palette);
}

QRect PixelRect(const ControlSpec& spec) {
  QRect rect(Pixels(spec.twips.left), Pixels(spec.twips.top), Pixels(spec.twips.width),
             Pixels(spec.twips.height));
  if (spec.kind == ControlKind::Line) {
    // A straight line still needs one pixel across to be drawn.
    rect.setWidth(std::max(rect.width(), 1));
    rect.setHeight(std::max(rect.height(), 1));
  }
  return rect;
}

void ApplySettings(QWidget& control, const ControlSpec& spec, const QFont& windowFont) {
  control.setObjectName(Text(spec.name));
  if (spec.index != kNotInArray) {
    control.setProperty("index", spec.index);
  }
  // Every control carries its font itself, so a frame's caption font does
  // not reach the controls inside it.
  control.setFont(spec.font ? DesignFont(*spec.font) : windowFont);
  control.setGeometry(PixelRect(spec));
  ApplyColours(control, spec);
  // A label is announced by its caption as it stands, since the window
  // rewrites some; the platform would name a frame in a frame after the
  // outer one, so every other control carries its name itself.
  if (spec.accessibleName != nullptr) {
    control.setAccessibleName(Text(spec.accessibleName));
  } else if (spec.kind != ControlKind::Label) {
    control.setAccessibleName(Text(spec.text));
  }
  if (spec.tooltip != nullptr) {
    control.setToolTip(Text(spec.tooltip));
  }
  if (spec.tag != nullptr) {
    control.setProperty("tag", Text(spec.tag));
  }
  if (spec.defaultButton) {
    control.setProperty("defaultButton", true);
  }
  if (spec.cancelButton) {
    control.setProperty("cancelButton", true);
  }
  control.setEnabled(!spec.disabled);
  if (spec.hidden) {
    control.hide();
  }
}

// One tab order for the whole window, lowest Tab first, over the controls
// that take focus by Tab.
void SetTabOrder(const std::vector<std::pair<int, QWidget*>>& tabbed) {
  std::vector<std::pair<int, QWidget*>> order;
  std::copy_if(tabbed.begin(), tabbed.end(), std::back_inserter(order),
               [](const auto& entry) { return (entry.second->focusPolicy() & Qt::TabFocus) != 0; });
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1].second, order[i].second);
  }
}

}  // namespace

WindowControls BuildWindow(QWidget& window, const ControlFactory& factory) {
  const WindowSpec& design = LayoutWindow();
  const QFont windowFont = DesignFont(design.font);
  window.setWindowTitle(Text(design.caption));
  window.setWindowIcon(WindowIcon());
  window.setFont(windowFont);
  window.setFixedSize(Pixels(design.clientWidth), Pixels(design.clientHeight));

  WindowControls controls;
  std::vector<std::pair<int, QWidget*>> tabbed;
  std::vector<QWidget*> inFront;
  for (const ControlSpec& spec : LayoutControls()) {
    QWidget* parent = spec.parent.name == nullptr
                          ? &window
                          : controls.Find(spec.parent.name, spec.parent.index);
    Q_ASSERT(parent != nullptr);
    QWidget* control = MakeControl(spec, parent, factory);
    ApplySettings(*control, spec, windowFont);
    controls.Add(spec, control);
    if (spec.tab != kNoTab) {
      tabbed.emplace_back(spec.tab, control);
    }
    if (spec.inFront) {
      inFront.push_back(control);
    }
  }
  for (QWidget* control : inFront) {
    control->raise();
  }
  SetTabOrder(tabbed);
  return controls;
}

void WindowControls::Add(const ControlSpec& spec, QWidget* control) {
  Named& named = controls_[spec.name];
  if (spec.index == kNotInArray) {
    named.single = control;
    return;
  }
  const auto slot = static_cast<std::size_t>(spec.index);
  if (named.elements.size() <= slot) {
    named.elements.resize(slot + 1, nullptr);
  }
  named.elements[slot] = control;
}

QWidget* WindowControls::Find(std::string_view name, int index) const {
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

int WindowControls::Count(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? 0 : static_cast<int>(found->second.elements.size());
}

}  // namespace zandrel
