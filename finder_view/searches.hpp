#pragma once
// Running a request's search, for every face.
//
// A search object keeps the tables it set up for the last candidate values
// and quantities: a batch's lines, or a person typing, mostly keep them, so
// the next request costs only its own search. A search that cannot run (more
// values than its tables may take) or finds nothing is answered with a field
// error.

#include <optional>
#include <variant>
#include <vector>

#include "finder/divider.hpp"
#include "finder/search.hpp"
#include "finder_view/field.hpp"
#include "finder_view/request.hpp"

namespace ohmweave::finder {

class NetworkSearch {
public:
    // Too many values for three or four parts: an error on Max.
    std::variant<FindResult, FieldError> find(const NetworkRequest& request);

private:
    std::optional<NetworkFinder> finder_;
};

class DividerSearch {
public:
    // Too many values for two-part legs: an error on Max; no divider within the
    // totals: an error on MaxTotal with nothing_found.
    std::variant<std::vector<Divider>, FieldError> find(const DividerRequest& request);

private:
    std::optional<DividerFinder> finder_;
};

}  // namespace ohmweave::finder
