#pragma once
// What a whole run of calculate needs of the main window: the inputs of the
// calculation, the eight result fields and the two pictures.

#include <string>

#include "engine/calculation_port.hpp"
#include "presentation/canvas.hpp"

namespace ohmweave {

enum class ResultField { BestPR1, BestPR2, BestPtotal, BestPerr, BestSR1, BestSR2, BestStotal, BestSerr };
enum class Picture { Image1, Image2 };  // parallel pair, series pair

class WindowPort : public CalculationPort {
public:
    virtual void set_text(ResultField field, const std::string& text) = 0;
    // The drawing surface of a picture: created at the first call, the size
    // of the picture (Image1 129 x 89, Image2 249 x 41) and filled white, then
    // kept with what was drawn on it.
    virtual Canvas& surface(Picture picture) = 0;
};

}  // namespace ohmweave
