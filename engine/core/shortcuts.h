#pragma once
// The one switch of the computer's shortcuts. A shortcut is any way of working out an answer that the
// plain way (walk the map, fill the range, measure the distance, make the trial, start from fresh
// grids) would also give, only cheaper: an answer kept from an earlier ask, an index in place of a
// walk over the map, a test that leaves out work whose result could not matter, a search narrowed to
// the part of the map that can hold its answer, working state reused between searches. With the
// switch off every one of them takes the plain way, so a game played both ways must go draw for draw
// the same; a test plays a few ends of turn both ways and compares them (tests/ai_soak/).
//
// Every shortcut asks shortcuts_on() where it parts from the plain way, and a new one does the same.
// Those under the switch today:
//   - the kept range fills, through every change but one of the tiles' own layers, and the land and
//     sea distances, distance fields and walks back (kept_fills.h), the distances and walks back
//     through every change but one of those layers or of neutral ground, on region maps known by
//     what they hold;
//   - the kept movement answers of the floods (movement_grids.h), which the land and ship floods read
//     straight from their step records where those hold what a step asks (movement_range.cpp);
//   - the computer's fog of war kept from one rebuild to the next (kept_ai_fog.h);
//   - the index of the units on the map in place of the walks over it (unit_index.h);
//   - the floor under the land distances to one goal (land_distance_floor.h), its walk back serving
//     every goal that reaches and is reached from the goal it was made for (kept_fills.h);
//   - a ship's best-attack search leaving out tiles with nothing to strike, friendly ships not counting
//     (best_attack_position.cpp, strike_range.cpp);
//   - the strike fill of reach 1 without the fill's queue and marks (strike_range.cpp);
//   - a ship flood's tests of a tile entered, asked once a flood (movement_range.cpp);
//   - a ship flood refusing a tile it reached for no more without asking its step tests
//     (movement_range.cpp);
//   - a ship's movement range kept from one ask to the next while nothing near it changed
//     (movement_range.cpp);
//   - the window of columns and rows of the search for enemy resources in reach (position_lists.cpp);
//   - the flood nodes reused from one flood to the next (flood_nodes.h);
//   - a range fill refusing a tile it reached without asking its step test again (range_flood.h);
//   - a spotting fill taking no step out of a tile at its view's range, without a look at the tile's
//     neighbours (spotting_fill.h);
//   - the land path search refusing a step onto a tile it reached for no more than the cost of the
//     tile it steps from, without working out the step's cost (land_path_list.cpp);
//   - the land distance fill refusing the same steps without asking their tests (land_distance.cpp);
//   - a ship's nearest-destination search taking the steps by sea from one flood backwards from
//     the destination (sea_distance.h, nearest_destination.cpp);
//   - the land path search of a unit of the side to move reading its adjacency cost from the
//     movement floods' kept zone-of-control answers (land_path_list.cpp);
//   - the sea region maps kept between the computer's turns (kept_naval_maps.h);
//   - the land and sea region fills refusing a visited neighbour without asking the step test
//     (connection_fill.h);
//   - the path searches' working maps borrowed from the flood grids' sets and cleared only where a
//     search wrote (path_search.h), and the land path search's on the reused flood nodes
//     (land_path_list.cpp);
//   - the operate lists' grids borrowed the same way, and the towns an air unit may reach from the
//     kept list of the tiles that hold a resource (operate_lists.cpp);
//   - the step fills of the anti-air and air ranges and the resource strength flood on borrowed
//     grids the same way (step_edge_fill.h, resource_strength.cpp);
//   - a ship flood's answers of the tiles entered on borrowed flood nodes (movement_range.cpp);
//   - the land supply spread's best offers on borrowed flood nodes (supply_spread.h);
//   - the kept list of the tiles that hold a resource in place of the walks over the map
//     (resource_cells.h);
//   - the computer's fog rebuild reading only the places of reported change and the cells that hold
//     something while every change was reported at its place (a new fog map of the side to move, which
//     writes none of the layers it reads, keeping the places: movement_grids.h), passing bare cells without reading
//     their tiles while no tile changed sides, and its grid of the cells next to a unit of the viewing
//     side kept from one rebuild to the next, with its answers away from the changed cells
//     (kept_ai_fog.h), its rebuild from nothing passing the
//     cells without a unit or resource at a glance, and its new map written over the one the campaign
//     alone holds (fog_of_war.cpp);
//   - the side to move's fog rebuild passing the cells without a unit or resource at a glance
//     (fog_of_war.cpp);
//   - both fogs' rebuilds passing the pages of cells never made on the unit and resource layers
//     (and the trench layer, for the kept fog's reads of every cell) without a look at their cells
//     (fog_of_war.cpp);
//   - the assessment's grids of power and threat used again from one pass to the next, zeroed where
//     the last pass wrote (assessment_grids.h);
//   - closing in on a town refusing a reach with no tile within five hexes of it without the
//     destination search (defence_rules.cpp);
//   - the best-attack search leaving out the target search of an empty strike list
//     (best_attack_position.cpp);
//   - a fleet ship already measured by the plain range not measured and searched again
//     (fleet_voyage_pass.cpp);
//   - a ship sailing to its best attack keeping the range measured for that search
//     (naval_combat_pass.cpp);
//   - the reach test's movement flood of a land unit or a ship stopping where it queues the target
//     (unit_reach.cpp, movement_range.cpp);
//   - a strike fill of the reach tests refusing a target beyond the unit's strike range without
//     filling (strike_range.cpp);
//   - the reach searches refusing a target with no unit to test within their range, from the index
//     of the units, before their fill (unit_reach.cpp);
//   - the records of the generic path search kept by their start, goal and map size, which is all
//     the search reads (generic_path_list.cpp);
//   - the search for the enemy raider nearest a hunter looking only at the tiles of the unit index
//     and those the raider map ever wrote (convoy_positions.cpp).
//
// The switch is the process's, not a game's, since some working state (the flood nodes) belongs to the
// thread and knows no game. Only tests turn it off. Turning it over mid-game is safe: the kept answers
// still hear every reported change while it is off, and are not read.
namespace qz7 {

bool shortcuts_on();

// Turns the shortcuts off for its lifetime and back to what they were after.
class PlainWay {
  public:
    PlainWay();
    ~PlainWay();
    PlainWay(const PlainWay&) = delete;
    PlainWay& operator=(const PlainWay&) = delete;

  private:
    bool was_on_;
};

}  // namespace qz7
