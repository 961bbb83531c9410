// Answers colour code requests natively, one JSON line for each line of
// standard input, so that the web page's answers to the same requests can be
// compared with them byte for byte.
//   ohmweave-colour-answers < requests

#include <iostream>
#include <string>

#include "finder_view/colour_json.hpp"

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) std::cout << ohmweave::finder::colour_answer(line) << '\n';
    return std::cout.flush() ? 0 : 1;
}
