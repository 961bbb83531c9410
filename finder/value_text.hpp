#pragma once
// Reading resistance texts, exactly as written.
//
//   "4700", "4.7e3", "0,47"                 a decimal number ("." or "," as the point)
//   "4.7k", "4.7 kΩ", "470 ohm", "100m"     a number, then an SI prefix and/or a unit
//   "4K7", "R47", "2M2", "4L7", "4K7J"      a letter code, optionally a tolerance letter
//
// Lower-case m is milli, upper-case M mega. Accepted values lie in 1 mΩ … 1 TΩ;
// anything else (empty, signed, zero, out of range, stray letters) is refused,
// with the reason why.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "finder/exact.hpp"

namespace ohmweave::finder {

inline const Exact kLowestResistance{1, 1000};
inline const Exact kHighestResistance{1000000000000};

// Why a text is not a resistance. Each has its own short reason (reason()).
enum class Refusal {
    Empty,               // "", "   "
    Sign,                // "-4k7", "+470"
    NotFinite,           // "inf", "nan"
    NoNumber,            // "k", "ohm", "abc": no digits where the number goes
    Zero,                // "0", "0R", "0.000"
    BelowLowest,         // "0.5m", "1e-50"
    AboveHighest,        // "2T", "1e30"
    TooManyDigits,       // more than 4000 digits
    UnknownUnit,         // "1 V", "10 kohmz"
    NoExponentDigits,    // "1e", "1e+"
    LetterInDigits,      // "4x7": a letter between digits that is no code letter
    BlankInNumber,       // "4 700"
    TwoCodeLetters,      // "R4R7", "4KK7", "1kk"
    MisplacedTolerance,  // "470J", "4J7", "4K7JJ": a tolerance letter not ending a letter code
    AfterCode,           // "2M2x": more than a tolerance letter after a letter code
    TwoPoints,           // "4.7.1", "1,000.5"
    PointInCode,         // "4k7.5", "4.7k7": a decimal separator and a code letter both
    PointInExponent,     // "1e5.5"
    TooLong,             // never from read_resistance: a stock-file line beyond its length limit
};

// The reason in words: "above the largest, 1 TΩ".
std::string_view reason(Refusal refusal);

// The resistance a text stands for, or why it is not one.
struct ResistanceReading {
    std::optional<Exact> value;
    Refusal refusal = Refusal::Empty;  // only meaningful without a value

    explicit operator bool() const { return value.has_value(); }
    const Exact& operator*() const { return *value; }
};
ResistanceReading read_resistance_or_refusal(std::string_view text);

// The resistance a text stands for, or nothing if it is not one.
std::optional<Exact> read_resistance(std::string_view text);

// Whether the text is written like a resistance but stands for exactly zero
// ("0", "0R", "0.0 Ω", "R0"): a jumper, which no range admits.
bool is_zero_resistance(std::string_view text);

// `"<shown>" is not a resistance: <reason>`; `shown` is the text as the user
// should see it (escaped, shortened), the refusal from reading the text itself.
std::string not_a_resistance(std::string_view shown, Refusal refusal);

// An unsigned decimal number starting at `pos` ("4", "4.7", ",5", "4.7e-3");
// on success `pos` is moved past it. Exponents are bounded so that a text
// such as "1e999999999" costs nothing: such numbers are refused here.
std::optional<Exact> read_number(std::string_view text, std::size_t& pos);

// The text without leading and trailing blanks (spaces and tabs).
std::string_view trimmed(std::string_view text);

}  // namespace ohmweave::finder
