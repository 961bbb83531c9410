#pragma once
// ohmweave-cli share: networks and dividers for a whole design that use the
// fewest distinct values, proven so.
//
//   ohmweave-cli share FILE|- [options]     the targets, one a line (finder/share.hpp)
//
// Exit status: 0 every target met, 1 some target cannot be met (named; the
// others are still shown) or no candidate value, 2 usage error (a bad
// option, a bad line of the file), 3 standard output not written.

#include <iosfwd>
#include <string>
#include <vector>

namespace ohmweave::cli {

// `args` are the words after "share".
int run_share(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
              bool terminal_wants_colour = false);

}  // namespace ohmweave::cli
