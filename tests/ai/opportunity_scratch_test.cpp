/*
 * Runs the pass once for a German unit facing an empty French town with a French unit beyond it,
 * and prints the state before and after: strength, movement range, threat, records, texts and
 * draws. It makes no check of its own, so the result has to be read from the output.
 */
#include "tests/ai/opportunity_fixture.h"
namespace qz7::testing { namespace {
class Scratch : public OpportunityTest {};
TEST_F(Scratch, Look) {
    auto u = put<LandUnit>(kOpportunityGermany, 2, {6, 4});
    french({8, 4}); place(4, {8, 4}, "Lille");
    french({10, 4}); auto e = put(kOpportunityFrance, 3, {10, 4});
    std::printf("ap %d strikes %d str %d\n", u->action_points, u->strikes, u->strength);
    auto r = game().calculate_unit_movement_range_list(u, {6,4}, make_ref<PositionList>());
    for (auto& ed : *r) std::printf("%d,%d ", ed->node2.x, ed->node2.y);
    std::printf("\nthreat %d\n", game().enemy_units_within_range_of_position(1, {6,4}, 6, 3, 1.0f, true, false));
    pass();
    for (auto& s : played()) std::printf("%s\n", s.c_str());
    for (auto& t : ui().working_texts) std::printf("T<%s>\n", t.c_str());
    std::printf("draws %s\nunit at 8,4 %d ap %d strikes %d\n", drawn().c_str(), game().has_unit({8,4}), u->action_points, u->strikes);
    for (auto& l : headless.error_log_lines()) std::printf("ERR %s\n", l.c_str());
}
}}
