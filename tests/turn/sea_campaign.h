/*
 * Supplies a two-coast campaign as text and a stormy variant of it as a loaded object. The variant
 * copies the shared text, appends its units and parses the result, then sets the weather, convoy
 * and damage values directly on the loaded campaign. Units therefore have to be in the text before
 * campaign_from_toml() runs, while the later settings need the objects it creates. Positions are
 * column then row, counted from 0 at the top left of the grids.
 */
#pragma once
// A small sea campaign for the convoy and storm tests.
#include <string>

#include "tests/fixtures/campaign_text.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {

// Two coasts across a sea: Germany and three small countries to the west, Italy to the east, a port on
// every coast tile.
inline const std::string kConvoyCampaign = campaign_table("Convoy Test", {7, 3}) + R"(
[economy]
turn_length = 7
collect = true
)" + fair_weather_zone("Sea") + R"(
[country.germany]
alignment = "axis"
mobilization = 100
mpp = 200
capitals = [[1, 1]]
at_war = ["france"]

[country.italy]
alignment = "axis"
mobilization = 100
mpp = 200
capitals = [[14, 1]]
at_war = ["france"]

[country.france]
alignment = "allied"
mobilization = 100
mpp = 200

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~
~..:~~~~~~~~:..~
~..:~~~~~~~~:..~
~..:~~~~~~~~:..~
~..:~~~~~~~~:..~
~..:~~~~~~~~:..~
~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "I" = "italy" }
grid = '''
~~~~~~~~~~~~~~~~
~GGG~~~~~~~~III~
~GGG~~~~~~~~III~
~GGG~~~~~~~~III~
~GGG~~~~~~~~III~
~GGG~~~~~~~~III~
~~~~~~~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 1, "." = 1 }
grid = '''
~~~~~~~~~~~~~~~~
~..~~~~~~~~~~..~
~..~~~~~~~~~~..~
~..~~~~~~~~~~..~
~..~~~~~~~~~~..~
~..~~~~~~~~~~..~
~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [1, 1]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [14, 1]
name = "Rome"

[[map.resource]]
kind = "port"
at = [3, 1]
name = "W1"

[[map.resource]]
kind = "port"
at = [3, 2]
name = "W2"

[[map.resource]]
kind = "port"
at = [3, 3]
name = "W3"

[[map.resource]]
kind = "port"
at = [3, 4]
name = "W4"

[[map.resource]]
kind = "port"
at = [3, 5]
name = "W5"

[[map.resource]]
kind = "port"
at = [12, 1]
name = "E1"

[[map.resource]]
kind = "port"
at = [12, 2]
name = "E2"

[[map.resource]]
kind = "port"
at = [12, 3]
name = "E3"

[[map.resource]]
kind = "port"
at = [12, 4]
name = "E4"

[[map.resource]]
kind = "port"
at = [12, 5]
name = "E5"
)";

// The sea campaign with a stormy sea, German and Italian warships at sea, a French
// raiding submarine, and a German convoy to Italy.
inline Ref<Campaign> stormy_convoy_campaign() {
    std::string text = kConvoyCampaign;
    text += R"(
[[unit]]
country = "germany"
type = "cruiser"
at = [7, 3]

[[unit]]
country = "italy"
type = "transport"
at = [9, 4]
carries = { type = "corps" }

[[unit]]
country = "france"
type = "sub"
at = [8, 2]
)";
    Ref<Campaign> c = campaign_from_toml(text);
    // The position repeats that of the French submarine in the text above; the two must be moved
    // together.
    c->unit_map->item({8, 2})->combat_target_info->rm = 3;  // the default templates never raid
    const Weather& sea = *c->weather_zone_list->first();
    // All four seasons get the same values, so the sea does not depend on the campaign's date.
    for (int32_t season = 1; season <= 4; ++season) {
        sea.sea_seasonal_array->item(season)->item(0) = 40;
        sea.sea_seasonal_array->item(season)->item(1) = 60;
    }
    auto e = make_ref<ConvoyEvent>();
    e->country_id = 6;
    e->transfer_id = 3;
    // These are the tiles of ports W1 and E1 in the base text, so the route crosses the sea
    // between the coasts.
    e->source_position = {3, 1};
    e->destination_position = {12, 1};
    e->list = make_ref<List<MapPosition>>();
    e->global_variable = make_ref<GlobalVariableStruct>();
    e->global_variable->v = 1;
    e->global_variable->max = 1000;
    e->link = make_ref<LinkStruct>();
    e->flag = true;
    e->type = 2;
    e->percentage = 20;
    e->max_percentage = 60;
    // The bounds are 1 and 4, which lets the season number serve as the index without an offset.
    e->season_decrease_array = Array<int32_t>::make(1, 4);
    for (int32_t season = 1; season <= 4; ++season) e->season_decrease_array->item(season) = 100;
    c->convoy_event_list->extend(e);
    // Every row gets the same figures, so a test need not know which row applies to a given unit.
    for (const Ref<DamageStruct>& row : *c->damage_list) {
        row->trigger = 50;
        row->min_strength_loss = 1;
        row->max_strength_loss = 2;
    }
    return c;
}

}  // namespace qz7::testing
