// Any bytes as a share target file: the targets come back with unique
// names, a value in range (a divider's ratio strictly between 0 and 1) and a
// limit in (0, 100], or the file is refused with an input error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "finder/share.hpp"
#include "finder/value_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ohmweave::finder;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto targets = read_share_targets(in, "fuzz.txt");
        if (targets.empty() || targets.size() > kMaxShareTargets) std::abort();
        std::set<std::string> names;
        for (const auto& t : targets) {
            if (t.name.empty() || !names.insert(t.name).second) std::abort();
            if (t.divider && (sgn(t.wanted) <= 0 || t.wanted >= 1)) std::abort();
            if (!t.divider && (t.wanted < kLowestResistance || t.wanted > kHighestResistance)) std::abort();
            if (t.limit_percent && (sgn(*t.limit_percent) <= 0 || *t.limit_percent > 100)) std::abort();
        }
    } catch (const InputError&) {
    }
    return 0;
}
