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

// Moves a top-level window so that its client area is centred on its screen
// (never above or left of the screen's corner).
void centre_on_screen(QWidget& window);

// The program's icon, two banded resistors in parallel: the window's icon from
// the installed icon theme (compiled-in renderings when it has none), and the
// About box's 32 x 32 picture in 16 colours.
QIcon program_icon();
QPixmap program_icon_pixmap();

}  // namespace ohmweave
