// SPDX-License-Identifier: MIT
#include "ui/layout/window_builder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/layout/whole_window.h"
#include "ui/layout/layout_pictures.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// QRect is a global class, so this overload has to sit in the global namespace for googletest's
// argument-dependent lookup to find it. QRect(8, 96, 617, 321) prints as 8,96 617x321.
static void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace zandrel {

// googletest prints a failing parameter through a PrintTo found in the namespace of its type,
// which is why this one stands outside the unnamed namespace. It is only declared here because its
// body, at the end, needs Describe.
void PrintTo(const ControlSpec& design, std::ostream* out);

namespace {

// A null pointer gives a null QString, which compares equal to an empty one, so fields a design
// leaves unset can be compared with an unset Qt property.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Gives "stepf(3)" for a member of a control array and the bare name for any other control. The
// result also serves as the unique key of a control in EveryControlOnceAndTheArraysCounted.
std::string Describe(const ControlSpec& design) {
  if (design.index == kNotInArray) {
    return design.name;
  }
  return std::string(design.name) + "(" + std::to_string(design.index) + ")";
}

// A freshly built window with placeholders for the factory's kinds.
struct BuiltWindow {
  BuiltWindow() : controls(BuildWindow(window, nullptr)) {}
  // The window has to stay declared before the controls: members are initialised in the order of
  // declaration, and the constructor hands the window to BuildWindow while it initialises the
  // controls.
  QWidget window;
  WindowControls controls;

  QWidget* At(const ControlSpec& design) const { return controls.Find(design); }
};

// The name is compared with what the meta-object reports, which is the most derived class that has
// Q_OBJECT. A builder that switched to a subclass with its own Q_OBJECT would therefore fail here
// even if it behaved the same.
const char* ExpectedClass(const ControlSpec& design) {
  switch (design.kind) {
    case ControlKind::Frame:
      return "QGroupBox";
    case ControlKind::Label:
    case ControlKind::Picture:
      return "QLabel";
    case ControlKind::TextBox:
      // A text box has three possible classes: multiLine is asked first, and only then does
      // centred choose between the two editors. patchdisplay is built as the QTextEdit and
      // morecomment as the QPlainTextEdit.
      return !design.multiLine ? "QLineEdit" : design.centred ? "QTextEdit" : "QPlainTextEdit";
    case ControlKind::CheckBox:
      return "QCheckBox";
    case ControlKind::OptionButton:
      return "QRadioButton";
    case ControlKind::ComboBox:
      return "QComboBox";
    case ControlKind::ListBox:
      return "QListWidget";
    case ControlKind::Button:
      return "QPushButton";
    case ControlKind::GraphicalButton:
      return "QToolButton";
    case ControlKind::Line:
      return "QFrame";
    case ControlKind::Grid:
    case ControlKind::PictureBox:
      return "QWidget";
  }
  // Reached only for a value outside the cases above; the empty string matches no class name, so
  // such a kind fails the comparison. With no default label the compiler can warn when a new kind
  // is not handled.
  return "";
}

// The text a control shows, whatever its kind.
QString HeldText(QWidget* control) {
  if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  // One branch serves push buttons, tool buttons, check boxes and radio buttons, which all derive
  // from QAbstractButton.
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(control)) return rich->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  // Lists, lines, grids and picture boxes hold no caption; the null string equals the empty text
  // expected of them.
  return {};
}

// Asks the accessibility interface, as a screen reader would, and not the widget's accessibleName
// property. For a QLabel without such a property the interface falls back on the label's text,
// which the label branch of IsBuiltAsTheTableSays relies on.
QString AccessibleName(QWidget* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
}

// These kinds draw their text with the palette roles Text on Base, the others with WindowText on
// Window. Checking a colour under the wrong role would read one the design never set.
bool IsField(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

// Each row of the table is a test of its own, so one window is shared by the whole suite instead
// of being built anew for each row. Tests on this fixture must only read it, as a change would
// reach the rows after it.
class LayoutControl : public testing::TestWithParam<ControlSpec> {
 protected:
  // The window is built when the suite starts and not as a static object, because a QWidget may
  // only be created once a QApplication exists. For the same reason TearDownTestSuite destroys it
  // instead of leaving it to static destruction after main.
  static void SetUpTestSuite() { built_ = std::make_unique<BuiltWindow>(); }
  static void TearDownTestSuite() { built_.reset(); }
  static std::unique_ptr<BuiltWindow> built_;
};
std::unique_ptr<BuiltWindow> LayoutControl::built_;

TEST_P(LayoutControl, IsBuiltAsTheTableSays) {
  const ControlSpec& design = GetParam();
  QWidget* control = built_->At(design);
  // Everything below dereferences the control, so a missing one has to end the test here.
  ASSERT_NE(control, nullptr);

  EXPECT_STREQ(control->metaObject()->className(), ExpectedClass(design));
  EXPECT_EQ(control->objectName(), Q(design.name));
  // The property must be absent, not 0, for a control outside an array: toInt() on an invalid
  // QVariant also gives 0, so only isValid() can tell such a control from the array's first
  // member.
  EXPECT_EQ(control->property("index").isValid(), design.index != kNotInArray);
  if (design.index != kNotInArray) {
    EXPECT_EQ(control->property("index").toInt(), design.index);
  }
  const ControlSpec* containerDesign = ContainerOf(design);
  // A control without a container sits directly on the window. The parent matters for the geometry
  // check below too, since Qt positions are relative to the parent.
  QWidget* container = containerDesign == nullptr ? &built_->window : built_->controls.Find(*containerDesign);
  EXPECT_EQ(control->parentWidget(), container);

  // Multi-line boxes keep their lines apart by LF whatever the design's
  // breaks; whoever reads them back turns LF into CR LF.
  QString text = Q(design.text);
  // The replacement is made in the expected text, which is also the expected accessible name
  // further down. For patchdisplay the six line ends shrink from two characters to one, so 88
  // characters become 82.
  if (design.multiLine) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
  EXPECT_EQ(HeldText(control), text);

  // Every design value lies on the pixel grid, so the conversion is exact.
  for (int twips : {design.twips.left, design.twips.top, design.twips.width, design.twips.height}) {
    // Integer division would silently drop a remainder in the geometry check that follows, so each
    // value is tested for one first.
    EXPECT_EQ(twips % kTwipsPerPixel, 0) << twips;
  }
  // A line whose width or height comes to 0 pixels is expected to be 1 pixel thick, because a
  // widget without extent draws nothing. For the other kinds the lower bound is 0, which leaves
  // the converted size as it is.
  const bool line = design.kind == ControlKind::Line;
  EXPECT_EQ(control->geometry(), QRect(design.twips.left / kTwipsPerPixel, design.twips.top / kTwipsPerPixel,
                                       std::max(design.twips.width / kTwipsPerPixel, line ? 1 : 0),
                                       std::max(design.twips.height / kTwipsPerPixel, line ? 1 : 0)));

  // Only a caption that would not fit gets a smaller font (the window's
  // layout test checks how small).
  const FontSpec font = design.font.value_or(LayoutWindow().font);
  if (PlaceCaption(*control, control->font()).has_value()) {
    EXPECT_LE(control->font().pixelSize(), std::lround(font.points * 96 / 72));
  } else {
    // Points become pixels at 96 dots an inch, with 72 points to the inch: 18 points give 24
    // pixels and 9.75 give 13. Fitting may lower the size only; bold and italic are checked below
    // for fitted captions as well.
    EXPECT_EQ(control->font().pixelSize(), std::lround(font.points * 96 / 72));
  }
  EXPECT_EQ(control->font().bold(), font.bold);
  EXPECT_EQ(control->font().italic(), font.italic);

  const bool field = IsField(design.kind);
  // Only colours the design sets are checked; the rest come from the desktop. No dark palette is
  // set for this suite, so the values must match exactly, whereas the DarkWindow tests accept
  // another shade of the same hue.
  if (design.background) {
    EXPECT_EQ(control->palette().color(field ? QPalette::Base : QPalette::Window),
              QColor(design.background->red, design.background->green, design.background->blue));
  }
  if (design.foreground) {
    EXPECT_EQ(control->palette().color(field ? QPalette::Text : QPalette::WindowText),
              QColor(design.foreground->red, design.foreground->green, design.foreground->blue));
  }

  // isHidden() tells the control's own state. isVisible() would also depend on each ancestor being
  // shown, so it could not tell a hidden control from one in a window not yet on screen.
  EXPECT_EQ(control->isHidden(), design.hidden);
  // isEnabled() is false under a disabled parent as well, so a control placed in a disabled
  // container has to be marked disabled in its own row for this to hold.
  EXPECT_EQ(control->isEnabled(), !design.disabled);
  if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable()) {
    EXPECT_EQ(button->isChecked(), design.checked);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // A maxLength of 0 in the table means no limit of its own, and 32767 is what QLineEdit then
    // keeps as its default.
    EXPECT_EQ(edit->maxLength(), design.maxLength > 0 ? design.maxLength : 32767);
    // The mask drops the vertical bits, since a line edit is normally also centred vertically and
    // would never equal AlignLeft alone.
    EXPECT_EQ(static_cast<int>(edit->alignment() & Qt::AlignHorizontal_Mask),
              static_cast<int>(design.centred ? Qt::AlignHCenter : Qt::AlignLeft));
  }
  EXPECT_EQ(control->toolTip(), Q(design.tooltip));
  EXPECT_EQ(control->property("tag").toString(), Q(design.tag));
  EXPECT_EQ(control->property("defaultButton").toBool(), design.defaultButton);
  EXPECT_EQ(control->property("cancelButton").toBool(), design.cancelButton);
  // A design without a name of its own is announced by its text. The result must not be empty, so
  // a control that shows no text needs an accessibleName in the table.
  const QString accessible = design.accessibleName ? Q(design.accessibleName) : text;
  EXPECT_FALSE(accessible.isEmpty());
  // Labels leave the property empty on purpose of the fallback in AccessibleName: a label whose
  // text changes later is then announced with the new text, where a stored name would stay behind.
  if (design.kind == ControlKind::Label) {
    EXPECT_TRUE(control->accessibleName().isEmpty());
    EXPECT_EQ(AccessibleName(control), accessible);
  } else {
    EXPECT_EQ(control->accessibleName(), accessible);
  }
}

// Test names may hold only letters, digits and underscores, so the index is joined with an
// underscore, as in stepf_3, and not with the brackets Describe uses.
INSTANTIATE_TEST_SUITE_P(EveryControl, LayoutControl, testing::ValuesIn(LayoutControls()),
                         [](const testing::TestParamInfo<ControlSpec>& param) {
                           const ControlSpec& design = param.param;
                           return design.index == kNotInArray
                                      ? std::string(design.name)
                                      : std::string(design.name) + "_" + std::to_string(design.index);
                         });

// Each test gets a freshly built window, because many of them click and type. That is what sets
// this fixture apart from LayoutControl and its shared, read-only one.
class WindowLayout : public testing::Test {
 protected:
  template <class T>
  T* Get(ControlName name, int index = kNotInArray) const {
    return built_.controls.Get<T>(name, index);
  }
  BuiltWindow built_;
};

TEST_F(WindowLayout, EveryControlOnceAndTheArraysCounted) {
  std::set<std::string> seen;
  for (const ControlSpec& design : LayoutControls()) {
    // insert() reports false for a key already in the set, so two rows with the same name and
    // index are caught here.
    EXPECT_TRUE(seen.insert(Describe(design)).second) << Describe(design) << " twice";
  }
  // A name the table does not hold does not compile, so only wrong indices are left to try.
  const struct {
    ControlName name;
    int count;
  } arrays[] = {{"stepf", 7}, {"errormessage", 7}, {"Command6", 25}, {"Image1", 3}, {"nexts", 0}};
  for (const auto& array : arrays) {
    EXPECT_EQ(built_.controls.Count(array.name), array.count) << array.name.View();
  }
  // Name and index have to match together. The pages run from 0 to 6, so 7 is one past the end; an
  // array name without an index finds nothing, and neither does an index on a control outside an
  // array, whose count is 0.
  EXPECT_EQ(built_.controls.Find("stepf"), nullptr);
  EXPECT_EQ(built_.controls.Find("stepf", 7), nullptr);
  EXPECT_EQ(built_.controls.Find("nexts", 0), nullptr);
}

TEST_F(WindowLayout, WindowCaptionIconFontAndDesignedClientSize) {
  QWidget& window = built_.window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvex - Zandrel"));
  EXPECT_EQ(DesignedClientSize(), QSize(650, 484));
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.font().pixelSize(), 11);
  EXPECT_FALSE(window.font().bold());
  // QFontInfo reports the family the system really picked, not the one asked for, so the answer
  // depends on the installed fonts and either of the two is accepted.
  EXPECT_TRUE(QFontInfo(window.font()).family() == QStringLiteral("Liberation Sans") ||
              QFontInfo(window.font()).family() == QStringLiteral("DejaVu Sans"))
      << QFontInfo(window.font()).family().toStdString();
  EXPECT_EQ(window.font().styleHint(), QFont::SansSerif);
}

// Qt hands a parent's font down to its children. Label10 at 11 pixels and not bold therefore shows
// that the bold 13 pixels of Frame6 do not reach a control whose design names no font.
TEST_F(WindowLayout, DesignFontsInPixels) {
  const struct {
    ControlName name;
    int pixels;
    bool bold;
    bool italic;
  } fonts[] = {
      {"Label8", 24, true, true},      {"dmxchannels", 18, true, false}, {"Label26", 16, true, false},
      {"degreespan", 13, true, false}, {"Frame6", 13, true, false},      {"Label6", 11, true, false},
      {"Label10", 11, false, false},  // inside Frame6, still the window's font
      {"nexts", 11, false, false},
  };
  for (const auto& font : fonts) {
    const QFont actual = built_.controls.Find(font.name)->font();
    EXPECT_EQ(actual.pixelSize(), font.pixels) << font.name;
    EXPECT_EQ(actual.bold(), font.bold) << font.name;
    EXPECT_EQ(actual.italic(), font.italic) << font.name;
  }
}

TEST_F(WindowLayout, ErrorLabelsCarryFortyThreeExclamationMarks) {
  for (int page = 0; page < 7; ++page) {
    const QString text = Get<QLabel>("errormessage", page)->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("ERROR MESSAGE HERE !"))) << page;
    // The count covers the whole text, including the mark that belongs to the opening words.
    EXPECT_EQ(text.count(QLatin1Char('!')), 43) << page;
    EXPECT_TRUE(text.endsWith(QLatin1Char('!'))) << page;
    EXPECT_EQ(Get<QLabel>("errormessage", page)->parentWidget(), built_.controls.Find("stepf", page));
  }
}

// Spelling, doubled punctuation and trailing blanks are part of what is expected, such as the
// blank after "palettes". Tidying a caption in the table or here alone makes the two disagree.
TEST_F(WindowLayout, CaptionsThatAreEasyToGetWrong) {
  const struct {
    ControlName name;
    int index;
    const char* text;
  } captions[] = {
      {"stepf", 0, "Step 1 - general proprieties"},
      {"stepf", 4, "Step 5 - palettes "},
      {"stepf", 5, "Step 6 - macros "},
      {"stepf", 6, "Step 7 - range tables "},
      {"Label25", kNotInArray, "Add more comments that will be inserted in the file, if you want "},
      {"Label12", kNotInArray,
       "\"dmx\" fields rapresent the offset from 1 to the number of dmx channels occupied by the "
       "unit. Note that \"dmx2\" is the low byte of a 16bit channel, otherwise it MUST be set to "
       "ZERO!"},
      {"Label26", kNotInArray, "How to continue??????"},
      {"Label4", kNotInArray, "(11 char max, no spaces!)"},
  };
  for (const auto& caption : captions) {
    EXPECT_EQ(HeldText(built_.controls.Find(caption.name, caption.index)), Q(caption.text))
        << caption.name << " " << caption.index;
  }
}

TEST_F(WindowLayout, TheTwentyFivePresetCaptionsInIndexOrder) {
  const char* const expected[] = {"pan",   "pan16",  "tilt",   "tilt16", "colour", "color2", "CMY",
                                  "RGB",   "CTO",    "iris",   "focus",  "zoom",   "dimmer", "shutter",
                                  "gobo1", "gobo2",  "g1.rot", "g2.rot", "speed",  "effect", "control",
                                  "prism", "p. rot", "frost",  "macro"};
  // The loop dereferences 25 buttons, so a wrong count has to stop the test before it. A caption's
  // place in the list is its index: CTO is 8 and macro is 24.
  ASSERT_EQ(built_.controls.Count("Command6"), 25);
  for (int index = 0; index < 25; ++index) {
    auto* button = Get<QToolButton>("Command6", index);
    EXPECT_EQ(button->text(), Q(expected[index])) << index;
    EXPECT_EQ(button->size(), QSize(41, 41)) << index;
    EXPECT_EQ(button->parentWidget(), built_.controls.Find("defaultsframe")) << index;
  }
}

// Sorts the controls by their tab number, then walks Qt's focus chain from the first of them and
// compares the two sequences place by place.
TEST_F(WindowLayout, TabOrderFollowsTheTabColumn) {
  std::vector<std::pair<int, QWidget*>> tabbed;
  QSet<QWidget*> focusable;
  for (const ControlSpec& design : LayoutControls()) {
    QWidget* control = built_.At(design);
    // A row can carry a tab number while its widget takes no focus by Tab; such rows are left out
    // of both sequences.
    if (design.tab != kNoTab && (control->focusPolicy() & Qt::TabFocus) != 0) {
      tabbed.emplace_back(design.tab, control);
      focusable.insert(control);
    }
  }
  // The sort compares nothing but the number and is not stable, so the expected order is fixed
  // only while no two of these controls share a number.
  std::sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(tabbed.front().second->objectName(), QStringLiteral("manifacturer"));

  std::vector<QWidget*> chain;
  QWidget* widget = tabbed.front().second;
  // The chain is a ring that ends where it began, hence the test after the step. It also runs
  // through widgets the table does not list, such as the inner parts of a combo box, which the set
  // filters out.
  do {
    if (focusable.contains(widget)) {
      chain.push_back(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != tabbed.front().second);

  // Equal lengths are required before the loop, which uses one index for both vectors.
  ASSERT_EQ(chain.size(), tabbed.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i], tabbed[i].second) << "place " << i << ": " << chain[i]->objectName().toStdString()
                                          << " instead of " << tabbed[i].second->objectName().toStdString();
  }
}

TEST_F(WindowLayout, StateAtCreation) {
  const ControlName panels[] = {"editframe", "defaultsframe", "reditframe", "autoframe", "ar"};
  for (const ControlName panel : panels) {
    EXPECT_TRUE(built_.controls.Find(panel)->isHidden()) << panel.View();
  }
  for (int page = 0; page < 7; ++page) {
    EXPECT_FALSE(built_.controls.Find("stepf", page)->isHidden()) << page;
  }
  const ControlName options[] = {"movinghead", "mirror", "otherkind"};
  for (const ControlName option : options) {
    EXPECT_FALSE(Get<QRadioButton>(option)->isChecked()) << option.View();
  }
  const ControlName taggedControls[] = {"editframe", "reditframe", "redittext"};
  for (const ControlName tagged : taggedControls) {
    EXPECT_EQ(built_.controls.Find(tagged)->property("tag").toString(), QStringLiteral("0")) << tagged.View();
  }
  EXPECT_TRUE(Get<QPushButton>("rgo")->property("defaultButton").toBool());
  EXPECT_TRUE(Get<QPushButton>("Command1")->property("cancelButton").toBool());
  EXPECT_EQ(Get<QLineEdit>("degreespan")->text(), QStringLiteral("540"));
  EXPECT_EQ(Get<QLineEdit>("degreestilt")->text(), QStringLiteral("270"));
  EXPECT_EQ(Get<QLineEdit>("arno")->text(), QStringLiteral("10"));
  EXPECT_EQ(Get<QLineEdit>("arpre")->text(), QStringLiteral("splitted"));
  EXPECT_EQ(Get<QLabel>("dmxchannels")->text(), QStringLiteral("99"));
  auto* combo = Get<QComboBox>("editcombo");
  EXPECT_TRUE(combo->isEditable());
  // With NoInsert, pressing Enter in the editable box does not add the typed text to its list,
  // which starts empty.
  EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
  EXPECT_EQ(combo->count(), 0);
}

// Qt paints siblings in the order of the child list, so the later one covers the earlier. The
// places can be compared only within one list, so both controls of a pair need the same parent.
TEST_F(WindowLayout, PanelsAndTheCountLieInFrontOfWhatTheyOverlap) {
  const struct {
    ControlName front;
    ControlName back;
  } pairs[] = {{"editframe", "table"},
               {"defaultsframe", "table"},
               {"reditframe", "range"},
               {"autoframe", "range"},
               {"dmxchannels", "Label6"}};
  for (const auto& pair : pairs) {
    QWidget* front = built_.controls.Find(pair.front);
    const QObjectList& siblings = front->parentWidget()->children();
    EXPECT_GT(siblings.indexOf(front), siblings.indexOf(built_.controls.Find(pair.back)))
        << pair.front.View() << " behind " << pair.back.View();
  }
}

// Radio buttons under one parent exclude each other by default in Qt, so checking the second must
// clear the first without any handler.
TEST_F(WindowLayout, OptionButtonsOfAPageAreOneGroup) {
  auto* moving = Get<QRadioButton>("movinghead");
  auto* mirror = Get<QRadioButton>("mirror");
  QTest::mouseClick(moving, Qt::LeftButton);
  EXPECT_TRUE(moving->isChecked());
  QTest::mouseClick(mirror, Qt::LeftButton);
  EXPECT_TRUE(mirror->isChecked());
  EXPECT_FALSE(moving->isChecked());
  EXPECT_FALSE(Get<QRadioButton>("otherkind")->isChecked());
}

TEST_F(WindowLayout, DisabledCheckBoxesStayAsDesigned) {
  const struct {
    ControlName name;
    bool checked;
  } boxes[] = {{"Check2", true}, {"Check3", true}, {"goonpalettes", false}, {"goonmacros", false}};
  for (const auto& box : boxes) {
    auto* check = Get<QCheckBox>(box.name);
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_FALSE(check->isEnabled()) << box.name;
    EXPECT_EQ(check->isChecked(), box.checked) << box.name;
  }
  // The counter-check: the same click does toggle an enabled box, so the unchanged states above
  // come from the boxes being disabled and not from clicks that never arrive.
  auto* goonrange = Get<QCheckBox>("goonrange");
  EXPECT_TRUE(goonrange->isEnabled());
  QTest::mouseClick(goonrange, Qt::LeftButton);
  EXPECT_TRUE(goonrange->isChecked());
}

TEST_F(WindowLayout, TypingStopsAtTheMaximumLength) {
  const struct {
    ControlName name;
    int limit;
  } boxes[] = {{"manifacturer", 30}, {"model", 30}, {"nameondesk", 11}};
  // The 36 characters exceed both limits. A limit of 11 leaves ABCDEFGHIJK, and one of 30 leaves
  // the alphabet followed by 0123.
  const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  for (const auto& box : boxes) {
    auto* edit = Get<QLineEdit>(box.name);
    QTest::keyClicks(edit, typed);
    EXPECT_EQ(edit->text(), typed.left(box.limit)) << box.name;
  }
}

TEST_F(WindowLayout, MultiLineBoxes) {
  auto* comment = Get<QPlainTextEdit>("morecomment");
  EXPECT_EQ(comment->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(comment->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(comment->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control instead of putting a tab character into the comment.
  EXPECT_TRUE(comment->tabChangesFocus());
  QTest::keyClicks(comment, QStringLiteral("one"));
  QTest::keyClick(comment, Qt::Key_Return);
  QTest::keyClicks(comment, QStringLiteral("two"));
  EXPECT_EQ(comment->toPlainText(), QStringLiteral("one\ntwo"));

  // The design text: two empty lines and four of text, each ended by CR LF.
  const std::string designText = [] {
    for (const ControlSpec& design : LayoutControls()) {
      if (std::string_view(design.name) == "patchdisplay") return std::string(design.text);
    }
    // Reached only when no row has that name; the empty string then fails the size check below.
    return std::string();
  }();
  // Made up of 76 visible characters and blanks, 21 + 15 + 25 + 15 over the four lines of text,
  // plus six line ends of two characters.
  EXPECT_EQ(designText.size(), 88u);
  EXPECT_EQ(designText,
            "\r\n\r\nINPUT fixture DMX No.\r\nPress a Fixture\r\nSelect or Swop button to "
            "\r\nmake the patch.\r\n");

  auto* patch = Get<QTextEdit>("patchdisplay");
  EXPECT_EQ(patch->toPlainText(), QStringLiteral("\n\nINPUT fixture DMX No.\nPress a Fixture\nSelect or Swop button to "
                                                 "\nmake the patch.\n"));
  EXPECT_EQ(patch->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(patch->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(patch->lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_FALSE(patch->acceptRichText());
  // Replaced text stays centred too: no line sets an alignment of its own.
  patch->setPlainText(QStringLiteral("a\nb"));
  // The centring comes from the document's default option, which outlives setPlainText. An
  // alignment stored in the blocks would be lost with the blocks that the call replaces, so none
  // may carry one.
  EXPECT_TRUE(patch->document()->defaultTextOption().alignment() & Qt::AlignHCenter);
  for (QTextBlock block = patch->document()->begin(); block.isValid(); block = block.next()) {
    EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BlockAlignment));
  }
}

TEST_F(WindowLayout, GraphicalButtonsShowTheirPictureAboveTheCaptionWithTheMaskClear) {
  const struct {
    ControlName name;
    QPoint masked;  // background of the picture
    QPoint drawn;
  } buttons[] = {
      {"adddef", {15, 0}, {0, 0}},   // mask white
      {"Command3", {0, 0}, {0, 5}},  // mask RGB 192, 192, 192
      {"Command5", {15, 15}, {0, 5}},
      {"rclear", {0, 0}, {7, 7}},
  };
  for (const auto& button : buttons) {
    auto* tool = Get<QToolButton>(button.name);
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << button.name;
    EXPECT_EQ(tool->iconSize(), QSize(16, 16)) << button.name;
    // The masked point must be fully transparent and the drawn one fully opaque. The corner (0, 0)
    // is drawn in adddef but masked in Command3, so a single fixed mask point or colour would not
    // do for both pictures.
    const QImage image = tool->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(image.pixelColor(button.masked).alpha(), 0) << button.name;
    EXPECT_EQ(image.pixelColor(button.drawn).alpha(), 255) << button.name;
  }
  EXPECT_EQ(Get<QToolButton>("rmerge")->toolTip(), QStringLiteral("merge selected rows"));
  EXPECT_FALSE(Get<QLabel>("Image1", 1)->pixmap().isNull());
  EXPECT_EQ(Get<QLabel>("Image1", 1)->pixmap().size(), QSize(32, 32));
}

// Only the controls of one page are seen together: the cascaded pages and
// the buttons they overlap by design keep their fonts. Building and fitting
// the first page before the others, as the window does, fits every caption
// alike.
TEST(CaptionFitting, AlikeWhetherBuiltAtOnceOrFirstPageFirst) {
  const BuiltWindow whole;
  QWidget window;
  SetUpWindow(window);
  WindowControls paged;
  // The first pass takes page 0 and whatever PageOf numbers below it. The second accepts every row
  // and goes on filling the same paged object, so FitCaptions meets the first page twice; its
  // fonts must not shrink any further.
  BuildControls(window, nullptr, paged, [](const ControlSpec& design) { return PageOf(design) <= 0; });
  FitCaptions(paged);
  BuildControls(window, nullptr, paged, [](const ControlSpec&) { return true; });
  FitCaptions(paged);

  // Counts the controls whose font size left the design's or whose contents are inset from their
  // rectangle. Without at least one, the comparison of both ways of building would pass with
  // nothing fitted at all.
  int fitted = 0;
  for (const ControlSpec& design : LayoutControls()) {
    const QWidget* atOnce = whole.At(design);
    const QWidget* later = paged.Find(design);
    EXPECT_EQ(atOnce->font().pixelSize(), later->font().pixelSize()) << Describe(design);
    EXPECT_EQ(atOnce->contentsRect(), later->contentsRect()) << Describe(design);
    const double designedPoints = design.font.value_or(LayoutWindow().font).points;
    fitted +=
        atOnce->font().pixelSize() != std::lround(designedPoints * 96 / 72) || atOnce->contentsRect() != atOnce->rect();
  }
  EXPECT_GT(fitted, 0);
  for (int page = 0; page < 7; ++page) {
    EXPECT_EQ(whole.controls.Find("stepf", page)->font().pixelSize(), 11) << page;
  }
  const ControlName buttons[] = {"previous", "cancel", "finished", "nexts"};
  for (const ControlName button : buttons) {
    EXPECT_EQ(whole.controls.Find(button)->font().pixelSize(), 11) << button;
  }
}

TEST(WindowBuilderFactory, AskedForGridsAndPictureBoxOnlyAndItsWidgetsAreSetUp) {
  std::vector<std::string> asked;
  const ControlFactory factory = [&asked](const ControlSpec& design, QWidget* parent) -> QWidget* {
    asked.emplace_back(design.name);
    // A null answer is allowed: rpict then ends up as a plain QWidget that still gets its colour
    // from the design. The line edit returned for the grids is easily told from that placeholder.
    if (design.kind == ControlKind::PictureBox) {
      return nullptr;
    }
    return new QLineEdit(parent);
  };
  QWidget window;
  const WindowControls controls = BuildWindow(window, factory);
  // The factory is asked in the order of the table, and never for a kind the builder makes itself.
  EXPECT_EQ(asked, (std::vector<std::string>{"table", "range", "rpict"}));

  auto* table = controls.Get<QLineEdit>("table");
  EXPECT_EQ(table->geometry(), QRect(8, 96, 617, 321));
  EXPECT_EQ(table->font().pixelSize(), 11);
  EXPECT_EQ(table->accessibleName(), QStringLiteral("channel definitions"));
  EXPECT_EQ(table->parentWidget(), controls.Find("stepf", 2));
  EXPECT_EQ(std::string(controls.Find("rpict")->metaObject()->className()), "QWidget");
  EXPECT_EQ(controls.Find("rpict")->palette().color(QPalette::Window), QColor(224, 224, 224));
  // A plain child QWidget does not paint its palette's Window colour by itself, so without this
  // flag the colour checked above would not show.
  EXPECT_TRUE(controls.Find("rpict")->autoFillBackground());
}

TEST(GridSettings, FormatStringsAndSettingsOfBothGrids) {
  const GridSpec* table = FindGridSpec("table");
  const GridSpec* range = FindGridSpec("range");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(range, nullptr);
  // rpict is a control of the table but a picture box, so it has no grid settings and the lookup
  // answers null.
  EXPECT_EQ(FindGridSpec("rpict"), nullptr);

  // The bar separates the columns, so the number of titles has to agree with the 15 columns
  // checked below.
  const QStringList tableTitles = Q(std::string(table->formatString).c_str()).split(QLatin1Char('|'));
  EXPECT_EQ(tableTitles.size(), 15);
  EXPECT_EQ(std::string(table->formatString),
            "#|dmx1|dmx2|channel type|attribute type|key|wheel|attribute label|curve|inv|ratio%|"
            "locate|highlight|lowlight|comment");

  const std::string format(range->formatString);
  // The 79 characters are 23 up to the last caret, 51 blanks and the five letters of label.
  EXPECT_EQ(format.size(), 79u);
  EXPECT_EQ(format, "^# |^ from |^   to   |^" + std::string(51, ' ') + "label");

  EXPECT_EQ(table->rows, 2);
  EXPECT_EQ(table->cols, 15);
  EXPECT_EQ(table->scrollBars, ScrollBars::Both);
  EXPECT_TRUE(table->userResizesColumns);
  EXPECT_EQ(range->rows, 2);
  EXPECT_EQ(range->cols, 4);
  EXPECT_EQ(range->scrollBars, ScrollBars::Vertical);
  EXPECT_FALSE(range->userResizesColumns);
}

// Every container a control names is a control of the table, listed before it.
TEST(LayoutControls, ContainersComeFirst) {
  const auto controls = LayoutControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlSpec* container = ContainerOf(controls[i]);
    // Both sides must be null or neither: a parent name that matches no row would give a null
    // container beside a name that is set, and fail here.
    EXPECT_EQ(container == nullptr, controls[i].parent.name == nullptr) << Describe(controls[i]);
    // Comparing addresses works because ContainerOf points into the same array, where a lower
    // address is an earlier row. A builder that goes through the rows in order then finds each
    // parent already made.
    EXPECT_TRUE(container == nullptr || container < &controls[i]) << Describe(controls[i]);
  }
}

// Enter and Esc each belong to exactly one button: the split panel's OK and X.
TEST(LayoutButtons, OneDefaultAndOneCancelButton) {
  const auto controls = LayoutControls();
  EXPECT_EQ(
      std::count_if(controls.begin(), controls.end(), [](const ControlSpec& design) { return design.defaultButton; }),
      1);
  EXPECT_EQ(
      std::count_if(controls.begin(), controls.end(), [](const ControlSpec& design) { return design.cancelButton; }),
      1);
  EXPECT_EQ(std::string(DefaultButton().name), "rgo");
  EXPECT_EQ(std::string(CancelButton().name), "Command1");
}

TEST(LayoutPictures, EveryPictureLoadsAtItsSize) {
  std::set<std::string> used;
  for (const ControlSpec& design : LayoutControls()) {
    // Many kinds have no picture, and a std::string must not be made from a null pointer.
    if (design.picture != nullptr) used.insert(design.picture);
  }
  used.insert(LayoutWindow().icon);
  std::set<std::string> listed;
  for (const PictureSpec& picture : LayoutPictures()) {
    listed.insert(picture.id);
    const QPixmap pixmap = LayoutPicture(picture.id);
    EXPECT_FALSE(pixmap.isNull()) << picture.id;
    EXPECT_EQ(pixmap.size(), QSize(picture.width, picture.height)) << picture.id;
  }
  EXPECT_EQ(listed.size(), 18u);
  // Equality works both ways: a picture that is used but not listed fails, and so does one listed
  // that neither a control nor the window icon uses.
  EXPECT_EQ(used, listed);
  // An id that is not listed yields a null pixmap, which callers can test for.
  EXPECT_TRUE(LayoutPicture("P9").isNull());
  EXPECT_TRUE(LayoutPicture("").isNull());
  EXPECT_EQ(WindowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

}  // namespace

void PrintTo(const ControlSpec& design, std::ostream* out) { *out << Describe(design); }

}  // namespace zandrel
