#pragma once
// What the Finder cannot take as given: a stock file that cannot be read or
// holds a line that is no resistance, or more candidate values than a search
// may set up tables for.
//
// The message says why in the Finder's own terms ("parts.txt:3: \"4x7\" is
// not a resistance") and names no option or field: the face that asked knows
// which of its inputs led here.

#include <stdexcept>

namespace ohmweave::finder {

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace ohmweave::finder
