/*
 * Stands in for the main window by keeping its inputs, result texts, error messages and drawn band
 * plans in memory. A run starts with begin_run, reads the inputs and reports through the
 * WindowPort overrides, after which messages, fields and pictures give the outcome.
 */
#include "cli/memory_window.hpp"

#include "engine/extended.hpp"
#include "presentation/band_code.hpp"
#include "presentation/number_text.hpp"

namespace ohmweave::cli {

MemoryWindow::MemoryWindow(std::string decimal_separator)
    : separator_(std::move(decimal_separator)),
      fields_{"", " ", "", " ", "", "", " ", " "}  // as the window lays them out
{
    // Uses the member, since the parameter has already been moved from.
    settings.target = fixed_text(Extended(125), 8, 2, separator_);
}

// Settings and result fields stay as they were; a field changes only through set_text.
void MemoryWindow::begin_run()
{
    messages_.clear();
    drawn_.clear();
}

std::string MemoryWindow::text(InputField field) const
{
    switch (field) {
    case InputField::Target: return settings.target;
    case InputField::AllowedError: return settings.allowed_error;
    case InputField::FixedValue: return settings.fixed;
    }
    return {};
}

int MemoryWindow::unit_index(UnitField unit) const
{
    return unit == UnitField::TargetUnit ? settings.unit : settings.fixed_unit;
}

void MemoryWindow::set_text(ResultField field, const std::string& text)
{
    // The enumerator's value is the index, unchecked, so it must stay below kResultFields.
    fields_[std::size_t(field)] = text;
}

void MemoryWindow::resistor_drawn(Picture, int, int, const BandPlan& plan)
{
    drawn_.push_back(plan);
}

std::array<std::optional<DrawnBands>, kResistors> MemoryWindow::pictures() const
{
    std::array<std::optional<DrawnBands>, kResistors> result;
    // Plans are matched by drawing order alone; any beyond the fourth are ignored, and undrawn
    // entries stay empty.
    for (std::size_t k = 0; k < drawn_.size() && k < result.size(); ++k) {
        DrawnBands names;
        for (const std::optional<int>& index : drawn_[k].bands)
            names.push_back(index ? std::optional<std::string>(band_name(*index)) : std::nullopt);
        result[k] = std::move(names);
    }
    return result;
}

}  // namespace ohmweave::cli
