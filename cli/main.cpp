#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/cli.hpp"
#include "cli/terminal_colour.hpp"

int main(int argc, char** argv)
{
    // Unsynchronised streams report a failed read or write in their state,
    // where the C streams would keep it to themselves.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ohmweave::cli::run_cli(args, std::cin, std::cout, std::cerr, ohmweave::cli::locale_decimal_separator(),
                                  ohmweave::cli::terminal_wants_colour(STDOUT_FILENO));
}
