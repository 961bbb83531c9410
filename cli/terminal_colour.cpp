/*
 * Decides whether to use colour and paints band names with it. A name without a known band comes
 * back as plain text.
 */
#include "cli/terminal_colour.hpp"

#include <cstdlib>
#include <unistd.h>

#include "finder/bands.hpp"

namespace ohmweave::cli {

std::optional<ColourChoice> parse_colour_choice(std::string_view text)
{
    if (text == "auto") return ColourChoice::automatic;
    if (text == "always") return ColourChoice::always;
    if (text == "never") return ColourChoice::never;
    return std::nullopt;
}

bool terminal_wants_colour(int fd)
{
    const char* no_colour = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    return isatty(fd) == 1 && (no_colour == nullptr || *no_colour == '\0');
}

std::string colour_block(std::string_view name)
{
    const finder::Band* band = finder::band_named(name);
    if (!band) return "";
    const finder::Rgb c = band->rgb;
    // Sets a 24-bit background, prints two spaces to show it, then resets, so the name that
    // follows is not painted.
    return "\x1b[48;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) + "m  \x1b[0m";
}

std::string painted_band(std::string_view name, bool colour)
{
    const std::string block = colour ? colour_block(name) : "";
    return block.empty() ? std::string(name) : block + " " + std::string(name);
}

}  // namespace ohmweave::cli
