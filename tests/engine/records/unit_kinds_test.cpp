#include <gtest/gtest.h>

#include "engine/core/class_registry.h"
#include "engine/records/unit.h"
#include "engine/records/unit_kinds.h"

namespace qz7 {
namespace {

// The rules tell land units from ships by class (LAND_UNIT and its heirs) and by type_id; the table
// must agree with itself on both.
TEST(UnitKinds, ClassesMatchTheKindOfEachType) {
    for (const UnitKind& k : kUnitKinds) {
        SCOPED_TRACE(std::string(k.name));
        auto made = ClassRegistry::instance().make(k.class_name);
        ASSERT_TRUE(made);
        auto unit = std::dynamic_pointer_cast<Unit>(made);
        ASSERT_TRUE(unit);
        const bool land = std::dynamic_pointer_cast<LandUnit>(made) != nullptr;
        EXPECT_EQ(land, k.type_id == 1);
    }
    EXPECT_EQ(kUnitKinds[9].class_name, "ARTILLERY");
    EXPECT_EQ(kUnitKinds[10].class_name, "ARTILLERY");
    for (int32_t t : {11, 13, 14, 15}) EXPECT_EQ(kUnitKinds[static_cast<size_t>(t)].class_name, "AIR_FLEET");
    for (int32_t t : {22, 23}) EXPECT_EQ(kUnitKinds[static_cast<size_t>(t)].class_name, "TRANSPORT");
}

TEST(UnitKinds, TemplateRowsFillASetWithoutOverlap) {
    int32_t next = 0;
    for (size_t t = 0; t < kUnitKinds.size(); ++t) {
        EXPECT_EQ(kUnitKinds[t].type, static_cast<int32_t>(t));
        EXPECT_EQ(kUnitKinds[t].template_position, next) << kUnitKinds[t].name;
        next += kUnitKinds[t].template_rows;
    }
    EXPECT_EQ(next, 50);  // rows 50..52 of a set are unused
    EXPECT_EQ(unit_template_index(1, 22), 53 - 4);
    EXPECT_EQ(unit_template_index(10, 23), 530 - 3);
}

}  // namespace
}  // namespace qz7
