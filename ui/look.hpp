#pragma once
// The look shared by the program's windows: the window font and placement.

#include <QFont>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace ohmweave {

// The sans-serif window font at a character height in pixels (13 for the main
// window, 11 for the About box and the Help window). Liberation Sans has the
// widths the layout was made for; DejaVu Sans stands in where it is missing.
QFont window_font(int pixel_height, bool bold = false);

// The font of the eight result fields. The window font is too wide for
// their longest texts ("1.234567 MOhms" in an 80-pixel field), so these use
// the narrow cut of the same family at 11 pixels, hinted vertically only:
// characters keep their design widths, which the fields were measured for.
QFont result_font();

// The font of the help text: the narrow cut at 12 pixels, in which the
// longest line of the text fits the memo beside its scroll bar, so every
// line stands as written.
QFont help_text_font();

// Sets the application's style to the classic one, which draws group boxes
// with their titles on the frame and panels with plain bevels, as the fixed
// layout was made for. Call before any window is created.
void use_classic_style();

// Moves a top-level window so that its client area is centred on its screen
// (never above or left of the screen's corner).
void centre_on_screen(QWidget& window);

// The program's icon, two banded resistors in parallel, and the About box's
// 32 x 32 picture of it in 16 colours.
//
// The windows' icon comes from the installed icon theme when it has one, so
// that the windows match the menu entry; otherwise the compiled-in renderings
// stand in. Looking into the theme means reading its whole index (hundreds of
// folders), so the program starts with the compiled-in icon and looks into
// the theme once its main window is on the screen (use_theme_icon).
QIcon compiled_in_icon();
QPixmap program_icon_pixmap();

// Makes the theme's icon, if the theme has one, the icon of every window.
void use_theme_icon();

}  // namespace ohmweave
