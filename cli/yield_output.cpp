/*
 * Supplies the yield and drift options, the text columns they add, and the file written for
 * --plot. Headers and cells are padded to the same widths, and then_columns joins either kind to
 * the worst case, so the two line up. write_plot checks the options before it builds the
 * histogram, and replace_file puts it in place through a temporary file.
 */
#include "cli/yield_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "cli/finder_text.hpp"
#include "finder/candidates.hpp"
#include "finder/histogram_svg.hpp"

namespace ohmweave::cli {
namespace {

constexpr std::size_t kYieldWidth = 32;

std::string failure(const std::string& path, const std::string& why)
{
    return "cannot write --plot " + finder::printable(path) + ": " + why;
}

// Writes `text` beside `path` and renames it there, so that the file is
// replaced whole or not at all, with the permissions a new file gets.
void replace_file(const std::string& path, const std::string& text)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw UsageError(failure(path, "it is a directory"));
    const std::filesystem::path target(path);
    // The temporary file sits in the target's own directory because rename cannot cross file
    // systems. For out/plot.svg the pattern is out/.plot.svg.XXXXXX, and mkstemp overwrites the
    // X's in temp with the name it chose.
    std::string temp = (target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) /
                       ("." + target.filename().string() + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw UsageError(failure(path, std::strerror(errno)));
    // umask can be read only by setting it, so it is put back at once. mkstemp creates a private
    // file; with a mask of 022 the fchmod below gives it 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
    // write may take only part of the text, so done advances by what was accepted; an interrupted
    // call is repeated.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += std::size_t(n);
    }
    // Saved before close, which could overwrite the reason a write failed.
    const int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return;
    const int why = ok ? errno : error;
    ::unlink(temp.c_str());
    throw UsageError(failure(path, std::strerror(why)));
}

}  // namespace

const std::vector<OptionSpec>& yield_option_specs()
{
    static const std::vector<OptionSpec> s = {
        {"yield"}, {"spec"}, {"distribution"}, {"seed"}, {"tcr"}, {"temp"}, {"matched", false, false, true}, {"plot"},
    };
    return s;
}

std::vector<OptionSpec> with_yield_options(std::vector<OptionSpec> own)
{
    own.insert(own.end(), yield_option_specs().begin(), yield_option_specs().end());
    return own;
}

std::string yield_headers(const finder::YieldRows& y)
{
    if (y.rows.empty()) return "";
    std::string s;
    if (y.sampling) s += padded("Yield (95 % interval)", kYieldWidth);
    // The first row decides for the whole table whether there is a drift column.
    if (y.rows.front().drift) s += "Drift";
    return s;
}

std::string yield_cells(const finder::YieldRows& y, std::size_t row)
{
    if (row >= y.rows.size()) return "";
    const finder::RowYield& r = y.rows[row];
    std::string s;
    if (r.yield) s += padded(finder::yield_text(*r.yield), kYieldWidth);
    if (r.drift) s += finder::drift_text(y, r);
    return s;
}

std::string then_columns(const std::string& worst_case, const std::string& added)
{
    if (added.empty()) return worst_case;
    // Cells are padded for alignment, so the last one would leave blanks at the end of the line;
    // these are stripped.
    std::string s = padded(worst_case, kWorstCaseWidth) + added;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void check_plot_not_in_batch(const OptionTexts& options, bool batch)
{
    if (!options.count("plot")) return;
    throw UsageError(batch ? "--plot cannot be used with --batch" : "unknown key \"plot\"");
}

void write_plot(const OptionTexts& options, const finder::YieldRows& y)
{
    const auto path = last(options, "plot");
    if (!path) return;
    if (!y.sampling) throw UsageError("--plot needs --yield");
    if (path->empty()) throw UsageError("--plot needs a file name");
    // With no rows there is nothing to draw, and a file already at the path stays untouched.
    if (y.rows.empty()) return;
    replace_file(*path, finder::histogram_svg(finder::row_histogram(y, 0), finder::row_labels(y, 0)));
}

}  // namespace ohmweave::cli
