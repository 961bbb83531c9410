#pragma once
// What a divider is for and what each part must take, read from the texts of
// their fields (finder_view/field.hpp). The request readers call these after
// the candidates; each throws the FieldError that refuses its field.
//
//   the ratio from a gain:  Gain G > 1 (ratio 1/G) or InvertingGain G > 0 (ratio
//                           1/(1 + G)), in place of Ratio, Vin or Vref with Vout
//   a divider's spec:       VinTolerance (with Vin), VrefTolerance (with Vref):
//                           0 ≤ % < 100, default 0; FeedbackCurrent (with Vref,
//                           0 or more); Load (a resistance); VoutMin, VoutMax
//                           (with Vin or Vref, min not above max); Rank
//                           "error" (default) or "margin" (with a window)
//   ratings:                Package 0402 … 2512; MaxPower, MaxVolts above 0;
//                           Derate 0 < % ≤ 100 (with a power limit); MustFit
//                           "true"/"false" (with a limit); driven by Vin or Vref
//                           (a divider), by Across or Through, not both (a network)

#include <array>
#include <optional>

#include "finder/divider.hpp"
#include "finder/divider_spec.hpp"
#include "finder/ratings.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/field.hpp"

namespace ohmweave::finder {

// The limits each part is held to, and whether only parts within them may be listed.
struct RatingsRequest {
    PartLimits limits;
    bool must_fit = false;
};

struct DividerSpecRequest {
    std::optional<Exact> gain;  // the ratio came from a gain ...
    bool inverting = false;     // ... of an inverting amplifier
    DividerSpec spec;           // the parts' tolerance, Vin or Vref and the rest
    bool shown = false;         // a spec field was given: rows carry the guaranteed Vout
    bool rank_margin = false;
    std::optional<RatingsRequest> ratings;

    bool window() const { return spec.vout_min || spec.vout_max; }
};

struct NetworkRatingsRequest {
    Drive drive;
    RatingsRequest ratings;
};

// The ratio a Gain or InvertingGain field gives; nothing when neither is given.
std::optional<Exact> gain_ratio(const FieldTexts& texts, FieldNames names);

// After the wanted ratio and the candidates' tolerance (percent).
DividerSpecRequest read_divider_spec(const FieldTexts& texts, const WantedRatio& wanted, const Exact& tolerance,
                                     FieldNames names);

// Nothing when no drive and no limit are given.
std::optional<NetworkRatingsRequest> read_network_ratings(const FieldTexts& texts, FieldNames names);

// The ranked (loaded) ratio that any divider meeting the Vout window must
// have: the window seen through the nominal values and every tolerance that
// can only widen the output. Nothing without a window; an empty range (lo > hi)
// when no divider can meet it.
std::optional<std::array<Exact, 2>> window_ratio_bounds(const DividerSpec& spec);

// The same for every part within its voltage limit: a leg of at most `in_series`
// parts in series across V has a part across at least V / in_series. Nothing
// without a voltage limit.
std::optional<std::array<Exact, 2>> fit_ratio_bounds(const DividerSpec& spec, const PartLimits& limits, int in_series);

// Where both bounds hold.
std::array<Exact, 2> both(const std::array<Exact, 2>& a, const std::array<Exact, 2>& b);

}  // namespace ohmweave::finder
