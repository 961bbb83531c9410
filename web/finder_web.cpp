#include <emscripten/bind.h>

#include <string>

#include "finder/exact.hpp"
#include "finder/value_text.hpp"

namespace {

std::string probe(const std::string& text)
{
    return text;
}

}  // namespace

EMSCRIPTEN_BINDINGS(ohmweave)
{
    emscripten::function("probe", &probe);
}
