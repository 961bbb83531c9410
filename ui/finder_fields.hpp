#pragma once
// The parts the Finder's pages are built from: named fields and form rows,
// the marking of a bad field, the inputs kept between runs, the selection of
// a field's text when the keyboard brings the focus to it, and the guard that
// keeps a handler's failure out of Qt's frames.

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <QLabel>
#include <QObject>
#include <QString>

#include "finder_view/finder_rows.hpp"

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QSettings;
class QWidget;

namespace ohmweave {

inline QString to_qt(const std::string& s)
{
    return QString::fromStdString(s);
}

// `text` with each of `lines` on a line of its own below it.
inline QString with_lines(QString text, const std::vector<std::string>& lines)
{
    for (const auto& l : lines) text += QLatin1Char('\n') + to_qt(l);
    return text;
}

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* line(QWidget* parent, const char* name, const char* text);
// "min" → "min", or "dividerMin" after the prefix "divider": a field's name on a second page.
QString field_name(const QString& prefix, QString name);
// The message line of a page: where a bad field's reason and a failure are shown.
QLabel* message_line(QWidget* parent, const char* name);
// E3 … E192, E24 chosen.
QComboBox* series_box(QWidget* parent, const char* name);
// A form row whose label's Alt+letter moves the focus to `buddy`; `row`, when
// given, is what stands right of the label (holding the buddy).
void add_row(QFormLayout* form, const char* text, QWidget* buddy, QLayout* row = nullptr);

// A field of a form, by the finder's name for it.
struct FormField {
    finder::Field field;
    QWidget* widget;
};
// Marks the field the error names (its "bad" property, a tinted background,
// the message as its tooltip) and clears the mark of the others, which get
// their own tip (property "hint") back. No error: none is marked.
void mark_fields(const std::vector<FormField>& fields, const finder::FieldError* error);

// Makes `group` checkable and unchecked, folded to its title, and gives the
// body its fields go in, shown only while the group is checked. Its margins
// are tight, so that an open group still fits a small window.
QWidget* folding_body(QGroupBox* group);

// An input kept between runs under a settings key (relative to the page's
// group): a line edit's or plain text edit's text, a combo box's index, a
// spin box's value, or whether a check box or a checkable group is checked.
struct KeptInput {
    const char* key;
    QWidget* widget;
};
void save_inputs(QSettings& settings, const std::vector<KeptInput>& inputs);
// Kept values that no longer fit (an index out of range) are left alone.
void restore_inputs(const QSettings& settings, const std::vector<KeptInput>& inputs);

// Selects a line edit's text when the focus comes to it other than by a click
// into it (Tab, Backtab, a label's shortcut, a change of tab), so typing
// replaces it; a click places the cursor as usual, and going back to the
// window leaves the field as it was.
class SelectOnEntry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Watches every line edit inside `root`.
    void watch_edits_of(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Runs a handler's work; a failure (out of memory) is shown in `message`, never thrown into Qt.
template <class F>
void in_slot(QLabel* message, F&& work) noexcept
{
    try {
        std::forward<F>(work)();
    } catch (const std::exception& e) {
        try {
            message->setText(QStringLiteral("Failure: ") + QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
}

}  // namespace ohmweave
