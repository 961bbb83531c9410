#pragma once
// ohmweave-cli divide: the exact best voltage dividers of standard resistors.
//
//   ohmweave-cli divide --ratio X | --vin V --vout V | --vref V --vout V [options]
//   ohmweave-cli divide --batch [options]     one JSON object per input line, one per output line
//
// Exit status: 0 results, 1 no divider fits (batch: some line was bad), 2 usage error, 3 standard input could not be
// read or standard output not written.

#include <iosfwd>
#include <string>
#include <vector>

namespace ohmweave::cli {

// `args` are the words after "divide".
// `terminal_wants_colour`: what --color=auto means for standard output.
int run_divide(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
               bool terminal_wants_colour = false);

}  // namespace ohmweave::cli
