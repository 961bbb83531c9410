#pragma once
// What the window says about a stock file beside its results, in a few short
// lines: how many values are limited in quantity, what their fees come to,
// how many carry each label, and the file's notes.
//
//   Stock: 2 of 5 values limited in quantity; fees $3.5 on 2 values; labels: basic 3, extended 2
//   parts.txt:4: "0R" is a jumper (zero ohms), skipped
//
// A series has no such lines.

#include <string>
#include <vector>

#include "finder_view/request.hpp"

namespace ohmweave::finder {

std::vector<std::string> stock_summary(const CandidateRequest& c);

}  // namespace ohmweave::finder
