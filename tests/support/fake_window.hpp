#pragma once
// The main window of a whole run without a toolkit: the inputs of
// FakeInputs and a colour code, the eight result fields in memory (starting
// with the texts the window starts with), a recording canvas per picture,
// created at the first request for its surface, and the band plans of the
// resistors drawn.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fake_inputs.hpp"
#include "presentation/window_port.hpp"
#include "recording_canvas.hpp"

namespace ohmweave::testing {

class FakeWindow : public BasicFakeInputs<WindowPort> {
public:
    // Indexed by ResultField: ParallelR1, ParallelR2, ParallelTotal,
    // ParallelError, SeriesR1, SeriesR2, SeriesTotal, SeriesError.
    static inline const std::array<std::string, 8> kInitialTexts = {"", " ", "", " ", "", "", " ", " "};

    // A resistor as the window was told it was drawn.
    struct Drawn {
        Picture picture;
        int x, y;
        BandPlan plan;
    };

    bool four_band = true;
    std::array<std::string, 8> fields = kInitialTexts;
    std::vector<ResultField> writes;                         // every set_text, in order
    std::vector<Picture> surface_requests;                   // every surface(), in order
    std::array<std::optional<RecordingCanvas>, 2> canvases;  // Parallel, Series
    std::vector<Drawn> drawn;                                // every resistor_drawn, in order

    BandCode band_code() const override { return four_band ? BandCode::FourBand : BandCode::FiveBand; }
    void set_text(ResultField field, const std::string& text) override
    {
        fields[std::size_t(field)] = text;
        writes.push_back(field);
    }
    Canvas& surface(Picture picture) override
    {
        surface_requests.push_back(picture);
        auto& canvas = canvases[std::size_t(picture)];
        if (!canvas) canvas.emplace();
        return *canvas;
    }
    void resistor_drawn(Picture picture, int x, int y, const BandPlan& plan) override
    {
        drawn.push_back({picture, x, y, plan});
    }

    const std::string& field(ResultField f) const { return fields[std::size_t(f)]; }
    bool has_surface(Picture picture) const { return canvases[std::size_t(picture)].has_value(); }
    // The canvas of a picture; the picture must have been drawn on.
    const RecordingCanvas& canvas(Picture picture) const { return canvases[std::size_t(picture)].value(); }
};

}  // namespace ohmweave::testing
