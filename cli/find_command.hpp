#pragma once
// ohmweave-cli find: the exact best networks of up to four standard resistors.
//
//   ohmweave-cli find TARGET [options]      ranked networks, for people (--json: one object)
//   ohmweave-cli find --batch [options]     one JSON object per input line, one per output line
//
// Exit status: 0 results, 1 no candidate values (batch: some line was bad),
// 2 usage error, 3 standard input could not be read or standard output not written.

#include <iosfwd>
#include <string>
#include <vector>

namespace ohmweave::cli {

// `args` are the words after "find".
// `terminal_wants_colour`: what --color=auto means for standard output.
int run_find(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             bool terminal_wants_colour = false);

}  // namespace ohmweave::cli
