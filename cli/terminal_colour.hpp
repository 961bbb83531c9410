#pragma once
// Band colours in a terminal: a 24-bit ANSI block beside each band's name.
//
// Colour is on when standard output is a terminal and NO_COLOR is unset or
// empty; --color=always|never overrides both. JSON output never uses this.

#include <optional>
#include <string>
#include <string_view>

namespace ohmweave::cli {

enum class ColourChoice { automatic, always, never };

// "auto", "always", "never"; nullopt for anything else.
std::optional<ColourChoice> parse_colour_choice(std::string_view text);

// What "auto" means for file descriptor fd: a terminal, and NO_COLOR not set
// to a non-empty text.
bool terminal_wants_colour(int fd);

constexpr bool colour_on(ColourChoice choice, bool terminal_wants)
{
    return choice == ColourChoice::always || (choice == ColourChoice::automatic && terminal_wants);
}

// Two cells painted in the band colour called `name` ("brown"), as the
// Finder's band table paints it (finder/bands.hpp); empty when no band has
// that name.
std::string colour_block(std::string_view name);

// The band's name, with its block before it when colour is on.
std::string painted_band(std::string_view name, bool colour);

}  // namespace ohmweave::cli
