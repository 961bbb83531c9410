/*
 * Turns the yield and drift field texts into a YieldRequest, or into the FieldError of the first
 * field that is wrong. read_yield_request drives a Reader through the fields in a fixed order,
 * testing what a field depends on before its value is used. The Reader refuses by throwing, so its
 * methods can return plain values, and the one catch at the end makes the throw an ordinary
 * result. The small number helpers above it return nothing on bad text and leave the wording to
 * the Reader.
 */
#include "finder_view/yield_request.hpp"

#include <limits>
#include <string>

#include "finder/candidates.hpp"
#include "finder/value_text.hpp"
#include "finder_view/field_readers.hpp"

namespace ohmweave::finder {
namespace {

// A whole number making up the text, if it is one and at most `high`.
std::optional<std::uint64_t> whole_number(std::string_view text, std::uint64_t high)
{
    const std::string_view s = trimmed(text);
    std::size_t pos = 0;
    const auto v = read_number(s, pos);
    // Leftover text fails the pos test and a fraction fails the denominator test, while "1e5"
    // passes as exactly 100000. The bound is compared as an Exact before any digit is accumulated,
    // so the loop below cannot overflow 64 bits even when high is their maximum.
    if (!v || pos != s.size() || denominator(*v) != 1 || *v > Exact(integer_of_digits(std::to_string(high))))
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : integer_text(numerator(*v))) n = n * 10 + std::uint64_t(c - '0');
    return n;
}

// A number making up the text after the first of `units` it ends in, if any.
std::optional<Exact> number_before(std::string_view text, std::initializer_list<std::string_view> units)
{
    std::string_view s = trimmed(text);
    // At most one unit is cut off, so "25 ppm/K" leaves "25", but "5 %%" leaves "5 %", which the
    // pos test below then refuses. A text without a unit goes through unchanged.
    for (std::string_view unit : units)
        if (s.size() >= unit.size() && s.substr(s.size() - unit.size()) == unit) {
            s = trimmed(s.substr(0, s.size() - unit.size()));
            break;
        }
    std::size_t pos = 0;
    auto v = read_number(s, pos);
    if (!v || pos != s.size()) return std::nullopt;
    return v;
}

// A signed decimal number making up the whole text.
std::optional<Exact> signed_number(std::string_view text)
{
    std::string_view s = trimmed(text);
    const bool minus = !s.empty() && s.front() == '-';
    // The sign is taken off here and put back at the end: "-40" is read as 40 and then negated.
    // Trimming again lets a space follow the sign.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s = trimmed(s.substr(1));
    // With no units listed, a temperature written with a unit is refused.
    auto v = number_before(s, {});
    if (v && minus) *v = -*v;
    return v;
}

// Each reader throws the FieldError that refuses the request.
struct Reader {
    const FieldTexts& texts;
    FieldNames names;

    std::optional<std::string> text(Field f) const { return given(texts, f); }

    [[noreturn]] void refuse(Field f, const std::string& why) const { throw FieldError{f, names(f) + " " + why}; }

    void needs(Field f, Field other) const
    {
        // Only presence is compared, so a dependency is reported even when the field's own text is
        // bad too.
        if (text(f) && !text(other)) refuse(f, "needs " + names(other));
    }

    std::uint64_t samples(const std::string& t) const
    {
        const auto n = whole_number(t, kMaxSamples);
        // whole_number accepts 0, which a seed may be but a number of samples may not, hence the
        // extra test.
        if (!n || *n == 0)
            refuse(Field::Yield,
                   "must be a whole number of samples from 1 to " + std::to_string(kMaxSamples) + ", not " + quoted(t));
        return *n;
    }

    Exact spec(const std::string& t) const
    {
        const auto v = number_before(t, {"%"});
        if (!v || sign(*v) <= 0 || *v > 100)
            refuse(Field::Spec, "must be a percentage above 0 and at most 100, not " + quoted(t));
        return *v;
    }

    std::uint64_t seed(const std::string& t) const
    {
        constexpr std::uint64_t high = std::numeric_limits<std::uint64_t>::max();
        const auto n = whole_number(t, high);
        if (!n) refuse(Field::Seed, "must be a whole number from 0 to " + std::to_string(high) + ", not " + quoted(t));
        return *n;
    }

    Distribution distribution(const std::string& t) const
    {
        const std::string s = lowered(t);
        if (s == "uniform") return Distribution::Uniform;
        if (s == "normal") return Distribution::Normal;
        refuse(Field::Distribution, "must be uniform or normal, not " + quoted(t));
    }

    Exact tcr(const std::string& t) const
    {
        const auto v = number_before(t, {"ppm/K", "ppm"});
        if (!v || *v > kMaxTcrPpm)
            refuse(Field::Tcr, "must be a temperature coefficient from 0 to " + exact_text(kMaxTcrPpm) +
                                   " ppm/K, not " + quoted(t));
        return *v;
    }

    TemperatureSpan span(const std::string& t) const
    {
        const std::size_t dots = t.find("..");
        // The split is at the first "..", so "-40..85" gives "-40" and "85". Without dots both
        // ends stay empty and end in the same refusal as an unreadable number.
        const auto lo = dots == std::string::npos ? std::nullopt : signed_number(std::string_view(t).substr(0, dots));
        const auto hi = dots == std::string::npos ? std::nullopt : signed_number(std::string_view(t).substr(dots + 2));
        // The literal is broken before the C because C is a hexadecimal digit and would otherwise
        // be taken into the \xb0 escape.
        if (!lo || !hi)
            refuse(Field::Temp,
                   "must be a range LO..HI in \xc2\xb0"
                   "C such as -40..85, not " +
                       quoted(t));
        if (*lo >= *hi) refuse(Field::Temp, "needs LO below HI, not " + quoted(t));
        // LO is already known to be below HI, so one test at each end keeps both inside the
        // limits.
        if (*lo < kLowestCelsius || *hi > kHighestCelsius)
            refuse(Field::Temp,
                   "must lie within -273.15..500 \xc2\xb0"
                   "C, not " +
                       quoted(t));
        return {*lo, *hi};
    }
};

}  // namespace

std::variant<YieldRequest, FieldError> read_yield_request(const FieldTexts& texts, FieldNames names)
{
    try {
        // The Reader keeps a reference to the texts, so it must not outlive this call.
        const Reader in{texts, names};
        YieldRequest y;
        if (const auto t = in.text(Field::Yield)) y.sampling = Sampling{in.samples(*t)};
        // These checks also guarantee that sampling holds a value where distribution and seed are
        // written through it below. Moving them after those lines would dereference an empty
        // optional.
        for (Field f : {Field::Spec, Field::Distribution, Field::Seed}) in.needs(f, Field::Yield);
        // Rank is shared with the ranking by margin; only "yield" is this reader's.
        y.rank_by_yield = ranking_field(texts, names, true) == Ranking::Yield;
        // Tested only once the ranking is known to be by yield, since another ranking needs no
        // samples.
        if (y.rank_by_yield) in.needs(Field::Rank, Field::Yield);
        if (const auto t = in.text(Field::Spec)) y.spec = in.spec(*t);
        if (const auto t = in.text(Field::Distribution)) y.sampling->distribution = in.distribution(*t);
        if (const auto t = in.text(Field::Seed)) y.sampling->seed = in.seed(*t);
        in.needs(Field::Tcr, Field::Temp);
        // Together with the line above, this means that Tcr and Temp are both given or both
        // absent, which the unchecked dereference of Temp's text below relies on.
        in.needs(Field::Temp, Field::Tcr);
        const bool matched = flag_field(texts, Field::Matched, names);
        // A Matched that reads as false is accepted without Tcr.
        if (matched) in.needs(Field::Matched, Field::Tcr);
        if (const auto t = in.text(Field::Tcr))
            y.drift = DriftConditions{in.tcr(*t), in.span(*in.text(Field::Temp)), matched};
        return y;
    } catch (FieldError& e) {
        return std::move(e);
    }
}

int searched_rows(const YieldRequest& y, int top)
{
    // Top cannot limit the search when ranking by yield, because a row below the Top places may
    // turn out to have the larger yield. The cut to Top is made after sampling, in
    // finder_view/yield_rows.cpp.
    return y.rank_by_yield ? int(kYieldRankRows) : top;
}

}  // namespace ohmweave::finder
