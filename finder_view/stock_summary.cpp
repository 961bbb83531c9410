/*
 * Condenses a stock's quantities, fees and labels into one line and puts the request's notes after
 * it.
 */
#include "finder_view/stock_summary.hpp"

#include <algorithm>
#include <map>

#include "finder_view/result_text.hpp"

namespace ohmweave::finder {

std::vector<std::string> stock_summary(const CandidateRequest& c)
{
    std::vector<std::string> lines;
    // A series has no stock items to report, so the result is empty and the notes are left out
    // too.
    if (c.candidates.series) return lines;
    const auto& items = c.items;
    const auto limited = std::size_t(
        std::count_if(items.begin(), items.end(), [](const StockItem& i) { return i.quantity != kUnlimited; }));
    std::string line = "Stock: " + std::to_string(limited) + " of " + counted(long(items.size()), "value", "values") +
                       " limited in quantity";
    Exact fees = 0;
    std::size_t charged = 0;
    std::map<std::string, std::size_t> labels;
    for (const auto& item : items) {
        if (sign(item.fee) > 0) {
            // A fee counts once per item, whatever its quantity.
            fees += item.fee;
            ++charged;
        }
        // Keyed by the printable form, so labels that print alike are counted together; the map
        // lists them in sorted order.
        if (!item.label.empty()) ++labels[printable(item.label)];
    }
    if (charged > 0) line += "; fees " + money_text(fees) + " on " + counted(long(charged), "value", "values");
    if (!labels.empty()) {
        line += "; labels:";
        // A space before the first label, a comma before the later ones.
        const char* apart = " ";
        for (const auto& [label, n] : labels) {
            line += apart + label + " " + std::to_string(n);
            apart = ", ";
        }
    }
    lines.push_back(std::move(line));
    lines.insert(lines.end(), c.notes.begin(), c.notes.end());
    return lines;
}

}  // namespace ohmweave::finder
