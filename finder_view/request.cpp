/*
 * Checks the texts of a request's fields and turns them into a typed network, divider or share
 * request. Each request reader runs its checks inside one try block: a check throws the first
 * FieldError it meets and the catch hands it back as the answer, so the order of the calls decides
 * which of several bad fields is reported. All three share candidates, which settles the allowed
 * values and their tolerance. Later steps build on earlier ones: a divider's spec needs both the
 * wanted ratio and that tolerance.
 */
#include "finder_view/request.hpp"

#include <algorithm>

#include "finder/marking.hpp"
#include "finder/search.hpp"
#include "finder/tolerance.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/field_readers.hpp"
#include "finder_view/spec_request.hpp"

namespace ohmweave::finder {
namespace {

// Each check throws the FieldError that refuses the request; the readers
// hand it back as their answer.

Exact resistance(const std::string& text, Field field)
{
    return resistance_field(text, field);
}

// A plain decimal number within (0, high], or the fallback when not given.
Exact positive_number(const FieldTexts& texts, Field field, const Exact& fallback, const Exact& high,
                      const std::string& unit, FieldNames names)
{
    const auto text = given(texts, field);
    if (!text) return fallback;
    const auto value = read_ratio(*text);
    // The upper bound is allowed and zero is not: with high at 100, "100" passes and "0" is
    // refused. The fallback is returned unchecked, so callers must pass one within the range.
    if (!value || sign(*value) <= 0 || *value > high)
        throw FieldError{field, names(field) + " must be a number above 0 and at most " + exact_text(high) + unit +
                                    ", not " + quoted(*text)};
    return *value;
}

int whole_number(const FieldTexts& texts, Field field, int fallback, int low, int high, FieldNames names)
{
    const auto text = given(texts, field);
    if (!text) return fallback;
    const std::string_view s = trimmed(*text);
    int value = 0;
    // At most nine characters keeps value within a 32-bit int, since 999999999 is below
    // 2147483647. Signs, points and inner blanks clear ok, after which value no longer changes; an
    // empty text starts with ok false. "12" goes 1, then 1 * 10 + 2 = 12.
    bool ok = !s.empty() && s.size() <= 9;
    for (char c : s) {
        ok = ok && c >= '0' && c <= '9';
        if (ok) value = value * 10 + (c - '0');
    }
    if (!ok || value < low || value > high)
        throw FieldError{field, names(field) + " must be a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not " + quoted(*text)};
    return value;
}

Exact voltage(const std::string& text, Field field, FieldNames names)
{
    return voltage_field(text, field, names);
}

WantedRatio wanted_ratio(const FieldTexts& texts, FieldNames names)
{
    // A gain settles the ratio alone: no voltage is set, and the ratio and voltage fields are not
    // looked at here.
    if (const auto from_gain = gain_ratio(texts, names)) {
        WantedRatio w;
        w.ratio = *from_gain;
        return w;
    }
    const auto ratio = given(texts, Field::Ratio), vin = given(texts, Field::Vin), vout = given(texts, Field::Vout),
               vref = given(texts, Field::Vref);
    // Vout is not counted, because it is no way by itself but the second half of both Vin and
    // Vref.
    const int ways = int(ratio.has_value()) + int(vin.has_value()) + int(vref.has_value());
    if (ways == 0) {
        if (vout)
            throw FieldError{Field::Vout,
                             names(Field::Vout) + " needs " + names(Field::Vin) + " or " + names(Field::Vref)};
        throw FieldError{Field::Ratio, "give the ratio: " + names(Field::Ratio) + " X, " + names(Field::Vin) + " V " +
                                           names(Field::Vout) + " V, or " + names(Field::Vref) + " V " +
                                           names(Field::Vout) + " V"};
    }
    // Vout beside a plain ratio is refused too, though ways is then only 1.
    if (ways > 1 || (ratio && vout))
        throw FieldError{Field::Ratio, "give the ratio one way only: " + names(Field::Ratio) + ", " +
                                           names(Field::Vin) + " with " + names(Field::Vout) + ", or " +
                                           names(Field::Vref) + " with " + names(Field::Vout)};
    WantedRatio w;
    if (ratio) {
        const auto r = read_ratio(*ratio);
        // There are two refusals: "x" is not a ratio at all, while "-0.5" is a good text behind a
        // sign and falls through to the range message below. The !r there covers that case, and
        // must be tested before *r is read.
        if (!r && !negative(*ratio, read_ratio)) throw FieldError{Field::Ratio, quoted(*ratio) + " is not a ratio"};
        if (!r || sign(*r) <= 0 || *r >= 1)
            throw FieldError{Field::Ratio,
                             names(Field::Ratio) + " must lie strictly between 0 and 1, not " + quoted(*ratio)};
        w.ratio = *r;
        return w;
    }
    const Field in = vin ? Field::Vin : Field::Vref;
    if (!vout) throw FieldError{Field::Vout, names(in) + " needs " + names(Field::Vout)};
    const Exact first = voltage(vin ? *vin : *vref, in, names);
    const Exact out = voltage(*vout, Field::Vout, names);
    w.vout = out;
    if (vin) {
        if (out >= first)
            throw FieldError{Field::Vout, names(Field::Vout) + " " + voltage_text(out) + " must be below " +
                                              names(Field::Vin) + " " + voltage_text(first)};
        // Vin 5 V and Vout 3.3 V give 3.3 / 5 = 0.66. voltage_field lets only values above 0 V
        // through and equal voltages were refused, so the ratio lies strictly between 0 and 1.
        w.ratio = out / first;
        w.vin = first;
    } else {
        if (first >= out)
            throw FieldError{Field::Vout, names(Field::Vref) + " " + voltage_text(first) + " must be below " +
                                              names(Field::Vout) + " " + voltage_text(out)};
        // Here Vref is the divided voltage and Vout the one fed into the divider, so the quotient
        // turns round: 1.25 V and 5 V give 0.25.
        w.ratio = first / out;
        w.vref = first;
    }
    return w;
}

// MinTotal and MaxTotal over the defaults in min and max; min may not exceed max.
void read_total_window(const FieldTexts& texts, Exact& min, Exact& max, FieldNames names)
{
    // Either bound may be given alone; it is then compared with the other's default, and can still
    // be refused as min above max.
    if (const auto t = given(texts, Field::MinTotal)) min = resistance(*t, Field::MinTotal);
    if (const auto t = given(texts, Field::MaxTotal)) max = resistance(*t, Field::MaxTotal);
    if (min > max)
        throw FieldError{Field::MaxTotal, names(Field::MinTotal) + " " + value_text(min) + " is above " +
                                              names(Field::MaxTotal) + " " + value_text(max)};
}

template <class T>
T value_or_throw(std::variant<T, FieldError> answer)
{
    // Lets readers that return their error be used among those that throw it.
    if (auto* e = std::get_if<FieldError>(&answer)) throw std::move(*e);
    return std::get<T>(std::move(answer));
}

CandidateRequest candidates(const FieldTexts& texts, FieldNames names)
{
    const auto series_text = given(texts, Field::Series);
    const auto stock = given(texts, Field::Stock);
    if (series_text && stock)
        throw FieldError{Field::Stock,
                         names(Field::Stock) + " and " + names(Field::Series) + " cannot be used together"};
    const Exact min = resistance(given(texts, Field::Min).value_or("1"), Field::Min);
    const Exact max = resistance(given(texts, Field::Max).value_or("10M"), Field::Max);
    if (min > max)
        throw FieldError{Field::Max, names(Field::Min) + " " + value_text(min) + " is above " + names(Field::Max) +
                                         " " + value_text(max)};
    std::vector<Exact> excluded;
    if (const auto it = texts.find(Field::Exclude); it != texts.end())
        for (const auto& text : it->second) excluded.push_back(resistance(text, Field::Exclude));
    const std::string range = value_text(min) + " \xe2\x80\xa6 " + value_text(max);
    CandidateRequest c;
    if (stock) {
        Stock read;
        try {
            read = read_stock_items_file(*stock);
        } catch (const InputError& e) {
            // A stock file that cannot be read becomes an error of the Stock field, so the caller
            // gets one kind of error.
            throw FieldError{Field::Stock, e.what()};
        }
        // Stock values come ascending and each once.
        c.items = select_items(std::move(read.items), min, max, excluded);
        c.notes = std::move(read.notes);
        c.candidates.values = values_of(c.items);
        c.description = "stock " + printable(*stock) + ", " + range;
    } else {
        // Without a series text E24 is looked up. Only a name that was given can be unknown, which
        // is why the message below may read *series_text.
        c.candidates.series = series_from_name(series_text.value_or("E24"));
        if (!c.candidates.series)
            throw FieldError{Field::Series,
                             "unknown series " + quoted(*series_text) + " (E3, E6, E12, E24, E48, E96 or E192)"};
        c.description = series_name(*c.candidates.series) + ", " + range;
        c.candidates.values = select(series_values(*c.candidates.series, min, max), min, max, excluded);
        // Each series value gets an item with kUnlimited, in the same order, so code using items
        // need not ask whether a stock file was read.
        for (const auto& v : c.candidates.values) c.items.push_back(StockItem{v, kUnlimited, 0, ""});
    }
    // Comes after the series is settled, since the default tolerance depends on it; with a stock
    // file the series is still empty.
    c.tolerance = value_or_throw(read_tolerance_field(given(texts, Field::Tolerance), c.candidates.series, names));
    if (c.candidates.values.empty()) throw FieldError{Field::Min, "no candidate values in " + c.description, true};
    return c;
}

}  // namespace

std::string values_summary(const CandidateRequest& c)
{
    const auto n = c.candidates.values.size();
    return c.description + " (" + std::to_string(n) + (n == 1 ? " value)" : " values)");
}

std::variant<Exact, FieldError> read_tolerance_field(const std::optional<std::string>& text,
                                                     std::optional<Series> series, FieldNames names)
{
    // Returns its error instead of throwing, unlike the checks above, so it can be called outside
    // a request's try block; candidates wraps it in value_or_throw.
    if (!text) return default_tolerance(series);
    const auto t = read_tolerance(*text);
    if (!t)
        return FieldError{
            Field::Tolerance,
            names(Field::Tolerance) + " must be one of 20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, not " + quoted(*text)};
    return *t;
}

std::variant<NetworkRequest, FieldError> read_network_request(const FieldTexts& texts, FieldNames names)
{
    try {
        NetworkRequest r;
        const auto target = given(texts, Field::Target);
        if (!target) throw FieldError{Field::Target, "missing " + names(Field::Target)};
        r.target = resistance(*target, Field::Target);
        r.parts = whole_number(texts, Field::Parts, 3, 1, kMaxParts, names);
        r.top = whole_number(texts, Field::Top, 10, 1, kMaxTop, names);
        r.candidates = candidates(texts, names);
        r.ratings = read_network_ratings(texts, names);
        ranking_field(texts, names, false);  // margin ranks dividers only
        r.yield = value_or_throw(read_yield_request(texts, names));
        return r;
    } catch (FieldError& e) {
        return std::move(e);
    }
}

std::variant<DividerRequest, FieldError> read_divider_request(const FieldTexts& texts, FieldNames names)
{
    try {
        DividerRequest r;
        r.wanted = wanted_ratio(texts, names);
        auto& q = r.query;
        q.ratio = r.wanted.ratio;
        q.parts_per_leg = whole_number(texts, Field::PartsPerLeg, 1, 1, kMaxPartsPerLeg, names);
        q.top = whole_number(texts, Field::Top, 10, 1, kMaxTop, names);
        if (const auto t = given(texts, Field::Total)) q.total = resistance(*t, Field::Total);
        read_total_window(texts, q.min_total, q.max_total, names);
        r.candidates = candidates(texts, names);
        // Needs r.wanted and the tolerance just read, so it cannot move above candidates.
        r.spec = read_divider_spec(texts, r.wanted, r.candidates.tolerance, names);
        q.load = r.spec.spec.load;
        // Without a window the query keeps the ratio bounds it was made with.
        if (const auto bounds = window_ratio_bounds(r.spec.spec)) {
            q.min_ratio = (*bounds)[0];
            q.max_ratio = (*bounds)[1];
        }
        r.yield = value_or_throw(read_yield_request(texts, names));
        return r;
    } catch (FieldError& e) {
        return std::move(e);
    }
}

std::variant<ShareRequest, FieldError> read_share_request(const FieldTexts& texts, FieldNames names)
{
    try {
        ShareRequest r;
        auto& o = r.options;
        o.parts = whole_number(texts, Field::Parts, 2, 1, kMaxShareParts, names);
        o.parts_per_leg = whole_number(texts, Field::PartsPerLeg, 1, 1, kMaxPartsPerLeg, names);
        read_total_window(texts, o.min_total, o.max_total, names);
        o.max_error_percent = positive_number(texts, Field::MaxError, 1, 100, " %", names);
        // The time limit is 60 s unless given and at most 86400 s, which is one day; it is checked
        // as an exact value and only then rounded to a double.
        o.time_limit_seconds = nearest_double(positive_number(texts, Field::TimeLimit, 60, 86400, " s", names));
        r.candidates = candidates(texts, names);
        return r;
    } catch (FieldError& e) {
        return std::move(e);
    }
}

}  // namespace ohmweave::finder
