#pragma once
// Runs the real ohmweave-cli (OHMWEAVE_CLI) through the shell, for the end to
// end tests of its commands.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ohmweave::testing {

struct Outcome {
    int status;  // -1 when the program did not exit normally
    std::string out, err;
};

// A command line the program refuses: its status and the first line of its message.
struct Refused {
    std::vector<std::string> args;
    int status;
    std::string first_line;
};

// The argument as one shell word.
inline std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files removed when the test process ends: every test is a process of its
// own, and the fixtures made at start-up (some of megabytes) would pile up.
inline void remove_at_exit(const std::string& path)
{
    static struct Files {
        std::vector<std::string> paths;
        ~Files()
        {
            for (const auto& p : paths) std::remove(p.c_str());
        }
    } files;
    files.paths.push_back(path);
}

// A file of this test process's own: CTest runs tests in parallel.
inline std::string temp_file(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + "ohmweave_cli_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << content;
    remove_at_exit(path);
    return path;
}

// A name no earlier call in this process had.
inline std::string next_call_name()
{
    static int calls = 0;
    return "call" + std::to_string(++calls);
}

// Runs the executable with the given shell redirections of standard input
// and output ("<file", ">/dev/full", ">&-"); standard error is kept.
inline Outcome run(const std::vector<std::string>& args, const std::string& in_redirect,
                   const std::string& out_redirect)
{
    const std::string err = temp_file(next_call_name() + "_err", "");
    std::string command = quoted(OHMWEAVE_CLI);
    for (const auto& a : args) command += " " + quoted(a);
    command += " " + in_redirect + " " + out_redirect + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", slurp(err)};
    std::remove(err.c_str());
    return o;
}

// Runs the executable with `input` on standard input; both outputs are kept.
inline Outcome cli(const std::vector<std::string>& args, const std::string& input = "")
{
    const std::string in = temp_file(next_call_name() + "_in", input), out = in + "_out";
    Outcome o = run(args, "<" + quoted(in), ">" + quoted(out));
    o.out = slurp(out);
    for (const auto& f : {in, out}) std::remove(f.c_str());
    return o;
}

// Every line of a batch's output, read as JSON.
inline std::vector<nlohmann::json> lines_of(const std::string& text)
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace ohmweave::testing
