// The batch's answer is written out by hand; it must be byte for byte what
// the JSON library writes for the same tree, whatever the texts hold.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "cli/run.hpp"

namespace ohmweave::cli {
namespace {

using nlohmann::ordered_json;

std::string library_text(const RunResult& r)
{
    const char* names[kResultFields] = {"BestPR1", "BestPR2", "BestPtotal", "BestPerr",
                                        "BestSR1", "BestSR2", "BestStotal", "BestSerr"};
    ordered_json fields = ordered_json::object();
    for (int i = 0; i < kResultFields; ++i) fields[names[i]] = r.fields[std::size_t(i)];
    ordered_json pictures = ordered_json::array();
    for (const auto& p : r.pictures) {
        if (!p) {
            pictures.push_back(nullptr);
            continue;
        }
        ordered_json bands = ordered_json::array();
        for (const auto& b : *p) bands.push_back(b ? ordered_json(*b) : ordered_json(nullptr));
        pictures.push_back(bands);
    }
    const ordered_json tree = {{"messages", r.messages},
                               {"failure", r.failure ? ordered_json(*r.failure) : ordered_json(nullptr)},
                               {"found", r.found},
                               {"fields", fields},
                               {"pictures", pictures}};
    return tree.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

TEST(JsonText, IsWhatTheJsonLibraryWrites)
{
    const std::string odd[] = {"",
                               "125.00",
                               "quote \" and backslash \\",
                               std::string("nul \0 tab \t line\n", 17),
                               "\x7f\x1f",
                               "4,7 k\xce\xa9 \xe2\x80\xaf",  // UTF-8
                               "bad \xff\xfe UTF-8 \xc3",
                               "/slash/"};
    RunResult empty;  // nothing found, nothing drawn
    EXPECT_EQ(json_text(empty), library_text(empty));
    for (const std::string& s : odd) {
        RunResult r;
        r.messages = {s, "Enter a fixed value"};
        r.failure = s;
        r.found = true;
        r.fields.fill(s);
        r.pictures = {DrawnBands{"brown", std::nullopt, s}, std::nullopt, DrawnBands{}, DrawnBands{s}};
        EXPECT_EQ(json_text(r), library_text(r)) << s;
    }
}

}  // namespace
}  // namespace ohmweave::cli
