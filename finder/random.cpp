#include "finder/random.hpp"

#include <array>
#include <cfloat>
#include <cmath>

// Bit-identical draws need every double operation rounded once, to double:
// no wider intermediates (x87 with FLT_EVAL_METHOD 2) and no fused
// multiply-add (the build passes -ffp-contract=off).
static_assert(FLT_EVAL_METHOD == 0, "the sampler needs double arithmetic rounded to double");

namespace ohmweave::finder {

std::uint64_t splitmix64_mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t splitmix64_next(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15ULL;
    return splitmix64_mix(state);
}

Random::Random(std::uint64_t seed, std::uint64_t stream)
{
    std::uint64_t state = splitmix64_mix(splitmix64_mix(seed) + stream);
    // Four outputs of a bijection at four distinct states: never all zero.
    for (auto& word : s_) word = splitmix64_next(state);
}

Random Random::from_state(const std::array<std::uint64_t, 4>& state)
{
    Random r;
    r.s_ = state;
    return r;
}

double Random::normal()
{
    if (has_spare_) {
        has_spare_ = false;
        return spare_;
    }
    double x = 0, y = 0, s = 0;
    do {
        x = symmetric();
        y = symmetric();
        s = x * x + y * y;
    } while (s >= 1 || s == 0);
    const double f = std::sqrt(-2 * natural_log(s) / s);
    spare_ = y * f;
    has_spare_ = true;
    return x * f;
}

double natural_log(double x)
{
    // x = m · 2^e with m in [√½, √2); ln m = 2 atanh(z), z = (m − 1)/(m + 1),
    // |z| ≤ 0.1716, so z² ≤ 0.0295 and twelve terms of the odd series leave
    // under 2^-53 of the sum.
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    const double z = (m - 1) / (m + 1);
    const double w = z * z;
    // 1/(2k + 1); the compiler rounds each quotient as the processor would.
    constexpr std::array<double, 12> c = {1.0 / 1,  1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,  1.0 / 11,
                                          1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21, 1.0 / 23};
    double series = c[11];
    for (std::size_t k = 11; k-- > 0;) series = c[k] + w * series;
    // ln 2 in two parts (fdlibm's): e times the first is exact for every e here.
    constexpr double ln2_high = 6.93147180369123816490e-01;
    constexpr double ln2_low = 1.90821492927058770002e-10;
    return double(e) * ln2_high + (2 * z * series + double(e) * ln2_low);
}

}  // namespace ohmweave::finder
