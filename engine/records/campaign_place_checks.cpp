// The cells of the map and what stands on them: tiles, units on the map and in waiting, and each unit
// in one place.
#include "engine/records/campaign_checker.h"

namespace qz7::campaign_checks {

void Checker::tiles() {
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            const Ref<Tile>& t = c_.tile_map->item(x, y);
            if (!t) {
                issue("cell " + cell({x, y}) + " has no tile");
                continue;
            }
            if (t->type_id < 1 || t->type_id > 3) issue("cell " + cell({x, y}) + " has tile type " + std::to_string(t->type_id));
            if (!country_id(t->country_id) || !country_id(t->control_id)) {
                issue("cell " + cell({x, y}) + " names a country outside 0..65");
            }
            const int32_t zone = c_.weather_map->item(x, y);
            if (zone < 0 || zone > c_.weather_zone_list->count()) {
                issue("cell " + cell({x, y}) + " is in weather zone " + std::to_string(zone) + ", which is not defined");
            }
            if (const Ref<Resource>& r = c_.resource_map->item(x, y); r && (r->id < 0 || r->id > 7)) {
                issue("cell " + cell({x, y}) + " holds a resource of type " + std::to_string(r->id));
            } else if (r) {
                within(r->edge_id, 0, kAllSides, "the resource at " + cell({x, y}), "edge_id");
                within(r->level, 0, kMostResearchLevel, "the resource at " + cell({x, y}), "level");
            }
        }
    }
}

void Checker::unit(const Ref<Unit>& u, const std::string& what) {
    if (u->id < 0 || u->id > 23) {
        issue(what + " has unit type " + std::to_string(u->id));
        return;
    }
    const UnitKind& kind = kUnitKinds[static_cast<size_t>(u->id)];
    if (kind.class_name != u->class_name()) {
        issue(what + " is a " + u->class_name() + "; a " + std::string(kind.name) + " is a " + std::string(kind.class_name));
    }
    if (!country_id(u->country_id) || !country_id(u->control_id)) issue(what + " names a country outside 0..65");
    unit_values(u, what);
    present(u->combat_target_info, what + " combat_target_info");
    present(u->kills, what + " kills");
    present(u->battle_honours, what + " battle_honours");
    if (auto hq = u.as<Hq>()) {
        present(hq->attached_unit_list, what + " attached_unit_list");
        present(hq->attachment_range_list, what + " attachment_range_list");
    }
}

void Checker::unit_values(const Ref<Unit>& u, const std::string& what) {
    within(u->strength, 0, kMostUnitStrength, what, "strength");
    if (auto carrier = u.as<Carrier>())
        within(carrier->carrier_strength, 0, kMostUnitStrength, what, "carrier_strength");
    within_real(u->experience, 0.0f, kMostExperience, what, "experience");
    if (!std::isfinite(u->morale)) issue(what + " morale " + real_text(u->morale) + " is not a number");
    if (auto land = u.as<LandUnit>()) within(land->hq_rating, 0, kMostHqRating, what, "hq_rating");
}

void Checker::units() {
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            if (const Ref<Unit>& u = c_.unit_map->item(x, y)) unit(u, "the unit at " + cell({x, y}));
            if (const Ref<Unit>& u = c_.raider_map->item(x, y)) unit(u, "the raider at " + cell({x, y}));
        }
    }
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        int32_t n = 0;
        for (const auto& e : *k.initial_units_list) {
            const std::string what = "country " + std::to_string(id) + " initial unit " + std::to_string(++n);
            auto u = e ? e->object.as<Unit>() : Ref<Unit>();
            if (!u) {
                issue(what + " has no unit");
                continue;
            }
            unit(u, what);
            position({e->x, e->y}, what + " at");
        }
        for (const auto& p : *k.production_list) {
            if (!p || !p->unit) issue("country " + std::to_string(id) + " has a production entry without a unit");
        }
    }
}

// A unit object stands in one place: one cell of the map, one transport's hold, one entry of a
// country's arrivals (the same unit as in play, once it arrived) or one production entry. The raider layer marks units of the map, so it is
// counted on its own. Records the design shares (a fortification template, a plan) are no units.
void Checker::units_in_one_place() {
    std::unordered_map<const Unit*, std::string> placed;
    std::unordered_map<const Unit*, std::string> raiders;
    const auto place = [&](std::unordered_map<const Unit*, std::string>& where, const Ref<Unit>& u, const std::string& what) {
        // A transport's cargo and its cargo's, as far as the chain goes.
        Ref<Unit> at = u;
        for (bool carried = false; at; carried = true) {
            const std::string here = carried ? what + " carried" : what;
            const auto [it, fresh] = where.emplace(at.get(), here);
            if (!fresh) {
                issue(here + " is the unit object already placed as " + it->second);
                return;
            }
            auto t = at.as<Transport>();
            if (!t) return;
            at = t->unit;
        }
    };
    for (int32_t y = 0; y < h_; ++y) {
        for (int32_t x = 0; x < w_; ++x) {
            if (const Ref<Unit>& u = c_.unit_map->item(x, y)) place(placed, u, "the unit at " + cell({x, y}));
            if (const Ref<Unit>& u = c_.raider_map->item(x, y)) place(raiders, u, "the raider at " + cell({x, y}));
        }
    }
    // A country's starting units arrive as themselves when it joins the war, and its list keeps them:
    // an arrival of its own may be the very unit in play, on a tile or aboard a transport, once.
    const std::unordered_map<const Unit*, std::string> in_play = placed;
    std::unordered_map<const Unit*, std::string> arrived;
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        int32_t n = 0;
        for (const auto& e : *k.initial_units_list) {
            ++n;
            if (!e) continue;
            const Ref<Unit> u = e->object.as<Unit>();
            const std::string what = "country " + std::to_string(id) + " initial unit " + std::to_string(n);
            if (!u || u->country_id != id || !in_play.count(u.get())) {
                place(placed, u, what);
                continue;
            }
            const auto [it, fresh] = arrived.emplace(u.get(), what);
            if (!fresh) issue(what + " is the unit object already listed as " + it->second);
        }
    }
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        int32_t n = 0;
        for (const auto& p : *k.production_list) {
            ++n;
            if (p) place(placed, p->unit, "country " + std::to_string(id) + " production entry " + std::to_string(n));
        }
    }
}

}  // namespace qz7::campaign_checks
