#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/cli.hpp"
#include "cli/terminal_colour.hpp"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ohmweave::cli::run_cli(args, std::cin, std::cout, std::cerr, ohmweave::cli::locale_decimal_separator(),
                                  ohmweave::cli::terminal_wants_colour(STDOUT_FILENO));
}
