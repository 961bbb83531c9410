// Any bytes as a stock file: the values come back ascending and without
// repeats, or the file is refused with an input error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "finder/candidates.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto values = ohmweave::finder::read_stock(in, "fuzz.txt");
        for (std::size_t i = 1; i < values.size(); ++i)
            if (!(values[i - 1] < values[i])) std::abort();
    } catch (const ohmweave::finder::InputError&) {
    }
    return 0;
}
