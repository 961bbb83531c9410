/*
 * Turns a Series into its name or digit table by using the enum's value as an array index, so
 * kNames and the tables must keep the enum's order.
 */
#include "finder/series.hpp"

#include <array>
#include <cctype>
#include <cmath>

namespace ohmweave::finder {
namespace {

constexpr std::array<int, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

constexpr std::array<const char*, 7> kNames = {"E3", "E6", "E12", "E24", "E48", "E96", "E192"};

// Starts at index 0, so the decade's first value always stays; step must be above 0 or the loop
// never ends. E24 with step 8 gives 10, 22, 47.
std::vector<int> every(const std::vector<int>& all, std::size_t step)
{
    std::vector<int> v;
    for (std::size_t i = 0; i < all.size(); i += step) v.push_back(all[i]);
    return v;
}

std::vector<int> make_e192()
{
    std::vector<int> v;
    for (int k = 0; k < 192; ++k) {
        const int value = int(std::lround(100.0 * std::pow(10.0, k / 192.0)));
        // 919 arises at k = 185, an odd index, so E96 and E48 never pick it up.
        v.push_back(value == 919 ? 920 : value);
    }
    return v;
}

}  // namespace

std::string series_name(Series s)
{
    return kNames[std::size_t(s)];
}

std::optional<Series> series_from_name(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view n = kNames[i];
        bool same = n.size() == name.size();
        // Only the input is upper-cased, so kNames must hold capitals; the cast keeps bytes above
        // 127 valid for toupper.
        for (std::size_t j = 0; same && j < n.size(); ++j)
            same = std::toupper(static_cast<unsigned char>(name[j])) == n[j];
        if (same) return Series(i);
    }
    return std::nullopt;
}

const std::vector<int>& series_digits(Series s)
{
    static const std::vector<int> e24(kE24.begin(), kE24.end());
    static const std::vector<int> e192 = make_e192();
    // Built once, on the first call, after the two lists it copies from; the returned reference
    // stays valid until program exit.
    static const std::array<std::vector<int>, 7> tables = {
        every(e24, 8), every(e24, 4), every(e24, 2), e24, every(e192, 4), every(e192, 2), e192,
    };
    return tables[std::size_t(s)];
}

int significant_digits(Series s)
{
    return s >= Series::E48 ? 3 : 2;
}

}  // namespace ohmweave::finder
