#include "finder/ratings.hpp"

#include <array>
#include <stdexcept>

#include "finder/value_text.hpp"

namespace ohmweave::finder {
namespace {

struct PackageRow {
    Package package;
    const char* name;
    PackageRating rating;
};

const std::array<PackageRow, 6>& package_table()
{
    static const std::array<PackageRow, 6> table = {{
        {Package::P0402, "0402", {Exact(1, 16), Exact(50)}},
        {Package::P0603, "0603", {Exact(1, 10), Exact(75)}},
        {Package::P0805, "0805", {Exact(1, 8), Exact(150)}},
        {Package::P1206, "1206", {Exact(1, 4), Exact(200)}},
        {Package::P2010, "2010", {Exact(3, 4), Exact(200)}},
        {Package::P2512, "2512", {Exact(1), Exact(200)}},
    }};
    return table;
}

// One circuit to analyse: its wiring, each part's nominal value (the first
// `rated` are the parts rated, any after them fixed: a load) and its drive.
struct Circuit {
    Wiring wiring;
    std::vector<Exact> values;
    std::size_t rated;
    DriveKind kind;
    Exact drive;
};

std::vector<Exact> part_values(const Network& n, const std::vector<Exact>& values)
{
    std::vector<Exact> parts;
    for (int i = 0; i < part_count(n.topology); ++i) parts.push_back(values[n.index[std::size_t(i)]]);
    return parts;
}

std::vector<Circuit> network_circuits(const Network& n, const std::vector<Exact>& values, const Drive& drive)
{
    auto parts = part_values(n, values);
    const std::size_t rated = parts.size();
    return {Circuit{Wiring::of(n.topology), std::move(parts), rated, drive.kind, drive.amount}};
}

// The bottom leg, with the load beside it as one more (fixed) part.
Circuit bottom_circuit(const Network& r2, const std::vector<Exact>& values, const std::optional<Exact>& load,
                       const Exact& volts)
{
    Circuit c{Wiring::of(r2.topology), part_values(r2, values), 0, DriveKind::Across, volts};
    c.rated = c.values.size();
    if (load) {
        c.wiring = Wiring::parallel(c.wiring, Wiring::of(Topology::Single));
        c.values.push_back(*load);
    }
    return c;
}

std::vector<Circuit> divider_circuits(const Network& r1, const Network& r2, const std::vector<Exact>& values,
                                      const DividerSpec& spec)
{
    if (spec.vin) {
        // The whole divider across Vin at its top: the top leg in series with the bottom and the load.
        Circuit bottom = bottom_circuit(r2, values, spec.load, 0);
        Circuit whole{Wiring::series(Wiring::of(r1.topology), bottom.wiring), part_values(r1, values), 0,
                      DriveKind::Across, *spec.vin * (1 + spec.vin_tolerance_percent / 100)};
        whole.rated = whole.values.size() + bottom.rated;
        whole.values.insert(whole.values.end(), bottom.values.begin(), bottom.values.end());
        return {whole};
    }
    if (!spec.vref) throw std::invalid_argument("a divider's ratings need vin or vref");
    // A regulator holds the middle at Vref: the bottom leg sees Vref, and the
    // top leg carries the bottom's current plus the feedback current.
    const Exact vref = *spec.vref * (1 + spec.vref_tolerance_percent / 100);
    const Exact low = total(r2, values) * (1 - spec.tolerance_percent / 100);
    const Exact lowest_bottom = spec.load ? parallel(low, *spec.load) : low;
    Circuit top{Wiring::of(r1.topology), part_values(r1, values), 0, DriveKind::Through,
                vref / lowest_bottom + spec.feedback_current};
    top.rated = top.values.size();
    return {top, bottom_circuit(r2, values, spec.load, vref)};
}

template <class Number, class Convert>
std::vector<PartRange<Number>> ranges(const Circuit& c, const Exact& tolerance_percent, Convert convert)
{
    const Exact t = tolerance_percent / 100;
    std::vector<PartRange<Number>> r;
    r.reserve(c.values.size());
    for (std::size_t k = 0; k < c.values.size(); ++k) {
        if (k < c.rated)
            r.push_back({convert(Exact(c.values[k] * (1 - t))), convert(Exact(c.values[k] * (1 + t)))});
        else
            r.push_back({convert(c.values[k]), convert(c.values[k])});
    }
    return r;
}

Ratings rate(const std::vector<Circuit>& circuits, const Exact& tolerance_percent, const PartLimits& limits)
{
    Ratings ratings;
    for (const Circuit& c : circuits) {
        const auto stress = c.wiring.worst_stress(ranges<Exact>(c, tolerance_percent, [](const Exact& x) { return x; }),
                                                  c.kind, c.drive);
        for (std::size_t k = 0; k < c.rated; ++k) {
            PartRating p{c.values[k], stress[k].volts, stress[k].watts, true};
            p.fits = (!limits.watts || p.watts <= *limits.watts) && (!limits.volts || p.volts <= *limits.volts);
            ratings.fits = ratings.fits && p.fits;
            ratings.parts.push_back(std::move(p));
        }
    }
    return ratings;
}

bool fits(const std::vector<Circuit>& circuits, const Exact& tolerance_percent, const PartLimits& limits)
{
    if (!limits.watts && !limits.volts) return true;
    // The long double analysis makes no subtraction: each figure is within a
    // few dozen units in the last place (about 1e-17) of the exact one.
    constexpr long double kSure = 1e-12L;
    bool unsure = false;
    const auto over = [&](long double value, const std::optional<Exact>& limit) {
        if (!limit) return false;
        const long double l = approximate(*limit);
        if (value > l * (1 + kSure)) return true;
        if (value > l * (1 - kSure)) unsure = true;
        return false;
    };
    for (const Circuit& c : circuits) {
        const auto stress =
            c.wiring.worst_stress(ranges<long double>(c, tolerance_percent, approximate), c.kind, approximate(c.drive));
        for (std::size_t k = 0; k < c.rated; ++k)
            if (over(stress[k].watts, limits.watts) || over(stress[k].volts, limits.volts)) return false;
    }
    return !unsure || rate(circuits, tolerance_percent, limits).fits;
}

}  // namespace

std::optional<Package> read_package(std::string_view text)
{
    const std::string_view s = trimmed(text);
    for (const auto& row : package_table())
        if (s == row.name) return row.package;
    return std::nullopt;
}

const char* package_name(Package package)
{
    return package_table()[std::size_t(package)].name;
}

PackageRating package_rating(Package package)
{
    return package_table()[std::size_t(package)].rating;
}

PartLimits part_limits(std::optional<Package> package, const std::optional<Exact>& max_power,
                       const std::optional<Exact>& max_volts, const Exact& derate_percent)
{
    if (sgn(derate_percent) <= 0 || derate_percent > 100)
        throw std::domain_error("a derating must lie above 0 % and at most 100 %, not " + exact_text(derate_percent));
    if ((max_power && sgn(*max_power) <= 0) || (max_volts && sgn(*max_volts) <= 0))
        throw std::domain_error("a part's power or voltage limit must be above 0");
    PartLimits limits;
    if (package) {
        limits.watts = package_rating(*package).watts;
        limits.volts = package_rating(*package).volts;
    }
    if (max_power) limits.watts = *max_power;
    if (max_volts) limits.volts = *max_volts;
    if (limits.watts) *limits.watts *= derate_percent / 100;
    return limits;
}

Ratings network_ratings(const Network& network, const std::vector<Exact>& values, const Exact& tolerance_percent,
                        const Drive& drive, const PartLimits& limits)
{
    return rate(network_circuits(network, values, drive), tolerance_percent, limits);
}

Ratings divider_ratings(const Network& r1, const Network& r2, const std::vector<Exact>& values, const DividerSpec& spec,
                        const PartLimits& limits)
{
    return rate(divider_circuits(r1, r2, values, spec), spec.tolerance_percent, limits);
}

bool network_fits(const Network& network, const std::vector<Exact>& values, const Exact& tolerance_percent,
                  const Drive& drive, const PartLimits& limits)
{
    return fits(network_circuits(network, values, drive), tolerance_percent, limits);
}

bool divider_fits(const Network& r1, const Network& r2, const std::vector<Exact>& values, const DividerSpec& spec,
                  const PartLimits& limits)
{
    return fits(divider_circuits(r1, r2, values, spec), spec.tolerance_percent, limits);
}

}  // namespace ohmweave::finder
