#pragma once
// Key rules shared by the windows, where Qt's defaults differ from what a
// user of the program expects:
// - a push button is pressed by Enter with no modifier key only (Qt's
//   buttons also take Shift+Enter and Ctrl+Enter);
// - a key pressed with Alt never types into a text field (Qt's fields insert
//   the letter of Alt+O). Ctrl+Alt is left alone: some keyboards send it for
//   AltGr, which types characters such as "@".

#include <QObject>

class QKeyEvent;
class QWidget;

namespace ohmweave {

// Enter or Return pressed with a modifier other than the keypad flag.
bool is_modified_enter(const QKeyEvent& event);

// A key pressed with Alt (and not Ctrl).
bool is_alt_chord(const QKeyEvent& event);

// Makes the button ignore Enter with a modifier key.
void press_on_plain_enter_only(QWidget& button);

// Makes the text field ignore every Alt chord.
void never_type_alt_chords(QWidget& field);

}  // namespace ohmweave
