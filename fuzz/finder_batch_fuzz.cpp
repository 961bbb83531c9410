// One find or divide batch line (the first byte chooses): the batch answers
// with exactly one line, a JSON object, whatever the line holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/divide_command.hpp"
#include "cli/find_command.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A stock key names a file to read; the fuzzer must not wander the disk.
    if (line.find("stock") != std::string::npos || line.find('\n') != std::string::npos) return 0;
    std::istringstream in(line + "\n");
    std::ostringstream out, err;
    const bool divide = data[0] & 1;
    if (divide)
        ohmweave::cli::run_divide({"--batch"}, in, out, err);
    else
        ohmweave::cli::run_find({"--batch"}, in, out, err);
    const std::string answer = out.str();
    if (answer.empty() || answer.back() != '\n' || answer.find('\n') != answer.size() - 1) std::abort();
    const auto j = nlohmann::json::parse(answer, nullptr, false);
    if (!j.is_object()) std::abort();
    return 0;
}
