#pragma once
// The preferred-value tables as the program builds them at start-up, built
// once for all the tests of a program.

#include "engine/tables.hpp"

namespace ohmweave::testing {

inline const Tables& built_tables()
{
    static const Tables tables = [] {
        Tables t;
        make_tables(t);
        return t;
    }();
    return tables;
}

}  // namespace ohmweave::testing
