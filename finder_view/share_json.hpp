#pragma once
// The JSON of share.
//
//   share: {"values": [{"exact", "ohms", "text", "rkm", "bands", "fee"}, ...],
//           "targets": [{"name", "network": <network>} | {"name", "divider": <divider>}, ...],
//           "fees", "distinct", "resistors", "optimal"}
//
// Every distinct value used once, ascending (fee 0 for a series value); every
// target once, in the file's order; a target nothing meets has a null network
// or divider.

#include <vector>

#include "finder/share.hpp"
#include "finder_view/divider_outputs.hpp"
#include "finder_view/finder_json.hpp"
#include "finder_view/request.hpp"

namespace ohmweave::finder {

// The wanted ratio of a divider target, with the voltages its line gave.
WantedRatio wanted_of(const ShareTarget& target);

Json share_json(const ShareRequest& request, const std::vector<ShareTarget>& targets, const ShareResult& result);

}  // namespace ohmweave::finder
