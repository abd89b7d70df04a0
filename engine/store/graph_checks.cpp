#include "engine/store/graph_checks.h"

namespace qz7 {

const GraphChecks& GraphChecks::instance() {
    static const GraphChecks checks = [] {
        GraphChecks c;
        register_graph_checks(c);
        return c;
    }();
    return checks;
}

void GraphChecks::add(std::string_view root_class, Check check) { checks_.emplace(std::string(root_class), check); }

bool GraphChecks::accepts(Object& root) const {
    auto [first, last] = checks_.equal_range(std::string_view(root.class_name()));
    for (auto it = first; it != last; ++it) {
        if (!it->second(root)) return false;
    }
    return true;
}

void register_graph_checks(GraphChecks& checks) {
    // The campaign's invariants join here with the campaign record.
    (void)checks;
}

}  // namespace qz7
