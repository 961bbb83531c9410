#pragma once
// What find and divide share for yield and drift: the columns they add to the
// text for people, and --plot.
//
// The columns come only when asked for (--yield, --tcr): the text of a run
// without them stays as it was. --plot FILE writes the histogram of the
// first listed row as a standalone SVG; it is not a batch key (one picture
// cannot stand for many lines) and cannot go with --batch.

#include <string>
#include <vector>

#include "cli/finder_options.hpp"
#include "finder_view/yield_rows.hpp"

namespace ohmweave::cli {

// The headers of the added columns, each after a worst case padded to
// kWorstCaseWidth; "" when nothing was asked.
inline constexpr std::size_t kWorstCaseWidth = 26;
std::string yield_headers(const finder::YieldRows& y);
// The row's cells under those headers; "" when nothing was asked.
std::string yield_cells(const finder::YieldRows& y, std::size_t row);
// The worst case's header or cell, then the added headers or cells (none: as it was).
std::string then_columns(const std::string& worst_case, const std::string& added);

// Refuses --plot with --batch (a batch line refuses it as a key). Throws UsageError.
void check_plot_not_in_batch(const OptionTexts& options);

// With --plot FILE, writes the first row's histogram there (replacing a file
// whole, never a directory). Throws UsageError: without --yield, or when the
// file cannot be written.
void write_plot(const OptionTexts& options, const finder::YieldRows& y);

}  // namespace ohmweave::cli
