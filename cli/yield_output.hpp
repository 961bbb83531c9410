#pragma once
// What find and divide share for yield and drift: their options, the columns
// they add to the text for people, and --plot.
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

// --yield, --spec, --distribution, --seed, --tcr, --temp, --matched, --plot (--rank is the
// commands' own: it also ranks by margin).
const std::vector<OptionSpec>& yield_option_specs();
// `own` followed by yield_option_specs().
std::vector<OptionSpec> with_yield_options(std::vector<OptionSpec> own);

// The headers of the added columns, each after a worst case padded to
// kWorstCaseWidth; "" when nothing was asked.
inline constexpr std::size_t kWorstCaseWidth = 26;
std::string yield_headers(const finder::YieldRows& y);
// The row's cells under those headers; "" when nothing was asked.
std::string yield_cells(const finder::YieldRows& y, std::size_t row);
// The worst case's header or cell, then the added headers or cells (none: as it was).
std::string then_columns(const std::string& worst_case, const std::string& added);

// Refuses --plot among the options: with --batch (`batch`), or as a batch line's key. Throws UsageError.
void check_plot_not_in_batch(const OptionTexts& options, bool batch);

// With --plot FILE, writes the first row's histogram there (replacing a file
// whole, never a directory). Throws UsageError: without --yield, or when the
// file cannot be written.
void write_plot(const OptionTexts& options, const finder::YieldRows& y);

}  // namespace ohmweave::cli
