// SPDX-License-Identifier: MIT
#include "ui/window/field_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include "core/checks/profile_fields.h"
#include "ui/layout/window_builder.h"
#include "ui/window/multi_line_text.h"

namespace zandrel {
namespace {

// Drives reading, filling and watching from the one table kProfileFields, whose rows tie a control
// and its page to a member of the profile. The check here runs at compile time, so a row with the
// wrong page stops the build. CaptureFields and FillFields go through the same rows in opposite
// directions and choose the widget class by the field's kind. That kind must fit the real widget,
// since the cast results are used without a null test.
constexpr bool FieldsMatchLayout() {
  for (const ProfileField& field : kProfileFields) {
    if (PageOfControl(field.control) != field.page) {
      return false;
    }
  }
  return true;
}
static_assert(FieldsMatchLayout(), "every profile field names a control of the layout on the field's page");

QWidget* ControlOf(const WindowControls& controls, const ProfileField& field) {
  return controls.Find(*FindControlSpec(field.control));
}

QTextDocument* DocumentOf(QWidget* box) {
  // QPlainTextEdit and QTextEdit have no common base that offers document(), so each class is
  // tried. A box that is not the first has to be the second.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    return plain->document();
  }
  return qobject_cast<QTextEdit*>(box)->document();
}

}  // namespace

void CaptureFields(const WindowControls& controls, FixtureProfile& profile) {
  for (const ProfileField& field : kProfileFields) {
    QWidget* control = ControlOf(controls, field);
    // value is a pointer to member, so text refers to the profile's own string and the assignments
    // below write straight into the profile.
    std::string& text = profile.*field.value;
    switch (field.kind) {
      case FieldControl::LineBox:
        text = qobject_cast<QLineEdit*>(control)->text().toStdString();
        break;
      case FieldControl::Label:
        text = qobject_cast<QLabel*>(control)->text().toStdString();
        break;
      case FieldControl::MultiLineBox:
        text = MultiLineText(control);
        break;
    }
  }
}

void FillFields(const WindowControls& controls, const FixtureProfile& profile) {
  for (const ProfileField& field : kProfileFields) {
    QWidget* control = ControlOf(controls, field);
    const std::string& text = profile.*field.value;
    switch (field.kind) {
      case FieldControl::LineBox:
        qobject_cast<QLineEdit*>(control)->setText(QString::fromStdString(text));
        break;
      case FieldControl::Label:
        qobject_cast<QLabel*>(control)->setText(QString::fromStdString(text));
        break;
      case FieldControl::MultiLineBox:
        SetMultiLineText(control, text);
        break;
    }
  }
}

void WatchTypedFields(const WindowControls& controls, int page, QObject* receiver,
                      const std::function<void(int page)>& changed) {
  for (const ProfileField& field : kProfileFields) {
    if (field.page != page || !field.Typed()) {
      continue;
    }
    // Captured by value, as the connection outlives this call and perhaps the caller's function
    // object.
    const auto run = [changed, page] { changed(page); };
    QWidget* control = ControlOf(controls, field);
    if (field.kind == FieldControl::LineBox) {
      // textEdited comes only from the user's edits, so the setText in FillFields does not run
      // changed.
      QObject::connect(qobject_cast<QLineEdit*>(control), &QLineEdit::textEdited, receiver, run);
    } else {
      // Both multi-line classes keep their text in a QTextDocument, so one connection serves
      // either. Unlike textEdited, contentsChanged also comes when the program sets the text.
      QObject::connect(DocumentOf(control), &QTextDocument::contentsChanged, receiver, run);
    }
  }
}

}  // namespace zandrel
