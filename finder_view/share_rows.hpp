#pragma once
// What every face shows of a design whose values are shared (finder/share.hpp),
// computed without a toolkit: the form a window reads, the target lines typed
// into it, the texts the command line prints, and the window's tables.
//
//   summary   "3 targets: 2 distinct values, fees $0, 5 resistors, proven optimal"
//   reach     "E24, 1 Ω … 10 MΩ (169 values), up to 2 parts a network, 1 part a divider leg"
//   wanted    "4.7 kΩ ±0.5 %", "ratio 0.25 ±1 %", "Vin 12 V, Vout 2.5 V ±2 %"
//   choice    value "3.2 kΩ", error "0 %", wiring "1 kΩ + 2.2 kΩ" or "R1 = 10 kΩ, R2 = 2.2 kΩ"
//   unmet     "nothing meets b, c"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "finder/exact.hpp"
#include "finder/share.hpp"
#include "finder_view/field.hpp"
#include "finder_view/finder_rows.hpp"
#include "finder_view/request.hpp"

namespace ohmweave::finder {

struct ShareForm {
    std::string targets;  // the target lines as typed, in the target file's form
    CandidateForm candidates;
    int parts = 2;          // kept within 1 … kMaxShareParts
    int parts_per_leg = 1;  // kept within 1 … kMaxPartsPerLeg
    std::string min_total = "1k", max_total = "1M";
    std::string max_error = "1";    // percent, for a line without its own limit
    std::string time_limit = "60";  // seconds
};

FieldTexts field_texts(const ShareForm& form);

// Target lines refused: the line at fault (from 1; 0 when no one line is,
// as for a text without targets) and why.
struct TargetsRefusal {
    std::size_t line = 0;
    std::string message;  // "line 3: \"4x7\" is not a resistance …", "no targets"
};

std::variant<std::vector<ShareTarget>, TargetsRefusal> read_targets_text(const std::string& text);

std::string share_summary(const std::vector<ShareTarget>& targets, const ShareResult& result,
                          const ShareOptions& options);
std::string share_reach(const ShareRequest& request);
std::string wanted_text(const ShareTarget& target, const ShareOptions& options);

// A target's value, error and network or divider; a target nothing meets has
// no value or error, and its wiring says so ("no network meets it").
struct ChoiceText {
    std::string value, error, wiring;
};
ChoiceText choice_text(const ShareTarget& target, const std::optional<ShareChoice>& choice,
                       const std::vector<Exact>& values);

// Empty when every target is met.
std::string unmet_text(const std::vector<ShareTarget>& targets, const ShareResult& result);

struct ShareView {
    std::string summary, reach;
    std::vector<std::string> stock;  // a stock file's lines (finder_view/stock_summary.hpp)
    std::string unmet;
    Table values;   // Value, Marking, Fee, Used by: each distinct value once, ascending
    Table targets;  // Name, Wanted, Value, Error, Network or divider: in the targets' order
};

ShareView share_view(const ShareRequest& request, const std::vector<ShareTarget>& targets, const ShareResult& result);

}  // namespace ohmweave::finder
