// The number-text reader takes any bytes with any separator and answers with a
// value or a Failure, nothing else: no other exception, no crash, no hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/failure.hpp"
#include "engine/number_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte says how many of the next bytes (1 to 4) form the separator.
    const std::size_t sep_len = 1 + data[0] % 4;
    if (size < 1 + sep_len) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = bytes.substr(1, sep_len);
    const std::string_view text = bytes.substr(1 + sep_len);
    try {
        (void)ohmweave::text_to_number(text, separator);
    } catch (const ohmweave::Failure& f) {
        if (std::string_view(f.what()).empty()) std::abort();
    }
    return 0;
}
