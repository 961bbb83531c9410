/*
 * Makes and serves the input widgets that pages share: named fields, form rows, a folding group,
 * error marks, saved inputs and selection on entry. mark_fields() sets or clears each field it is
 * given, so callers pass their whole list after every search, with a null error when nothing was
 * refused. save_inputs() and restore_inputs() choose the value by the widget's type, and both must
 * treat a type in the same way. SelectOnEntry is an event filter for the edits that exist when
 * watch_edits_of() is called.
 */
#include "ui/finder_fields.hpp"

#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ohmweave {

QLineEdit* line(QWidget* parent, const char* name, const char* text)
{
    return named(new QLineEdit(QString::fromUtf8(text), parent), name);
}

QString field_name(const QString& prefix, QString name)
{
    if (prefix.isEmpty()) return name;
    // With a prefix, name must not be empty, as its first letter is changed in place: "divider"
    // and "rank" give "dividerRank".
    name[0] = name[0].toUpper();
    return prefix + name;
}

QLabel* message_line(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    // Wrapping lets a long message grow downwards instead of widening the page.
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(170, 0, 0));
    l->setPalette(p);
    return l;
}

QComboBox* series_box(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems({"E3", "E6", "E12", "E24", "E48", "E96", "E192"});
    // Chosen by text, so it does not depend on the item's position. save_inputs() does keep the
    // position, so a series put in the middle would shift saved choices.
    box->setCurrentText("E24");
    return box;
}

void add_row(QFormLayout* form, const char* text, QWidget* buddy, QLayout* row)
{
    // The label needs no parent, as the widget that holds the form takes it over. An & in the text
    // marks the letter that, with Alt, moves the focus to buddy.
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setBuddy(buddy);
    if (row)
        form->addRow(l, row);
    else
        form->addRow(l, buddy);
}

QWidget* folding_body(QGroupBox* group)
{
    group->setCheckable(true);
    group->setChecked(false);
    auto* body = new QWidget(group);
    // The group was unchecked before toggled is connected below, so the first hiding is done by
    // hand.
    body->setVisible(false);
    auto* frame = new QVBoxLayout(group);
    frame->setContentsMargins(6, 2, 6, 2);
    frame->addWidget(body);
    QObject::connect(group, &QGroupBox::toggled, body, &QWidget::setVisible);
    return body;
}

void mark_fields(const std::vector<FormField>& fields, const finder::FieldError* error)
{
    for (const auto& [field, widget] : fields) {
        const bool bad = error && error->field == field;
        widget->setProperty("bad", bad);
        // A field's usual tool tip has to be in its "hint" property; one set directly is lost at
        // the first call.
        widget->setToolTip(bad ? to_qt(error->message) : widget->property("hint").toString());
        const QString sheet = bad ? QStringLiteral("background: #ffd6d6;") : QString();
        // Setting a style sheet makes Qt restyle the widget, so this is skipped when nothing
        // changes. A sheet the widget had of its own would be replaced.
        if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
    }
}

void save_inputs(QSettings& settings, const std::vector<KeptInput>& inputs)
{
    // A widget of any other type is passed over silently. A group box is no QAbstractButton, so it
    // needs a branch of its own.
    for (const auto& [key, widget] : inputs) {
        if (auto* e = qobject_cast<QLineEdit*>(widget))
            settings.setValue(key, e->text());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(widget))
            settings.setValue(key, t->toPlainText());
        else if (auto* b = qobject_cast<QComboBox*>(widget))
            settings.setValue(key, b->currentIndex());
        else if (auto* s = qobject_cast<QSpinBox*>(widget))
            settings.setValue(key, s->value());
        else if (auto* c = qobject_cast<QAbstractButton*>(widget))
            settings.setValue(key, c->isChecked());
        else if (auto* g = qobject_cast<QGroupBox*>(widget))
            settings.setValue(key, g->isChecked());
    }
}

void restore_inputs(const QSettings& settings, const std::vector<KeptInput>& inputs)
{
    for (const auto& [key, widget] : inputs) {
        // Without a saved value, as on a first run, the field keeps its starting one.
        if (!settings.contains(key)) continue;
        const QVariant value = settings.value(key);
        if (auto* e = qobject_cast<QLineEdit*>(widget)) {
            e->setText(value.toString());
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) {
            t->setPlainText(value.toString());
        } else if (auto* b = qobject_cast<QComboBox*>(widget)) {
            const int i = value.toInt();
            // An index outside the list is ignored: with seven items, 0 to 6 are taken and 7
            // leaves the box as it is.
            if (i >= 0 && i < b->count()) b->setCurrentIndex(i);
        } else if (auto* s = qobject_cast<QSpinBox*>(widget)) {
            // The spin box clamps to its range: a saved 0 becomes 1 where the minimum is 1.
            s->setValue(value.toInt());
        } else if (auto* c = qobject_cast<QAbstractButton*>(widget)) {
            c->setChecked(value.toBool());
        } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
            g->setChecked(value.toBool());
        }
    }
}

// Edits added under root later are not watched, so this has to come after the page is built.
void SelectOnEntry::watch_edits_of(QWidget* root)
{
    // The edits inside spin boxes and combo boxes are parts of those, not fields.
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(e->parent()) && !qobject_cast<QComboBox*>(e->parent()))
            e->installEventFilter(this);
}

bool SelectOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    // The filter returns false on every path, so the edit still handles its own focus event.
    if (event->type() != QEvent::FocusIn) return false;
    // A click places the cursor; a window or a popup given back keeps the field as the user left it.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Arriving by Tab or by a label's Alt key selects the whole text, so that typing replaces it.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
        try {
            edit->selectAll();
        } catch (...) {
            // Out of memory: the field keeps its cursor, and Qt must not see the exception.
        }
    }
    return false;
}

}  // namespace ohmweave
