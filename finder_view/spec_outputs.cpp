/*
 * Turns a request's spec and ratings, and what is computed from them for one found row, into text
 * and JSON keys. The summaries read just the request, while the row functions evaluate a single
 * divider or network against it. divider_spec_row and network_row_ratings do that computing; the
 * JSON writers call them and then extend a row that already holds its resistor lists.
 */
#include "finder_view/spec_outputs.hpp"

#include "finder/marking.hpp"
#include "finder/unit_text.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/result_text.hpp"

namespace ohmweave::finder {
namespace {

// Pairs the JSON resistors with the run of ratings.parts that starts at `first`, so both must list
// the parts in the same order and ratings.parts must reach first + resistors.size().
void add_part_ratings(Json& resistors, const Ratings& ratings, std::size_t first)
{
    for (std::size_t i = 0; i < resistors.size(); ++i) {
        const PartRating& p = ratings.parts[first + i];
        resistors[i]["watts"] = number_json(p.watts);
        resistors[i]["volts"] = number_json(p.volts);
    }
}

void add(std::string& list, const std::string& item)
{
    list += (list.empty() ? "" : ", ") + item;
}

}  // namespace

std::string ratings_summary(const RatingsRequest& ratings)
{
    const auto& l = ratings.limits;
    std::string s;
    if (l.watts) s = power_text(*l.watts);
    if (l.volts) s += (s.empty() ? "" : " and ") + voltage_text(*l.volts);
    s = "parts up to " + s;
    if (ratings.must_fit) s += ", every part must fit";
    return s;
}

std::string gain_text(const DividerSpecRequest& spec)
{
    if (!spec.gain) return "";
    return (spec.inverting ? "inverting gain " : "gain ") + number_text(*spec.gain);
}

std::string spec_summary(const DividerSpecRequest& r)
{
    const auto& s = r.spec;
    std::string list;
    // Zero tolerances and a zero feedback current widen nothing, so they go unmentioned.
    if (sign(s.vin_tolerance_percent) != 0) add(list, "Vin \xc2\xb1" + number_text(s.vin_tolerance_percent) + " %");
    if (sign(s.vref_tolerance_percent) != 0) add(list, "Vref \xc2\xb1" + number_text(s.vref_tolerance_percent) + " %");
    if (sign(s.feedback_current) != 0) add(list, "feedback current " + current_text(s.feedback_current));
    if (s.load) add(list, "load " + value_text(*s.load));
    if (s.vout_min && s.vout_max)
        add(list, "Vout " + voltage_text(*s.vout_min) + " \xe2\x80\xa6 " + voltage_text(*s.vout_max));
    else if (s.vout_min)
        add(list, "Vout at least " + voltage_text(*s.vout_min));
    else if (s.vout_max)
        add(list, "Vout at most " + voltage_text(*s.vout_max));
    if (r.rank_margin) add(list, "ranked by margin");
    if (r.ratings) add(list, ratings_summary(*r.ratings));
    return list;
}

DividerSpecRow divider_spec_row(const DividerRequest& r, const Divider& d)
{
    DividerSpecRow row{evaluate_divider(d.r1_total, d.r2_total, r.spec.spec), std::nullopt};
    // Ratings need the separate parts of both legs and the candidate values, while the evaluation
    // above takes the leg totals.
    if (r.spec.ratings)
        row.ratings = divider_ratings(d.r1, d.r2, r.candidates.candidates.values, r.spec.spec, r.spec.ratings->limits);
    return row;
}

std::optional<Ratings> network_row_ratings(const NetworkRequest& r, const Network& n)
{
    if (!r.ratings) return std::nullopt;
    return network_ratings(n, r.candidates.candidates.values, r.candidates.tolerance, r.ratings->drive,
                           r.ratings->ratings.limits);
}

std::string part_rating_text(const PartRating& part)
{
    // The doubles are for display; ", over" follows part.fits, not a comparison of the printed
    // figures.
    return si_text(nearest_double(part.watts), "W") + ", " + si_text(nearest_double(part.volts), "V") +
           (part.fits ? "" : ", over");
}

void add_divider_spec_json(Json& row, const DividerRequest& r, const Divider& d)
{
    if (!r.spec.shown && !r.spec.ratings) return;
    const DividerSpecRow s = divider_spec_row(r, d);
    // A request with ratings alone gets no guaranteed_vout, even when the evaluation holds one.
    if (r.spec.shown && s.evaluation.guaranteed_vout) {
        const auto& g = *s.evaluation.guaranteed_vout;
        row["guaranteed_vout"] = Json::array({number_json(g[0]), number_json(g[1])});
        if (s.evaluation.margin) row["margin_volts"] = number_json(*s.evaluation.margin);
    }
    if (s.ratings) {
        add_part_ratings(row["r1"]["resistors"], *s.ratings, 0);
        // The ratings list R1's parts first: with two parts in R1, those of R2 start at index 2.
        add_part_ratings(row["r2"]["resistors"], *s.ratings, std::size_t(part_count(d.r1.topology)));
        row["fits"] = s.ratings->fits;
    }
}

void add_network_ratings_json(Json& row, const NetworkRequest& r, const Network& n)
{
    const auto ratings = network_row_ratings(r, n);
    // Without a drive there are no ratings, and the row stays as it was.
    if (!ratings) return;
    add_part_ratings(row["resistors"], *ratings, 0);
    row["fits"] = ratings->fits;
}

}  // namespace ohmweave::finder
