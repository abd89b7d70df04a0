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
    // The problems of the graph under root, each as a sentence; empty when it may be used.
    using Check = std::vector<std::string> (*)(Object& root);

    // The engine's checks (filled once, on first use).
    static const GraphChecks& instance();

    void add(std::string_view root_class, Check check);
    // Runs the checks registered for the root's class in order and returns the problems of the first
    // that finds any (none when all pass, or when there are no checks).
    std::vector<std::string> problems(Object& root) const;
    bool accepts(Object& root) const { return problems(root).empty(); }

private:
    std::multimap<std::string, Check, std::less<>> checks_;
};

// Lists the engine's checks, one per root class that has invariants to guard. A campaign gets the
// structure level of the campaign checks (engine/records/campaign_validator.h).
void register_graph_checks(GraphChecks& checks);

}  // namespace qz7
