#include "presentation/calculate.hpp"

namespace ohmweave {

void calculate(Calculation& c, WindowPort& window)
{
    run_search(c, window);
    // The result display and the pictures follow here.
}

}  // namespace ohmweave
