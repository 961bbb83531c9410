/*
 * Converts between Extended and the six stored bytes by moving bit fields and rebiasing the
 * exponent. Storing rounds 24 significand bits away; reading back is exact, because 40 bits fit in
 * 64.
 */
#include "real6.hpp"

#include "failure.hpp"

namespace ohmweave {
namespace {
constexpr int kExtendedBias = 16383;
constexpr int kReal6Bias = 129;
constexpr int kDroppedBits = 24;  // 64-bit significand to 40 bits
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
}  // namespace

Real6 to_real6(Extended x)
{
    if (x.is_zero()) return Real6{};
    const Extended::Parts p = x.parts();
    // A denormal extended lies far below the smallest Real6.
    if (p.biased_exponent == 0) return Real6{};

    int exponent = p.biased_exponent - kExtendedBias;
    std::uint64_t h = p.significand >> kDroppedBits;
    if ((p.significand >> (kDroppedBits - 1)) & 1) ++h;
    // Forty one bits rounded up give 2^40; halving leaves the leading bit alone and raises the
    // exponent, which must happen before the range checks.
    if (h == (std::uint64_t{1} << 40)) {
        h >>= 1;
        ++exponent;
    }

    const int e = exponent + kReal6Bias;
    if (e <= 0) return Real6{};
    if (e > 255) throw Failure(kOverflow);

    // The leading bit is set in every non-zero value, so it is dropped and its place holds the
    // sign.
    const std::uint64_t fraction = h & kFractionMask;
    Real6 r;
    r.bytes[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (p.negative) r.bytes[5] |= 0x80;
    return r;
}

Extended to_extended(Real6 r)
{
    if (r.is_zero()) return Extended();
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) fraction |= std::uint64_t{r.bytes[1 + i]} << (8 * i);
    // Clears the sign bit, which was read into bit 39, before the leading bit goes there.
    fraction &= kFractionMask;
    const std::uint64_t h = (std::uint64_t{1} << 39) | fraction;
    return Extended::from_parts(
        {h << kDroppedBits, int(r.bytes[0]) - kReal6Bias + kExtendedBias, (r.bytes[5] & 0x80) != 0});
}

}  // namespace ohmweave
