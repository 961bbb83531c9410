// Writes batch input for ohmweave-cli: one JSON object per line, each
// changing a few inputs of the window, so that the same lines can be run
// through two builds and their answers compared byte for byte.
//   ohmweave-generate-runs [lines] [seed]
// Targets come in every form the reader takes (exponents, signs, spaces,
// separators) and some it refuses; values reach the overflow and underflow
// limits of the six-byte real now and then.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

class Lines {
public:
    explicit Lines(std::uint64_t seed) : rng_(seed) {}

    std::string line()
    {
        std::string out = "{";
        const auto add = [&](const std::string& key, const std::string& value) {
            if (out.size() > 1) out += ", ";
            out += "\"" + key + "\": " + value;
        };
        add("target", quoted(number()));
        if (chance(3)) add("unit", quoted(unit()));
        if (chance(3)) add("mode", std::to_string(1 + below(3)));
        if (chance(4)) add("series", below(2) ? "\"E12\"" : "\"E24\"");
        if (chance(4)) add("error", quoted(below(8) == 0 ? number() : small_number()));
        if (chance(4)) add("fixed", quoted(number()));
        if (chance(5)) add("fixed_unit", quoted(unit()));
        if (chance(5)) add("bands", below(2) ? "4" : "5");
        return out + "}";
    }

private:
    unsigned below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    bool chance(unsigned one_in) { return below(one_in) == 0; }

    std::string unit()
    {
        static const char* const units[] = {"Ohms", "Kilohms", "Megohms"};
        return units[below(3)];
    }

    std::string digits(unsigned count)
    {
        std::string d;
        for (unsigned i = 0; i < count; ++i) d += char('0' + below(10));
        return d;
    }

    std::string small_number() { return digits(1 + below(2)) + (chance(2) ? "." + digits(1 + below(2)) : ""); }

    std::string number()
    {
        switch (below(16)) {
        case 0: {
            static const char* const odd[] = {"",      "abc",  "+",  "-",   ".",  "0",   "1,5",  "\t47",  "1E39",
                                              "1E-40", "1E36", "-5", "0.0", "5E", "+.5", "1e38", "3E-39", "  47  "};
            return odd[below(sizeof odd / sizeof *odd)];
        }
        case 1: return digits(1 + below(3)) + "E" + (chance(2) ? "-" : "") + std::to_string(below(45));
        case 2: return std::to_string(below(23)) + "000000";  // up to and past 22 megohm
        default: {
            std::string text = digits(1 + below(4));
            if (chance(2)) text += "." + digits(below(5));
            if (chance(8)) text = "-" + text;
            if (chance(10)) text = " " + text + " ";
            return text;
        }
        }
    }

    static std::string quoted(const std::string& s)
    {
        std::string q = "\"";
        for (char c : s) q += c == '\t' ? std::string("\\t") : std::string(1, c);
        return q + "\"";
    }

    std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    Lines lines(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    for (long i = 0; i < count; ++i) std::puts(lines.line().c_str());
}
