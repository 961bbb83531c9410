#include "finder/drift.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "finder/candidates.hpp"
#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

std::string quoted(std::string_view text)
{
    return "\"" + printable(std::string(text)) + "\"";
}

Exact leg_total(const Network& n, const std::vector<Exact>& values)
{
    const auto parts = part_values(n, values);
    return evaluate(circuit_of(n.topology), parts.data());
}

std::array<Exact, 2> ordered(Exact a, Exact b)
{
    if (a > b) std::swap(a, b);
    return {std::move(a), std::move(b)};
}

// A signed decimal number making up the whole text.
std::optional<Exact> signed_number(std::string_view text)
{
    std::string_view s = trimmed(text);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s = trimmed(s.substr(1));
    std::size_t pos = 0;
    auto v = read_number(s, pos);
    if (!v || pos != s.size()) return std::nullopt;
    if (negative) *v = -*v;
    return v;
}

}  // namespace

Exact largest_shift(const DriftConditions& d)
{
    const Exact below = abs(d.span.lo - kReferenceCelsius), above = abs(d.span.hi - kReferenceCelsius);
    return d.tcr_ppm / 1000000 * std::max(below, above);
}

// Every series-parallel expression scales with its parts (circuit.hpp), so a
// leg with all its parts times k totals k times its nominal total.
std::array<Exact, 2> network_drift(const Network& n, const std::vector<Exact>& values, const Exact& tolerance_percent,
                                   const DriftConditions& d)
{
    const Exact t = tolerance_percent / 100, c = largest_shift(d);
    const Exact total = leg_total(n, values);
    return {Exact(total * (1 - t) * (1 - c)), Exact(total * (1 + t) * (1 + c))};
}

DividerDrift divider_drift(const Network& r1, const Network& r2, const std::vector<Exact>& values,
                           const Exact& tolerance_percent, const DividerOutput& output, const DriftConditions& d)
{
    const Exact t = tolerance_percent / 100, c = largest_shift(d);
    const Exact a = leg_total(r1, values), b = leg_total(r2, values);
    DividerDrift r;
    if (d.matched) {
        // One common factor (1 + q) on both legs. The ratio moves with q in
        // one direction only (here not at all; with a load on R2 it would
        // fall as q grows), so its extremes lie at q = ±c.
        std::array<Exact, 2> range = {Exact(2), Exact(-1)};
        for (const Exact& q : {Exact(-c), c}) {
            const Exact low = divider_ratio<Exact>(a * (1 + t) * (1 + q), b * (1 - t) * (1 + q));
            const Exact high = divider_ratio<Exact>(a * (1 - t) * (1 + q), b * (1 + t) * (1 + q));
            range = {std::min(range[0], low), std::max(range[1], high)};
        }
        r.ratio = range;
    } else {
        const Exact low = 1 - t, high = 1 + t;
        r.ratio = {divider_ratio<Exact>(a * high * (1 + c), b * low * (1 - c)),
                   divider_ratio<Exact>(a * low * (1 - c), b * high * (1 + c))};
    }
    r.output = ordered(divider_output(output.kind, output.volts, r.ratio[0]),
                       divider_output(output.kind, output.volts, r.ratio[1]));
    return r;
}

Exact read_tcr(std::string_view text)
{
    std::string_view s = trimmed(text);
    for (std::string_view unit : {"ppm/K", "ppm"})
        if (s.size() >= unit.size() && s.substr(s.size() - unit.size()) == unit) {
            s = trimmed(s.substr(0, s.size() - unit.size()));
            break;
        }
    std::size_t pos = 0;
    const auto v = read_number(s, pos);
    if (!v || pos != s.size() || *v > kMaxTcrPpm)
        throw InputError("--tcr must be a temperature coefficient from 0 to " + exact_text(kMaxTcrPpm) +
                         " ppm/K, not " + quoted(text));
    return *v;
}

TemperatureSpan read_temperature_span(std::string_view text)
{
    const std::size_t dots = text.find("..");
    const auto lo = dots == std::string_view::npos ? std::nullopt : signed_number(text.substr(0, dots));
    const auto hi = dots == std::string_view::npos ? std::nullopt : signed_number(text.substr(dots + 2));
    if (!lo || !hi)
        throw InputError(
            "--temp must be a range LO..HI in \xc2\xb0"
            "C such as -40..85, not " +
            quoted(text));
    if (*lo >= *hi) throw InputError("--temp needs LO below HI, not " + quoted(text));
    if (*lo < kLowestCelsius || *hi > kHighestCelsius)
        throw InputError(
            "--temp must lie within -273.15..500 \xc2\xb0"
            "C, not " +
            quoted(text));
    return {*lo, *hi};
}

}  // namespace ohmweave::finder
