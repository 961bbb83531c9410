#pragma once
// ohmweave-cli divide: the exact best voltage dividers of standard resistors.
//
//   ohmweave-cli divide --ratio X | --vin V --vout V | --vref V --vout V [options]
//   ohmweave-cli divide --batch [options]     one JSON object per input line, one per output line
//
// Exit status: 0 results, 1 no divider fits (batch: some line was bad), 2 usage error.

#include <iosfwd>
#include <string>
#include <vector>

namespace ohmweave::cli {

// `args` are the words after "divide".
int run_divide(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace ohmweave::cli
