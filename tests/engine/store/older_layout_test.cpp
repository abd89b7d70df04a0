// A file written by an older layout of a class loads with defaults and the class's repair; a file of
// the current layout never sees the repair.
#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"

namespace qz7 {
namespace {

// The record as an older program stored it.
class OldRecord : public Object {
    // Has the same stored name as NewRecord and ReorderedRecord. The file knows a class by that
    // name, so bytes written from this one are read into whichever of them the registry holds.
    QZ7_OBJECT(OldRecord, "TEST_RECORD")
public:
    Ref<HqStruct> hq;
    int32_t kept = 0;
    int32_t dropped = 0;
    int32_t became_real = 0;
    Ref<Array<int32_t>> increments;
    void visit_fields(FieldVisitor& v) override {
        visit_value(v, "hq", hq);
        visit_value(v, "kept", kept);
        visit_value(v, "dropped", dropped);
        visit_value(v, "became_real", became_real);
        visit_value(v, "increments", increments);
    }
};
QZ7_OBJECT_DEFINE(OldRecord)

// The record now: one field gone, two changed kind, one added.
class NewRecord : public Object {
    QZ7_OBJECT(NewRecord, "TEST_RECORD")
public:
    Ref<HqStruct> hq;
    Ref<List<MapPosition>> added;
    int32_t kept = 0;
    float became_real = 0.0f;
    Ref<Array<float>> increments;

    // This and the next two fields are left out of visit_fields, so they are never stored and only
    // show what the repair did and saw.
    int32_t repairs = 0;
    int32_t rating_seen = 0;
    MismatchValues stored;
    void visit_fields(FieldVisitor& v) override {
        visit_value(v, "hq", hq);
        visit_value(v, "added", added);
        visit_value(v, "kept", kept);
        visit_value(v, "became_real", became_real);
        visit_value(v, "increments", increments);
    }
    // Runs after the fields that fit were placed, so kept, hq and added can be relied on here. The
    // map holds the stored values that found no place, under their field names.
    void correct_mismatch(const MismatchValues& m) override {
        if (kept < 0) throw RuntimeFailure("repair refused");
        ++repairs;
        stored = m;
        if (added.is_void()) added = make_ref<List<MapPosition>>();
        // -1 stands for a record without headquarters, so that a void reference is not followed.
        rating_seen = hq ? hq->rating : -1;
        // Each lookup is guarded because the map holds only what failed to fit. std::get throws if
        // the value stored under the name is not an integer.
        if (auto it = m.find("became_real"); it != m.end()) became_real = static_cast<float>(std::get<int32_t>(it->second));
        if (auto it = m.find("increments"); it != m.end()) {
            // Stored references arrive as plain objects. One that is not an integer array gives a
            // void reference, and increments then stays as it was.
            auto old = Ref<Object>(std::get<std::shared_ptr<Object>>(it->second)).as<Array<int32_t>>();
            if (old) {
                // Takes over the old bounds, so each value keeps its index: 4 at 0 and 6 at 1
                // become 4.0 and 6.0. put takes the value first and the index second.
                increments = Array<float>::make(old->lower(), old->upper());
                for (int32_t i = old->lower(); i <= old->upper(); ++i) increments->put(static_cast<float>(old->item(i)), i);
            }
        }
    }
};
QZ7_OBJECT_DEFINE(NewRecord)

// The current fields in another order only.
class ReorderedRecord : public Object {
    QZ7_OBJECT(ReorderedRecord, "TEST_RECORD")
public:
    Ref<Array<float>> increments;
    float became_real = 0.0f;
    int32_t kept = 0;
    Ref<List<MapPosition>> added;
    Ref<HqStruct> hq;
    int32_t repairs = 0;
    void visit_fields(FieldVisitor& v) override {
        visit_value(v, "increments", increments);
        visit_value(v, "became_real", became_real);
        visit_value(v, "kept", kept);
        visit_value(v, "added", added);
        visit_value(v, "hq", hq);
    }
    // Only counts, so a call that should not happen shows as a number other than 0.
    void correct_mismatch(const MismatchValues&) override { ++repairs; }
};
QZ7_OBJECT_DEFINE(ReorderedRecord)

template <class Record>
ClassRegistry registry_with() {
    // Each record type gets a registry of its own because the test records share one class name.
    ClassRegistry r;
    register_engine_classes(r);
    r.add<Record>();
    // Both array classes are needed: the older file holds integer arrays that must be made before
    // the repair can turn them into reals.
    r.add<Array<int32_t>>();
    r.add<Array<float>>();
    r.add<GameList<Ref<Record>>>();
    return r;
}

template <class Record>
Ref<Record> read_as(Object& written) {
    // Must outlive the read, since the options hold only its address.
    const auto registry = registry_with<Record>();
    ReadOptions options;
    options.registry = &registry;
    return Ref<Object>(read_stored_graph(write_stored_graph(written), options)).template cast<Record>();
}

// The values are chosen so that the tests can recognise them after reading. A negative kept makes
// the repair in NewRecord throw.
Ref<OldRecord> old_record(int32_t kept) {
    auto old = make_ref<OldRecord>();
    old->hq = HqStruct::make("Joffre", 8);
    old->kept = kept;
    old->dropped = 9;
    old->became_real = 3;
    old->increments = Array<int32_t>::make(0, 1);
    old->increments->put(4, 0);
    old->increments->put(6, 1);
    return old;
}

TEST(OlderLayout, MissingFieldsGetDefaultsAndTheRepairGetsWhatCouldNotBePlaced) {
    auto old = old_record(5);
    auto now = read_as<NewRecord>(*old);
    EXPECT_EQ(now->repairs, 1);
    EXPECT_EQ(now->kept, 5);
    ASSERT_TRUE(now->added);  // void in the file, made by the repair
    EXPECT_EQ(now->rating_seen, 8);  // the repair sees the whole graph, read after the record
    // The three are dropped, became_real and increments. The added field is not among them because
    // the file has no value for it.
    EXPECT_EQ(now->stored.size(), 3u);
    EXPECT_EQ(std::get<int32_t>(now->stored.at("dropped")), 9);
    EXPECT_EQ(now->became_real, 3.0f);
    ASSERT_TRUE(now->increments);
    EXPECT_EQ(now->increments->lower(), 0);
    EXPECT_EQ(now->increments->item(1), 6.0f);
}

TEST(OlderLayout, CurrentLayoutNeverRunsTheRepair) {
    auto current = make_ref<NewRecord>();
    current->kept = 2;
    auto again = read_as<NewRecord>(*current);
    EXPECT_EQ(again->repairs, 0);
    // A field stored as void counts as present, so it stays void and does not call for a repair.
    EXPECT_TRUE(again->added.is_void());
    EXPECT_EQ(again->kept, 2);
}

TEST(OlderLayout, ReorderedFieldsArePlacedByNameWithoutRepair) {
    auto current = make_ref<NewRecord>();
    current->kept = 4;
    current->became_real = 1.25f;
    auto reordered = read_as<ReorderedRecord>(*current);
    EXPECT_EQ(reordered->repairs, 0);
    EXPECT_EQ(reordered->kept, 4);
    EXPECT_EQ(reordered->became_real, 1.25f);
}

TEST(OlderLayout, EveryObjectOfTheOlderClassIsRepaired) {
    GameList<Ref<OldRecord>> list;
    list.extend(old_record(1));
    list.extend(old_record(2));
    const auto registry = registry_with<NewRecord>();
    ReadOptions options;
    options.registry = &registry;
    // The list's own class name names its element class, which is the same in both programs.
    auto bytes = write_stored_graph(list);
    // The list was written with OldRecord elements and comes back with NewRecord ones.
    auto read = Ref<Object>(read_stored_graph(bytes, options)).cast<GameList<Ref<NewRecord>>>();
    ASSERT_EQ(read->count(), 2);
    EXPECT_EQ(read->i_th(1)->repairs, 1);
    EXPECT_EQ(read->i_th(2)->repairs, 1);
}

TEST(OlderLayout, AFailingRepairRefusesTheWholeFile) {
    auto old = old_record(-1);
    // kept is -1 in the file and is placed before the repair looks at it. The repair's own
    // exception reaches the caller, and no graph is returned.
    EXPECT_THROW(read_as<NewRecord>(*old), RuntimeFailure);
}

}  // namespace
}  // namespace qz7
