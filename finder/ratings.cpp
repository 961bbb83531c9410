#include "finder/ratings.hpp"

#include <array>
#include <map>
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

// A part's range as factors of its value, and what drives the circuit, in
// the arithmetic of the analysis.
template <class Number>
struct Setting {
    Number down, up;  // 1 − t, 1 + t
    DriveKind kind = DriveKind::Across;
    Number drive;            // a network's as given; a divider's Vin or Vref at its top
    bool reference = false;  // a divider held at Vref
    Number feedback;         // the feedback current's bound, I
    std::optional<Number> load;
};

template <class Number, class Convert>
Setting<Number> network_setting(const Exact& tolerance_percent, const Drive& drive, Convert convert)
{
    const Exact t = tolerance_percent / 100;
    return Setting<Number>{convert(Exact(1 - t)), convert(Exact(1 + t)), drive.kind, convert(drive.amount), false,
                           convert(Exact(0)),     std::nullopt};
}

template <class Number, class Convert>
Setting<Number> divider_setting(const DividerSpec& spec, Convert convert)
{
    if (spec.vin.has_value() == spec.vref.has_value())
        throw std::invalid_argument("a divider's ratings need vin or vref, one of them");
    const Exact top = spec.vin ? Exact(*spec.vin * (1 + spec.vin_tolerance_percent / 100))
                               : Exact(*spec.vref * (1 + spec.vref_tolerance_percent / 100));
    Setting<Number> s = network_setting<Number>(spec.tolerance_percent, Drive{DriveKind::Across, top}, convert);
    s.reference = !spec.vin;
    s.feedback = convert(spec.feedback_current);
    if (spec.load) s.load = convert(*spec.load);
    return s;
}

// One circuit to analyse: its wiring, each part's range and its drive. The
// parts with a nominal value come first and are rated; any after them is
// fixed (a load).
template <class Number>
struct Circuit {
    const Wiring* wiring;
    std::vector<PartRange<Number>> ranges;
    std::vector<Number> nominal;
    DriveKind kind;
    Number drive;
};

// A bottom leg beside its load, and a top leg over that: made once per thread.
const Wiring& bottom_wiring(Topology bottom, bool load)
{
    if (!load) return Wiring::of(bottom);
    thread_local std::map<Topology, Wiring> made;
    auto [it, fresh] = made.try_emplace(bottom);
    if (fresh) it->second = Wiring::parallel(Wiring::of(bottom), Wiring::of(Topology::Single));
    return it->second;
}

const Wiring& divider_wiring(Topology top, Topology bottom, bool load)
{
    thread_local std::map<std::array<int, 3>, Wiring> made;
    auto [it, fresh] = made.try_emplace({int(top), int(bottom), int(load)});
    if (fresh) it->second = Wiring::series(Wiring::of(top), bottom_wiring(bottom, load));
    return it->second;
}

template <class Number>
void add_parts(Circuit<Number>& c, const Network& n, const std::vector<Number>& values, const Setting<Number>& s)
{
    for (int i = 0; i < part_count(n.topology); ++i) {
        const Number& v = values[n.index[std::size_t(i)]];
        c.ranges.push_back({Number(v * s.down), Number(v * s.up)});
        c.nominal.push_back(v);
    }
}

template <class Number>
void add_fixed(Circuit<Number>& c, const std::optional<Number>& value)
{
    if (value) c.ranges.push_back({*value, *value});
}

template <class Number>
std::vector<Circuit<Number>> network_circuits(const Network& n, const std::vector<Number>& values,
                                              const Setting<Number>& s)
{
    Circuit<Number> c{&Wiring::of(n.topology), {}, {}, s.kind, s.drive};
    add_parts(c, n, values, s);
    return {c};
}

template <class Number>
std::vector<Circuit<Number>> divider_circuits(const Network& r1, const Network& r2, const std::vector<Number>& values,
                                              const Setting<Number>& s)
{
    if (!s.reference) {
        // The whole divider across Vin: the top leg in series with the bottom beside the load.
        Circuit<Number> c{&divider_wiring(r1.topology, r2.topology, s.load.has_value()), {}, {}, s.kind, s.drive};
        add_parts(c, r1, values, s);
        add_parts(c, r2, values, s);
        add_fixed(c, s.load);
        return {c};
    }
    // A regulator holds the middle at Vref: the bottom leg and the load see
    // Vref, and the top leg carries their current and the feedback current,
    // the most of it with every bottom part at its bottom.
    Circuit<Number> low{&bottom_wiring(r2.topology, s.load.has_value()), {}, {}, DriveKind::Across, s.drive};
    add_parts(low, r2, values, s);
    std::vector<Number> lows;
    for (const auto& r : low.ranges) lows.push_back(r.lo);
    Number lowest = Wiring::of(r2.topology).resistance(lows);
    if (s.load) lowest = parallel(lowest, *s.load);
    add_fixed(low, s.load);
    Circuit<Number> top{&Wiring::of(r1.topology), {}, {}, DriveKind::Through, Number(s.drive / lowest + s.feedback)};
    add_parts(top, r1, values, s);
    return {top, low};
}

Ratings rate(const std::vector<Circuit<Exact>>& circuits, const PartLimits& limits)
{
    Ratings ratings;
    for (const auto& c : circuits) {
        const auto stress = c.wiring->worst_stress(c.ranges, c.kind, c.drive);
        for (std::size_t k = 0; k < c.nominal.size(); ++k) {
            PartRating p{c.nominal[k], stress[k].volts, stress[k].watts, true};
            p.fits = (!limits.watts || p.watts <= *limits.watts) && (!limits.volts || p.volts <= *limits.volts);
            ratings.fits = ratings.fits && p.fits;
            ratings.parts.push_back(std::move(p));
        }
    }
    return ratings;
}

enum class Verdict { Fits, Fails, Unsure };

// The analysis in long double makes no subtraction: each figure is within a
// few dozen units in the last place (about 1e-17) of the exact one, far
// inside the margin below which the exact figures decide.
Verdict screen(const std::vector<Circuit<long double>>& circuits, const std::optional<long double>& watts,
               const std::optional<long double>& volts)
{
    constexpr long double kSure = 1e-12L;
    Verdict verdict = Verdict::Fits;
    const auto check = [&](long double value, const std::optional<long double>& limit) {
        if (!limit || value <= *limit * (1 - kSure)) return;
        verdict = value > *limit * (1 + kSure) ? Verdict::Fails : Verdict::Unsure;
    };
    for (const auto& c : circuits) {
        const auto stress = c.wiring->worst_stress(c.ranges, c.kind, c.drive);
        for (std::size_t k = 0; k < c.nominal.size() && verdict != Verdict::Fails; ++k) {
            check(stress[k].watts, watts);
            if (verdict != Verdict::Fails) check(stress[k].volts, volts);
        }
        if (verdict == Verdict::Fails) break;
    }
    return verdict;
}

const auto kSame = [](const Exact& x) { return x; };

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
    if (sign(derate_percent) <= 0 || derate_percent > 100)
        throw std::domain_error("a derating must lie above 0 % and at most 100 %, not " + exact_text(derate_percent));
    if ((max_power && sign(*max_power) <= 0) || (max_volts && sign(*max_volts) <= 0))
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
    return rate(network_circuits(network, values, network_setting<Exact>(tolerance_percent, drive, kSame)), limits);
}

Ratings divider_ratings(const Network& r1, const Network& r2, const std::vector<Exact>& values, const DividerSpec& spec,
                        const PartLimits& limits)
{
    return rate(divider_circuits(r1, r2, values, divider_setting<Exact>(spec, kSame)), limits);
}

struct FitTest::State {
    bool dividers;
    std::vector<Exact> values;
    std::vector<long double> quick_values;
    Setting<Exact> exact;
    Setting<long double> quick;
    PartLimits limits;
    std::optional<long double> watts, volts;
    // The same in double, for the look at nominal values.
    std::vector<double> nominal_values;
    double nominal_drive = 0;
    std::optional<double> nominal_load, nominal_watts, nominal_volts;

    State(bool for_dividers, std::vector<Exact> all, Setting<Exact> exact_setting, Setting<long double> quick_setting,
          const PartLimits& part_limits)
        : dividers(for_dividers),
          values(std::move(all)),
          exact(std::move(exact_setting)),
          quick(quick_setting),
          limits(part_limits)
    {
        quick_values.reserve(values.size());
        nominal_values.reserve(values.size());
        for (const auto& v : values) {
            quick_values.push_back(approximate(v));
            nominal_values.push_back(nearest_double(v));
        }
        if (limits.watts) watts = approximate(*limits.watts), nominal_watts = nearest_double(*limits.watts);
        if (limits.volts) volts = approximate(*limits.volts), nominal_volts = nearest_double(*limits.volts);
        nominal_drive = nearest_double(exact.drive);
        if (exact.load) nominal_load = nearest_double(*exact.load);
    }

    void check(bool of_dividers) const
    {
        if (of_dividers != dividers) throw std::logic_error("a fit test asked of the wrong kind of network");
    }

    // Why the nominal values may rule a part out before any worst-case
    // analysis: every part at its own value, the drive at its top and the
    // feedback current at 0 is one point of the box over which the worst
    // case is taken, so each part's stress there is at most its worst case,
    // and a nominal figure above the limit fails. The figures are doubles
    // from a few dozen sums, products and quotients of positive numbers, no
    // subtraction, each within half a unit in the last place (1.1e-16), so
    // within 1e-14 of the exact ones relatively: one above the limit by more
    // than kSure is above it exactly.
    bool nominal_within(const std::optional<PeakStress<double>>& peak) const
    {
        constexpr double kSure = 1e-12;
        return !peak || ((!nominal_watts || peak->watts <= *nominal_watts * (1 + kSure)) &&
                         (!nominal_volts || peak->volts <= *nominal_volts * (1 + kSure)));
    }

    bool may_fit(const Network& n) const
    {
        std::array<double, 4> v{};
        const auto k = std::size_t(part_count(n.topology));
        for (std::size_t i = 0; i < k; ++i) v[i] = nominal_values[n.index[i]];
        return nominal_within(
            Wiring::of(n.topology).peak_stress<double>(std::span(v.data(), k), k, exact.kind, nominal_drive));
    }

    bool may_fit(const Network& r1, const Network& r2) const
    {
        std::array<double, 5> v{};
        const auto k1 = std::size_t(part_count(r1.topology)), k2 = std::size_t(part_count(r2.topology));
        std::size_t k = 0;
        const auto add = [&](const Network& n, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) v[k++] = nominal_values[n.index[i]];
        };
        const bool load = nominal_load.has_value();
        if (!exact.reference) {
            add(r1, k1);
            add(r2, k2);
            if (load) v[k++] = *nominal_load;
            return nominal_within(divider_wiring(r1.topology, r2.topology, load)
                                      .peak_stress<double>(std::span(v.data(), k), k1 + k2, exact.kind, nominal_drive));
        }
        // The bottom leg (and the load) across Vref, then the top leg carrying their current.
        add(r2, k2);
        if (load) v[k++] = *nominal_load;
        const auto low = bottom_wiring(r2.topology, load)
                             .peak_stress<double>(std::span(v.data(), k), k2, DriveKind::Across, nominal_drive);
        if (!low) return true;
        if (!nominal_within(low)) return false;
        k = 0;
        add(r1, k1);
        return nominal_within(
            Wiring::of(r1.topology)
                .peak_stress<double>(std::span(v.data(), k1), k1, DriveKind::Through, nominal_drive / low->ohms));
    }

    template <class Build>
    bool fits(Build build) const
    {
        if (!watts && !volts) return true;
        const Verdict v = screen(build(quick_values, quick), watts, volts);
        return v == Verdict::Fits || (v == Verdict::Unsure && rate(build(values, exact), limits).fits);
    }
};

FitTest::FitTest(std::vector<Exact> values, const Exact& tolerance_percent, const Drive& drive,
                 const PartLimits& limits)
    : state_(std::make_unique<const State>(false, std::move(values),
                                           network_setting<Exact>(tolerance_percent, drive, kSame),
                                           network_setting<long double>(tolerance_percent, drive, approximate), limits))
{
}

FitTest::FitTest(std::vector<Exact> values, const DividerSpec& spec, const PartLimits& limits)
    : state_(std::make_unique<const State>(true, std::move(values), divider_setting<Exact>(spec, kSame),
                                           divider_setting<long double>(spec, approximate), limits))
{
}

FitTest::~FitTest() = default;
FitTest::FitTest(FitTest&&) noexcept = default;
FitTest& FitTest::operator=(FitTest&&) noexcept = default;

bool FitTest::may_fit(const Network& network) const
{
    state_->check(false);
    return state_->may_fit(network);
}

bool FitTest::may_fit(const Network& r1, const Network& r2) const
{
    state_->check(true);
    return state_->may_fit(r1, r2);
}

bool FitTest::fits(const Network& network) const
{
    return may_fit(network) && state_->fits([&](const auto& values, const auto& setting) {
        return network_circuits(network, values, setting);
    });
}

bool FitTest::fits(const Network& r1, const Network& r2) const
{
    return may_fit(r1, r2) && state_->fits([&](const auto& values, const auto& setting) {
        return divider_circuits(r1, r2, values, setting);
    });
}

}  // namespace ohmweave::finder
