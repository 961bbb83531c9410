#pragma once
// The main window of a whole run without a toolkit: the inputs of
// FakeInputs, the eight result fields in memory (starting with the texts the
// window starts with) and a recording canvas per picture, created at the
// first request for its surface.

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
    // Indexed by ResultField: BestPR1, BestPR2, BestPtotal, BestPerr, BestSR1,
    // BestSR2, BestStotal, BestSerr.
    static inline const std::array<std::string, 8> kInitialTexts = {"", " ", "", " ", "", "", " ", " "};

    std::array<std::string, 8> fields = kInitialTexts;
    std::vector<ResultField> writes;                         // every set_text, in order
    std::vector<Picture> surface_requests;                   // every surface(), in order
    std::array<std::optional<RecordingCanvas>, 2> canvases;  // Image1, Image2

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

    const std::string& field(ResultField f) const { return fields[std::size_t(f)]; }
    bool has_surface(Picture picture) const { return canvases[std::size_t(picture)].has_value(); }
    // The canvas of a picture; the picture must have been drawn on.
    const RecordingCanvas& canvas(Picture picture) const { return canvases[std::size_t(picture)].value(); }
};

}  // namespace ohmweave::testing
