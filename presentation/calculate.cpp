/*
 * Hands the state that the search leaves in c to both display steps as const.
 */
#include "presentation/calculate.hpp"

#include "presentation/resistor_picture.hpp"
#include "presentation/result_display.hpp"

namespace ohmweave {

void calculate(Calculation& c, WindowPort& window)
{
    run_search(c, window);
    show_results(c.state, window);
    draw_pictures(c.state, window);
}

}  // namespace ohmweave
