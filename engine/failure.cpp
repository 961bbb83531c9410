/*
 * Builds the two messages that quote the rejected text unchanged, even when it is empty.
 */
#include "failure.hpp"

namespace ohmweave {

std::string not_a_float_message(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

std::string not_an_integer_message(const std::string& text)
{
    return "'" + text + "' is not a valid integer value";
}

}  // namespace ohmweave
