#pragma once
// Checks that a freshly read graph must pass before anyone sees it, by the class of its root. A graph
// that fails one is refused like a damaged file, so rule code may rely on what the checks establish.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace qz7 {

class GraphChecks {
public:
    // True when the graph under root may be used.
    using Check = bool (*)(Object& root);

    // The engine's checks (filled once, on first use).
    static const GraphChecks& instance();

    void add(std::string_view root_class, Check check);
    // Runs every check registered for the root's class; true when all pass (or there are none).
    bool accepts(Object& root) const;

private:
    std::multimap<std::string, Check, std::less<>> checks_;
};

// Lists the engine's checks, one per root class that has invariants to guard.
void register_graph_checks(GraphChecks& checks);

// The checks of a campaign, in the order they run; each may rely on the ones before it having passed.
// Rules that need more of a campaign add their check here.
std::vector<GraphChecks::Check> campaign_checks();

}  // namespace qz7
