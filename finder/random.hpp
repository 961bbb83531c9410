#pragma once
// The random numbers of the yield sampler: its own generator, so that the
// same seed gives the same bytes on every build and platform (the standard
// library's distributions differ between implementations).
//
//   generator  xoshiro256** 1.0 (D. Blackman, S. Vigna, "Scrambled linear
//              pseudorandom number generators", 2018; the reference is their
//              xoshiro256starstar.c), state seeded by SplitMix64 (G. Steele,
//              D. Lea, C. Flood, 2014; the reference is Vigna's splitmix64.c).
//   uniform    the top 53 bits of a draw times 2^-53: [0, 1), exact.
//   normal     Marsaglia's polar method; its logarithm is natural_log below,
//              so normal draws too use only IEEE +, −, ×, ÷ and sqrt, each
//              correctly rounded, and repeat bit for bit everywhere.
//
// Streams: Random(seed, stream) starts each (seed, stream) pair on its own
// sequence, so a row's samples depend only on the seed and the row's index,
// never on how many samples another row drew.

#include <array>
#include <cstdint>

namespace ohmweave::finder {

// The SplitMix64 output function: a bijection of 64-bit words.
std::uint64_t splitmix64_mix(std::uint64_t z);

// One SplitMix64 step: advances the state by its odd constant and mixes it.
std::uint64_t splitmix64_next(std::uint64_t& state);

class Random {
public:
    // The stream of this seed and index: its state is four SplitMix64 outputs
    // from splitmix64_mix(splitmix64_mix(seed) + stream). Distinct streams of
    // one seed start from distinct SplitMix64 states.
    Random(std::uint64_t seed, std::uint64_t stream);

    // A generator in exactly this xoshiro256** state (not all zero).
    static Random from_state(const std::array<std::uint64_t, 4>& state);

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform on [0, 1): every multiple of 2^-53 equally likely.
    double uniform() { return double(next() >> 11) * 0x1p-53; }

    // Uniform on [−1, 1): 2u − 1 is exact for every u above.
    double symmetric() { return 2 * uniform() - 1; }

    // A standard normal draw (mean 0, deviation 1). The polar method makes two
    // at a time; the second is kept for the next call.
    double normal();

private:
    Random() = default;
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> s_{};
    double spare_ = 0;
    bool has_spare_ = false;
};

// ln(x) for a finite x > 0 within a few units in the last place, from IEEE
// +, −, ×, ÷ and an exact frexp only: the C library's log may differ in its
// last bit between libraries, and the normal draws must not.
double natural_log(double x);

}  // namespace ohmweave::finder
