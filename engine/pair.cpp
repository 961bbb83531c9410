/*
 * Computes in Extended throughout, so totals and percentages are cut to 40 bits only when
 * returned.
 */
#include "pair.hpp"

namespace ohmweave {

Real6 parallel(Real6 first, Real6 second)
{
    const Extended one(1);
    const Extended p = one / to_extended(first);
    const Extended q = one / to_extended(second);
    return to_real6(one / (q + p));
}

Real6 percent_error(Real6 value, Real6 reference)
{
    const Extended ref = to_extended(reference);
    const Extended d = abs(ref - to_extended(value));
    // Value 95 against reference 100 gives 5 / 100 * 100, about 5 percent.
    return to_real6(d / ref * Extended(100));
}

bool is_closer(Real6 candidate, Real6 best, Real6 target)
{
    const Extended t = to_extended(target);
    return abs(to_extended(candidate) - t) < abs(to_extended(best) - t);
}

}  // namespace ohmweave
