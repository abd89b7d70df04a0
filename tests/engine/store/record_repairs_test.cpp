// Files written before a record gained or changed fields: the reader leaves the new fields at their
// defaults and hands the record's repair what it could not place, as each record's repair expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/core/deep.h"
#include "engine/records/campaign.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

// A record as an older program stored it: under the same class name, some fields left out and some
// stored with another kind (an integer, or an array of integers).
class OlderStorage final : public Object {
public:
    // What to alter while the wrapped record is visited. A field in several of the first three is
    // handled in the order they stand, dropped first; when order is not empty, those three have no
    // effect.
    struct Changes {
        std::set<std::string> dropped;
        std::map<std::string, int32_t> integers;
        std::map<std::string, Ref<Array<int32_t>>> integer_arrays;
        std::vector<std::string> order;  // the fields in this order, the rest after them as visited
    };
    static Changes drop(std::set<std::string> names) {
        Changes c;
        c.dropped = std::move(names);
        return c;
    }
    // Stores the field as an integer whatever its kind in the record; the record's own value for
    // it does not reach the file.
    static Changes as_integer(const std::string& name, int32_t value) {
        Changes c;
        c.integers[name] = value;
        return c;
    }
    static Changes as_integer_array(const std::string& name, const Ref<Array<int32_t>>& value) {
        Changes c;
        c.integer_arrays[name] = value;
        return c;
    }
    static Changes in_order(std::vector<std::string> names) {
        Changes c;
        c.order = std::move(names);
        return c;
    }
    OlderStorage(std::shared_ptr<Object> record, Changes changes) : record_(std::move(record)), changes_(std::move(changes)) {}

    // The wrapped record's name goes into the file, so the reader makes the real record class and
    // never an OlderStorage.
    const char* class_name() const override { return record_->class_name(); }
    // The blank keeps the names of the changed fields and clears only their values, so it shows
    // the same fields with the same kinds as this object.
    std::shared_ptr<Object> new_blank() const override {
        Changes blank = changes_;
        for (auto& [name, value] : blank.integers) value = 0;
        for (auto& [name, value] : blank.integer_arrays) value.reset();
        return std::make_shared<OlderStorage>(record_->new_blank(), blank);
    }
    void visit_fields(FieldVisitor& v) override {
        // The fields are first collected and then handed on within the same call, while the record
        // they belong to is still alive.
        if (!changes_.order.empty()) {
            Reorder reorder;
            record_->visit_fields(reorder);
            reorder.replay(v, changes_.order);
            return;
        }
        // Only this record's own fields pass through the filter. The objects it refers to are
        // stored with their current layout.
        Filter filter(v, changes_);
        record_->visit_fields(filter);
    }

private:
    // A reference seen once, kept so that it can be handed on after the visit that showed it.
    class HeldRef final : public RefField {
    public:
        explicit HeldRef(RefField& r) : object_(r.get()), target_(r.target_class()) {}
        std::shared_ptr<Object> get() const override { return object_; }
        // Refuses every new target: a held reference can be written from but not read into.
        bool set(const std::shared_ptr<Object>&) override { return false; }
        const char* target_class() const override { return target_; }

    private:
        std::shared_ptr<Object> object_;
        const char* target_;
    };
    // Collects the fields of one visit and hands them on in another order (records only).
    class Reorder final : public FieldVisitor {
    public:
        void field(const char* n, bool& x) override { keep(n, x); }
        void field(const char* n, int32_t& x) override { keep(n, x); }
        void field(const char* n, float& x) override { keep(n, x); }
        void field(const char* n, std::string& x) override { keep(n, x); }
        void field(const char* n, Date& x) override { keep(n, x); }
        void field(const char* n, std::optional<Date>& x) override { keep(n, x); }
        void field(const char* n, MapPosition& x) override { keep(n, x); }
        void field(const char* n, std::optional<MapPosition>& x) override { keep(n, x); }
        void field(const char* n, RefField& x) override {
            // The holder is shared because std::function copies what it captures, and every copy
            // must reach the same holder.
            auto held = std::make_shared<HeldRef>(x);
            fields_.push_back({n, [held, n](FieldVisitor& v) { v.field(n, *held); }});
        }
        // A container's count has to come before its items, so moving it would give a file no
        // reader could follow. The test fails instead.
        void length(const char*, int32_t&) override { ADD_FAILURE() << "containers keep their order"; }

        // Visits the named fields first, then the others as the record visited them. With
        // "text_rgb" alone in order, that field comes first and the rest follow unchanged. A name
        // the record does not visit is passed over in silence.
        void replay(FieldVisitor& v, const std::vector<std::string>& order) {
            for (const std::string& name : order) {
                for (auto& f : fields_) {
                    if (f.name == name) f.visit(v);
                }
            }
            for (auto& f : fields_) {
                if (std::find(order.begin(), order.end(), f.name) == order.end()) f.visit(v);
            }
        }

    private:
        template <class T>
        void keep(const char* n, T& x) {
            // Keeps the address of the field, not a copy, so the record has to give its own
            // members and must outlive the replay. The name pointer is held in the same way.
            fields_.push_back({n, [&x, n](FieldVisitor& v) { v.field(n, x); }});
        }
        struct Kept {
            std::string name;
            std::function<void(FieldVisitor&)> visit;
        };
        std::vector<Kept> fields_;
    };

    // Stands between the record and the real visitor and lives only for one visit, so it can hold
    // both the visitor and the changes by reference.
    class Filter final : public FieldVisitor {
    public:
        Filter(FieldVisitor& v, Changes& c) : v_(v), c_(c) {}
        void field(const char* n, bool& x) override { pass(n, x); }
        void field(const char* n, int32_t& x) override { pass(n, x); }
        void field(const char* n, float& x) override { pass(n, x); }
        void field(const char* n, std::string& x) override { pass(n, x); }
        void field(const char* n, Date& x) override { pass(n, x); }
        void field(const char* n, std::optional<Date>& x) override { pass(n, x); }
        void field(const char* n, MapPosition& x) override { pass(n, x); }
        void field(const char* n, std::optional<MapPosition>& x) override { pass(n, x); }
        void field(const char* n, RefField& x) override { pass(n, x); }
        // A count goes through unaltered; the changes apply to fields alone.
        void length(const char* n, int32_t& x) override { v_.length(n, x); }

    private:
        template <class T>
        void pass(const char* n, T& x) {
            // Returning without a call leaves the field out entirely, as if the class had never
            // had it.
            if (c_.dropped.count(n)) return;
            // The replacement goes out under the same name but as an int32_t, which selects the
            // integer overload and so stores another kind.
            if (auto it = c_.integers.find(n); it != c_.integers.end()) return v_.field(n, it->second);
            if (auto it = c_.integer_arrays.find(n); it != c_.integer_arrays.end()) return visit_value(v_, n, it->second);
            v_.field(n, x);
        }
        FieldVisitor& v_;
        Changes& c_;
    };

    std::shared_ptr<Object> record_;
    Changes changes_;
};

// Writes the record through OlderStorage and reads it with the default options, so the engine's
// own class table and checks apply. The cast expects the real record type back.
template <class T>
Ref<T> read_older(const Ref<T>& record, OlderStorage::Changes changes) {
    OlderStorage older(record.shared(), std::move(changes));
    return Ref<Object>(read_stored_graph(write_stored_graph(older))).template cast<T>();
}

TEST(RecordRepairs, ACampaignWithoutTrenchLayerGetsOneOfItsMapSizeBeforeItIsChecked) {
    // Width and height differ, so a layer made with its sides swapped would show.
    auto campaign = testing::CampaignBuilder(12, 9).build();
    auto read = read_older(campaign, OlderStorage::drop({"trench_map"}));
    ASSERT_FALSE(read->trench_map.is_void());
    EXPECT_EQ(read->trench_map->width(), 12);
    EXPECT_EQ(read->trench_map->height(), 9);
    // The whole campaign has to match, so the layer the repair makes must equal the one the
    // builder made, cell for cell.
    EXPECT_TRUE(deep_equal(*read, *campaign));
}

TEST(RecordRepairs, CountriesGetTheirListsAndProductionDates) {
    auto country = testing::make_complete_country(4, 1);
    country->mpp = 250;
    // All three fields are missing at once, and the one repair has to supply each of them.
    auto read = read_older(country, OlderStorage::drop({"mpp_turns_list", "nm_turns_list", "production_date_array"}));
    ASSERT_FALSE(read->mpp_turns_list.is_void());
    EXPECT_TRUE(read->nm_turns_list->is_empty());
    EXPECT_EQ(read->production_date_array->upper(), 23);
    EXPECT_EQ(read->production_date_array->item(23), Date::make(1914, 7, 28));
    // This field and the research costs below were in the file and must come through the repair
    // unaltered.
    EXPECT_EQ(read->mpp, 250);
    EXPECT_EQ(read->research->cost_array->item(19), 50);
}

TEST(RecordRepairs, ResearchIncrementsStoredAsIntegersComeBackAsReals) {
    auto research = testing::make_complete_country(1, 1)->research;
    auto integers = Array<int32_t>::make(0, 19);
    // Multiples of 3 show that each value stays at its index: index 19 holds 3 * 19 = 57 and comes
    // back as 57.0.
    for (int32_t i = 0; i <= 19; ++i) integers->put(3 * i, i);
    auto read = read_older(research, OlderStorage::as_integer_array("increment_array", integers));
    ASSERT_FALSE(read->increment_array.is_void());
    EXPECT_EQ(read->increment_array->item(0), 0.0f);
    EXPECT_EQ(read->increment_array->item(19), 57.0f);
}

TEST(RecordRepairs, CombatTargetsKeepStoredRealsAndDropOtherKinds) {
    auto target = make_ref<CombatTargetStruct>();
    target->de = 1.5f;
    target->sr = 2.5f;
    // de stored as a real, sr as an integer: the first is kept, the second is no real and becomes 0.
    auto read = read_older(target, OlderStorage::as_integer("sr", 2));
    EXPECT_EQ(read->de, 1.5f);
    // The stored integer 2 is not converted to 2.0, unlike the research increments above. The 2.5
    // set before never reached the file.
    EXPECT_EQ(read->sr, 0.0f);
}

TEST(RecordRepairs, EventsAndLossesOpenWhatTheFileLacked) {
    auto decision = make_ref<DecisionEvent>();
    decision->decision = 12;
    auto read_decision = read_older(decision, OlderStorage::drop({"text_rgb", "shadow_rgb", "national_morale_trigger_list"}));
    EXPECT_EQ(read_decision->decision, 12);
    EXPECT_EQ(read_decision->text_rgb, 0);
    // The repair gives the shadow its own constant, while the text colour above simply ends at 0.
    EXPECT_EQ(read_decision->shadow_rgb, DecisionEvent::kOlderShadowRgb);
    ASSERT_FALSE(read_decision->national_morale_trigger_list.is_void());

    // The same missing list in another event class, with nothing else altered.
    auto read_victory = read_older(make_ref<VictoryEvent>(), OlderStorage::drop({"national_morale_trigger_list"}));
    ASSERT_FALSE(read_victory->national_morale_trigger_list.is_void());

    auto losses = testing::make_complete_country(3, 2)->losses;
    // Adds a second entry to the one the builder left, so the collected list is longer than the
    // lists the repair opens.
    losses->mpp_collected_list->extend(40);
    auto read_losses = read_older(losses, OlderStorage::drop({"mpp_plunder_list", "national_morale_list"}));
    // The new list opens with one entry although the collected list has two; the repair does not
    // match their lengths.
    EXPECT_EQ(read_losses->mpp_plunder_list->count(), 1);
    EXPECT_EQ(read_losses->national_morale_list->first(), 100);
    // The list that was in the file keeps both entries.
    EXPECT_EQ(read_losses->mpp_collected_list->count(), 2);
}

// Files written before these records took their documented field order place every value by name,
// and no repair runs: the decision keeps its colours.
TEST(RecordRepairs, FieldsStoredInAnEarlierOrderKeepTheirValues) {
    auto production = ProductionStruct::make(testing::make_unit<Unit>(2, 1), Date::make(1915, 3, 4), true,
                                             MapPosition{5, 6});
    auto read_production =
        read_older(production, OlderStorage::in_order({"unit", "destination_position", "max_research", "date"}));
    EXPECT_TRUE(deep_equal(*read_production, *production));

    auto label = make_ref<MapText>();
    label->text = "Verdun";
    label->font = make_ref<Font>();
    label->color = 0x0000ff;
    label->background = 0x00ff00;
    label->shade = true;
    label->vertical = -3;
    // Values set away from their defaults, such as the -3 and the two different colours, would
    // show if two fields of one kind changed places.
    auto read_label = read_older(label, OlderStorage::in_order({"text", "font", "shade", "heavy_shade",
                                                                "center_vertical", "center_horizontal", "color",
                                                                "background", "vertical", "horizontal"}));
    EXPECT_TRUE(deep_equal(*read_label, *label));

    auto decision = make_ref<DecisionEvent>();
    decision->national_morale_trigger_list = make_ref<NationalMoraleTriggerList>();
    decision->text_rgb = 0x102030;
    decision->shadow_rgb = 5;
    decision->display_first = true;
    decision->decision = 12;
    // Only three names are given; the remaining fields follow in the order the record visits them.
    auto read_decision = read_older(decision, OlderStorage::in_order({"display_first", "text_rgb", "shadow_rgb"}));
    EXPECT_TRUE(deep_equal(*read_decision, *decision));
    // Had the repair run, kOlderShadowRgb would stand here in place of the 5.
    EXPECT_EQ(read_decision->shadow_rgb, 5);
}

TEST(RecordRepairs, ACurrentFileNeverRunsARepair) {
    // The decision repair resets colours unconditionally, so running it on a current file would show.
    auto decision = make_ref<DecisionEvent>();
    decision->text_rgb = 0x102030;
    decision->shadow_rgb = 5;
    // Writes the record itself and not an OlderStorage, so the stored layout is exactly the
    // current one.
    auto read = Ref<Object>(read_stored_graph(write_stored_graph(*decision))).cast<DecisionEvent>();
    EXPECT_EQ(read->text_rgb, 0x102030);
    EXPECT_EQ(read->shadow_rgb, 5);
}

}  // namespace
}  // namespace qz7
