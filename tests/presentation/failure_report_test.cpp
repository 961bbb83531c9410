#include "presentation/failure_report.hpp"

#include <gtest/gtest.h>

namespace ohmweave {
namespace {

TEST(FailureReportText, FullStopAfterACharacterAboveTheFullStop)
{
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'E' is not a valid integer value", "'E' is not a valid integer value."},
        {"code 9", "code 9."},
        {"a/", "a/."},  // "/" sorts just after "."
        {"done.", "done."},
        {"a-", "a-"},  // "-" sorts just before it
        {"Enter a value >0 or use a piece of wire!", "Enter a value >0 or use a piece of wire!"},
        {"ends in a blank ", "ends in a blank "},
        {"", ""},
        {"'quoted'", "'quoted'"},   // "'" sorts below it
        {"\xd9\xab", "\xd9\xab."},  // a non-ASCII last character sorts above "."
    };
    for (const auto& c : cases) EXPECT_EQ(failure_report_text(c.message), c.text) << c.message;
}

}  // namespace
}  // namespace ohmweave
