/*
 * Builds campaign records filled with their starting values. default_campaign is the root: it
 * creates the countries, the map layers and the rule tables, and each country in turn gets its own
 * losses, prices, research, diplomacy and combat values. The remaining makers supply single units,
 * terrains, resources and the common fields of events. Objects are newly allocated on each call,
 * so changing one country or unit leaves the others as they were. Most numbers stand in constant
 * tables indexed by unit type or id, which makes the order of their rows part of the rules.
 */
#include "tools/campaign/campaign_defaults.h"

#include <array>

#include "engine/core/class_registry.h"
#include "engine/records/unit_kinds.h"
#include "tools/campaign/names.h"

namespace qz7::campaign {
namespace {

// Both bounds are inclusive, so callers pass the count less one as the upper bound of an array
// that starts at 0.
template <class T>
Ref<Array<T>> filled_array(int32_t lower, int32_t upper, const T& value) {
    auto a = Array<T>::make(lower, upper);
    a->fill(value);
    return a;
}

template <class T>
Ref<List<T>> list_of(std::initializer_list<T> values) {
    auto l = make_ref<List<T>>();
    for (const T& v : values) l->extend(v);
    return l;
}

// Our own starting values per unit type: target type, action points, strikes, spotting on land and at
// sea, attack and defence against soft, tank, air and naval targets, the fire or flight range, and the
// chances in percent of taking no loss when attacking and when attacked. A unit attacks a resource as
// it attacks a soft target. Every unit that fights face to face has range 1, so its enemy fires back.
struct CombatRow {
    // The rows below are filled by position, so the order of these fields is the order of the
    // numbers. Artillery reads: 0, 2, 1, 2, 1 for the whole numbers, attack 3, 1, 0, 1, defence 1,
    // 1, 1, 1, range 2, then 20 and 0 per cent. Moving a field here without moving its column
    // changes every unit without a compile error.
    int32_t tt, ap, srk, sl, sn;
    float sa, ta, aa, na, sd, td, ad, nd, sr;
    int32_t evade_attacking, evade_attacked;
};
// The unit type is the row index, the same order that kUnitKinds and the price list use. A missing
// row would not fail to compile; the array would be filled up with zeros at its end.
constexpr std::array<CombatRow, kUnitTypeCount> kCombatRows{{
    {0, 3, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0},      // hq
    {0, 1, 0, 1, 1, 1, 0, 0, 0, 2, 1, 1, 1, 1, 0, 0},      // garrison
    {0, 3, 1, 2, 1, 2, 1, 0, 1, 2, 1, 1, 1, 1, 0, 0},      // corps
    {0, 3, 1, 2, 1, 3, 1, 0, 1, 3, 2, 1, 1, 1, 0, 0},      // army
    {0, 3, 1, 2, 1, 2, 1, 0, 1, 2, 1, 1, 1, 1, 0, 0},      // commando
    {0, 3, 1, 2, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0},      // engineers
    {0, 3, 1, 2, 1, 2, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0},      // paratroops
    {0, 5, 1, 3, 1, 2, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0},      // cavalry
    {0, 2, 1, 2, 1, 0, 0, 2, 0, 1, 1, 1, 1, 2, 0, 0},      // anti-air
    {0, 2, 1, 2, 1, 3, 1, 0, 1, 1, 1, 1, 1, 2, 20, 0},     // artillery
    {0, 1, 1, 2, 1, 4, 2, 0, 1, 1, 1, 1, 1, 3, 30, 0},     // rail gun
    {2, 5, 1, 4, 4, 1, 0, 1, 1, 1, 1, 1, 1, 6, 30, 0},     // airships
    {1, 4, 1, 2, 1, 3, 2, 0, 1, 2, 2, 1, 1, 1, 0, 0},      // tank group
    {2, 5, 1, 4, 4, 1, 1, 2, 1, 1, 1, 2, 1, 5, 30, 0},     // air fleet
    {3, 5, 1, 4, 4, 2, 2, 0, 1, 1, 1, 1, 1, 5, 30, 0},     // tactical bombers
    {3, 5, 1, 4, 4, 2, 1, 0, 0, 1, 1, 1, 1, 8, 30, 0},     // strategic bombers
    {4, 6, 1, 1, 3, 3, 1, 1, 4, 1, 1, 2, 4, 2, 0, 0},      // battleship
    {4, 8, 1, 1, 3, 2, 1, 1, 3, 1, 1, 2, 3, 1, 0, 0},      // cruiser
    {4, 10, 1, 1, 3, 1, 0, 1, 2, 1, 1, 2, 2, 1, 0, 0},     // destroyer
    {5, 8, 1, 1, 4, 1, 1, 2, 2, 1, 1, 2, 2, 4, 0, 0},      // carrier
    {6, 8, 1, 1, 2, 0, 0, 0, 3, 1, 1, 1, 1, 1, 50, 30},    // sub
    {0, 2, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0},      // partisans
    {4, 10, 0, 1, 2, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0},     // transport
    {4, 8, 0, 1, 2, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0},      // amphibious transport
}};

// Resources after the unit types (port .. fortress): defence against every class of attacker and the
// spotting range on land and at sea. Works and towns fire back harder than open country.
struct ResourceRow {
    float defence;
    int32_t sl, sn;
};
// Indexed by the combat target number less kUnitTypeCount, so the port comes directly after the
// last unit type.
constexpr std::array<ResourceRow, kCombatTargetEntries - kUnitTypeCount> kResourceRows{{
    {1, 1, 2},  // port
    {1, 1, 1},  // oil
    {1, 1, 1},  // mine
    {1, 1, 1},  // village
    {2, 2, 1},  // city
    {2, 2, 2},  // capital
    {2, 2, 2},  // fortification
    {3, 3, 3},  // fortress
}};

}  // namespace

// The numbering runs through units first and resources after them. A number outside both gives a
// record with its own initial values, never null.
Ref<CombatTargetStruct> default_combat_target(int32_t unit_type) {
    auto c = make_ref<CombatTargetStruct>();
    if (unit_type >= kUnitTypeCount && unit_type < kCombatTargetEntries) {
        const ResourceRow& r = kResourceRows[static_cast<size_t>(unit_type - kUnitTypeCount)];
        // One number serves every class of attacker. Only the defence and spotting values are set
        // here; a resource gets no attack values, action points or strikes from this function.
        c->sd = c->td = c->ad = c->bd = c->nd = c->cd = c->ud = r.defence;
        c->sl = r.sl;
        c->sn = r.sn;
        return c;
    }
    // Resources have returned by now, so this catches negative numbers and those past the last
    // resource before the table is indexed.
    if (unit_type < 0 || unit_type >= kUnitTypeCount) return c;
    const CombatRow& r = kCombatRows[static_cast<size_t>(unit_type)];
    c->tt = r.tt;
    c->ap = r.ap;
    c->srk = r.srk;
    c->sl = r.sl;
    c->sn = r.sn;
    c->sa = r.sa;
    c->ta = r.ta;
    c->aa = r.aa;
    // The table has four attack columns for more fields than that, so the others borrow: ba takes
    // the air value, ca and ua the naval one, and ra the soft one.
    c->ba = r.aa;
    c->na = r.na;
    c->ca = r.na;
    c->ua = r.na;
    c->ra = r.sa;
    c->sd = r.sd;
    c->td = r.td;
    c->ad = r.ad;
    // The defence fields follow the same pattern: bd repeats the air value, cd and ud the naval
    // one.
    c->bd = r.ad;
    c->nd = r.nd;
    c->cd = r.nd;
    c->ud = r.nd;
    c->sr = r.sr;
    // Each chance goes into two fields, the attacking one into spla and spna, the attacked one
    // into spld and spnd. A sub gets 50 in the first pair and 30 in the second.
    c->spla = r.evade_attacking;
    c->spna = r.evade_attacking;
    c->spld = r.evade_attacked;
    c->spnd = r.evade_attacked;
    // The same for every unit type, hence not in the table. Resources returned earlier and do not
    // get these two.
    c->opr = 1;
    c->dm = 10;
    return c;
}

Ref<Array<Ref<CombatTargetStruct>>> default_combat_target_info() {
    auto a = Array<Ref<CombatTargetStruct>>::make(0, kCombatTargetEntries - 1);
    // Units and resources share this one array, so an entry can be looked up by either kind of
    // number. Each entry is a record of its own.
    for (int32_t t = 0; t < kCombatTargetEntries; ++t) a->put(default_combat_target(t), t);
    return a;
}

Ref<Research> default_research() {
    auto r = make_ref<Research>();
    // All arrays by category run from 0 to this index, inclusive.
    const int32_t last = kResearchCategories - 1;
    r->cost_array = filled_array<int32_t>(0, last, 50);
    r->level_array = filled_array<int32_t>(0, last, 0);
    r->max_level_array = filled_array<int32_t>(0, last, 5);
    r->chit_array = filled_array<int32_t>(0, last, 0);
    r->max_chits_array = filled_array<int32_t>(0, last, 3);
    r->combat_target_values_increment_array = filled_array<float>(0, last, 1.0f);
    r->increment_array = filled_array<float>(0, last, 1.0f);
    // Entry L + 1 is the chance per chit of reaching level L + 1; one entry beyond the highest level
    // keeps the research log's read at the maximum level inside the array.
    r->progression_array = filled_array<int32_t>(1, 7, 10);
    r->upgrade_list = make_ref<List<Ref<Array<int32_t>>>>();
    r->upgrade_disable_list = make_ref<List<Ref<Array<int32_t>>>>();
    // The two lists grow in step, so the same position in both means the same upgrade. Each entry
    // has three values numbered from 1; the first 21 entries hold 10 and the later ones 50, while
    // the disable list holds zeros throughout.
    for (int32_t e = 1; e <= kUpgradeEntries; ++e) {
        r->upgrade_list->extend(filled_array<int32_t>(1, 3, e <= 21 ? 10 : 50));
        r->upgrade_disable_list->extend(filled_array<int32_t>(1, 3, 0));
    }
    r->max_mpp = 500;
    r->relative_cost = 100;
    return r;
}

Ref<Diplomacy> default_diplomacy() {
    auto d = make_ref<Diplomacy>();
    // Starts at 1, not 0: country 0 has no entry here, though it has one in the campaign's country
    // array.
    d->chit_array = filled_array<int32_t>(1, kCountryCount - 1, 0);
    d->max_chits = 4;
    d->minor_friendly_cost = 40;
    d->minor_enemy_cost = 40;
    d->major_friendly_cost = 80;
    d->major_enemy_cost = 80;
    d->influence = 10;
    d->effect_min = 3;
    d->effect_max = 10;
    d->bonus = 10;
    d->bonus_min = 2;
    d->bonus_max = 5;
    return d;
}

Ref<LossesStruct> default_losses() {
    auto l = make_ref<LossesStruct>();
    l->unit_losses_array = filled_array<int32_t>(0, kUnitTypeCount - 1, 0);
    // The first collection replaces the last entry of each list, so each already holds the open turn.
#define QZ7_FIRST_ENTRY(f) l->f = list_of<int32_t>({0});
    // Applies the line above to each list that QZ7_LOSSES_LISTS names, so a list added there gets
    // its first entry without a change here. The national morale list is set by hand because it
    // opens at 100, the morale default_country starts with.
    QZ7_LOSSES_LISTS(QZ7_FIRST_ENTRY)
#undef QZ7_FIRST_ENTRY
    l->national_morale_list = list_of<int32_t>({100});
    return l;
}

Ref<UnitBuildStruct> default_unit_build() {
    auto b = make_ref<UnitBuildStruct>();
    const int32_t last = kUnitTypeCount - 1;
    b->limit_array = filled_array<int32_t>(0, last, 0);
    // Made without a fill, since the loop below writes every entry.
    b->cost_array = Array<int32_t>::make(0, last);
    b->delay_array = filled_array<int32_t>(0, last, 1);
    b->name_array = Array<Ref<SortedList<std::string>>>::make(0, last);
    for (int32_t t = 0; t <= last; ++t) {
        // A new list for each type. Filling the array with one reference would make all unit types
        // share a single list of names.
        b->name_array->put(make_ref<SortedList<std::string>>(), t);
        // Our base prices: infantry 100 and up from there by weight of equipment.
        static constexpr std::array<int32_t, kUnitTypeCount> kCost{
            200, 60, 100, 150, 120, 110, 130, 90,  110, 140, 200, 150,
            250, 250, 280, 320, 400, 250, 150, 350, 200, 50,  80,  120};
        // Same order as the combat rows: type 1, the garrison, costs 60, type 2, the corps, 100,
        // and type 16, the battleship, 400.
        b->cost_array->put(kCost[static_cast<size_t>(t)], t);
    }
    b->hq_list = make_ref<SortedList<Ref<HqStruct>>>();
    return b;
}

// Makes every list and table the country refers to, empty or with defaults, so that code filling
// in a country can add to them without creating them first.
Ref<Country> default_country(int32_t id) {
    auto c = make_ref<Country>();
    c->belligerence_list = make_ref<List<Ref<BelligerenceStruct>>>();
    c->mpp_turns_list = make_ref<List<Ref<MppTurnsStruct>>>();
    c->nm_turns_list = make_ref<List<Ref<NmTurnsStruct>>>();
    c->losses = default_losses();
    c->unit_build_info = default_unit_build();
    c->research = default_research();
    c->diplomacy = default_diplomacy();
    c->combat_target_info = default_combat_target_info();
    c->capitals_list = make_ref<List<MapPosition>>();
    c->industrial_centers_list = make_ref<List<MapPosition>>();
    c->supply_centers_list = make_ref<List<MapPosition>>();
    c->initial_units_list = make_ref<List<Ref<DataMapEntry>>>();
    c->production_list = make_ref<SortedList<Ref<ProductionStruct>>>();
    // One date per unit type, all starting at the same early day.
    c->production_date_array = Array<Date>::make(0, kUnitTypeCount - 1);
    c->production_date_array->fill(Date::make(1900, 1, 1));
    c->id = id;
    // The country is its own parent in all three fields until a campaign sets another, so a lookup
    // of the parent leads back to the country itself.
    c->parent_id = id;
    c->allied_parent_id = id;
    c->axis_parent_id = id;
    c->morale = 100;
    c->initial_morale = 100;
    c->industrial_modifier = 100;
    c->max_occupational_efficiency = 100;
    c->fortification_delay = 30;
    c->paratroops_supply = 5;
    c->max_hq_attachments = 4;
    c->max_hq_attachment_range = 4;
    return c;
}

Ref<Economy> default_economy() {
    auto e = make_ref<Economy>();
    e->collect = true;
    e->turn_length = 7;
    e->spring_length = 14;
    e->summer_length = 14;
    e->fall_length = 14;
    e->winter_length = 28;
    e->normalization_period = 14;
    return e;
}

// Land values are larger than naval ones, 5 to 10 against 2 to 5, and in each pair the minimum
// lies below the maximum.
Ref<Morale> default_morale() {
    auto m = make_ref<Morale>();
    // The chained assignments keep liberation and surrender alike; to make them differ, a line has
    // to be split.
    m->liberation_land_min_bonus = m->surrender_land_min_bonus = 5;
    m->liberation_land_max_bonus = m->surrender_land_max_bonus = 10;
    m->liberation_land_min_loss = m->surrender_land_min_loss = 5;
    m->liberation_land_max_loss = m->surrender_land_max_loss = 10;
    m->liberation_naval_min_bonus = m->surrender_naval_min_bonus = 2;
    m->liberation_naval_max_bonus = m->surrender_naval_max_bonus = 5;
    m->liberation_naval_min_loss = m->surrender_naval_min_loss = 2;
    m->liberation_naval_max_loss = m->surrender_naval_max_loss = 5;
    m->operational_min_loss = 0;
    m->operational_max_loss = 10;
    m->initial_morale = 100;
    return m;
}

Ref<GlobalVariableStruct> default_global_variable() {
    auto g = make_ref<GlobalVariableStruct>();
    g->v = 1;
    g->min = 0;
    g->max = 100;
    return g;
}

Ref<LinkStruct> default_link() { return make_ref<LinkStruct>(); }

namespace {

// Fills the tables that hold for the whole campaign. They are lists whose entries are told apart
// by position alone, so a value inserted in the middle shifts the meaning of all that follow.
void fill_rule_tables(Campaign& c) {
    c.movement_cost_list = make_ref<List<int32_t>>();
    // The array's size is tied to the constant: too many values do not compile, but too few leave
    // zeros at the end.
    static constexpr std::array<int32_t, kMovementCostEntries> kMovement{
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 25, 25, 40};
    for (int32_t v : kMovement) c.movement_cost_list->extend(v);

    c.combat_list = make_ref<List<float>>();
    static constexpr std::array<float, kCombatEntries> kCombat{0.2f, 0.4f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f,
                                                               0.1f, 0.05f, 0.05f, 0.1f, 5.0f, 1, 1,
                                                               1,    1,     10,    0,     50,   20, 30};
    for (float v : kCombat) c.combat_list->extend(v);

    c.terrain_defence_list = make_ref<List<Ref<TerrainStruct>>>();
    // Entries count from 1, and the tests below use that number, which is one more than a
    // zero-based position in the list.
    for (int32_t e = 1; e <= kTerrainDefenceEntries; ++e) {
        auto t = make_ref<TerrainStruct>();
        // Entrenchment ceilings: open ground 2, broken ground 3, mountains and towns more.
        t->me = e == 8 ? 4 : e >= 16 ? 3 : e == 1 ? 2 : 3;
        // This and the next line overwrite the 3 that the general rule gives every entry from 16
        // up, so they must come after it.
        if (e == 22) t->me = 4;  // fortification
        if (e == 23) t->me = 5;  // fortress
        // Entries 3 to 15 and from 20 up get the bonus of 1; 1, 2 and 16 to 19 keep the record's
        // initial value.
        if (e >= 3 && e <= 15) t->sdb = 1;
        if (e >= 20) t->sdb = 1;
        c.terrain_defence_list->extend(t);
    }

    c.resource_list = make_ref<List<Ref<ResourceStruct>>>();
    // Each row is value, highest strength and national morale value. The sixth, for example, has
    // 4, 10 and 100.
    static constexpr std::array<std::array<int32_t, 3>, 8> kResourceValues{
        {{1, 10, 10}, {2, 10, 10}, {2, 10, 10}, {1, 5, 5}, {2, 10, 20}, {4, 10, 100}, {0, 10, 0}, {1, 10, 10}}};
    for (const auto& row : kResourceValues) {
        auto r = make_ref<ResourceStruct>();
        r->value = row[0];
        r->max_strength = row[1];
        r->national_morale_value = row[2];
        c.resource_list->extend(r);
    }

    c.damage_list = make_ref<List<Ref<DamageStruct>>>();
    // Each row is trigger, least loss and greatest loss, so {20, 1, 3} means a trigger of 20 and 1
    // to 3 points of strength.
    static constexpr std::array<std::array<int32_t, 3>, kDamageEntries> kDamage{
        {{10, 1, 2}, {15, 1, 2}, {20, 1, 3}, {15, 1, 2}, {25, 1, 3}, {25, 1, 3}, {25, 1, 3}}};
    for (const auto& row : kDamage) {
        auto d = make_ref<DamageStruct>();
        d->trigger = row[0];
        d->min_strength_loss = row[1];
        d->max_strength_loss = row[2];
        c.damage_list->extend(d);
    }

    c.reinforce_reformation_list = make_ref<List<Ref<ReinforceReformationStruct>>>();
    for (int32_t t = 0; t < kUnitTypeCount; ++t) {
        auto r = make_ref<ReinforceReformationStruct>();
        // Only kinds with type_id 1 can be reformed, and of those not type 21, the partisans. The
        // costs below are the same for every type.
        r->reformable = kUnitKinds[static_cast<size_t>(t)].type_id == 1 && t != 21;
        r->reinforce_cost = 100;
        r->elite_reinforce_cost = 150;
        r->min_supply = 5;
        r->reformation_cost = 120;
        r->reformation_delay = 100;
        c.reinforce_reformation_list->extend(r);
    }

    c.text_color_list = list_of<int32_t>({0x000000, 0xFFFFFF, 0x0000C0, 0xC00000});
}

template <class T>
void make_if_container(Ref<T>& slot) {
    // Decided at compile time: a slot whose type has count() gets an empty object, any other is
    // left as it was. This lets one macro run over references of mixed types without creating
    // records that are not lists.
    if constexpr (requires(T& t) { t.count(); }) slot = make_ref<T>();
}

template <class T>
Ref<Map<T>> layer(int32_t w, int32_t h) {
    return Map<T>::make(w, h);
}

}  // namespace

// The map layers all get the same width and height, so a position valid on one is valid on the
// others. Layers of references start without objects; tiles, terrain and units are for the caller
// to put in.
Ref<Campaign> default_campaign(int32_t width, int32_t height) {
    auto c = make_ref<Campaign>();
    c->country_array = Array<Ref<Country>>::make(0, kCountryCount - 1);
    // The id equals the index, and every slot is filled, so a lookup by a valid id finds a
    // country.
    for (int32_t id = 0; id < kCountryCount; ++id) c->country_array->put(default_country(id), id);

    c->tile_map = layer<Ref<Tile>>(width, height);
    c->river_map = layer<Ref<GameObject>>(width, height);
    c->terrain_map = layer<Ref<Terrain>>(width, height);
    c->rail_map = layer<Ref<GameObject>>(width, height);
    c->road_map = layer<Ref<GameObject>>(width, height);
    c->resource_map = layer<Ref<Resource>>(width, height);
    c->symbol_map = layer<Ref<GameObject>>(width, height);
    c->unit_map = layer<Ref<Unit>>(width, height);
    c->naval_map = layer<Ref<GameObject>>(width, height);
    c->raider_map = layer<Ref<Unit>>(width, height);
    c->intelligence_map = layer<Ref<GameObject>>(width, height);
    c->trench_map = layer<Ref<GameObject>>(width, height);
    c->text_map = layer<Ref<MapText>>(width, height);
    c->weather_map = layer<int32_t>(width, height);
    c->control_map = layer<int32_t>(width, height);
    c->fog_of_war_map = layer<int32_t>(width, height);
    c->resource_fog_of_war_map = layer<int32_t>(width, height);
    c->ai_fog_of_war_map = layer<int32_t>(width, height);
    c->ai_resource_fog_of_war_map = layer<int32_t>(width, height);
    c->plan_map = layer<Ref<PlanEvent>>(width, height);
    c->waypoint_map = layer<Ref<List<MapPosition>>>(width, height);

    c->economy = default_economy();
    c->morale = default_morale();

    // Every script and event list exists, empty.
#define QZ7_EMPTY_LIST(Type, f) make_if_container(c->f);
    // Has to run before fill_rule_tables: it puts a new empty list into each container it names,
    // and would wipe a table that was filled earlier.
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_EMPTY_LIST)
#undef QZ7_EMPTY_LIST
    fill_rule_tables(*c);
    // An upper bound below the lower one makes an array without entries that counts from 1, here
    // and in the next line.
    c->ai_script_stamp_array = Array<int32_t>::make(1, 0);
    c->event_script_stamp_array = Array<int32_t>::make(1, 0);
    c->global_variables_array = Array<int32_t>::make(1, 10);
    c->decision_variables_array = Array<int32_t>::make(1, 1000);

    // Whole-number division: a map 5 wide has its centre in column 2, counted from 0.
    c->center_position = MapPosition{width / 2, height / 2};
    c->purchases = true;
    c->reinforcement = true;
    c->axis_turn = true;
    c->axis_started = true;
    c->min_land_operational_supply = 5;
    c->min_land_connection_operational_supply = 5;
    c->min_air_operational_supply = 5;
    c->min_air_connection_operational_supply = 5;
    c->update_season();
    return c;
}

// Overwrites whatever the event held in these fields, so call it before setting the event's own
// values. The trigger of 100 means certain: victory_condition_lines mentions a chance only below
// that. Every event gets its own variable and link records.
void set_default_event_fields(GameEvent& event) {
    event.flag = true;
    event.trigger = 100;
    event.type = 1;
    event.ai = 0;
    event.level = 0;
    event.global_variable = default_global_variable();
    event.link = default_link();
}

Ref<Unit> make_unit(int32_t unit_type) {
    // at() checks the range and throws for an unknown type. A negative one is caught as well,
    // because the cast turns it into a huge index.
    const UnitKind& kind = kUnitKinds.at(static_cast<size_t>(unit_type));
    // The registry builds the concrete class by name, which is why the Hq and Carrier parts below
    // can be found by asking the finished object.
    auto made = ClassRegistry::instance().make(kind.class_name);
    auto unit = Ref<Unit>(std::dynamic_pointer_cast<Unit>(made));
    // The cast gives null when the class made is not a Unit; stopping here keeps the lines below
    // from using it.
    if (!unit) throw RuntimeFailure("no unit class " + std::string(kind.class_name));
    unit->id = unit_type;
    unit->type_id = kind.type_id;
    unit->kills = make_ref<KillsStruct>();
    unit->battle_honours = make_ref<List<std::string>>();
    unit->combat_target_info = default_combat_target(unit_type);
    // Type 1, the garrison, starts at half strength.
    unit->strength = unit_type == 1 ? 5 : 10;
    unit->supply = 10;
    unit->morale = 10.0f;
    // Copied from the table set above, so that line must come first. Cavalry starts with 5 action
    // points and 1 strike; changing its combat values later does not alter these.
    unit->action_points = unit->combat_target_info->ap;
    unit->strikes = unit->combat_target_info->srk;
    // Only headquarters have the attachment lists; for other units the cast gives null and the
    // block is skipped.
    if (auto hq = unit.as<Hq>()) {
        hq->attached_unit_list = make_ref<List<MapPosition>>();
        hq->attachment_range_list = make_ref<List<MapPosition>>();
        hq->mode = 1;
        hq->hq_rating = 5;
    }
    if (auto carrier = unit.as<Carrier>()) carrier->carrier_strength = 10;
    return unit;
}

// The id indexes both the names and the costs without a check, so it must lie between 0 and 15.
Ref<Terrain> make_terrain(int32_t terrain_id) {
    auto t = make_ref<Terrain>();
    t->id = terrain_id;
    t->name = std::string(terrain_names()[static_cast<size_t>(terrain_id)]);
    t->type_id = 1;
    // Broken ground costs one step more; mountains two. Rivers, roads and rails cost nothing here:
    // the movement rules charge them apart.
    static constexpr std::array<int32_t, 16> kExtraCost{0, 1, 1, 1, 1, 1, 2, 2, 1, 1, 0, 1, 0, 1, 0, 0};
    // Terrains 6 and 7 cost 2 more, 0 costs nothing extra.
    t->movement_cost = kExtraCost[static_cast<size_t>(terrain_id)];
    t->index = terrain_id;
    return t;
}

Ref<Resource> make_resource(int32_t resource_id, int32_t strength) {
    // Ids 6 and 7, fortification and fortress, need the derived class; lower ones are plain
    // resources. The explicit Ref<Resource> gives both branches of the choice one type.
    Ref<Resource> r = resource_id >= 6 ? Ref<Resource>(make_ref<Fortification>()) : make_ref<Resource>();
    r->id = resource_id;
    // The id must be a valid index into the resource names, as it is not checked here. The
    // strength is taken as given, without comparing it with the highest strength in the campaign's
    // table.
    r->name = std::string(resource_names()[static_cast<size_t>(resource_id)]);
    r->type_id = 1;
    r->strength = strength;
    r->index = resource_id;
    return r;
}

}  // namespace qz7::campaign
