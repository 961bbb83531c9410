// One classic batch line against a live state: the line is applied to the
// settings the earlier inputs left, then run, as the batch does. Nothing may
// escape the run but its answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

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
        (void)ohmweave::cli::to_json(result).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return 0;
}
