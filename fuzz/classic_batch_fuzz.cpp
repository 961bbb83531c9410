// One classic batch line against a live state: the line is applied to the
// settings the earlier inputs left, then run, as the batch does. Nothing may
// escape the run but its answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "cli/batch.hpp"
#include "cli/memory_window.hpp"
#include "cli/run.hpp"
#include "engine/calculation.hpp"

namespace {

struct Live {
    ohmweave::Calculation calculation;
    ohmweave::cli::MemoryWindow window{"."};
    Live() { ohmweave::make_tables(calculation.tables); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Live live;
    const std::string line(reinterpret_cast<const char*>(data), size);
    auto applied = ohmweave::cli::apply_line(line, live.window.settings);
    if (auto* settings = std::get_if<ohmweave::cli::Settings>(&applied)) {
        live.window.settings = *settings;
        const auto result = ohmweave::cli::run_once(live.calculation, live.window);
        // Whatever the line held, the answer is one JSON object.
        if (!nlohmann::json::accept(ohmweave::cli::json_text(result))) __builtin_trap();
    }
    return 0;
}
