/*
 * Reads the gain, spec and ratings fields into requests, and turns a Vout window or a voltage
 * limit into bounds on the divider ratio. The readers first check that a field has the companions
 * it needs, then parse it, and throw a FieldError naming the field at fault. Both ratio readers
 * share read_limits, which is told whether something drives the parts. The bound functions work on
 * the finished spec; they return {lo, hi}, where lo > hi means that no ratio will do, and both()
 * intersects two such ranges.
 */
#include "finder_view/spec_request.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/field_readers.hpp"

namespace ohmweave::finder {
namespace {

// The order of the list decides which field is returned, and so which one a refusal blames when
// several are given.
std::optional<Field> first_given(const FieldTexts& texts, std::initializer_list<Field> fields)
{
    for (const Field f : fields)
        if (given(texts, f)) return f;
    return std::nullopt;
}

// The limits, when any is given; `drive` names what must drive the parts,
// for the refusal of limits without it.
std::optional<RatingsRequest> read_limits(const FieldTexts& texts, FieldNames names, bool driven,
                                          const std::string& drive)
{
    const bool must_fit = flag_field(texts, Field::MustFit, names);
    const auto asked = first_given(texts, {Field::Package, Field::MaxPower, Field::MaxVolts, Field::Derate});
    // MustFit given as "false" counts as not asked, so on its own it yields no request instead of
    // a refusal.
    if (!asked && !must_fit) return std::nullopt;
    // Comes before any limit is parsed, so a missing drive is reported ahead of a malformed value.
    // With no limit field given, must_fit was set and takes the blame.
    if (!driven)
        throw FieldError{asked.value_or(Field::MustFit), names(asked.value_or(Field::MustFit)) + " needs " + drive};
    if (!asked)
        throw FieldError{Field::MustFit, names(Field::MustFit) + " needs " + names(Field::Package) + ", " +
                                             names(Field::MaxPower) + " or " + names(Field::MaxVolts)};
    std::optional<Package> package;
    if (const auto text = given(texts, Field::Package)) {
        package = read_package(*text);
        if (!package)
            throw FieldError{Field::Package,
                             "unknown package " + quoted(*text) + " (0402, 0603, 0805, 1206, 2010 or 2512)"};
    }
    std::optional<Exact> power, volts;
    if (const auto text = given(texts, Field::MaxPower)) power = power_field(*text, Field::MaxPower, names);
    if (const auto text = given(texts, Field::MaxVolts)) volts = voltage_field(*text, Field::MaxVolts, names);
    Exact derate{100};
    if (const auto text = given(texts, Field::Derate)) {
        // Derating applies to power, so MaxVolts alone does not support it. This also stops Derate
        // given by itself, which passed the check on `asked`; past this point a package, a power
        // or a voltage is present.
        if (!package && !power)
            throw FieldError{Field::Derate, names(Field::Derate) + " needs " + names(Field::Package) + " or " +
                                                names(Field::MaxPower)};
        derate = percent_field(*text, Field::Derate, names, PercentKind::Share);
    }
    return RatingsRequest{part_limits(package, power, volts, derate), must_fit};
}

}  // namespace

// Both gains become a divider ratio: gain 4 gives 1/4, and inverting gain 3 gives 1/(1 + 3), again
// 1/4. Any other way of stating the ratio beside a gain is refused.
std::optional<Exact> gain_ratio(const FieldTexts& texts, FieldNames names)
{
    const auto gain = given(texts, Field::Gain), inverting = given(texts, Field::InvertingGain);
    if (!gain && !inverting) return std::nullopt;
    // When both gains are given, the refusal lands on Gain.
    const Field field = gain ? Field::Gain : Field::InvertingGain;
    if ((gain && inverting) || first_given(texts, {Field::Ratio, Field::Vin, Field::Vref, Field::Vout}))
        throw FieldError{field, "give the ratio one way only: " + names(Field::Ratio) + ", " + names(Field::Vin) +
                                    " with " + names(Field::Vout) + ", " + names(Field::Vref) + " with " +
                                    names(Field::Vout) + ", " + names(Field::Gain) + " or " +
                                    names(Field::InvertingGain)};
    const std::string& text = gain ? *gain : *inverting;
    const auto g = read_ratio(text);
    // A negative number also leaves g empty, but it goes on to the range checks below, so that
    // "-2" is told it must be above a bound and not that it is no gain.
    if (!g && !negative(text, read_ratio)) throw FieldError{field, quoted(text) + " is not a gain"};
    // A gain of exactly 1 would need the ratio 1, so it is refused too.
    if (gain && (!g || *g <= 1)) throw FieldError{field, names(field) + " must be above 1, not " + quoted(text)};
    if (!g || sign(*g) <= 0) throw FieldError{field, names(field) + " must be above 0, not " + quoted(text)};
    return gain ? ratio_from_gain(*g) : ratio_from_inverting_gain(*g);
}

// Copies the wanted ratio's supply or reference into the spec, checks companions, parses the
// fields, and then makes the checks that need parsed values. The ranking check relies on the
// window being filled in, so it must stay after VoutMin and VoutMax.
DividerSpecRequest read_divider_spec(const FieldTexts& texts, const WantedRatio& wanted, const Exact& tolerance,
                                     FieldNames names)
{
    DividerSpecRequest r;
    // No refusal here: text that does not read leaves the gain empty, and gain_ratio is what
    // rejects it.
    if (const auto g = given(texts, Field::Gain)) r.gain = read_ratio(*g);
    // The comma keeps both assignments under the one `if`.
    if (const auto g = given(texts, Field::InvertingGain)) r.gain = read_ratio(*g), r.inverting = true;
    auto& s = r.spec;
    s.tolerance_percent = tolerance;
    s.vin = wanted.vin;
    s.vref = wanted.vref;
    // Complains only when the field was given, so an absent field never demands its companion.
    const auto needs = [&](Field field, bool ok, const std::string& what) {
        if (given(texts, field) && !ok) throw FieldError{field, names(field) + " needs " + what};
    };
    const std::string vin_or_vref = names(Field::Vin) + " or " + names(Field::Vref);
    needs(Field::VinTolerance, s.vin.has_value(), names(Field::Vin));
    needs(Field::VrefTolerance, s.vref.has_value(), names(Field::Vref));
    needs(Field::FeedbackCurrent, s.vref.has_value(), names(Field::Vref));
    needs(Field::VoutMin, s.vin || s.vref, vin_or_vref);
    needs(Field::VoutMax, s.vin || s.vref, vin_or_vref);
    if (const auto t = given(texts, Field::VinTolerance))
        s.vin_tolerance_percent = percent_field(*t, Field::VinTolerance, names, PercentKind::Tolerance);
    if (const auto t = given(texts, Field::VrefTolerance))
        s.vref_tolerance_percent = percent_field(*t, Field::VrefTolerance, names, PercentKind::Tolerance);
    if (const auto t = given(texts, Field::FeedbackCurrent))
        s.feedback_current = current_field(*t, Field::FeedbackCurrent, names, true);
    if (const auto t = given(texts, Field::Load)) s.load = resistance_field(*t, Field::Load);
    if (const auto t = given(texts, Field::VoutMin)) s.vout_min = voltage_field(*t, Field::VoutMin, names);
    if (const auto t = given(texts, Field::VoutMax)) s.vout_max = voltage_field(*t, Field::VoutMax, names);
    // Equal ends pass: they ask for exactly one output voltage.
    if (s.vout_min && s.vout_max && *s.vout_min > *s.vout_max)
        throw FieldError{Field::VoutMax, names(Field::VoutMin) + " " + voltage_text(*s.vout_min) + " is above " +
                                             names(Field::VoutMax) + " " + voltage_text(*s.vout_max)};
    r.rank_margin = ranking_field(texts, names, true) == Ranking::Margin;
    if (r.rank_margin && !r.window())
        throw FieldError{Field::Rank, names(Field::Rank) + " margin needs " + names(Field::VoutMin) + " or " +
                                          names(Field::VoutMax)};
    // Presence counts, not value: Rank given as "error" also turns the guaranteed Vout on. Ratings
    // fields are left out, since they have their own keys in a row.
    r.shown = first_given(texts, {Field::VinTolerance, Field::VrefTolerance, Field::FeedbackCurrent, Field::Load,
                                  Field::VoutMin, Field::VoutMax, Field::Rank})
                  .has_value();
    r.ratings = read_limits(texts, names, s.vin || s.vref, vin_or_vref);
    return r;
}

std::optional<NetworkRatingsRequest> read_network_ratings(const FieldTexts& texts, FieldNames names)
{
    const auto across = given(texts, Field::Across), through = given(texts, Field::Through);
    if (across && through)
        throw FieldError{Field::Through,
                         names(Field::Across) + " and " + names(Field::Through) + " cannot be used together"};
    std::optional<Drive> drive;
    if (across) drive = Drive{DriveKind::Across, voltage_field(*across, Field::Across, names)};
    if (through) drive = Drive{DriveKind::Through, current_field(*through, Field::Through, names, false)};
    // Read before the drive is tested, so that limits without a drive are refused here; the return
    // below is then reached only when no limits were asked for either.
    auto ratings = read_limits(texts, names, drive.has_value(), names(Field::Across) + " or " + names(Field::Through));
    if (!drive) return std::nullopt;
    // A drive alone is enough: the default limits still let the rows show each part's watts and
    // volts.
    return NetworkRatingsRequest{*drive, ratings.value_or(RatingsRequest{})};
}

// Every tolerance can only widen the output around its nominal value, so a
// divider of ranked ratio r meets the window only if these bounds, each with
// a part of the spread, do:
//   Vin:  Vout lo ≤ Vin lo · r / (r + (1 − r)(1 + t)), Vout hi ≥ Vin hi · r / (r + (1 − r)(1 − t))
//         (R2 ‖ RL at its bottom is at most the nominal, and the output rises with it);
//   Vref: Vout lo ≤ Vref lo · (1 + (1/r − 1)(1 − t)), Vout hi ≥ Vref hi · (1 + (1/r − 1)(1 + t))
//         (the same, and the feedback current only widens it).
// Each is monotone in r, so each end of the window bounds r from one side.
std::optional<std::array<Exact, 2>> window_ratio_bounds(const DividerSpec& spec)
{
    if (!spec.vout_min && !spec.vout_max) return std::nullopt;
    const Exact t = spec.tolerance_percent / 100;
    // A side that the window does not limit keeps the end of the full range, 0 or 1.
    std::array<Exact, 2> r{Exact(0), Exact(1)};
    // The bounds are crossed on purpose, which callers read as an empty range.
    const std::array<Exact, 2> empty{Exact(1), Exact(0)};
    if (spec.vin) {
        const Exact lo = *spec.vin * (1 - spec.vin_tolerance_percent / 100);
        const Exact hi = *spec.vin * (1 + spec.vin_tolerance_percent / 100);
        if (spec.vout_min) {
            const Exact c = *spec.vout_min / lo, k = 1 + t;
            // The lowest input would have to reach vout_min undivided, which no divider does.
            if (c >= 1) return empty;
            // The bound from the comment above, solved for r. With Vin 10 V exact, t = 0.01 and
            // vout_min 2.5 V, c = 0.25 and k = 1.01, so r is at least 0.2525 / 1.0025, about
            // 0.2519.
            r[0] = c * k / (1 - c + c * k);
        }
        if (spec.vout_max) {
            const Exact d = *spec.vout_max / hi, k = 1 - t;
            // With d at 1 or more, even the highest input stays within vout_max, so r keeps its
            // upper end of 1.
            if (d < 1) r[1] = d * k / (1 - d + d * k);
        }
    } else if (spec.vref) {
        const Exact lo = *spec.vref * (1 - spec.vref_tolerance_percent / 100);
        const Exact hi = *spec.vref * (1 + spec.vref_tolerance_percent / 100);
        // Here the output falls as r rises, so vout_max gives the lower bound and vout_min the
        // upper, the reverse of the Vin case.
        if (spec.vout_max) {
            // The output lies above the reference for any r below 1, so a maximum at or below the
            // highest reference cannot be met.
            if (*spec.vout_max <= hi) return empty;
            // With Vref 1 V exact, vout_max 3 V and t = 0.01, 1/r − 1 is at most 2 / 1.01, so r is
            // at least about 0.3356.
            r[0] = 1 / (1 + (*spec.vout_max / hi - 1) / (1 + t));
        }
        if (spec.vout_min && *spec.vout_min > lo) r[1] = 1 / (1 + (*spec.vout_min / lo - 1) / (1 - t));
    }
    return r;
}

// Nominal leg voltages, each at most the worst case: with Vin, R1 takes
// Vin (1 − r) and R2 (‖ RL) Vin · r; with Vref, R2 takes Vref and R1
// Vref (1/r − 1). Each must be at most in_series × the limit.
std::optional<std::array<Exact, 2>> fit_ratio_bounds(const DividerSpec& spec, const PartLimits& limits, int in_series)
{
    if (!limits.volts || (!spec.vin && !spec.vref)) return std::nullopt;
    // A leg of in_series equal parts shares its voltage evenly, so this is the most a leg can
    // take.
    const Exact most = *limits.volts * in_series;
    std::array<Exact, 2> r{Exact(0), Exact(1)};
    if (spec.vin) {
        const Exact vin = *spec.vin * (1 + spec.vin_tolerance_percent / 100);
        // Below this no leg can exceed its limit, whatever the ratio. With most = 40 V, an input
        // of 50 V leaves 0.2 … 0.8, while 100 V gives 0.6 and 0.4, an empty range, because the two
        // legs together can take just 80 V.
        if (vin > most) {
            r[0] = 1 - most / vin;
            r[1] = most / vin;
        }
    } else {
        const Exact vref = *spec.vref * (1 + spec.vref_tolerance_percent / 100);
        // R2 carries the whole reference at any ratio, so no choice of r helps.
        if (vref > most) return std::array<Exact, 2>{Exact(1), Exact(0)};
        // Only R1 limits r now, and its voltage shrinks as r grows, so the upper end stays 1. With
        // vref 5 V and most 20 V, r is at least 1 / (1 + 4) = 0.2.
        r[0] = 1 / (1 + most / vref);
    }
    return r;
}

// Takes the higher low end and the lower high end. Ranges that do not overlap come out crossed:
// 0.1 … 0.3 with 0.4 … 0.6 gives {0.4, 0.3}. An empty input stays empty.
std::array<Exact, 2> both(const std::array<Exact, 2>& a, const std::array<Exact, 2>& b)
{
    return {a[0] > b[0] ? a[0] : b[0], a[1] < b[1] ? a[1] : b[1]};
}

}  // namespace ohmweave::finder
