/*
 * Builds the road, rail, resource and unit template lists from a parsed source tree and checks the
 * finished lists before they are stored. Each table of the source goes to one helper, which turns
 * it into records whose order, edge mask and frame number follow fixed rules. A missing table
 * gives an empty list, not a null one, so building succeeds and validate_sprite_lists must then be
 * asked whether the result is usable. Building stops at its first fault by throwing, while
 * validation gathers its findings into a list of messages.
 */
#include "tools/campaign/sprite_lists.h"

#include <array>
#include <set>

#include "engine/records/unit.h"
#include "engine/records/unit_kinds.h"
#include "tools/campaign/campaign_defaults.h"
#include "tools/campaign/names.h"
#include "tools/campaign/record_fill.h"
#include "tools/campaign/source_loader.h"

namespace qz7::campaign {
namespace {

// The word "all" expands to 1..255 in rising order, and an explicit list keeps its own order and
// any repeats. Mask 0 is not accepted in either form.
std::vector<int32_t> edge_masks(TableReader& r) {
    const Node& masks = r.require("edge_masks");
    std::vector<int32_t> out;
    if (masks.kind == Node::Kind::Text) {
        if (masks.text != "all") masks.fail("edge_masks is \"all\" or a list of masks 1..255");
        for (int32_t m = 1; m <= 255; ++m) out.push_back(m);
        return out;
    }
    for (const Node& m : masks.as_array()) out.push_back(m.as_int(1, 255));
    return out;
}

// Frame numbers follow the mask: mask 1 gets frame 2 and mask 255 gets frame 256. Entries are
// appended in mask order, so the list position equals the mask only when the source says "all".
Ref<SpriteList> pieces(const Node* table, int32_t terrain_id) {
    auto list = make_ref<SpriteList>();
    if (!table) return list;
    TableReader r(*table);
    for (int32_t mask : edge_masks(r)) {
        Ref<Terrain> piece = make_terrain(terrain_id);
        piece->edge_id = mask;
        piece->index = mask + 1;  // the sheets' frame 1 is the piece joined to nothing
        list->extend(piece);
    }
    r.finish();
    return list;
}

// Plain resources come first, in the order of the table's fields, followed by every mask of kind 6
// and then every mask of kind 7. With "all" the fortifications alone add 2 * 255 = 510 entries.
Ref<SpriteList> resources(const Node* resource_table, const Node* fortification_table) {
    auto list = make_ref<SpriteList>();
    if (resource_table) {
        for (const auto& [key, value] : resource_table->as_table().fields) {
            auto id = find_name(resource_names(), key);
            if (!id || *id > 5) value.fail("'" + key + "' is not a resource type 0..5 (fortifications have their own table)");
            Ref<Resource> r = make_resource(*id, 10);
            set_attributes(*r, value.as_table().fields, "a resource template", FillScope::Plain);
            // The frame is assigned after the source's attributes, so the one from resource_frame
            // stands whatever the template holds.
            r->index = resource_frame(*id);
            list->extend(r);
        }
    }
    if (fortification_table) {
        TableReader r(*fortification_table);
        // Read once and used for both kinds, so trenches and fortresses have the same set of
        // masks.
        const std::vector<int32_t> masks = edge_masks(r);
        for (int32_t kind : {6, 7}) {
            const Node* values = r.get(resource_names()[static_cast<size_t>(kind)]);
            for (int32_t mask : masks) {
                Ref<Resource> f = make_resource(kind, 10);
                if (values) set_attributes(*f, values->as_table().fields, "a fortification template", FillScope::Plain);
                f->edge_id = mask;
                // Unlike road and rail pieces, every mask of a kind carries the same frame, 51 or
                // 76; edge_id tells the entries apart.
                f->index = resource_frame(kind);
                list->extend(f);
            }
        }
        r.finish();
    }
    return list;
}

// All sets receive the same names and values per type; what differs from set to set is the running
// frame number.
Ref<SpriteList> unit_templates(const Node* table) {
    auto list = make_ref<SpriteList>();
    if (!table) return list;
    TableReader r(*table);
    const Node& sets = r.require("sets");
    if (sets.as_array().size() != static_cast<size_t>(kTemplateSetCount)) {
        sets.fail("there are " + std::to_string(kTemplateSetCount) + " template sets");
    }
    // Indexed by unit type. A type that the table leaves out keeps an empty entry.
    std::array<std::string, kUnitTypeCount> names;
    if (const Node* n = r.get("names")) {
        for (const auto& [key, value] : n->as_table().fields) names[static_cast<size_t>(unit_type_of_name(value, key))] = value.as_text();
    }
    std::array<Attributes, kUnitTypeCount> values;
    if (const Node* v = r.get("values")) {
        for (const auto& [key, value] : v->as_table().fields) {
            values[static_cast<size_t>(unit_type_of_name(value, key))] = value.as_table().fields;
        }
    }
    r.finish();

    // Inverts kUnitKinds into a lookup from position to type. A kind at position 7 with 3 rows
    // claims positions 7, 8 and 9; positions that no kind claims stay -1. Position plus rows must
    // stay within kTemplatesPerSet, as the index is used unchecked.
    std::array<int32_t, kTemplatesPerSet> type_at;
    type_at.fill(-1);
    for (const UnitKind& k : kUnitKinds) {
        for (int32_t row = 0; row < k.template_rows; ++row) type_at[static_cast<size_t>(k.template_position + row)] = k.type;
    }
    for (int32_t set = 1; set <= kTemplateSetCount; ++set) {
        for (int32_t position = 0; position < kTemplatesPerSet; ++position) {
            const int32_t type = type_at[static_cast<size_t>(position)];
            Ref<Unit> u;
            if (type < 0) {
                // Rows past the last type are never read; a typeless plain unit keeps the set 53 long.
                u = make_ref<Unit>();
                u->id = -1;
                u->name = "unused";
            } else {
                u = make_unit(type);
                u->name = names[static_cast<size_t>(type)];
                // The row within the kind becomes the level: position 9 of a kind that starts at 7
                // gives 2. This relies on kUnitKinds being ordered so that a type is its own
                // index.
                u->level_1 = position - kUnitKinds[static_cast<size_t>(type)].template_position;
                set_attributes(*u, values[static_cast<size_t>(type)], "a unit template", FillScope::Plain);
            }
            // Frames count from 1, in list order: template k draws frame k.
            u->index = list->count() + 1;
            // Appending comes after the numbering, which needs the count without this unit: the
            // first unit of set 2 sees 53 entries and gets frame 54.
            list->extend(u);
        }
    }
    return list;
}

}  // namespace

// Ids and frames run in different orders: id 0 gives frame 4, while id 3 gives frame 1. An id
// outside 0..7 gives 0, which is no frame since they count from 1.
int32_t resource_frame(int32_t resource_id) {
    static constexpr std::array<int32_t, 8> kFrames{4, 5, 6, 1, 2, 3, 51, 76};
    return resource_id >= 0 && resource_id < 8 ? kFrames[static_cast<size_t>(resource_id)] : 0;
}

SpriteLists build_sprite_lists(const Node& root) {
    TableReader r(root);
    SpriteLists lists;
    lists.road = pieces(r.get("roads"), 14);
    lists.rail = pieces(r.get("rails"), 15);
    lists.resource = resources(r.get("resources"), r.get("fortifications"));
    lists.unit = unit_templates(r.get("unit_templates"));
    r.finish();
    return lists;
}

SpriteLists build_sprite_lists_file(const std::filesystem::path& file) {
    return build_sprite_lists(load_source_file(file));
}

// The unit count is checked first, because the lookups by position make sense only in a full list;
// a wrong count yields one message instead of one per entry.
std::vector<std::string> validate_sprite_lists(const SpriteLists& lists) {
    std::vector<std::string> issues;
    if (!lists.unit || lists.unit->count() != kTemplatesPerSet * kTemplateSetCount) {
        issues.push_back("unit.snf must hold " + std::to_string(kTemplatesPerSet * kTemplateSetCount) + " templates");
    } else {
        for (int32_t set = 1; set <= kTemplateSetCount; ++set) {
            for (const UnitKind& k : kUnitKinds) {
                const int32_t at = unit_template_index(set, k.type);
                auto u = lists.unit->i_th(at).as<Unit>();
                if (!u || u->id != k.type || u->class_name() != k.class_name) {
                    issues.push_back("unit.snf entry " + std::to_string(at) + " must be a " + std::string(k.class_name) +
                                     " of type " + std::to_string(k.type));
                }
            }
        }
    }
    // Pairs of kind and mask, so repeated templates count once. Without a resource list the set
    // stays empty and all four required patterns are reported.
    std::set<std::pair<int32_t, int32_t>> fortifications;
    if (lists.resource) {
        for (const auto& o : *lists.resource) {
            if (auto f = o.as<Fortification>()) fortifications.emplace(f->id, f->edge_id);
        }
    }
    // The fortify dialog offers at least the front facings of both kinds.
    for (int32_t kind : {6, 7}) {
        // 0x1F holds bits 0 to 4 and 0xF1 holds bits 0 and 4 to 7; the messages print them in
        // decimal, as 31 and 241.
        for (int32_t mask : {0x1F, 0xF1}) {
            if (!fortifications.count({kind, mask})) {
                issues.push_back("resource.snf has no " + std::string(resource_names()[static_cast<size_t>(kind)]) +
                                 " for edges " + std::to_string(mask));
            }
        }
    }
    return issues;
}

}  // namespace qz7::campaign
