#include "cli/memory_window.hpp"

#include <algorithm>

#include "engine/extended.hpp"
#include "presentation/band_code.hpp"
#include "presentation/number_text.hpp"
#include "presentation/resistor_picture.hpp"

namespace ohmweave::cli {

MemoryWindow::MemoryWindow(std::string decimal_separator)
    : separator_(std::move(decimal_separator)),
      fields_{"", " ", "", " ", "", "", " ", " "}  // as the window lays them out
{
    settings.target = fixed_text(Extended(125), 8, 2, separator_);
}

void MemoryWindow::begin_run()
{
    messages_.clear();
    drawn_.clear();
}

std::string MemoryWindow::text(InputField field) const
{
    switch (field) {
    case InputField::Edit1: return settings.target;
    case InputField::Edit10: return settings.allowed_error;
    case InputField::Edit11: return settings.fixed;
    }
    return {};
}

int MemoryWindow::selected_index(UnitSelector selector) const
{
    return selector == UnitSelector::ComboBox1 ? settings.unit : settings.fixed_unit;
}

bool MemoryWindow::checked(RadioButton button) const
{
    switch (button) {
    case RadioButton::RadioButton6: return settings.e12;
    case RadioButton::RadioButton8: return settings.bands == 4;
    case RadioButton::RadioButton9: return settings.bands == 5;
    }
    return false;
}

void MemoryWindow::set_text(ResultField field, const std::string& text)
{
    fields_[std::size_t(field)] = text;
}

Canvas& MemoryWindow::surface(Picture picture)
{
    return picture == Picture::Image1 ? image1_ : image2_;
}

void MemoryWindow::Recorder::fill_rect(Rect r)
{
    const int height = r.bottom - r.top;
    if (brush_ == kBodyColour && r.right - r.left == kBodyWidth && height == kBodyHeight) {
        drawn_.push_back({r.left, r.top, {}});
    } else if (!drawn_.empty() && height == kBodyHeight && r.top == drawn_.back().top) {
        drawn_.back().bands.emplace_back(r.left - drawn_.back().left, brush_);
    }
}

std::array<std::optional<DrawnBands>, kResistors> MemoryWindow::pictures() const
{
    const BandLayout& layout = band_layout(settings.bands == 5 ? BandCode::FiveBand : BandCode::FourBand);
    std::array<std::optional<DrawnBands>, kResistors> result;
    for (std::size_t k = 0; k < drawn_.size() && k < result.size(); ++k) {
        DrawnBands names;
        for (int slot = 0; slot < layout.count; ++slot) {
            const auto band = std::find_if(drawn_[k].bands.begin(), drawn_[k].bands.end(),
                                           [&](const auto& b) { return b.first == layout.left[std::size_t(slot)]; });
            if (band != drawn_[k].bands.end()) {
                names.resize(std::size_t(slot), std::nullopt);  // undrawn digit bands before it
                const char* name = band_colour_name(band->second);
                names.push_back(name ? name : kUnknownBand.name);
            }
        }
        result[k] = std::move(names);
    }
    return result;
}

}  // namespace ohmweave::cli
