/*
 * Reads resistance texts and plain decimal numbers into Exact values, and gives a Refusal when a
 * text cannot be read. A resistance is trimmed, tried as a letter code and, if that fails, as a
 * number with prefix and unit; when both fail, the one that stopped further along supplies the
 * reason. The range check comes last, on the finished value. Both ways collect significant digits
 * and a power of ten, and join them in decimal_value. read_number offers the number part alone,
 * for callers that handle the rest of the text themselves.
 */
#include "finder/value_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <variant>

namespace ohmweave::finder {
namespace {

// Numbers beyond 10^±kExponentLimit are refused outright; every text this
// program reads (resistances, voltages, ratios, tolerances) lies far inside.
constexpr long kExponentLimit = 40;
// Longer digit strings are refused before any big number is made.
constexpr std::size_t kMaxDigits = 4000;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_point(char c)
{
    return c == '.' || c == ',';
}

// Where a reading stopped and why. Of the two ways a text is read (a letter
// code, a number with prefix and unit) the one that got further explains
// the refusal best.
struct Stop {
    // Positions of the two readings are compared, so `at` must count from the start of the same
    // trimmed text.
    Refusal refusal;
    std::size_t at;
};

template <class T>
using Read = std::variant<T, Stop>;

// digits × 10^exponent, the digits without leading zeros (empty for zero).
std::variant<Exact, Refusal> decimal_value(const std::string& digits, long exponent)
{
    // The value lies below 10^magnitude and, unless zero, not below a tenth of that: "47" with
    // exponent 3 gives 5, and 47000 < 10^5. Checking this first keeps huge powers of ten from
    // being computed. Zero is settled before the limits, so "0e99" is zero and not too large.
    const long magnitude = long(digits.size()) + exponent;
    if (digits.empty()) return Exact(0);
    if (magnitude > kExponentLimit) return Refusal::AboveHighest;
    if (magnitude < -kExponentLimit) return Refusal::BelowLowest;
    Exact value(integer_of_digits(digits));
    return Exact(value * power_of_ten(int(exponent)));
}

struct Letter {
    char letter;
    int exponent;
};
// Case matters: M is mega, while m is milli and is added by exponent_of. L is milli too, so "4L7"
// is 4.7 mΩ.
constexpr std::array<Letter, 8> kCodeLetters = {{
    {'R', 0},
    {'r', 0},
    {'K', 3},
    {'k', 3},
    {'M', 6},
    {'G', 9},
    {'T', 12},
    {'L', -3},
}};
// R is no prefix: suffix_exponent takes it as a unit, which lets "4.7kR" through.
constexpr std::array<Letter, 6> kPrefixes = {{{'m', -3}, {'k', 3}, {'K', 3}, {'M', 6}, {'G', 9}, {'T', 12}}};

std::optional<int> exponent_of(char c, bool code)
{
    if (code && c == 'm') return -3;
    for (const auto& l : code ? std::basic_string_view<Letter>(kCodeLetters.data(), kCodeLetters.size())
                              : std::basic_string_view<Letter>(kPrefixes.data(), kPrefixes.size()))
        if (l.letter == c) return l.exponent;
    return std::nullopt;
}

bool is_code_letter(char c)
{
    return exponent_of(c, true).has_value();
}

// G, K and M are code letters as well, so only the position tells which is meant: in "4K7K" the
// first K is the point and the last one the tolerance.
bool is_tolerance_letter(char c)
{
    return std::string_view("FGJKM").find(c) != std::string_view::npos;
}

// What stands at `j`, after a letter code's digits, where the text should end.
Stop after_code(std::string_view s, std::size_t j)
{
    // Needs j < s.size(). This test comes first, so of the tolerance letters only F and J reach
    // the next one.
    if (is_code_letter(s[j])) return {Refusal::TwoCodeLetters, j};
    // s[j + 1] exists, because letter_code has already accepted a tolerance letter that ends the
    // text. "4K7JJ" is thus a misplaced tolerance and "4K7Jx" stray text.
    if (is_tolerance_letter(s[j]))
        return {is_tolerance_letter(s[j + 1]) ? Refusal::MisplacedTolerance : Refusal::AfterCode, j + 1};
    if (is_point(s[j]) && j + 1 < s.size() && is_digit(s[j + 1])) return {Refusal::PointInCode, j};
    return {Refusal::AfterCode, j};
}

// "4K7", "R47", "470R", "4K7J": digits, one code letter as the point, digits,
// an optional tolerance letter. Nothing if the text is no letter code at all
// (its first letter is none of the code letters).
std::optional<Read<Exact>> letter_code(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && is_digit(s[i])) ++i;
    // Digits alone, such as "4700", are left to number_with_unit.
    if (i == s.size()) return std::nullopt;
    const auto exponent = exponent_of(s[i], true);
    if (!exponent) return std::nullopt;
    const std::string_view whole = s.substr(0, i);
    std::size_t j = i + 1;
    while (j < s.size() && is_digit(s[j])) ++j;
    const std::string_view fraction = s.substr(i + 1, j - i - 1);
    // A letter with no digit on either side, such as "R", has no value.
    if (whole.size() + fraction.size() == 0) return Stop{Refusal::NoNumber, 0};
    // Must come before after_code, which would call the last K of "4K7K" a second code letter.
    if (j < s.size() && j + 1 == s.size() && is_tolerance_letter(s[j])) ++j;
    if (j != s.size()) return after_code(s, j);
    std::string digits = std::string(whole) + std::string(fraction);
    // decimal_value wants no leading zeros: "0R47" gives "047", then "47". All zeros leave an
    // empty string, which stands for zero.
    digits.erase(0, digits.find_first_not_of('0') == std::string::npos ? digits.size() : digits.find_first_not_of('0'));
    // Each digit after the letter lowers the exponent by one: "4K7" is 47 × 10^(3 - 1) = 4700.
    auto value = decimal_value(digits, *exponent - long(fraction.size()));
    // The whole text was understood, so the stop is at its end and no other reading can get
    // further.
    if (const auto* refusal = std::get_if<Refusal>(&value)) return Stop{*refusal, s.size()};
    return std::get<Exact>(std::move(value));
}

bool starts_with_ci(std::string_view s, std::string_view word)
{
    // `word` must be in lower case, since only `s` is folded.
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
}

// An unsigned decimal number as read: its value or why there is none, where
// its reading ended, and whether it had a decimal point.
struct Number {
    std::variant<Exact, Refusal> value;
    std::size_t end;
    bool point = false;
};

Number number_at(std::string_view text, std::size_t pos)
{
    std::size_t i = pos;
    std::string digits;
    long exponent = 0;
    // Kept apart from `digits`, which stays empty for "0" although a number was read.
    bool any_digit = false;
    bool point = false;
    for (; i < text.size() && is_digit(text[i]); ++i, any_digit = true)
        if (!digits.empty() || text[i] != '0') digits += text[i];
    if (i < text.size() && is_point(text[i])) {
        point = true;
        for (++i; i < text.size() && is_digit(text[i]); ++i, any_digit = true) {
            if (!digits.empty() || text[i] != '0') digits += text[i];
            // Counts dropped zeros too: "0.047" leaves digits "47" and exponent -3.
            --exponent;
        }
    }
    if (!any_digit) return {Refusal::NoNumber, pos};
    // The e belongs to the number only if a digit follows, after a sign or not. Otherwise it is
    // left in the text, and unit_refusal reports the missing digits.
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negative = text[j] == '-';
        if (text[j] == '+' || text[j] == '-') ++j;
        if (j < text.size() && is_digit(text[j])) {
            long e = 0;
            // The cap keeps e from overflowing on a long exponent.
            for (; j < text.size() && is_digit(text[j]); ++j) e = std::min(e * 10 + (text[j] - '0'), 1000000L);
            // Added to the shift from the decimal places: "1.5e3" is 15 × 10^(-1 + 3) = 1500.
            exponent += negative ? -e : e;
            i = j;
        }
    }
    if (digits.size() > kMaxDigits) return {Refusal::TooManyDigits, i, point};
    return {decimal_value(digits, exponent), i, point};
}

// Why the unit at `i` of what follows a number is none.
Refusal unit_refusal(std::string_view s, std::size_t i, bool prefix, const Number& number)
{
    const char c = s[i];
    // number_at takes a first point itself. One that follows a number without a point can
    // therefore only come after an exponent, as in "1e3.5".
    if (i == 0 && is_point(c)) return number.point ? Refusal::TwoPoints : Refusal::PointInExponent;
    if (i == 0 && (c == 'e' || c == 'E')) {
        const std::size_t digit = i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') ? i + 2 : i + 1;
        if (digit >= s.size() || !is_digit(s[digit])) return Refusal::NoExponentDigits;
    }
    if (is_digit(c)) {
        // Without a prefix a digit can only follow blanks, as in "4 700", because number_at would
        // have taken an adjoining one.
        if (!prefix) return Refusal::BlankInNumber;
        return number.point ? Refusal::PointInCode : Refusal::UnknownUnit;
    }
    if (prefix && is_code_letter(c)) return Refusal::TwoCodeLetters;
    // Leaves F and J, as in "4.7kJ".
    if (is_tolerance_letter(c) && !is_code_letter(c)) return Refusal::MisplacedTolerance;
    // Only a letter directly after the number counts, as in "4x7".
    if (i == 0 && std::isalpha(static_cast<unsigned char>(c)) && i + 1 < s.size() && is_digit(s[i + 1]))
        return Refusal::LetterInDigits;
    return Refusal::UnknownUnit;
}

// What may follow a number: blanks, an SI prefix, blanks, a unit. The
// prefix's power of ten, or where in `s` and why not.
Read<int> suffix_exponent(std::string_view s, const Number& number)
{
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < s.size() && is_blank(s[i])) ++i;
    };
    skip_blanks();
    int exponent = 0;
    bool prefix = false;
    if (i < s.size()) {
        if (const auto e = exponent_of(s[i], false)) {
            exponent = *e;
            prefix = true;
            ++i;
            skip_blanks();
        }
    }
    const std::string_view unit = s.substr(i);
    // A prefix may end the text here: "4.7k" needs no unit.
    if (unit.empty()) return exponent;
    // The Greek omega and the separate ohm sign look alike but are different characters, so both
    // are listed.
    for (std::string_view known : {"\u03a9", "\u2126", "R"})
        if (unit == known) return exponent;
    if (starts_with_ci(unit, "ohm") && (unit.size() == 3 || (unit.size() == 4 && (unit[3] == 's' || unit[3] == 'S'))))
        return exponent;
    return Stop{unit_refusal(s, i, prefix, number), i};
}

// Why a text has no number at its start.
Refusal no_number(std::string_view s)
{
    // Needs a text that is not empty, which read_resistance_or_refusal ensures. The minus and
    // infinity characters take three bytes in UTF-8, hence the length of 3.
    if (s.front() == '+' || s.front() == '-' || s.substr(0, 3) == "\u2212") return Refusal::Sign;
    if (starts_with_ci(s, "inf") || starts_with_ci(s, "nan") || s.substr(0, 3) == "\u221e") return Refusal::NotFinite;
    return Refusal::NoNumber;
}

// "4.7k", "470 ohm", "1e3": a number, then a prefix and/or a unit.
Read<Exact> number_with_unit(std::string_view s)
{
    Number number = number_at(s, 0);
    if (const auto* refusal = std::get_if<Refusal>(&number.value))
        return Stop{*refusal == Refusal::NoNumber ? no_number(s) : *refusal, number.end};
    const auto exponent = suffix_exponent(s.substr(number.end), number);
    // The suffix counts from its own start, so the number's length is added to get a position in
    // `s`.
    if (const auto* stop = std::get_if<Stop>(&exponent)) return Stop{stop->refusal, number.end + stop->at};
    return Exact(std::get<Exact>(number.value) * power_of_ten(std::get<int>(exponent)));
}

}  // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<Exact> read_number(std::string_view text, std::size_t& pos)
{
    Number number = number_at(text, pos);
    auto* value = std::get_if<Exact>(&number.value);
    if (!value) return std::nullopt;
    // `pos` moves only on success. Callers compare it with the text's length to find out whether
    // anything is left over.
    pos = number.end;
    return std::move(*value);
}

ResistanceReading read_resistance_or_refusal(std::string_view text)
{
    const std::string_view s = trimmed(text);
    if (s.empty()) return {std::nullopt, Refusal::Empty};
    const auto code = letter_code(s);
    Read<Exact> read = code ? *code : Stop{Refusal::NoNumber, 0};
    if (!std::holds_alternative<Exact>(read)) {
        Read<Exact> number = number_with_unit(s);
        // On a tie the letter code's reason stays. For "4K7.5" the code stops at 3 and the number
        // at 2, so the point in the code is reported, not an unknown unit.
        if (!code || std::holds_alternative<Exact>(number) || std::get<Stop>(number).at > std::get<Stop>(read).at)
            read = std::move(number);
    }
    if (const auto* stop = std::get_if<Stop>(&read)) return {std::nullopt, stop->refusal};
    Exact& value = std::get<Exact>(read);
    // Tested before the lower limit, which would otherwise claim zero as BelowLowest and leave
    // is_zero_resistance without a match.
    if (sign(value) == 0) return {std::nullopt, Refusal::Zero};
    if (value < kLowestResistance) return {std::nullopt, Refusal::BelowLowest};
    if (value > kHighestResistance) return {std::nullopt, Refusal::AboveHighest};
    // With a value present, the Refusal is only a filler.
    return {std::move(value), Refusal::Empty};
}

std::optional<Exact> read_resistance(std::string_view text)
{
    return read_resistance_or_refusal(text).value;
}

bool is_zero_resistance(std::string_view text)
{
    // "0", "0R" and "0.0k" all count as zero; a text refused for another reason does not.
    const auto read = read_resistance_or_refusal(text);
    return !read && read.refusal == Refusal::Zero;
}

std::string_view reason(Refusal refusal)
{
    // The limits are spelled out in these texts, so they must change together with
    // kLowestResistance, kHighestResistance and kMaxDigits.
    switch (refusal) {
    case Refusal::Empty: return "empty";
    case Refusal::Sign: return "a sign in front";
    case Refusal::NotFinite: return "not a finite number";
    case Refusal::NoNumber: return "no number";
    case Refusal::Zero: return "zero";
    case Refusal::BelowLowest: return "below the smallest, 1 m\u03a9";
    case Refusal::AboveHighest: return "above the largest, 1 T\u03a9";
    case Refusal::TooManyDigits: return "more than 4000 digits";
    case Refusal::UnknownUnit: return "an unknown prefix or unit";
    case Refusal::NoExponentDigits: return "an exponent without digits";
    case Refusal::LetterInDigits: return "an unknown letter between the digits";
    case Refusal::BlankInNumber: return "a blank inside the number";
    case Refusal::TwoCodeLetters: return "two code letters";
    case Refusal::MisplacedTolerance: return "a tolerance letter where none may stand";
    case Refusal::AfterCode: return "stray text after the letter code";
    case Refusal::TwoPoints: return "a decimal separator twice";
    case Refusal::PointInCode: return "a decimal separator in a letter code";
    case Refusal::PointInExponent: return "a decimal separator in the exponent";
    case Refusal::TooLong: return "too long for a stock line";
    }
    return "not readable";
}

std::string not_a_resistance(std::string_view shown, Refusal refusal)
{
    return "\"" + std::string(shown) + "\" is not a resistance: " + std::string(reason(refusal));
}

}  // namespace ohmweave::finder
