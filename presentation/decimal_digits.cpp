#include "presentation/decimal_digits.hpp"

#include <algorithm>
#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <optional>

namespace ohmweave {
namespace {

struct ExactDigits {
    int exponent;
    std::string digits;  // exactly kExactDigits
};

__extension__ typedef unsigned __int128 u128;

// An unsigned integer of up to kLimbs 64-bit words, least significant first:
// wide enough for every value a resistance or an error can take, and free of
// the allocations of an arbitrary-precision integer.
constexpr int kLimbs = 6;
struct Wide {
    std::array<std::uint64_t, kLimbs> limb{};
    int used = 1;

    // false when the product does not fit
    bool multiply(std::uint64_t m)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            const u128 p = u128(limb[std::size_t(i)]) * m + carry;
            limb[std::size_t(i)] = std::uint64_t(p);
            carry = std::uint64_t(p >> 64);
        }
        if (carry == 0) return true;
        if (used == kLimbs) return false;
        limb[std::size_t(used++)] = carry;
        return true;
    }

    // Divides in place and gives the remainder.
    std::uint64_t divide(std::uint64_t d)
    {
        std::uint64_t rest = 0;
        for (int i = used - 1; i >= 0; --i) {
            const u128 n = (u128(rest) << 64) | limb[std::size_t(i)];
            limb[std::size_t(i)] = std::uint64_t(n / d);
            rest = std::uint64_t(n % d);
        }
        while (used > 1 && limb[std::size_t(used - 1)] == 0) --used;
        return rest;
    }

    bool is_zero() const { return used == 1 && limb[0] == 0; }
};

std::optional<IntegerDigits> small_integer_digits(std::uint64_t significand, int e)
{
    Wide n;
    n.limb[0] = significand;
    if (e >= 0) {
        const int words = e / 64, bits = e % 64;
        if (words + 2 > kLimbs) return std::nullopt;
        std::array<std::uint64_t, kLimbs> shifted{};
        shifted[std::size_t(words)] = significand << bits;
        if (bits != 0) shifted[std::size_t(words) + 1] = significand >> (64 - bits);
        n.limb = shifted;
        n.used = shifted[std::size_t(words) + 1] != 0 ? words + 2 : words + 1;
    } else {
        // 5^0 ... 5^27, the last the largest power of 5 below 2^63
        static constexpr auto kFive = [] {
            std::array<std::uint64_t, 28> p{};
            p[0] = 1;
            for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
            return p;
        }();
        int k = -e;
        for (; k >= 27; k -= 27)
            if (!n.multiply(kFive[27])) return std::nullopt;
        if (k > 0 && !n.multiply(kFive[std::size_t(k)])) return std::nullopt;
    }
    // Nineteen digits at a time, the last first; only the first two chunks
    // are written out, which gives at least 20 digits.
    constexpr std::uint64_t kTenTo19 = 10000000000000000000ULL;
    std::uint64_t top = n.divide(kTenTo19), next = 0;
    int chunks = 1;
    bool lower_nonzero = false;
    while (!n.is_zero()) {
        lower_nonzero = lower_nonzero || next != 0;
        next = top;
        top = n.divide(kTenTo19);
        ++chunks;
    }
    IntegerDigits r;
    r.leading = std::to_string(top);
    r.count = int(r.leading.size()) + 19 * (chunks - 1);
    r.more = lower_nonzero;
    if (chunks > 1) {
        char padded[19];
        for (int i = 18; i >= 0; --i, next /= 10) padded[i] = char('0' + next % 10);
        r.leading.append(padded, sizeof padded);
    }
    return r;
}

}  // namespace

IntegerDigits scaled_integer_digits(std::uint64_t significand, int e)
{
    if (auto fast = small_integer_digits(significand, e)) return std::move(*fast);
    using boost::multiprecision::cpp_int;
    cpp_int n = significand;
    if (e >= 0)
        n <<= e;
    else
        n *= boost::multiprecision::pow(cpp_int(5), unsigned(-e));
    IntegerDigits r;
    r.leading = n.str();
    r.count = int(r.leading.size());
    return r;
}

namespace {

// The first kExactDigits significant digits of a positive x, rounded to
// nearest with ties to even. x is sig * 2^e exactly, so for e < 0 it is
// sig * 5^-e / 10^-e: either way the digits of one integer, every one exact.
ExactDigits first_digits(Extended x)
{
    const Extended::Parts p = x.parts();
    const int e = std::max(p.biased_exponent, 1) - 16383 - 63;
    const int scale = std::min(e, 0);  // x = n * 10^scale
    const IntegerDigits n = scaled_integer_digits(p.significand, e);
    const std::string& all = n.leading;

    ExactDigits r{n.count + scale, all.substr(0, std::size_t(kExactDigits))};
    r.digits.resize(std::size_t(kExactDigits), '0');
    if (all.size() > std::size_t(kExactDigits)) {
        const char next = all[std::size_t(kExactDigits)];
        const bool rest = n.more || all.find_first_not_of('0', std::size_t(kExactDigits) + 1) != std::string::npos;
        const bool odd = (r.digits.back() - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (rest || odd))) {
            int i = kExactDigits - 1;
            while (i >= 0 && r.digits[std::size_t(i)] == '9') r.digits[std::size_t(i--)] = '0';
            if (i < 0) {
                r.digits[0] = '1';
                ++r.exponent;
            } else {
                ++r.digits[std::size_t(i)];
            }
        }
    }
    return r;
}

// first_digits, remembered for the values seen last: a run writes mostly the
// table's values, each again and again, and their exact digits cost more
// than the rest of a text. One cache per thread, so that nothing is shared.
const ExactDigits& remembered_digits(Extended x)
{
    struct Entry {
        std::uint64_t significand = 0;
        int biased_exponent = -1;  // -1: empty
        ExactDigits digits;
    };
    constexpr int kSlotBits = 10;
    thread_local std::array<Entry, std::size_t{1} << kSlotBits> cache;
    const Extended::Parts p = x.parts();
    const std::uint64_t mixed = (p.significand ^ std::uint64_t(p.biased_exponent)) * 0x9E3779B97F4A7C15ULL;
    Entry& entry = cache[std::size_t(mixed >> (64 - kSlotBits))];
    if (entry.significand != p.significand || entry.biased_exponent != p.biased_exponent) {
        entry.digits = first_digits(x);
        entry.significand = p.significand;
        entry.biased_exponent = p.biased_exponent;
    }
    return entry.digits;
}

DigitRecord generate(Extended x, int precision, std::optional<int> decimals)
{
    if (x.is_zero()) return {};
    const ExactDigits& exact = remembered_digits(abs(x));

    int k = decimals ? exact.exponent + *decimals : precision;
    if (k < 0) return {};
    k = std::min(k, precision);

    DigitRecord r;
    r.exponent = exact.exponent;
    if (k < kExactDigits) {
        r.digits = exact.digits.substr(0, std::size_t(k));
        if (exact.digits[std::size_t(k)] >= '5') {
            int i = k - 1;
            while (i >= 0 && r.digits[std::size_t(i)] == '9') r.digits[std::size_t(i--)] = '0';
            if (i < 0) {
                r.digits.assign(1, '1');
                ++r.exponent;
            } else {
                ++r.digits[std::size_t(i)];
            }
        }
    } else {
        r.digits = exact.digits;
    }
    while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
    r.negative = x < Extended(0);
    return r;
}

}  // namespace

DigitRecord fixed_digits(Extended x, int precision, int decimals)
{
    return generate(x, precision, decimals);
}

DigitRecord general_digits(Extended x, int precision)
{
    return generate(x, precision, std::nullopt);
}

}  // namespace ohmweave
