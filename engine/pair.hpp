#pragma once
// The arithmetic that judges a pair of resistors. All of it in extended
// precision; results pass through to_real6.

#include "real6.hpp"

namespace ohmweave {

// 1 / (1/second + 1/first). parallel(100, 100) = 50; parallel(150, 820) =
// parallel(820, 150) = 126.8041237113066017627716064453125.
// Throws division by zero when an argument is zero or the reciprocals cancel.
Real6 parallel(Real6 first, Real6 second);

// |reference - value| / reference * 100, division first. The sign follows the
// reference. Throws division by zero for a zero reference (invalid operation
// when value is zero too) and overflow past the Real6 range.
Real6 percent_error(Real6 value, Real6 reference);

// |candidate - target| < |best - target|, exactly: equal distances keep best.
bool is_closer(Real6 candidate, Real6 best, Real6 target);

}  // namespace ohmweave
