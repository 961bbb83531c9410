/*
 * Carries a share run between a form and its display: form fields become texts, typed targets
 * become a list or a refusal, and a finished result becomes a summary and two tables. The tables
 * are joined by index: a chosen value is a position in the candidates, and choice t belongs to
 * target t. The request, targets and result given to share_view must therefore belong together.
 */
#include "finder_view/share_rows.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "finder/input_error.hpp"
#include "finder/marking.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"
#include "finder_view/result_text.hpp"
#include "finder_view/stock_summary.hpp"

namespace ohmweave::finder {
namespace {

// Serves both as the source name given to the reader and as the prefix cut from its messages, so
// the two cannot drift apart.
constexpr const char* kTargetsName = "targets";

// "1 kΩ + (2.2 kΩ || 4.7 kΩ)": the topology with its values in place.
std::string network_text(const Network& n, const std::vector<Exact>& values)
{
    std::string text;
    // Walks the topology's name and swaps each R and its digit for a value. For R2, the step to
    // the digit gives '2' - '1' = 1, so index[1] is looked up; the loop then moves past the digit.
    // Only single-digit part numbers can be read this way.
    for (const char* c = topology_name(n.topology); *c; ++c) {
        if (*c == 'R') {
            text += value_text(values[n.index[std::size_t(*++c - '1')]]);
        } else if (*c == '+') {
            text += " + ";
        } else if (*c == '|') {
            text += " || ";
            // Skips the second bar, which would otherwise print the sign twice.
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

// What a run that ran out of time has proven.
std::string unproven_text(const ShareResult& result, const ShareOptions& o)
{
    // number_text takes an exact value, so the seconds go through whole milliseconds: 2.5 becomes
    // 2500, then 2500/1000, and prints as 2.5.
    const std::string seconds = number_text(Exact(std::to_string(std::lround(o.time_limit_seconds * 1000))) / 1000);
    // The keys are proven in order: fees, values, resistors. With 2 proven, the text still claims
    // only the fees.
    const std::string proven = result.proven_keys >= 3   ? "the fees, values and resistors are proven least, "
                               : result.proven_keys >= 1 ? "the fees are proven least, "
                                                         : "";
    return "the time limit of " + seconds + " s ran out: " + proven + "the best found, not proven optimal";
}

// The values a choice uses, as indices into the candidates.
std::vector<std::uint32_t> parts_of(const ShareChoice& c)
{
    std::vector<std::uint32_t> parts;
    const auto add = [&parts](const Network& n) {
        // Only the first part_count entries of index belong to the network. A value used twice is
        // listed twice, which does no harm to the lookup in share_view.
        parts.insert(parts.end(), n.index.begin(), n.index.begin() + part_count(n.topology));
    };
    if (c.network) {
        add(c.network->network);
    } else {
        add(c.divider->r1);
        add(c.divider->r2);
    }
    return parts;
}

}  // namespace

FieldTexts field_texts(const ShareForm& form)
{
    // The two counts are clamped, so a form value of 7 parts is sent as 3 rather than refused. The
    // other fields go on as typed, to be checked when the request is read.
    FieldTexts texts = {{Field::Parts, {std::to_string(std::clamp(form.parts, 1, kMaxShareParts))}},
                        {Field::PartsPerLeg, {std::to_string(std::clamp(form.parts_per_leg, 1, kMaxPartsPerLeg))}},
                        {Field::MinTotal, {form.min_total}},
                        {Field::MaxTotal, {form.max_total}},
                        {Field::MaxError, {form.max_error}},
                        {Field::TimeLimit, {form.time_limit}}};
    add_candidate_texts(texts, form.candidates);
    return texts;
}

std::variant<std::vector<ShareTarget>, TargetsRefusal> read_targets_text(const std::string& text)
{
    std::istringstream in(text);
    try {
        return read_share_targets(in, kTargetsName);
    } catch (const ShareLineError& e) {
        // A refusal tied to a line carries its number, both as a field and in the message.
        return TargetsRefusal{e.line, "line " + std::to_string(e.line) + ": " + e.reason};
    } catch (const InputError& e) {
        // Of the text as a whole: "targets: no targets" says it once.
        std::string message = e.what();
        const std::string name = std::string(kTargetsName) + ": ";
        if (message.rfind(name, 0) == 0) message.erase(0, name.size());
        return TargetsRefusal{0, message};
    }
}

std::string share_summary(const std::vector<ShareTarget>& targets, const ShareResult& result,
                          const ShareOptions& options)
{
    // The punctuation travels inside the singular and plural words. A proven run reads like "3
    // targets: 2 distinct values, fees $0.5, 5 resistors, proven optimal"; otherwise the ending
    // says what was proven before time ran out.
    return counted(long(targets.size()), "target: ", "targets: ") +
           counted(result.distinct, "distinct value, ", "distinct values, ") + "fees " + money_text(result.fees) +
           ", " + counted(result.resistors, "resistor", "resistors") +
           (result.optimal ? ", proven optimal" : "; " + unproven_text(result, options));
}

std::string share_reach(const ShareRequest& request)
{
    const auto& o = request.options;
    return values_summary(request.candidates) + ", up to " + counted(o.parts, "part", "parts") + " a network, " +
           counted(o.parts_per_leg, "part", "parts") + " a divider leg";
}

std::string wanted_text(const ShareTarget& t, const ShareOptions& o)
{
    std::string wanted = value_text(t.wanted);
    // The voltages are preferred to the bare ratio, so they are tested before the divider flag. A
    // target with vin or vref must also hold vout, which is read here without a test.
    if (t.vin)
        wanted = "Vin " + voltage_text(*t.vin) + ", Vout " + voltage_text(*t.vout);
    else if (t.vref)
        wanted = "Vref " + voltage_text(*t.vref) + ", Vout " + voltage_text(*t.vout);
    else if (t.divider)
        wanted = "ratio " + ratio_text(t.wanted);
    // A target's own limit wins over the run's general one: 4700 with no limit of its own and a
    // general 1 gives "4.7 kΩ ±1 %".
    return wanted + " \xc2\xb1" + number_text(t.limit_percent.value_or(o.max_error_percent)) + " %";
}

ChoiceText choice_text(const ShareTarget& target, const std::optional<ShareChoice>& choice,
                       const std::vector<Exact>& values)
{
    // An unmet target leaves value and error empty and puts the reason in the wiring column, so
    // its row still appears.
    if (!choice) return {"", "", target.divider ? "no divider meets it" : "no network meets it"};
    if (choice->network) {
        const Ranked& n = *choice->network;
        return {total_text(n.total), error_text(n.total, target.wanted, 3), network_text(n.network, values)};
    }
    // A choice without a network must hold a divider; its error is measured on the ratio, not on
    // the total resistance.
    const Divider& d = *choice->divider;
    return {ratio_text(d.ratio), error_text(d.ratio, target.wanted, 3),
            "R1 = " + network_text(d.r1, values) + ", R2 = " + network_text(d.r2, values)};
}

std::string unmet_text(const std::vector<ShareTarget>& targets, const ShareResult& result)
{
    std::string unmet;
    // Gives "nothing meets A, B" for two unmet targets, and an empty string when every target has
    // a choice.
    for (std::size_t t = 0; t < targets.size(); ++t)
        if (!result.choices[t]) unmet += (unmet.empty() ? "nothing meets " : ", ") + targets[t].name;
    return unmet;
}

ShareView share_view(const ShareRequest& request, const std::vector<ShareTarget>& targets, const ShareResult& result)
{
    const auto& items = request.candidates.items;
    const auto& values = request.candidates.candidates.values;
    const Marking marking = request.candidates.marking();
    ShareView v;
    v.summary = share_summary(targets, result, request.options);
    v.reach = share_reach(request);
    v.stock = stock_summary(request.candidates);
    v.unmet = unmet_text(targets, result);

    v.values.headers = {"Value", "Marking", "Fee", "Used by"};
    for (const auto value : result.values) {
        std::string users;
        for (std::size_t t = 0; t < targets.size(); ++t) {
            if (!result.choices[t]) continue;
            const auto parts = parts_of(*result.choices[t]);
            // Tests for presence only, so a target that uses the value in several parts is named
            // once.
            if (std::find(parts.begin(), parts.end(), value) != parts.end())
                users += (users.empty() ? "" : ", ") + targets[t].name;
        }
        v.values.rows.push_back({text_cell(value_text(items[value].value)), marking_cell({values[value]}, marking),
                                 text_cell(money_text(items[value].fee)), text_cell(std::move(users))});
    }

    v.targets.headers = {"Name", "Wanted", "Value", "Error", "Network or divider"};
    for (std::size_t t = 0; t < targets.size(); ++t) {
        // Not const, so that its texts can be moved into the row's cells.
        auto c = choice_text(targets[t], result.choices[t], values);
        v.targets.rows.push_back({text_cell(targets[t].name), text_cell(wanted_text(targets[t], request.options)),
                                  text_cell(std::move(c.value)), text_cell(std::move(c.error)),
                                  text_cell(std::move(c.wiring))});
    }
    return v;
}

}  // namespace ohmweave::finder
