#pragma once
// The ratings of each part: the largest volts and watts it sees over every
// part within its tolerance (and the input at its highest), exactly, against
// the limits of its package.
//
//   package  power    volts     (typical thick-film figures at 70 °C)
//   0402     1/16 W    50 V
//   0603     1/10 W    75 V
//   0805     1/8 W    150 V
//   1206     1/4 W    200 V
//   2010     3/4 W    200 V
//   2512     1 W      200 V
//
// What drives the parts: for a network, a voltage across it or a current
// through it; for a divider, Vin at its highest (the load included), or a
// regulator's reference: Vref at its highest across the bottom leg (and the
// load), and through the top leg the most current it can carry,
// Vref/(R2 ‖ RL) + I at Vref's top, R2's bottom.
//
// A limit met exactly fits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "finder/circuit.hpp"
#include "finder/divider_spec.hpp"
#include "finder/exact.hpp"
#include "finder/network.hpp"

namespace ohmweave::finder {

enum class Package : std::uint8_t { P0402, P0603, P0805, P1206, P2010, P2512 };

// "0402" … "2512", blanks around ignored; nothing for any other text.
std::optional<Package> read_package(std::string_view text);
const char* package_name(Package package);

struct PackageRating {
    Exact watts, volts;
};
PackageRating package_rating(Package package);

// What each part may take; a missing limit is not checked.
struct PartLimits {
    std::optional<Exact> watts, volts;
};

// The package's figures, each replaced by max_power or max_volts when given;
// the power limit is then scaled by derate_percent. Throws std::domain_error
// for a derate outside (0, 100] or a limit of 0 or less.
PartLimits part_limits(std::optional<Package> package, const std::optional<Exact>& max_power,
                       const std::optional<Exact>& max_volts, const Exact& derate_percent = 100);

// What drives a network: volts across it or amps through it (above 0).
struct Drive {
    DriveKind kind = DriveKind::Across;
    Exact amount;
};

struct PartRating {
    Exact value;         // the part's nominal value
    Exact volts, watts;  // the largest across it and in it
    bool fits = true;
};

// A network's parts in its own order; a divider's R1's parts, then R2's.
struct Ratings {
    std::vector<PartRating> parts;
    bool fits = true;  // every part fits
};

Ratings network_ratings(const Network& network, const std::vector<Exact>& values, const Exact& tolerance_percent,
                        const Drive& drive, const PartLimits& limits);

// `spec`'s vin (or vref with its feedback current), their tolerances, the
// load and the parts' tolerance count; its window does not. Throws
// std::invalid_argument unless `spec` has exactly one of vin and vref.
Ratings divider_ratings(const Network& r1, const Network& r2, const std::vector<Exact>& values, const DividerSpec& spec,
                        const PartLimits& limits);

// Whether every part of a network, or of a divider, over one list of values
// fits: the same answers as the ratings' `fits`, quick enough for a search
// that keeps only such networks. Figures are screened in long double and
// decided exactly only within a relative 1e-12 of a limit.
class FitTest {
public:
    // Networks over `values` (indices as in Network), driven across or through.
    FitTest(std::vector<Exact> values, const Exact& tolerance_percent, const Drive& drive, const PartLimits& limits);
    // Dividers over `values`, driven as `spec` gives (throws
    // std::invalid_argument unless it has exactly one of vin and vref).
    FitTest(std::vector<Exact> values, const DividerSpec& spec, const PartLimits& limits);
    ~FitTest();
    FitTest(FitTest&&) noexcept;
    FitTest& operator=(FitTest&&) noexcept;

    // A test made for networks answers for a network, one made for dividers
    // for a pair of legs; asked the other way, they throw std::logic_error.
    bool fits(const Network& network) const;
    bool fits(const Network& r1, const Network& r2) const;
    // Quicker still, without allocation, and false only when fits is: some
    // part already takes more than its limit at its nominal value (with Vin
    // or Vref at its top). For a search to ask before any exact work.
    bool may_fit(const Network& network) const;
    bool may_fit(const Network& r1, const Network& r2) const;

private:
    struct State;
    std::unique_ptr<const State> state_;
};

}  // namespace ohmweave::finder
