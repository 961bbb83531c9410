#include "finder/share.hpp"

#include <Cbc_C_Interface.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <string_view>

#include "finder/input_error.hpp"
#include "finder/line_file.hpp"
#include "finder/value_text.hpp"
#include "finder/voltage_text.hpp"

namespace ohmweave::finder {
namespace {

[[noreturn]] void refuse(const std::string& message)
{
    throw InputError(message);
}

std::string quoted(std::string_view text)
{
    return "\"" + printable(std::string(text)) + "\"";
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i == text.size()) return out;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        out.push_back(text.substr(start, i - start));
    }
}

bool is_name(std::string_view word)
{
    return word.size() <= kMaxShareNameBytes &&
           std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 127; });
}

constexpr std::string_view kPlusMinus = "\xc2\xb1";

// `±0.5` or `±0.5%`: the limit in percent, within (0, 100].
Exact read_limit(std::string_view word, const std::string& where)
{
    std::string_view text = word.substr(kPlusMinus.size());
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    std::size_t pos = 0;
    const auto number = read_number(text, pos);
    if (!number || pos != text.size()) {
        if (text.starts_with('-') || text.starts_with('+')) {
            pos = 1;
            if (read_number(text, pos) && pos == text.size())
                refuse(where + "the limit must lie above 0 and at most 100 %, not " + quoted(word));
        }
        refuse(where + quoted(word) + " is not a limit (write it as ±0.5)");
    }
    if (sign(*number) <= 0 || *number > 100)
        refuse(where + "the limit must lie above 0 and at most 100 %, not " + quoted(word));
    return *number;
}

Exact read_volts(std::string_view key, std::string_view text, const std::string& where)
{
    const auto v = read_voltage(text);
    if (!v) refuse(where + quoted(text) + " is not a voltage");
    if (sign(*v) <= 0) refuse(where + std::string(key) + " must be above 0 V, not " + quoted(text));
    return *v;
}

// `ratio R`, `vin V vout V` or `vref V vout V` (the pairs in either order).
void read_divider(const std::vector<std::string_view>& w, ShareTarget& t, const std::string& where)
{
    const std::string forms = "a divider is written ratio R, vin V vout V, or vref V vout V";
    std::map<std::string_view, std::string_view> given;
    if (w.size() % 2 != 0) refuse(where + forms);
    for (std::size_t i = 0; i < w.size(); i += 2) {
        if (w[i] != "ratio" && w[i] != "vin" && w[i] != "vref" && w[i] != "vout") refuse(where + forms);
        if (!given.emplace(w[i], w[i + 1]).second) refuse(where + std::string(w[i]) + " is given twice");
    }
    t.divider = true;
    const auto has = [&](std::string_view key) { return given.count(key) != 0; };
    if (has("ratio")) {
        if (given.size() != 1) refuse(where + forms);
        const std::string_view text = given["ratio"];
        const auto r = read_ratio(text);
        if (!r) refuse(where + quoted(text) + " is not a ratio");
        if (sign(*r) <= 0 || *r >= 1)
            refuse(where + "the ratio must lie strictly between 0 and 1, not " + quoted(text));
        t.wanted = *r;
        return;
    }
    if (given.size() != 2 || !has("vout") || has("vin") == has("vref")) refuse(where + forms);
    const std::string_view in = has("vin") ? "vin" : "vref";
    const Exact first = read_volts(in, given[in], where), vout = read_volts("vout", given["vout"], where);
    if (first >= vout && in == "vref")
        refuse(where + "vref " + voltage_text(first) + " must be below vout " + voltage_text(vout));
    if (vout >= first && in == "vin")
        refuse(where + "vout " + voltage_text(vout) + " must be below vin " + voltage_text(first));
    t.vout = vout;
    if (in == "vin") {
        t.vin = first;
        t.wanted = vout / first;
    } else {
        t.vref = first;
        t.wanted = first / vout;
    }
}

ShareTarget read_target(std::string_view text, std::size_t number, const std::string& where)
{
    auto w = words(text);
    ShareTarget t;
    t.line = number;
    if (!is_name(w.front())) refuse(where + quoted(w.front()) + " is not a name (a word of printable ASCII)");
    t.name = std::string(w.front());
    w.erase(w.begin());
    if (!w.empty() && w.back().starts_with(kPlusMinus)) {
        t.limit_percent = read_limit(w.back(), where);
        w.pop_back();
    }
    if (w.empty()) refuse(where + "no value after the name " + quoted(t.name));
    if (w.front() == "ratio" || w.front() == "vin" || w.front() == "vref" || w.front() == "vout") {
        read_divider(w, t, where);
        return t;
    }
    // A resistance text may hold blanks of its own ("4.7 kΩ").
    const std::string value(trimmed(text.substr(std::size_t(w.front().data() - text.data()),
                                                std::size_t(w.back().data() + w.back().size() - w.front().data()))));
    const auto r = read_resistance_or_refusal(value);
    if (!r) refuse(where + not_a_resistance(printable(value), r.refusal));
    t.wanted = *r;
    return t;
}

}  // namespace

std::vector<ShareTarget> read_share_targets(std::istream& in, const std::string& name)
{
    std::vector<ShareTarget> targets;
    LineFile file(in, name, "target file", kMaxShareBytes, kMaxShareLineBytes);
    for (std::string text; file.next(text);) {
        const std::string where = file.where();
        ShareTarget t;
        try {
            if (file.too_long()) refuse(where + "line longer than " + std::to_string(kMaxShareLineBytes) + " bytes");
            t = read_target(text, file.number(), where);
            for (const auto& other : targets)
                if (other.name == t.name)
                    refuse(where + "the name " + quoted(t.name) + " is already used on line " +
                           std::to_string(other.line));
        } catch (const InputError& e) {
            const std::string message = e.what();
            const bool placed = message.compare(0, where.size(), where) == 0;
            throw ShareLineError(message, file.number(), placed ? message.substr(where.size()) : message);
        }
        if (targets.size() == kMaxShareTargets)
            refuse(name + ": more than " + std::to_string(kMaxShareTargets) + " targets");
        targets.push_back(std::move(t));
    }
    if (targets.empty()) refuse(name + ": no targets");
    return targets;
}

Exact relative_error(const ShareChoice& choice, const ShareTarget& target)
{
    const Exact& error = choice.network ? choice.network->error : choice.divider->error;
    return error / target.wanted;
}

namespace {

// One network or divider a target may take, as the programme sees it.
struct Candidate {
    std::array<std::uint32_t, 4> support{};  // its distinct values, ascending
    std::uint8_t size = 0;                   // how many of them
    std::uint8_t parts = 0;                  // resistors
    Exact error;                             // |error| / wanted
    std::size_t source = 0;                  // index into the target's list
};

Candidate candidate_of(std::span<const std::uint32_t> parts, Exact error, std::size_t source)
{
    Candidate c;
    const std::size_t n = std::min(parts.size(), c.support.size());
    c.parts = std::uint8_t(n);
    std::array<std::uint32_t, 4> sorted{};
    std::copy_n(parts.begin(), n, sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + std::ptrdiff_t(n));
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || sorted[i] != sorted[i - 1]) c.support[c.size++] = sorted[i];
    c.error = std::move(error);
    c.source = source;
    return c;
}

// The candidates of a target that can ever be part of a best choice.
//
// Why the rest may go: take a candidate c and another d of the same target
// whose values are among c's, with fewer resistors, or as many and no larger
// error. Putting d in c's place never adds a distinct value (so never a fee)
// and never adds a resistor; with fewer resistors it improves (3) whatever
// the errors, else it never adds error. d keeps to the quantities on its
// own. So every choice that takes c is matched or beaten by one that takes d
// instead, and dropping every such c (keeping the first of exact twins)
// leaves a best choice among the rest. Candidates are taken by resistors,
// then error, then the ranking, so any such d is met before c.
std::vector<Candidate> undominated(std::vector<Candidate> all)
{
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.parts != b.parts) return a.parts < b.parts;
        return a.error < b.error;
    });
    // For each kept support, the least error by number of resistors.
    std::map<std::vector<std::uint32_t>, std::array<std::optional<Exact>, 5>> best;
    std::vector<Candidate> kept;
    for (auto& c : all) {
        bool dominated = false;
        for (unsigned mask = 1; mask < (1u << c.size) && !dominated; ++mask) {
            std::vector<std::uint32_t> subset;
            for (unsigned i = 0; i < c.size; ++i)
                if (mask & (1u << i)) subset.push_back(c.support[i]);
            const auto it = best.find(subset);
            if (it == best.end()) continue;
            for (std::size_t p = 1; p <= c.parts && !dominated; ++p)
                dominated = it->second[p] && (p < c.parts || *it->second[p] <= c.error);
        }
        if (dominated) continue;
        auto& slot = best[std::vector<std::uint32_t>(c.support.begin(), c.support.begin() + c.size)][c.parts];
        if (!slot || c.error < *slot) slot = c.error;
        kept.push_back(std::move(c));
    }
    return kept;
}

// Values no other target can use are the target's own affair. Take the
// candidates of one target whose values shared with other targets (those
// some other target's candidate uses) are the same set S: whichever of them
// a choice takes, the other targets and their values stay as they are, and
// the rest of its values are used by nothing else. So the choices differ
// only in the fee and number of those private values, then resistors, then
// error, in that order: the first of the group in that order serves as well
// as any, and the others go. Dropping them can make more values private, so
// this repeats until nothing changes.
void keep_best_of_private(std::vector<std::vector<Candidate>>& candidates, const std::vector<StockItem>& items)
{
    for (bool changed = true; changed;) {
        changed = false;
        std::map<std::uint32_t, std::size_t> users;  // value → targets whose candidates use it
        for (const auto& list : candidates) {
            std::vector<std::uint32_t> seen;
            for (const auto& c : list) seen.insert(seen.end(), c.support.begin(), c.support.begin() + c.size);
            std::sort(seen.begin(), seen.end());
            seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
            for (auto v : seen) ++users[v];
        }
        for (auto& list : candidates) {
            struct Own {
                Exact fee;
                unsigned count = 0;
            };
            std::map<std::vector<std::uint32_t>, std::pair<std::size_t, Own>> best;  // shared set → candidate
            std::vector<std::vector<std::uint32_t>> shared_of(list.size());
            const auto before = [&](const Own& a, const Candidate& ca, const Own& b, const Candidate& cb) {
                if (a.fee != b.fee) return a.fee < b.fee;
                if (a.count != b.count) return a.count < b.count;
                if (ca.parts != cb.parts) return ca.parts < cb.parts;
                return ca.error < cb.error;
            };
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Candidate& c = list[i];
                Own own;
                for (unsigned k = 0; k < c.size; ++k) {
                    if (users[c.support[k]] > 1) {
                        shared_of[i].push_back(c.support[k]);
                    } else {
                        own.fee += items[c.support[k]].fee;
                        ++own.count;
                    }
                }
                auto [it, fresh] = best.emplace(shared_of[i], std::pair{i, own});
                if (!fresh && before(own, c, it->second.second, list[it->second.first])) it->second = {i, own};
            }
            if (best.size() == list.size()) continue;
            std::vector<Candidate> kept;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (best[shared_of[i]].first == i) kept.push_back(std::move(list[i]));
            list = std::move(kept);
            changed = true;
        }
    }
}

// The programme, in columns: y_v (value v is used) for every value some
// candidate uses, then x_tc (target t takes candidate c). Rows: each target
// takes one candidate (Σ_c x_tc = 1), and a target takes a candidate with v
// only if v is used (Σ_{c ∋ v} x_tc − y_v ≤ 0, one row per target and value:
// tighter than one row per candidate). Later stages add one row each that
// holds an earlier objective at its optimum.
struct Programme {
    std::vector<std::uint32_t> values;               // of the y columns
    std::vector<std::vector<Candidate>> candidates;  // per target (empty: not met)
    std::vector<int> start;                          // column of each target's first x
    int columns = 0;
    // Column-wise matrix of the base rows.
    std::vector<int> column_start, row_index;
    std::vector<double> element, row_lower, row_upper;

    std::size_t y_of(std::uint32_t value) const
    {
        return std::size_t(std::lower_bound(values.begin(), values.end(), value) - values.begin());
    }
};

Programme make_programme(std::vector<std::vector<Candidate>> candidates)
{
    Programme p;
    p.candidates = std::move(candidates);
    for (const auto& list : p.candidates)
        for (const auto& c : list) p.values.insert(p.values.end(), c.support.begin(), c.support.begin() + c.size);
    std::sort(p.values.begin(), p.values.end());
    p.values.erase(std::unique(p.values.begin(), p.values.end()), p.values.end());
    // Rows: targets with candidates, then (target, value) pairs.
    std::vector<std::vector<std::pair<int, int>>> y_rows(p.values.size());  // y column → rows
    std::vector<std::vector<std::pair<int, double>>> x_entries;
    int rows = 0;
    for (const auto& list : p.candidates) {
        p.start.push_back(int(p.values.size() + x_entries.size()));
        if (list.empty()) continue;
        const int own = rows++;
        p.row_lower.push_back(1);
        p.row_upper.push_back(1);
        std::map<std::uint32_t, int> value_row;
        for (const auto& c : list) {
            std::vector<std::pair<int, double>> entries{{own, 1.0}};
            for (unsigned i = 0; i < c.size; ++i) {
                auto [it, fresh] = value_row.emplace(c.support[i], rows);
                if (fresh) {
                    ++rows;
                    p.row_lower.push_back(-std::numeric_limits<double>::max());
                    p.row_upper.push_back(0);
                    y_rows[p.y_of(c.support[i])].push_back({it->second, -1});
                }
                entries.push_back({it->second, 1.0});
            }
            x_entries.push_back(std::move(entries));
        }
    }
    p.columns = int(p.values.size() + x_entries.size());
    p.column_start.push_back(0);
    for (const auto& col : y_rows) {
        for (const auto& [r, e] : col) {
            p.row_index.push_back(r);
            p.element.push_back(e);
        }
        p.column_start.push_back(int(p.row_index.size()));
    }
    for (const auto& col : x_entries) {
        for (const auto& [r, e] : col) {
            p.row_index.push_back(r);
            p.element.push_back(e);
        }
        p.column_start.push_back(int(p.row_index.size()));
    }
    return p;
}

struct ModelDeleter {
    void operator()(Cbc_Model* m) const { Cbc_deleteModel(m); }
};
using Model = std::unique_ptr<Cbc_Model, ModelDeleter>;

// An objective over the columns, and a row Σ coefficient · column ≤ bound.
using Objective = std::vector<double>;
struct Fixed {
    Objective coefficients;
    double bound;
};

struct StageResult {
    std::vector<double> solution;  // empty: none found
    bool proven = false;
    ShareStage stats;
};

Model load(const Programme& p, const std::vector<Fixed>& fixed, const Objective& objective, bool integer)
{
    Model model(Cbc_newModel());
    std::vector<double> lower(std::size_t(p.columns), 0.0), upper(std::size_t(p.columns), 1.0);
    const int base_rows = int(p.row_lower.size());
    Cbc_loadProblem(model.get(), p.columns, base_rows, p.column_start.data(), p.row_index.data(), p.element.data(),
                    lower.data(), upper.data(), objective.data(), p.row_lower.data(), p.row_upper.data());
    if (integer)
        for (int c = 0; c < p.columns; ++c) Cbc_setInteger(model.get(), c);
    for (const auto& f : fixed) {
        std::vector<int> index;
        std::vector<double> coefficient;
        for (int c = 0; c < p.columns; ++c)
            if (f.coefficients[std::size_t(c)] != 0) {
                index.push_back(c);
                coefficient.push_back(f.coefficients[std::size_t(c)]);
            }
        Cbc_addRow(model.get(), "", int(index.size()), index.data(), coefficient.data(), 'L', f.bound);
    }
    Cbc_setLogLevel(model.get(), 0);
    return model;
}

// Solves one stage: minimise `objective` over the base rows and `fixed`,
// starting from `start` (a feasible solution), within `seconds`. `gap`: the
// solver may stop once no solution can beat the best by more than this.
// `ranks_values`: the objective weighs only values. `relaxation`: also solve
// the linear relaxation, for the statistics.
StageResult solve(const Programme& p, const std::vector<Fixed>& fixed, const Objective& objective,
                  const std::vector<double>& start, double seconds, double gap, bool ranks_values, bool relaxation)
{
    StageResult r;
    if (relaxation) {
        const Model lp = load(p, fixed, objective, false);
        Cbc_solve(lp.get());
        r.stats.relaxation = Cbc_getObjValue(lp.get());
    }
    const Model model = load(p, fixed, objective, true);
    if (ranks_values) {
        // Measured on the benchmark's designs: when only the values are
        // ranked, any cover is a solution and the start is a good one; the
        // relaxation is weak in a way that general cuts barely mend, so the
        // root's rounds of cuts and the heuristics cost more than they save,
        // and strong branching pays best when each variable's estimate is
        // trusted after one trial. Once the values are held by a row, good
        // choices are rare, and the solver's own cuts earn their time.
        Cbc_setParameter(model.get(), "cutsOnOff", "off");
        Cbc_setParameter(model.get(), "trustPseudoCosts", "1");
        Cbc_setParameter(model.get(), "presolve", "off");
    }
    // The later stages start from improved_by_swaps, which leaves the
    // solver's heuristics little to find: without them the stage of
    // resistors and error took less time on 8 of 9 designs measured.
    Cbc_setParameter(model.get(), "heuristicsOnOff", "off");
    Cbc_setParameter(model.get(), "timeMode", "elapsed");
    Cbc_setMaximumSeconds(model.get(), std::max(seconds, 0.01));
    Cbc_setAllowableGap(model.get(), gap);
    Cbc_setAllowableFractionGap(model.get(), 0);
    std::vector<int> start_index(std::size_t(p.columns));
    std::iota(start_index.begin(), start_index.end(), 0);
    Cbc_setMIPStartI(model.get(), p.columns, start_index.data(), start.data());
    const auto wall = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    Cbc_solve(model.get());
    r.stats.cpu_seconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    r.stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    r.stats.nodes = Cbc_getNodeCount(model.get());
    r.stats.bound = Cbc_getBestPossibleObjValue(model.get());
    const double* best = Cbc_bestSolution(model.get());
    if (best) {
        r.solution.assign(best, best + p.columns);
        r.stats.best = Cbc_getObjValue(model.get());
    }
    r.proven = best && Cbc_isProvenOptimal(model.get()) && !Cbc_isSecondsLimitReached(model.get()) &&
               !Cbc_isAbandoned(model.get());
    r.stats.proven = r.proven;
    return r;
}

double value_of(const Objective& objective, const std::vector<double>& solution)
{
    double sum = 0;
    for (std::size_t c = 0; c < objective.size(); ++c) sum += objective[c] * std::round(solution[c]);
    return sum;
}

// Fees as whole numbers over their least common denominator, so that (1) is
// an integer objective decided exactly.
std::vector<double> whole_fees(const Programme& p, const std::vector<StockItem>& items)
{
    mpz_class denominator = 1;
    for (auto v : p.values) mpz_lcm(denominator.get_mpz_t(), denominator.get_mpz_t(), items[v].fee.get_den_mpz_t());
    std::vector<double> fees;
    mpz_class sum = 0;
    for (auto v : p.values) {
        const mpz_class whole = items[v].fee.get_num() * (denominator / items[v].fee.get_den());
        sum += whole;
        fees.push_back(whole.get_d());
    }
    // Integers up to 2^52 are exact in a double, and so are sums below it.
    if (sum >= mpz_class(1) << 52) refuse("the fees are too finely divided to be added exactly");
    return fees;
}

// The values a solution's chosen candidates use, by y column.
std::vector<char> used_values(const Programme& p, const std::vector<double>& solution)
{
    std::vector<char> used(p.values.size(), 0);
    for (std::size_t t = 0; t < p.candidates.size(); ++t)
        for (std::size_t c = 0; c < p.candidates[t].size(); ++c)
            if (std::round(solution[std::size_t(p.start[t]) + c]) == 1)
                for (unsigned i = 0; i < p.candidates[t][c].size; ++i) used[p.y_of(p.candidates[t][c].support[i])] = 1;
    return used;
}

// The solution that gives each target its first candidate (fewest
// resistors, least error, then the ranking) among the values `used`, and
// uses only the values those take. Applied to the values a solver's
// solution uses, no key gets worse; a stage that ranks only values leaves
// the targets' choices to chance.
std::vector<double> best_within(const Programme& p, const std::vector<char>& used)
{
    std::vector<double> solution(std::size_t(p.columns), 0.0);
    for (std::size_t t = 0; t < p.candidates.size(); ++t) {
        const auto& list = p.candidates[t];
        const auto first = std::find_if(list.begin(), list.end(), [&](const Candidate& c) {
            return std::all_of(c.support.begin(), c.support.begin() + c.size,
                               [&](std::uint32_t v) { return used[p.y_of(v)] != 0; });
        });
        if (first == list.end()) continue;
        solution[std::size_t(p.start[t]) + std::size_t(first - list.begin())] = 1;
        for (unsigned i = 0; i < first->size; ++i) solution[p.y_of(first->support[i])] = 1;
    }
    return solution;
}

// The start improved one swap at a time: a value used gives way to one
// unused while that makes the keys, compared in their order, smaller; the
// count of values stays, and each target takes its best candidate among
// the values then used (as best_within does). The stages that rank
// resistors and error begin from it: the solver then prunes from the first
// node on instead of searching for a good choice first. `fee` and `error`
// are the programme's objectives (1) and (4). It stops after `seconds`,
// with the best found so far: a large design could swap for a long time.
std::vector<double> improved_by_swaps(const Programme& p, const std::vector<double>& fee,
                                      const std::vector<double>& error, const std::vector<double>& start,
                                      double seconds)
{
    const auto begun = std::chrono::steady_clock::now();
    const auto in_time = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count() < seconds;
    };
    const std::size_t ny = p.values.size();
    // Each candidate's values as y columns.
    std::vector<std::vector<std::array<std::uint32_t, 4>>> ys(p.candidates.size());
    for (std::size_t t = 0; t < p.candidates.size(); ++t)
        for (const auto& c : p.candidates[t]) {
            std::array<std::uint32_t, 4> y{};
            for (unsigned i = 0; i < c.size; ++i) y[i] = std::uint32_t(p.y_of(c.support[i]));
            ys[t].push_back(y);
        }
    std::vector<char> in(ny, 0), taken(ny, 0);
    for (std::size_t y = 0; y < ny; ++y) in[y] = std::round(start[y]) == 1;
    // The keys of the choice within `in`; nothing when a target that could be met is not.
    const auto keys = [&]() -> std::optional<std::array<double, 4>> {
        std::array<double, 4> k{};
        std::fill(taken.begin(), taken.end(), 0);
        for (std::size_t t = 0; t < p.candidates.size(); ++t) {
            const auto& list = p.candidates[t];
            std::size_t c = 0;
            while (c < list.size() && !std::all_of(ys[t][c].begin(), ys[t][c].begin() + list[c].size,
                                                   [&](std::uint32_t y) { return in[y] != 0; }))
                ++c;
            if (c == list.size()) {
                if (list.empty()) continue;
                return std::nullopt;
            }
            for (unsigned i = 0; i < list[c].size; ++i) taken[ys[t][c][i]] = 1;
            k[2] += list[c].parts;
            k[3] += error[std::size_t(p.start[t]) + c];
        }
        for (std::size_t y = 0; y < ny; ++y)
            if (taken[y]) {
                k[0] += fee[y];
                k[1] += 1;
            }
        return k;
    };
    auto best = keys();
    if (!best) return start;
    for (bool better = true; better && in_time();) {
        better = false;
        for (std::size_t out = 0; out < ny && !better && in_time(); ++out) {
            if (!in[out]) continue;
            in[out] = 0;
            for (std::size_t y = 0; y < ny && !better && in_time(); ++y) {
                if (in[y] || y == out) continue;
                in[y] = 1;
                const auto k = keys();
                if (k && *k < *best) {
                    best = k;
                    better = true;
                } else {
                    in[y] = 0;
                }
            }
            if (!better) in[out] = 1;
        }
    }
    return best_within(p, in);
}

// A first choice for the solver to start from, and to fall back on when
// time runs out: values taken one at a time, each the one that lets the most
// targets not yet met be met (or, while no single value would, the fewest
// that meet the first such target); then every value that no target needs
// any more is dropped, and each target takes its first candidate (fewest
// resistors, least error) among the values kept.
std::vector<double> first_solution(const Programme& p)
{
    const std::size_t ny = p.values.size();
    std::vector<char> in(ny, 0);
    const auto inside = [&](const Candidate& c) {
        return std::all_of(c.support.begin(), c.support.begin() + c.size,
                           [&](std::uint32_t v) { return in[p.y_of(v)]; });
    };
    const auto met = [&](const std::vector<Candidate>& list) {
        return list.empty() || std::any_of(list.begin(), list.end(), inside);
    };
    while (true) {
        std::vector<std::size_t> gain(ny, 0), last(ny, p.candidates.size());
        const std::vector<Candidate>* unmet = nullptr;
        for (std::size_t t = 0; t < p.candidates.size(); ++t) {
            if (met(p.candidates[t])) continue;
            if (!unmet) unmet = &p.candidates[t];
            for (const auto& c : p.candidates[t]) {
                std::size_t missing = 0, y = 0;
                for (unsigned i = 0; i < c.size; ++i)
                    if (!in[p.y_of(c.support[i])]) {
                        ++missing;
                        y = p.y_of(c.support[i]);
                    }
                if (missing == 1 && last[y] != t) {
                    last[y] = t;
                    ++gain[y];
                }
            }
        }
        if (!unmet) break;
        const auto best = std::max_element(gain.begin(), gain.end());
        if (*best > 0) {
            in[std::size_t(best - gain.begin())] = 1;
            continue;
        }
        const auto fewest_missing = [&](const Candidate& c) {
            return std::count_if(c.support.begin(), c.support.begin() + c.size,
                                 [&](std::uint32_t v) { return !in[p.y_of(v)]; });
        };
        const Candidate& pick = *std::min_element(unmet->begin(), unmet->end(), [&](const auto& a, const auto& b) {
            return fewest_missing(a) < fewest_missing(b);
        });
        for (unsigned i = 0; i < pick.size; ++i) in[p.y_of(pick.support[i])] = 1;
    }
    for (std::size_t y = 0; y < ny; ++y) {
        if (!in[y]) continue;
        in[y] = 0;
        if (!std::all_of(p.candidates.begin(), p.candidates.end(), met)) in[y] = 1;
    }
    return best_within(p, in);
}

}  // namespace

ShareResult share(const std::vector<ShareTarget>& targets, const std::vector<StockItem>& items,
                  const ShareOptions& options)
{
    using Clock = std::chrono::steady_clock;
    const auto values = values_of(items);
    const auto quantities = quantities_of(items);
    NetworkFinder networks(values, quantities);
    DividerFinder dividers(values, quantities);
    ShareResult result;

    // Every network or divider within each target's limit, from the exact searches.
    std::vector<std::vector<Ranked>> found_networks(targets.size());
    std::vector<std::vector<Divider>> found_dividers(targets.size());
    std::vector<std::vector<Candidate>> candidates(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const ShareTarget& target = targets[t];
        const Exact percent = target.limit_percent.value_or(options.max_error_percent);
        const Exact bound = target.wanted * percent / 100;
        std::vector<Candidate> all;
        if (target.divider) {
            DividerQuery q;
            q.ratio = target.wanted;
            q.parts_per_leg = options.parts_per_leg;
            q.min_total = options.min_total;
            q.max_total = options.max_total;
            found_dividers[t] = dividers.within(q, bound);
            for (std::size_t i = 0; i < found_dividers[t].size(); ++i) {
                const Divider& d = found_dividers[t][i];
                const auto n1 = std::size_t(part_count(d.r1.topology)), n2 = std::size_t(part_count(d.r2.topology));
                std::array<std::uint32_t, 4> parts{};
                std::copy_n(d.r1.index.begin(), n1, parts.begin());
                std::copy_n(d.r2.index.begin(), n2, parts.begin() + std::ptrdiff_t(n1));
                all.push_back(candidate_of(std::span(parts.data(), n1 + n2), d.error / target.wanted, i));
            }
        } else {
            found_networks[t] = networks.within(target.wanted, bound, options.parts);
            for (std::size_t i = 0; i < found_networks[t].size(); ++i) {
                const Ranked& r = found_networks[t][i];
                const auto k = std::size_t(part_count(r.network.topology));
                all.push_back(candidate_of(std::span(r.network.index.data(), k), r.error / target.wanted, i));
            }
        }
        result.stats.candidates += all.size();
        candidates[t] = undominated(std::move(all));
        if (candidates[t].size() > kMaxShareCandidates)
            refuse(target.name + " has more than " + std::to_string(kMaxShareCandidates) +
                   " networks or dividers within its limit: narrow the limit or the candidates");
        result.stats.columns += candidates[t].size();
    }

    keep_best_of_private(candidates, items);
    result.stats.columns = 0;
    for (const auto& list : candidates) result.stats.columns += list.size();
    const Programme p = make_programme(std::move(candidates));
    result.stats.rows = p.row_lower.size();
    const std::size_t ny = p.values.size();
    const auto column = [&](std::size_t t, std::size_t c) { return std::size_t(p.start[t]) + c; };

    // The objectives. Each target takes exactly one candidate, so taking its
    // least resistors and least error off all its candidates shifts an
    // objective by a constant: the choices rank alike and the coefficients
    // stay small. Errors are in parts per million of the wanted value, a size
    // the solver's tolerances are made for.
    const std::size_t columns = std::size_t(p.columns);
    Objective fees(columns, 0.0), distinct(columns, 0.0), resistors(columns, 0.0), errors(columns, 0.0);
    const auto whole = whole_fees(p, items);
    std::copy(whole.begin(), whole.end(), fees.begin());
    std::fill_n(distinct.begin(), ny, 1.0);
    std::vector<int> fewest_parts(p.candidates.size(), 0);
    int spare_parts = 0;  // Σ over targets of (most − fewest resistors)
    Exact error_spread;   // Σ over targets of (largest − least error)
    for (std::size_t t = 0; t < p.candidates.size(); ++t) {
        const auto& list = p.candidates[t];
        if (list.empty()) continue;
        const auto [few, many] = std::minmax_element(list.begin(), list.end(),
                                                     [](const auto& a, const auto& b) { return a.parts < b.parts; });
        const auto [least, largest] = std::minmax_element(
            list.begin(), list.end(), [](const auto& a, const auto& b) { return a.error < b.error; });
        fewest_parts[t] = few->parts;
        spare_parts += many->parts - few->parts;
        error_spread += largest->error - least->error;
        for (std::size_t c = 0; c < list.size(); ++c) {
            resistors[column(t, c)] = list[c].parts;
            errors[column(t, c)] = nearest_double((list[c].error - least->error) * 1000000);
        }
    }
    // (3) and (4) as one objective: each resistor above a target's fewest
    // weighs more than any difference the errors can make, so its least is
    // the least resistors and, among those, the least error; one proof
    // instead of two, which took about as long each. Only while the weighted
    // sums stay below 2^27 (so a double holds them to 1.5e-8 ppm); beyond,
    // two stages.
    const double spread_ppm = nearest_double(error_spread * 1000000);
    const double weight = std::floor(spread_ppm) + 2;
    Objective rest(columns, 0.0);
    for (std::size_t t = 0; t < p.candidates.size(); ++t)
        for (std::size_t c = 0; c < p.candidates[t].size(); ++c)
            rest[column(t, c)] = weight * (p.candidates[t][c].parts - fewest_parts[t]) + errors[column(t, c)];
    const bool together = weight * (spare_parts + 1) <= 0x1p27;
    const double fewest_total = std::accumulate(fewest_parts.begin(), fewest_parts.end(), 0.0);

    // The keys of a solution, approximately, to keep the best one known.
    const auto keys_of = [&](const std::vector<double>& solution) {
        return std::array<double, 4>{value_of(fees, solution), value_of(distinct, solution),
                                     value_of(resistors, solution), value_of(errors, solution)};
    };
    std::vector<double> solution = first_solution(p);

    // Lexicographic: each stage minimises one objective with the earlier
    // ones held at their optimum by rows. (1), (2) and (3) alone have
    // whole-number coefficients, so a gap below 1 between the best solution
    // and the solver's bound proves the best optimal. (4) is a sum of
    // doubles, each the nearest to an exact |error| / wanted in ppm (rounded
    // by under 1e-10 ppm with the weight); the solver proves it to within
    // 1e-7 ppm, 1e-13 of the wanted values: far finer than any difference two
    // real choices show, but not an exact proof of which side of a near tie
    // wins. The choice found is then made exact: with its values fixed, each
    // target takes its own best (fewest resistors, then least exact error,
    // then the ranking), which can only improve it, and every key is
    // recomputed exactly.
    const auto started = Clock::now();
    const auto remaining = [&] {
        return options.time_limit_seconds - std::chrono::duration<double>(Clock::now() - started).count();
    };
    struct Stage {
        const char* keys;
        const Objective* objective;
        double gap;
        int proves;  // the keys proven once it is, counted from (1)
    };
    const bool any_fee = std::any_of(whole.begin(), whole.end(), [](double f) { return f != 0; });
    std::vector<Stage> stages;
    if (any_fee) stages.push_back({"fees", &fees, 0.5, 1});
    stages.push_back({"values", &distinct, 0.5, 2});
    if (together) {
        stages.push_back({"resistors+error", &rest, 1e-7, 4});
    } else {
        stages.push_back({"resistors", &resistors, 0.5, 3});
        stages.push_back({"error", &errors, 1e-7, 4});
    }
    int proven_keys = p.columns == 0 ? 4 : any_fee ? 0 : 1;
    std::vector<Fixed> fixed;
    for (std::size_t s = 0; s < stages.size() && proven_keys < 4 && remaining() > 0; ++s) {
        const Stage& stage = stages[s];
        const bool ranks_values = stage.objective == &fees || stage.objective == &distinct;
        if (!ranks_values) solution = improved_by_swaps(p, fees, errors, solution, remaining());
        StageResult r =
            solve(p, fixed, *stage.objective, solution, remaining(), stage.gap, ranks_values, options.relaxations);
        r.stats.keys = stage.keys;
        ++result.stats.solves;
        result.stats.nodes += r.stats.nodes;
        result.stats.stages.push_back(r.stats);
        if (!r.solution.empty()) {
            auto polished = best_within(p, used_values(p, r.solution));
            if (keys_of(polished) <= keys_of(solution)) solution = std::move(polished);
        }
        if (!r.proven) {
            // Out of time with (3) and (4) as one: the resistors are still
            // proven least when the bound leaves no room for a choice with
            // one resistor fewer, whatever its error.
            const double spare = value_of(resistors, solution) - fewest_total;
            if (stage.objective == &rest && r.stats.bound <= value_of(rest, solution) + 1 &&
                r.stats.bound > weight * (spare - 1) + spread_ppm + 0.5)
                proven_keys = 3;
            break;
        }
        proven_keys = stage.proves;
        fixed.push_back({*stage.objective, value_of(*stage.objective, solution) + 0.5});
    }
    result.stats.seconds = std::chrono::duration<double>(Clock::now() - started).count();

    // The solution gives each target its best among the values it uses
    // (see best_within); now exactly.
    result.choices.resize(targets.size());
    std::vector<bool> shown(values.size(), false);
    for (std::size_t t = 0; t < p.candidates.size(); ++t)
        for (std::size_t c = 0; c < p.candidates[t].size(); ++c) {
            if (std::round(solution[column(t, c)]) != 1) continue;
            const Candidate& pick = p.candidates[t][c];
            ShareChoice choice;
            if (targets[t].divider)
                choice.divider = found_dividers[t][pick.source];
            else
                choice.network = found_networks[t][pick.source];
            for (unsigned i = 0; i < pick.size; ++i) shown[pick.support[i]] = true;
            result.resistors += pick.parts;
            result.error_sum += pick.error;
            result.choices[t] = std::move(choice);
        }
    for (std::size_t v = 0; v < values.size(); ++v)
        if (shown[v]) {
            result.values.push_back(v);
            result.fees += items[v].fee;
        }
    result.distinct = int(result.values.size());
    result.optimal = proven_keys == 4;
    result.proven_keys = proven_keys;
    return result;
}

}  // namespace ohmweave::finder
