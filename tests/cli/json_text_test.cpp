// The classic batch's common lines are read, and its answers written, without
// the JSON library's general machinery; both must agree with the library
// byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/json_line.hpp"
#include "cli/run.hpp"

namespace ohmweave::cli {
namespace {

using nlohmann::ordered_json;

// Checks json_text and read_json_line against nlohmann's ordered_json, which serves as the
// reference in both directions. For writing, library_text rebuilds a RunResult as a library tree
// and dumps it, and json_text must give the same bytes. For reading, read_json_line returns either
// a parsed value or a message, and the value is compared with the library's parse of the same
// line, first over a fixed table and then over 20000 generated lines. Key order counts in the
// comparison, so the tree is built in the order in which json_text must write its keys.
std::string library_text(const RunResult& r)
{
    // Position matters: names[i] labels r.fields[i] in the loop below, so swapping two names shows
    // up as a byte difference.
    const char* names[kResultFields] = {"BestPR1", "BestPR2", "BestPtotal", "BestPerr",
                                        "BestSR1", "BestSR2", "BestStotal", "BestSerr"};
    ordered_json fields = ordered_json::object();
    for (int i = 0; i < kResultFields; ++i) fields[names[i]] = r.fields[std::size_t(i)];
    ordered_json pictures = ordered_json::array();
    for (const auto& p : r.pictures) {
        // An absent picture is null as a whole, while an absent band is a null inside its
        // picture's array, so the two stay distinct in the text.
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
    // Indent -1 gives the compact single-line form, and false leaves valid UTF-8 unescaped. The
    // replace handler writes U+FFFD for invalid bytes; the default strict handler would throw on
    // the "bad" string in the test below.
    return tree.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

TEST(JsonText, IsWhatTheJsonLibraryWrites)
{
    // The string with a NUL passes its length, 17, because building it from the bare literal would
    // stop after the first four characters.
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
    // Each string is put in a message, the failure, the fields and a band, so escaping is checked
    // wherever a result carries text.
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

// Each line is read as the library reads it, or refused with the message of
// the strict reader; the plain lines and those just past plain are mixed.
TEST(ReadJsonLine, GivesWhatTheLibraryReads)
{
    struct Case {
        std::string line;
        std::string refusal;  // empty: the library's own reading
    };
    const Case cases[] = {
        {R"({"target": "4k7", "mode": 2, "series": "E24"})", ""},
        {"\t{ \"target\" :\"1.5\" ,\"bands\":5 }\r\n ", ""},
        {"{}", ""},
        {"{ }", ""},
        {R"({"mode": -1, "bands": 0, "x": -0})", ""},
        {R"({"mode": 123456789})", ""},
        {R"({"mode": 1234567890123})", ""},  // longer than nine digits
        {R"({"mode": 12345678901234567890123456789012345678901234567890})", ""},
        {R"({"mode": 1.0, "bands": 1e1, "unit": 2E0})", ""},
        {R"({"target": "4\u00e9", "unit": "k\"o"})", ""},
        {R"({"target": "€ 5"})", ""},
        {R"({"a": true, "b": null, "c": [1], "d": {"e": "f"}})", ""},
        {R"({"target": "1", "target": "2"})", "repeated key \"target\""},
        {R"({"mode": 01})", "syntax error"},
        {R"({"mode": -})", "syntax error"},
        {R"({"mode": 1,})", "syntax error"},
        {R"({"mode": 1} x)", "syntax error"},
        {R"({"mode" 1})", "syntax error"},
        {R"({"target": "1)", "syntax error"},
        {"{\"target\": \"a\tb\"}", "syntax error"},
        {R"(["target"])", "the line holds an array"},
        {R"("target")", "the line holds a string"},
        {"", "syntax error"},
    };
    for (const Case& c : cases) {
        const auto read = read_json_line(c.line);
        if (c.refusal.empty()) {
            // The streamed std::get runs only if the assertion fails, when the variant does hold
            // the message; on a successful read it would throw std::bad_variant_access.
            ASSERT_TRUE(std::holds_alternative<ordered_json>(read)) << c.line << ": " << std::get<std::string>(read);
            const ordered_json library = ordered_json::parse(c.line);
            EXPECT_EQ(std::get<ordered_json>(read), library) << c.line;
            // Equality alone would miss a changed number type, because the library treats 1 and
            // 1.0 as equal; their dumps differ.
            EXPECT_EQ(std::get<ordered_json>(read).dump(), library.dump()) << c.line;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.line;
            EXPECT_NE(std::get<std::string>(read).find(c.refusal), std::string::npos)
                << c.line << ": " << std::get<std::string>(read);
        }
    }
}

// Flat objects of random keys and values, blanks between, and now and then
// one piece dropped or doubled.
TEST(ReadJsonLine, ReadsGeneratedFlatLinesAsTheLibraryDoes)
{
    // The fixed seed makes every run generate the same lines, so a reported failure can be
    // repeated.
    std::mt19937 rng(5);
    const auto pick = [&rng](const auto& list) { return list[rng() % std::size(list)]; };
    const std::string blanks[] = {"", "", " ", "\t", "  "};
    const std::string keys[] = {"\"target\"", "\"mode\"", "\"k\"", "\"\"", "\"a\\\"b\"", "\"\xc3\xa9\""};
    const std::string values[] = {"\"4k7\"", "\"\"", "\"a b\"",   "7",           "-3",        "0",    "-0",   "05",
                                  "1.5",     "2e3",  "999999999", "12345678901", "\"a\\nb\"", "null", "true", "[]"};
    int objects = 0;
    for (int n = 0; n < 20000; ++n) {
        std::vector<std::string> tokens = {"{"};
        // Zero to three pairs: two pairs give nine tokens, the braces, one comma and three tokens
        // for each pair.
        for (int k = 0, count = int(rng() % 4); k < count; ++k) {
            if (k > 0) tokens.push_back(",");
            tokens.insert(tokens.end(), {pick(keys), ":", pick(values)});
        }
        tokens.push_back("}");
        // The dropped token can be any one, a brace included. At least "{" and "}" are present, so
        // one token remains for the pick below.
        if (rng() % 8 == 0) tokens.erase(tokens.begin() + std::ptrdiff_t(rng() % tokens.size()));
        // The copy goes to the end of the line, not beside its original, so it usually lands after
        // the closing brace.
        if (rng() % 8 == 0) tokens.push_back(pick(tokens));
        std::string line = pick(blanks);
        for (const std::string& t : tokens) line += t + pick(blanks);

        const auto read = read_json_line(line);
        ordered_json library;
        try {
            library = ordered_json::parse(line);
        } catch (const ordered_json::parse_error&) {
            EXPECT_TRUE(std::holds_alternative<std::string>(read)) << line;
            continue;
        }
        // A refusal is accepted here, since the reader turns down lines the library takes, such as
        // those with a repeated key. Only lines it does read are compared and counted.
        if (const auto* object = std::get_if<ordered_json>(&read)) {
            ++objects;
            EXPECT_EQ(object->dump(), library.dump()) << line;
        }
    }
    EXPECT_GT(objects, 5000);  // the generator must reach the plain lines
}

}  // namespace
}  // namespace ohmweave::cli
