#pragma once
// A failure that ends the event handler in which it happens. Its message is
// exactly the text the user sees in the failure report (before the full-stop
// rule is applied).

#include <stdexcept>
#include <string>

namespace ohmweave {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message), message_(message) {}

    // The whole message; what() ends at the first NUL byte, and a number text
    // read from a batch line or a pasted field may hold one.
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

// "'abc' is not a valid floating point value"
std::string not_a_float_message(const std::string& text);
// "'E' is not a valid integer value"
std::string not_an_integer_message(const std::string& text);

}  // namespace ohmweave
