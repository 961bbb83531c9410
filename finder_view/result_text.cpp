/*
 * Turns exact numbers into the short texts that results are shown with. For totals and ratios,
 * decimal_of is asked first whether the number can be written out, and one that is rounded gets
 * the ≈ mark. The other figures round through nearest_double and carry no such mark. Nothing is
 * kept between calls.
 */
#include "finder_view/result_text.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "finder/marking.hpp"
#include "finder/voltage_text.hpp"

namespace ohmweave::finder {
namespace {

constexpr const char* kRangeDash = " \xe2\x80\xa6 ";

}  // namespace

Exact error_percent(const Exact& got, const Exact& wanted)
{
    // Stays exact, so rounding waits for the formatting; wanted must not be zero.
    return (got - wanted) / wanted * 100;
}

std::string total_text(const Exact& total)
{
    const auto d = decimal_of(total);
    // A total such as 10000/3 has no finite decimal, so decimal_of gives nothing and the text is
    // marked approximate.
    if (d && d->digits.size() <= 7) return value_text(total);
    return "\xe2\x89\x88 " + approximate_text(nearest_double(total), 7);
}

std::string percent_text(const Exact& percent)
{
    // Zero, negative values and fractions without a finite decimal, such as 1/3, skip the digit
    // layout below.
    const auto d = sign(percent) > 0 ? decimal_of(percent) : std::nullopt;
    if (!d) return exact_text(percent);
    // Written out in full: 0.5, 2.5, 20 (a resistance text would scale 0.5 to "500 m").
    const int places = int(d->digits.size()) + d->exponent;  // digits before the point
    if (d->exponent >= 0) return d->digits + std::string(std::size_t(d->exponent), '0');
    // Digits 25 with exponent -1 give places 1 and the text 2.5; digits 5 with exponent -2 give
    // places -1, so one zero follows the point: 0.05.
    if (places > 0) return d->digits.substr(0, std::size_t(places)) + "." + d->digits.substr(std::size_t(places));
    return "0." + std::string(std::size_t(-places), '0') + d->digits;
}

std::string error_text(const Exact& got, const Exact& wanted, int significant)
{
    // Compared exactly before any rounding, so a tiny error still shows its size and sign.
    if (got == wanted) return "0 %";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%+.*g %%", significant, nearest_double(error_percent(got, wanted)));
    return buffer;
}

std::string values_text(const Network& network, const std::vector<Exact>& values)
{
    std::string s;
    // The indices point into values, so it must be the list the network was found in.
    for (int i = 0; i < part_count(network.topology); ++i)
        s += (i ? ", " : "") + value_text(values[network.index[std::size_t(i)]]);
    return s;
}

std::string ohms_range_text(const std::array<Exact, 2>& range)
{
    return approximate_text(nearest_double(range[0]), 5) + kRangeDash + approximate_text(nearest_double(range[1]), 5);
}

std::string ratio_range_text(const std::array<Exact, 2>& range)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f%s%.5f", nearest_double(range[0]), kRangeDash, nearest_double(range[1]));
    return buffer;
}

std::string volts_text(const Exact& volts)
{
    return si_text(nearest_double(volts), "V");
}

std::string amps_text(const Exact& amps)
{
    return si_text(nearest_double(amps), "A");
}

std::string volts_range_text(const std::array<Exact, 2>& range)
{
    return volts_text(range[0]) + kRangeDash + volts_text(range[1]);
}

std::string ratio_text(const Exact& ratio)
{
    const auto d = decimal_of(ratio);
    char buffer[48];
    if (d && d->digits.size() - std::size_t(std::max(0, d->exponent)) <= 8) {
        // A short decimal: all its digits.
        std::snprintf(buffer, sizeof buffer, "%.8g", nearest_double(ratio));
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.7g", nearest_double(ratio));
    return std::string("\xe2\x89\x88 ") + buffer;
}

std::string money_text(const Exact& fee)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.10g", nearest_double(fee));
    return std::string("$") + buffer;
}

std::string number_text(const Exact& value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6g", nearest_double(value));
    return buffer;
}

std::string counted(long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace ohmweave::finder
