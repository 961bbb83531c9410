// Sharing values across a design: the target file, and the programme's
// choice against trying every set of values on small random designs.

#include "finder/share.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

namespace ohmweave::finder {
namespace {

// Parses the text as though it came from a file called t.txt, which is why the messages expected
// below begin with that name.
std::vector<ShareTarget> read(const std::string& text)
{
    std::istringstream in(text);
    return read_share_targets(in, "t.txt");
}

TEST(ShareTargets, ReadsEachFormWithItsOwnLimit)
{
    const auto t = read(
        "# a design\n"
        "led_a  4k7 ±0.5\n"
        "\n"
        "big 4.7 kΩ   # blanks inside the value\n"
        "div_b  ratio 0.25\r\n"
        "adc_c  vin 12V vout 2.5 ±2%\n"
        "fb_d   vout 3V3 vref 0.8\n");
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].name, "led_a");
    EXPECT_EQ(t[0].line, 2u);
    EXPECT_FALSE(t[0].divider);
    EXPECT_EQ(t[0].wanted, 4700);
    EXPECT_EQ(t[0].limit_percent, Exact(1, 2));
    EXPECT_EQ(t[1].wanted, 4700);
    // A target without its own limit keeps the field empty rather than holding a default, so that
    // the design-wide max_error_percent can apply later.
    EXPECT_FALSE(t[1].limit_percent);
    EXPECT_TRUE(t[2].divider);
    EXPECT_EQ(t[2].wanted, Exact(1, 4));
    // A divider's wanted value is output over input: 2.5 / 12 = 5/24.
    EXPECT_EQ(t[3].wanted, Exact(5, 24));
    EXPECT_EQ(t[3].vin, Exact(12));
    EXPECT_EQ(t[3].limit_percent, Exact(2));
    // With vref the ratio is vref over vout, 0.8 / 3.3 = 8/33, so vout is the upper voltage here
    // and vin stays empty.
    EXPECT_EQ(t[4].wanted, Exact(8, 33));
    EXPECT_FALSE(t[4].vin);
    EXPECT_EQ(t[4].vout, Exact(33, 10));
    EXPECT_EQ(t[4].line, 7u);
}

// A text that must be refused, with the whole message expected, compared character for character.
struct BadFile {
    const char* text;
    const char* message;
};

class ShareTargetErrors : public testing::TestWithParam<BadFile> {};

TEST_P(ShareTargetErrors, NameTheFileAndLine)
{
    // Catches the error by hand because the message matters as well as the type. FAIL covers a
    // text that is accepted, and an exception of another type escapes the handler and fails the
    // test.
    try {
        read(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const InputError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShareTargetErrors,
    testing::Values(
        BadFile{"", "t.txt: no targets"}, BadFile{"# only\n\n", "t.txt: no targets"},
        BadFile{"a 1k\nb 2k\na 3k\n", "t.txt:3: the name \"a\" is already used on line 1"},
        BadFile{"\na 4x7\n", "t.txt:2: \"4x7\" is not a resistance: an unknown letter between the digits"},
        BadFile{"a\n", "t.txt:1: no value after the name \"a\""},
        BadFile{"a ±1\n", "t.txt:1: no value after the name \"a\""},
        BadFile{"a 1k ±0\n", "t.txt:1: the limit must lie above 0 and at most 100 %, not \"±0\""},
        BadFile{"a 1k ±-2\n", "t.txt:1: the limit must lie above 0 and at most 100 %, not \"±-2\""},
        BadFile{"a 1k ±101%\n", "t.txt:1: the limit must lie above 0 and at most 100 %, not \"±101%\""},
        BadFile{"a 1k ±x\n", "t.txt:1: \"±x\" is not a limit (write it as ±0.5)"},
        BadFile{"a ratio 1\n", "t.txt:1: the ratio must lie strictly between 0 and 1, not \"1\""},
        BadFile{"a ratio x\n", "t.txt:1: \"x\" is not a ratio"},
        BadFile{"a vin 3 vout 5\n", "t.txt:1: vout 5 V must be below vin 3 V"},
        BadFile{"a vref 3 vout 1\n", "t.txt:1: vref 3 V must be below vout 1 V"},
        BadFile{"a vin 0 vout 1\n", "t.txt:1: vin must be above 0 V, not \"0\""},
        BadFile{"a vin 5 vout\n", "t.txt:1: a divider is written ratio R, vin V vout V, or vref V vout V"},
        BadFile{"a vin 5 vref 1\n", "t.txt:1: a divider is written ratio R, vin V vout V, or vref V vout V"},
        BadFile{"a ratio 0.5 vout 1\n", "t.txt:1: a divider is written ratio R, vin V vout V, or vref V vout V"},
        BadFile{"a vin 5 vin 6\n", "t.txt:1: vin is given twice"},
        BadFile{"\xff 1k\n", "t.txt:1: \"\\xff\" is not a name (a word of printable ASCII)"}));

TEST(ShareTargets, RefusesFilesBeyondTheBounds)
{
    std::string many;
    // The <= writes one target more than allowed, each under a different name, so that the count
    // is over the bound and no name is repeated.
    for (std::size_t i = 0; i <= kMaxShareTargets; ++i) many += "t" + std::to_string(i) + " 1k\n";
    EXPECT_THROW(read(many), InputError);
    // The name and the blank push this line two bytes past the bound even before the newline.
    EXPECT_THROW(read("a " + std::string(kMaxShareLineBytes, '1') + "\n"), InputError);
}

// The reference: every network and divider by brute force, then every set
// of values V, each target taking its own best within V (fewest resistors,
// then least error); a choice whose values are U is matched by V = U, so
// the least of these over all V is the optimum of the four keys.
struct Option {
    // Indices into the stock values, one entry per resistor. Repeats are kept, so the size is the
    // resistor count; a divider lists both legs together.
    std::vector<std::uint32_t> parts;
    Exact error;  // relative
};

// Lists each network of at most the given number of parts over n values, leaving out mere
// reorderings of interchangeable parts. For n = 2 and two parts that is 2 singles plus the pairs
// 00, 01 and 11, each in series and in parallel: 8 networks.
std::vector<Network> networks_of_up_to(std::size_t n, int parts)
{
    std::vector<Network> out;
    for (std::uint32_t a = 0; a < n; ++a) {
        out.push_back({Topology::Single, {a}});
        for (std::uint32_t b = 0; b < n && parts >= 2; ++b) {
            if (a <= b) {
                out.push_back({Topology::Series2, {a, b}});
                out.push_back({Topology::Parallel2, {a, b}});
            }
            // Starting c at b lists the last two parts in one order only. This loop stands outside
            // the a <= b test because the mixed forms below need the other orders of a too.
            for (std::uint32_t c = b; c < n && parts >= 3; ++c) {
                if (a <= b) {
                    out.push_back({Topology::Series3, {a, b, c}});
                    out.push_back({Topology::Parallel3, {a, b, c}});
                }
                // Here a has a place of its own and only b and c can be swapped, so {2, 0, 1} is a
                // network that no sorted triple covers.
                out.push_back({Topology::SeriesOfParallel, {a, b, c}});
                out.push_back({Topology::ParallelOfSeries, {a, b, c}});
            }
        }
    }
    return out;
}

std::vector<std::uint32_t> parts_of(const Network& n)
{
    // Only the first part_count entries of the index array belong to the network, so the rest must
    // not be read as resistors.
    return {n.index.begin(), n.index.begin() + part_count(n.topology)};
}

// Collects all the ways to meet one target on its own, exactly computed. An empty result means the
// target cannot be met. Quantities are checked for this target alone; pieces are not added up over
// several targets.
std::vector<Option> options_of(const ShareTarget& t, const std::vector<Exact>& values,
                               const std::vector<Quantity>& quantities, const ShareOptions& o)
{
    // Turns the percentage into an absolute distance, the target's own limit going before the
    // general one: 4700 Ω at 0.5 % allows 23.5 Ω. For a divider the distance is in units of the
    // ratio.
    const Exact bound = t.wanted * t.limit_percent.value_or(o.max_error_percent) / 100;
    std::vector<Option> out;
    if (!t.divider) {
        for (const auto& n : networks_of_up_to(values.size(), o.parts)) {
            const Exact error = abs(total(n, values) - t.wanted);
            if (error <= bound && within_quantities(parts_of(n), quantities))
                out.push_back({parts_of(n), error / t.wanted});
        }
        return out;
    }
    std::vector<Network> legs;
    for (const auto& n : networks_of_up_to(values.size(), o.parts_per_leg)) legs.push_back(n);
    // Both orders of a pair of legs are tried because they give different ratios: 1k over 3k gives
    // 3/4, 3k over 1k gives 1/4.
    for (const auto& r1 : legs)
        for (const auto& r2 : legs) {
            const Exact a = total(r1, values), b = total(r2, values);
            auto parts = parts_of(r1);
            const auto more = parts_of(r2);
            parts.insert(parts.end(), more.begin(), more.end());
            const Exact error = abs(b / (a + b) - t.wanted);
            // Both ends of the total range are allowed, and the legs are checked against the
            // quantities as one list, since they draw on the same stock.
            if (a + b >= o.min_total && a + b <= o.max_total && error <= bound && within_quantities(parts, quantities))
                out.push_back({parts, error / t.wanted});
        }
    return out;
}

// The four keys of a choice, declared in order of rank; errors is the sum of the relative errors
// over the targets met.
struct Keys {
    Exact fees;
    int distinct = 0, resistors = 0;
    Exact errors;
};

// Less means better, and a later key counts only when all earlier ones tie: no fees with five
// values beats a fee of 1/2 with two.
bool operator<(const Keys& a, const Keys& b)
{
    if (a.fees != b.fees) return a.fees < b.fees;
    if (a.distinct != b.distinct) return a.distinct < b.distinct;
    if (a.resistors != b.resistors) return a.resistors < b.resistors;
    return a.errors < b.errors;
}

// The optimum, and which targets cannot be met at all.
std::pair<Keys, std::vector<bool>> try_every_value_set(const std::vector<ShareTarget>& targets,
                                                       const std::vector<StockItem>& items, const ShareOptions& o)
{
    // Bit v of a set, values[v] and items[v] must all mean the same stock value, because fees are
    // looked up by that index below.
    const auto values = values_of(items);
    const auto quantities = quantities_of(items);
    std::vector<std::vector<Option>> options;
    std::vector<bool> unmet;
    for (const auto& t : targets) {
        options.push_back(options_of(t, values, quantities, o));
        unmet.push_back(options.back().empty());
    }
    std::optional<Keys> best;
    // Seven values make 128 sets, so the work doubles with each value added. The full set contains
    // every option, hence best is filled by the end.
    for (unsigned set = 0; set < (1u << values.size()); ++set) {
        Keys k;
        unsigned used = 0;
        bool all = true;
        for (const auto& list : options) {
            // A target without options would rule out every set, so it is skipped and adds nothing
            // to the keys.
            if (list.empty()) continue;
            const Option* pick = nullptr;
            // Within a fixed set the targets do not affect one another, so each can take its own
            // best. On a full tie the first option found stays.
            for (const auto& opt : list) {
                const bool inside =
                    std::all_of(opt.parts.begin(), opt.parts.end(), [&](std::uint32_t v) { return set & (1u << v); });
                if (inside && (!pick || opt.parts.size() < pick->parts.size() ||
                               (opt.parts.size() == pick->parts.size() && opt.error < pick->error)))
                    pick = &opt;
            }
            if (!pick) {
                all = false;
                break;
            }
            // Records what the picks really use, which may be less than the set. If the set is {0,
            // 1, 2} but the picks use 0 and 2, only those two count towards fees and distinct.
            for (auto v : pick->parts) used |= 1u << v;
            k.resistors += int(pick->parts.size());
            k.errors += pick->error;
        }
        if (!all) continue;
        for (std::size_t v = 0; v < values.size(); ++v)
            if (used & (1u << v)) {
                k.fees += items[v].fee;
                ++k.distinct;
            }
        if (!best || k < *best) best = k;
    }
    return {*best, unmet};
}

// Every choice shown meets its limit, recomputed exactly, keeps to the
// quantities and uses only the values listed; the keys add up.
void expect_consistent(const ShareResult& r, const std::vector<ShareTarget>& targets,
                       const std::vector<StockItem>& items, const ShareOptions& o)
{
    const auto values = values_of(items);
    const auto quantities = quantities_of(items);
    Keys k;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        // A target without a choice adds nothing to the recomputed keys; whether it may be unmet
        // is for the calling test to check.
        if (!r.choices[t]) continue;
        const ShareChoice& c = *r.choices[t];
        std::vector<std::uint32_t> parts;
        Exact error;
        if (c.network) {
            parts = parts_of(c.network->network);
            error = abs(total(c.network->network, values) - targets[t].wanted);
        } else {
            parts = parts_of(c.divider->r1);
            const auto more = parts_of(c.divider->r2);
            parts.insert(parts.end(), more.begin(), more.end());
            const Exact a = total(c.divider->r1, values), b = total(c.divider->r2, values);
            EXPECT_GE(a + b, o.min_total);
            EXPECT_LE(a + b, o.max_total);
            error = abs(b / (a + b) - targets[t].wanted);
        }
        // Both sides are multiplied out instead of divided: for 3200 Ω at 1 %, an error of 32 Ω
        // gives 3200 on each side and still passes.
        EXPECT_LE(error * 100, targets[t].wanted * targets[t].limit_percent.value_or(o.max_error_percent))
            << targets[t].name;
        EXPECT_EQ(error / targets[t].wanted, relative_error(c, targets[t]));
        EXPECT_TRUE(within_quantities(parts, quantities)) << targets[t].name;
        for (auto v : parts)
            EXPECT_TRUE(std::binary_search(r.values.begin(), r.values.end(), std::size_t(v))) << targets[t].name;
        k.resistors += int(parts.size());
        k.errors += error / targets[t].wanted;
    }
    // A value's fee is charged once, however many resistors or targets use it.
    for (auto v : r.values) k.fees += items[v].fee;
    EXPECT_EQ(r.fees, k.fees);
    EXPECT_EQ(r.distinct, int(r.values.size()));
    EXPECT_EQ(r.resistors, k.resistors);
    EXPECT_EQ(r.error_sum, k.errors);
}

// A small random design: 3–7 stock values (E12 over 100 Ω … 100 kΩ) with
// random quantities and fees, 2–6 targets of both kinds with their limits.
struct Design {
    std::vector<StockItem> items;
    std::vector<ShareTarget> targets;
    ShareOptions options;
};

Design random_design(std::mt19937& rng)
{
    static const int e12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    // Gives 0 to n - 1. Every draw comes from the one generator, so adding or removing a draw
    // changes all the designs that follow.
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    Design d;
    // The map drops repeated values and leaves the items in ascending order. A value drawn again
    // replaces its quantity and fee without bringing the loop closer to its count.
    std::map<Exact, StockItem> stock;
    const int count = 3 + pick(5);
    while (int(stock.size()) < count) {
        const Exact v = Exact(e12[pick(12)]) * power_of_ten(1 + pick(3));
        static const Quantity quantities[] = {kUnlimited, kUnlimited, 1, 2};
        static const Exact fees[] = {0, 0, Exact(1, 2), 3, Exact(5, 4)};
        stock[v] = StockItem{v, quantities[pick(4)], fees[pick(5)], ""};
    }
    for (auto& [v, item] : stock) d.items.push_back(item);
    const int targets = 2 + pick(5);
    static const Exact limits[] = {Exact(1, 2), 1, 2, 5};
    for (int t = 0; t < targets; ++t) {
        ShareTarget target;
        target.name = "t" + std::to_string(t);
        target.divider = pick(3) == 0;
        // Ratios run from 0.05 to 0.94, strictly between 0 and 1; resistances start from 100 to
        // 20099 Ω and may be multiplied by ten.
        if (target.divider)
            target.wanted = Exact(5 + pick(90), 100);
        else
            target.wanted = Exact(100 + pick(20000)) * power_of_ten(pick(2));
        // About half the targets get no limit of their own, so the fallback to max_error_percent
        // is exercised as well.
        if (pick(2)) target.limit_percent = limits[pick(4)];
        d.targets.push_back(target);
    }
    d.options.parts = 1 + pick(3);
    d.options.parts_per_leg = 1 + pick(2);
    d.options.max_error_percent = limits[pick(4)];
    d.options.min_total = 500;
    d.options.max_total = 200000;
    return d;
}

TEST(Share, FindsTheOptimumOfTryingEveryValueSet)
{
    std::mt19937 rng(24);
    // These counters guard the test itself: they show that enough rounds used more than one value,
    // or had a target that cannot be met, for the comparison to mean something.
    int solved = 0, with_unmet = 0;
    for (int round = 0; round < 250; ++round) {
        const Design d = random_design(rng);
        SCOPED_TRACE("round " + std::to_string(round));
        const ShareResult r = share(d.targets, d.items, d.options);
        const auto [best, unmet] = try_every_value_set(d.targets, d.items, d.options);
        ASSERT_EQ(r.choices.size(), d.targets.size());
        // An empty choice must appear exactly where the brute force found no option, neither more
        // often nor less.
        for (std::size_t t = 0; t < d.targets.size(); ++t) EXPECT_EQ(!r.choices[t], unmet[t]) << d.targets[t].name;
        EXPECT_TRUE(r.optimal);
        EXPECT_EQ(r.proven_keys, 4);
        EXPECT_EQ(r.fees, best.fees);
        EXPECT_EQ(r.distinct, best.distinct);
        EXPECT_EQ(r.resistors, best.resistors);
        // (4) is proven to within a trillionth of the wanted values.
        EXPECT_GE(r.error_sum, best.errors);
        EXPECT_LE(r.error_sum - best.errors, Exact(1, 1000000000000));
        expect_consistent(r, d.targets, d.items, d.options);
        solved += r.distinct > 1;
        with_unmet += std::count(unmet.begin(), unmet.end(), true) > 0;
    }
    // The designs exercise sharing and unmet targets alike.
    EXPECT_GT(solved, 100);
    EXPECT_GT(with_unmet, 20);
}

TEST(Share, RanksResistorsThenErrorApartWhenTheirWeightsGrowTooLarge)
{
    // Forty targets of 900 … 999 Ω at ±60 %: so many spare resistors, each
    // weighed above errors of up to 60 %, that one weighted objective would
    // outgrow what a double holds exactly; resistors and error are then
    // ranked one after the other. 470 Ω alone meets every target as 1 kΩ
    // alone does, and only the error tells them apart; with two in series,
    // 470 Ω would err less, but at twice the resistors.
    std::mt19937 rng(7);
    Design d;
    for (const int ohms : {100, 220, 470, 1000, 2200, 4700, 10000})
        d.items.push_back(StockItem{Exact(ohms), kUnlimited, 0, ""});
    for (int t = 0; t < 40; ++t) {
        ShareTarget target;
        target.name = "t" + std::to_string(t);
        target.wanted = Exact(900 + int(rng() % 100));
        // At 999 Ω the limit reaches down to 399.6 Ω, so 470 Ω fits even the largest target; at
        // 900 Ω it reaches up to 1440 Ω, so 1 kΩ fits even the smallest.
        target.limit_percent = Exact(60);
        d.targets.push_back(target);
    }
    d.options.parts = 2;
    const ShareResult r = share(d.targets, d.items, d.options);
    std::vector<std::string> stages;
    for (const auto& stage : r.stats.stages) stages.push_back(stage.keys);
    // Separate entries for resistors and error show that the two were ranked in turn. Without this
    // check the results could match while the case under test was never reached.
    ASSERT_EQ(stages, (std::vector<std::string>{"values", "resistors", "error"}));
    const auto [best, unmet] = try_every_value_set(d.targets, d.items, d.options);
    EXPECT_TRUE(r.optimal);
    EXPECT_EQ(r.distinct, best.distinct);
    EXPECT_EQ(r.resistors, best.resistors);
    EXPECT_GE(r.error_sum, best.errors);
    EXPECT_LE(r.error_sum - best.errors, Exact(1, 1000000000000));
    expect_consistent(r, d.targets, d.items, d.options);
}

// Reads stock lines from a text and keeps only the items; a word such as $3 after a value is its
// fee.
std::vector<StockItem> stock(const std::string& text)
{
    std::istringstream in(text);
    return read_stock_items(in, "s.txt").items;
}

TEST(Share, BuildsAnOddValueFromValuesAlreadyUsed)
{
    // 1k and 2k2 are needed anyway; 3k2 = 1k + 2k2 then costs no new value,
    // where the near single value 3k3 would add one (and a fee).
    const auto items = stock("1k\n2k2\n3k3 $3\n");
    // 1k + 2k2 hits 3200 Ω exactly, in a window of 3168 to 3232 Ω.
    const auto targets = read("a 1k\nb 2k2\nc 3k2 ±1\n");
    ShareOptions o;
    const ShareResult r = share(targets, items, o);
    EXPECT_TRUE(r.optimal);
    EXPECT_EQ(r.values, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(r.fees, 0);
    // One resistor each for a and b, and two for c.
    EXPECT_EQ(r.resistors, 4);
    ASSERT_TRUE(r.choices[2] && r.choices[2]->network);
    EXPECT_EQ(r.choices[2]->network->network.topology, Topology::Series2);
    // Without the fee, the one part of 3k3 beats two parts: still three values
    // are not fewer than two, so the values stay.
    const ShareResult free = share(targets, stock("1k\n2k2\n3k3\n"), o);
    EXPECT_EQ(free.distinct, 2);
}

TEST(Share, NamesNothingItCannotMeetAndSolvesTheRest)
{
    const auto items = stock("1k\n10k\n");
    const auto targets = read("a 1k\nb 3k3 ±0.5\nc ratio 0.5\n");
    ShareOptions o;
    // With single resistors only, 1k and 10k both lie far outside the 3283.5 to 3316.5 Ω that b
    // allows, while the divider can still use one resistor per leg.
    o.parts = 1;
    const ShareResult r = share(targets, items, o);
    EXPECT_TRUE(r.choices[0]);
    EXPECT_FALSE(r.choices[1]);
    ASSERT_TRUE(r.choices[2] && r.choices[2]->divider);
    EXPECT_EQ(r.distinct, 1);  // 1k alone: the divider 1k/1k and the resistor
    // An unmet target does not spoil the proof, which concerns the targets that can be met.
    EXPECT_TRUE(r.optimal);
}

TEST(Share, OutOfTimeGivesAChoiceThatMeetsEveryTargetUnproven)
{
    const auto items = stock("1k\n2k2\n3k3 $3\n4k7\n");
    const auto targets = read("a 1k\nb 2k2\nc 3k2 ±1\nd ratio 0.5\n");
    ShareOptions o;
    // No time at all: the search must still return a complete choice, only without the proof.
    o.time_limit_seconds = 0;
    const ShareResult r = share(targets, items, o);
    EXPECT_FALSE(r.optimal);
    EXPECT_LT(r.proven_keys, 3);
    // Each target can be met from this stock: a and b by a single value, c by 1k + 2k2, d by two
    // equal legs.
    for (const auto& c : r.choices) EXPECT_TRUE(c);
    // Even an unproven result must report keys that belong to the choices it returns.
    expect_consistent(r, targets, items, o);
}

}  // namespace
}  // namespace ohmweave::finder
