/*
 * Keeps chosen key presses from a widget by an event filter, with the two installers at the end
 * differing just in the test they hand to KeyFilter.
 */
#include "ui/keys.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ohmweave {

namespace {

// Drops the key presses that `refused` picks before the watched widget sees
// them; everything else passes unchanged.
class KeyFilter : public QObject {
public:
    // The watched widget becomes the filter's parent and deletes it, so the installers need not
    // keep the pointer.
    KeyFilter(QWidget& watched, bool (*refused)(const QKeyEvent&)) : QObject(&watched), refused_(refused)
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && refused_(static_cast<const QKeyEvent&>(*event))) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool (*refused_)(const QKeyEvent&);
};

}  // namespace

bool is_modified_enter(const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier by itself. Without masking that flag out, a plain
    // keypad Enter would count as modified and be refused.
    return enter && (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
}

bool is_alt_chord(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier);
}

void press_on_plain_enter_only(QWidget& button)
{
    new KeyFilter(button, is_modified_enter);
}

void never_type_alt_chords(QWidget& field)
{
    new KeyFilter(field, is_alt_chord);
}

}  // namespace ohmweave
