#include "finder_view/batch_line.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace ohmweave::finder;

// The key names the field both ways: a line that gives it fills that field,
// and a refusal of that field points back at the key.
TEST(BatchKey, IsTheKeyThatGivesTheField)
{
    const std::tuple<Field, const char*, const char*> cases[] = {
        {Field::Min, "min", "find"},
        {Field::MaxTotal, "max_total", "divide"},
        {Field::InvertingGain, "inverting_gain", "divide"},
        {Field::VrefTolerance, "vref_tol", "divide"},
        {Field::MustFit, "must_fit", "divide"},
        {Field::Yield, "yield", "find"},
    };
    for (const auto& [field, key, command] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(batch_key(field), key);
        const std::string line = std::string("{\"") + key + "\":\"1\"}";
        const auto read = std::string(command) == "find" ? find_line_options(line, {}) : divide_line_options(line, {});
        ASSERT_TRUE(std::holds_alternative<OptionTexts>(read)) << std::get<std::string>(read);
        EXPECT_EQ(field_texts(std::get<OptionTexts>(read)).count(field), 1u);
    }
    EXPECT_EQ(batch_key(Field::Target), "target");
}

}  // namespace
