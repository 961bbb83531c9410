// The Finder's readers take any text: a resistance, voltage or ratio comes
// back within its range (a wanted ratio strictly between 0 and 1), and a
// resistance written as text reads back to exactly the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "finder/marking.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/request.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ohmweave::finder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto r = read_resistance(text)) {
        if (*r < kLowestResistance || *r > kHighestResistance) std::abort();
        const auto back = read_resistance(value_text(*r));
        if (!back || *back != *r) std::abort();
    }
    if (const auto v = read_voltage(text)) {
        if (sign(*v) < 0) std::abort();
    }
    if (const auto q = read_ratio(text)) {
        if (sign(*q) < 0) std::abort();
    }
    // As the wanted ratio, the text gives a ratio strictly between 0 and 1 or
    // is refused on the ratio field.
    const auto answer =
        read_divider_request({{Field::Ratio, {std::string(text)}}, {Field::Min, {"1k"}}, {Field::Max, {"1k"}}});
    if (const auto* r = std::get_if<DividerRequest>(&answer)) {
        if (sign(r->wanted.ratio) <= 0 || r->wanted.ratio >= 1) std::abort();
    } else if (std::get<FieldError>(answer).field != Field::Ratio) {
        std::abort();
    }
    return 0;
}
