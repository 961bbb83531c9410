#pragma once
// One run of calculate on the memory window, and what it showed the user.

#include <optional>
#include <string>
#include <vector>

#include "cli/memory_window.hpp"
#include "engine/calculation.hpp"

namespace ohmweave::cli {

struct RunResult {
    std::vector<std::string> messages;   // error boxes, in order
    std::optional<std::string> failure;  // the failure report's text
    bool found = false;
    std::array<std::string, kResultFields> fields;
    std::array<std::optional<DrawnBands>, kResistors> pictures;
};

// Runs calculate once; a failure ends the run as it ends the window's handler.
RunResult run_once(Calculation& c, MemoryWindow& window);

// The result as one line of compact JSON (no line feed): {"messages",
// "failure", "found", "fields", "pictures"}, keys in this order.
std::string json_text(const RunResult& r);

// The result fields and band colours in a short layout for people; with
// colour, each band's name has a block of its colour before it.
std::string to_text(const RunResult& r, bool colour = false);

}  // namespace ohmweave::cli
