#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ohmweave::cli::run_cli(args, std::cin, std::cout, std::cerr, ohmweave::cli::locale_decimal_separator());
}
