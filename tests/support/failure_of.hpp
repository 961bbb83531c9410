#pragma once
// The message of the Failure that f throws, "" when it throws none.

#include <string>

#include "engine/failure.hpp"

namespace ohmweave::testing {

template <class F>
std::string failure_of(F f)
{
    try {
        f();
    } catch (const Failure& e) {
        return e.what();
    }
    return "";
}

}  // namespace ohmweave::testing
