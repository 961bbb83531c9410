#pragma once
// What a whole run of calculate needs of the main window: the inputs of the
// calculation, the colour code to draw, the eight result fields and the two
// pictures.

#include <string>

#include "engine/calculation_port.hpp"
#include "presentation/band_code.hpp"
#include "presentation/canvas.hpp"

namespace ohmweave {

enum class ResultField {
    ParallelR1,
    ParallelR2,
    ParallelTotal,
    ParallelError,
    SeriesR1,
    SeriesR2,
    SeriesTotal,
    SeriesError,
};
enum class Picture { Parallel, Series };  // the two parallel resistors, the two series ones

class WindowPort : public CalculationPort {
public:
    virtual BandCode band_code() const = 0;
    virtual void set_text(ResultField field, const std::string& text) = 0;
    // The drawing surface of a picture: created at the first call, the size
    // of the picture (Parallel 129 x 89, Series 249 x 41) and filled white,
    // then kept with what was drawn on it.
    virtual Canvas& surface(Picture picture) = 0;
    // Told of each resistor once it is drawn with its body at (x, y), with
    // the bands as far as they were drawn. A window that only shows the
    // pixels has nothing to do here; one that reports the colours reads them
    // from the plan instead of from the drawing.
    virtual void resistor_drawn(Picture /*picture*/, int /*x*/, int /*y*/, const BandPlan& /*plan*/) {}
};

}  // namespace ohmweave
