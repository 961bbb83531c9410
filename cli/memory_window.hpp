#pragma once
// The main window without a toolkit: the inputs as plain settings, the eight
// result fields as texts, the error boxes as a list, and the pictures as the
// plans of the bands drawn on them. The command-line program runs calculate
// on it exactly as the desktop program runs it on its widgets.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "presentation/window_port.hpp"

namespace ohmweave::cli {

// The window's inputs, as they stand right after its first activation.
struct Settings {
    std::string target;  // set from the separator when the window is made
    int unit = 0;        // 0 Ohms, 1 Kilohms, 2 Megohms
    std::uint8_t mode = 1;
    bool e12 = true;
    std::string allowed_error = "5";
    std::string fixed = "100";
    int fixed_unit = 0;
    int bands = 4;  // 4 or 5
};

inline constexpr int kResultFields = 8;
inline constexpr int kResistors = 4;  // par_r1, par_r2, ser_r1, ser_r2 in drawing order

// One resistor as drawn in a run: its band colour names from left to right,
// std::nullopt where a digit band was left undrawn.
using DrawnBands = std::vector<std::optional<std::string>>;

class MemoryWindow : public WindowPort {
public:
    explicit MemoryWindow(std::string decimal_separator);

    Settings settings;

    // Forgets what the previous run showed in boxes and drew.
    void begin_run();
    const std::vector<std::string>& messages() const { return messages_; }
    const std::array<std::string, kResultFields>& fields() const { return fields_; }
    // Entry k is the k-th resistor drawn in this run; absent when not drawn.
    std::array<std::optional<DrawnBands>, kResistors> pictures() const;

    std::string text(InputField field) const override;
    int unit_index(UnitField unit) const override;
    Series series() const override { return settings.e12 ? Series::E12 : Series::E24; }
    Mode mode() const override { return Mode(settings.mode); }
    std::string decimal_separator() const override { return separator_; }
    void show_error(const std::string& message) override { messages_.push_back(message); }
    BandCode band_code() const override { return settings.bands == 5 ? BandCode::FiveBand : BandCode::FourBand; }
    void set_text(ResultField field, const std::string& text) override;
    Canvas& surface(Picture) override { return canvas_; }
    void resistor_drawn(Picture picture, int x, int y, const BandPlan& plan) override;

private:
    // The colours are read from the plans, so the pixels go nowhere.
    class NoCanvas : public Canvas {
    public:
        void set_brush_solid() override {}
        void set_brush_colour(Colour) override {}
        void set_pen_colour(Colour) override {}
        void set_pen_width(int) override {}
        void move_to(int, int) override {}
        void line_to(int, int) override {}
        void fill_rect(Rect) override {}
        void round_rect(Rect, int, int) override {}
    };

    std::string separator_;
    std::vector<std::string> messages_;
    std::array<std::string, kResultFields> fields_;
    std::vector<BandPlan> drawn_;
    NoCanvas canvas_;
};

}  // namespace ohmweave::cli
