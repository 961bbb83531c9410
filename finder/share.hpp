#pragma once
// One set of values for a whole design: networks for several targets that
// use as few distinct values as possible, proven so by an integer programme.
//
// A target file has one target a line; blank lines and # comments (whole
// lines, or after a blank) are ignored; NAME is a word of printable ASCII:
//
//   led_a  4k7 ±0.5            a resistance (any resistance text)
//   div_b  ratio 0.2315        a divider by ratio R2/(R1 + R2)
//   adc_c  vin 12V vout 2.5 ±2 a divider, wanted ratio Vout/Vin
//   fb_d   vref 0.8 vout 3V3   a divider, wanted ratio Vref/Vout
//
// The limit `±PCT` (a `%` after it allowed) must lie in (0, 100]; without
// one the run's default applies. A target is met when |got − wanted| ≤ PCT %
// of wanted, got and wanted being totals or ratios.
//
// The choice is ranked, in this order, each exactly: (1) the total fee of
// the distinct values used, (2) the number of distinct values, (3) the
// number of resistors in all (a divider counts both legs), (4) the sum over
// the targets of |error| / wanted; least first. share.cpp says how each is
// proven.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "finder/candidates.hpp"
#include "finder/input_error.hpp"
#include "finder/divider.hpp"
#include "finder/exact.hpp"
#include "finder/search.hpp"

namespace ohmweave::finder {

// Target files are read up to these bounds; beyond them the file is refused.
inline constexpr std::size_t kMaxShareBytes = 1 << 20;
inline constexpr std::size_t kMaxShareLineBytes = 200;
inline constexpr std::size_t kMaxShareTargets = 500;
inline constexpr std::size_t kMaxShareNameBytes = 64;
// No target may have more networks than this within its limit once those
// that can never help are set aside (see share.cpp): a programme of that
// size would not be solved in a useful time, and the run says so.
inline constexpr std::size_t kMaxShareCandidates = 200000;

struct ShareTarget {
    std::string name;
    std::size_t line = 0;                  // in the file, from 1
    bool divider = false;                  // false: a resistance
    Exact wanted;                          // ohms, or the ratio R2/(R1 + R2)
    std::optional<Exact> vin, vref, vout;  // the voltages a divider line gave
    std::optional<Exact> limit_percent;    // the line's own limit; nothing: the run's default
};

// A bad line of a target file: its number (from 1), and the reason without
// the "name:N: " that the message begins with.
struct ShareLineError : InputError {
    ShareLineError(const std::string& message, std::size_t line, std::string reason)
        : InputError(message), line(line), reason(std::move(reason))
    {
    }
    std::size_t line;
    std::string reason;
};

// Throws ShareLineError for a bad line (an unknown form, a text that is not
// a resistance, ratio or voltage, a ratio outside (0, 1), Vout ≥ Vin,
// Vref ≥ Vout, a limit outside (0, 100], a name used twice), and InputError
// naming the file when it holds no target or exceeds the bounds above.
// `name` is used in messages.
std::vector<ShareTarget> read_share_targets(std::istream& in, const std::string& name);

struct ShareOptions {
    int parts = 2;                              // parts of a resistance target's network, 1 … 3
    int parts_per_leg = 1;                      // parts of each divider leg, 1 … kMaxPartsPerLeg
    Exact min_total{1000}, max_total{1000000};  // a divider's R1 + R2
    Exact max_error_percent{1};                 // the limit of a line without its own
    double time_limit_seconds = 60;             // for the solver, all stages together
    bool relaxations = false;                   // also solve each stage's linear relaxation (statistics)
};

// What one target gets: a network (resistance) or a divider.
struct ShareChoice {
    std::optional<Ranked> network;
    std::optional<Divider> divider;
};

// The solver's work on one stage of the ranking.
struct ShareStage {
    std::string keys;        // the keys it decides: "fees", "values", "resistors+error", ...
    double seconds = 0;      // elapsed
    double cpu_seconds = 0;  // of the process
    long nodes = 0;          // branch-and-bound nodes
    double best = 0;         // the stage's objective at the best solution found
    double bound = 0;        // the solver's bound on that objective
    double relaxation = 0;   // the linear relaxation's optimum (ShareOptions::relaxations)
    bool proven = false;
};

struct ShareStats {
    std::size_t candidates = 0;  // networks and dividers within the limits, all targets
    std::size_t columns = 0;     // of them, those the programme chooses among
    std::size_t rows = 0;        // of the programme
    int solves = 0;              // stages the solver ran
    long nodes = 0;              // branch-and-bound nodes, all stages
    double seconds = 0;          // in the solver
    std::vector<ShareStage> stages;
};

struct ShareResult {
    std::vector<std::size_t> values;  // the distinct values used: indices into the items, ascending
    // One per target, in order; nothing for a target no network or divider meets.
    std::vector<std::optional<ShareChoice>> choices;
    Exact fees;            // (1)
    int distinct = 0;      // (2)
    int resistors = 0;     // (3)
    Exact error_sum;       // (4), exactly, of the choices shown
    bool optimal = false;  // (1)–(4) proven; false after the time limit
    int proven_keys = 0;   // how many of the keys, from (1) on, are proven (4 when optimal)
    ShareStats stats;
};

// `items` ascending and unique (a series' values carry no fee). Throws
// InputError when a target has more than kMaxShareCandidates candidates, or
// the search refuses the values (see NetworkFinder::prepare).
ShareResult share(const std::vector<ShareTarget>& targets, const std::vector<StockItem>& items,
                  const ShareOptions& options);

// |got − wanted| / wanted of a target's choice.
Exact relative_error(const ShareChoice& choice, const ShareTarget& target);

}  // namespace ohmweave::finder
