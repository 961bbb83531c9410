#pragma once
// ohmweave-cli: the window's calculation from the command line.
//
//   ohmweave-cli [options] TARGET      one run, printed for people (--json: as JSON)
//   ohmweave-cli --batch               one JSON object per input line, one per output line
//
// Exit status: 0 results shown (batch: every line well-formed), 1 a message
// or a failure ended the run (batch: some line was bad), 2 usage error, 3 the
// input could not be read or the output not written (said on err).

#include <iosfwd>
#include <string>
#include <vector>

namespace ohmweave::cli {

// terminal_wants_colour: what --color=auto means for `out` (see terminal_colour.hpp).
int run_cli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            const std::string& locale_separator, bool terminal_wants_colour = false);

// The decimal point of the user's locale (LC_NUMERIC), "." when it names none.
std::string locale_decimal_separator();

}  // namespace ohmweave::cli
