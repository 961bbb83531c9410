/*
 * Reads a part tolerance as an exact percentage, picks a default from the series, and turns a
 * percentage into the bounds of a total or of a divider ratio. Everything stays in Exact, so
 * nothing is rounded on the way. The bounds come low first, then high.
 */
#include "finder/tolerance.hpp"

#include <array>

#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

const std::array<Exact, 9>& allowed()
{
    static const std::array<Exact, 9> values = {Exact(20),   Exact(10),   Exact(5),     Exact(2),    Exact(1),
                                                Exact(1, 2), Exact(1, 4), Exact(1, 10), Exact(1, 20)};
    return values;
}

}  // namespace

std::optional<Exact> read_tolerance(std::string_view text)
{
    std::string_view s = trimmed(text);
    if (!s.empty() && s.back() == '%') s = trimmed(s.substr(0, s.size() - 1));
    std::size_t pos = 0;
    const auto value = read_number(s, pos);
    if (!value || pos != s.size()) return std::nullopt;
    // Compared by value, not by spelling: "0.50" matches 1/2, while "3" is refused.
    for (const auto& a : allowed())
        if (*value == a) return a;
    return std::nullopt;
}

Exact default_tolerance(std::optional<Series> series)
{
    if (!series) return 1;
    switch (*series) {
    case Series::E3:
    case Series::E6: return 20;
    case Series::E12: return 10;
    case Series::E24: return 5;
    case Series::E48: return 2;
    case Series::E96: return 1;
    case Series::E192: return Exact(1, 2);
    }
    return 1;
}

std::array<Exact, 2> worst_case(const Exact& total, const Exact& percent)
{
    const Exact t = percent / 100;
    return {Exact(total * (1 - t)), Exact(total * (1 + t))};
}

std::array<Exact, 2> worst_case_ratio(const Exact& r1, const Exact& r2, const Exact& percent)
{
    const Exact t = percent / 100;
    // The ratio rises with r2 and falls with r1, so the legs take opposite extremes: 1000 and 1000
    // at 10 % give 900/2000 = 0.45 and 1100/2000 = 0.55.
    const Exact lo = 1 - t, hi = 1 + t;
    return {Exact(r2 * lo / (r1 * hi + r2 * lo)), Exact(r2 * hi / (r1 * lo + r2 * hi))};
}

}  // namespace ohmweave::finder
