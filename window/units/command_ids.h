#pragma once
// The command ids that the unit context menu and its popups carry to on_menu_command. The same id
// can stand in several submenus (53, 51, 63, 64): what it does depends on the unit it is given for.
#include <cstdint>

namespace qz7::command {

constexpr int32_t options = 28;

constexpr int32_t reinforce = 34;
constexpr int32_t elite_reinforce = 35;
constexpr int32_t upgrade_resource = 36;
constexpr int32_t upgrade_unit = 37;
constexpr int32_t operate = 38;
constexpr int32_t transport = 39;
constexpr int32_t amphibious_transport = 40;
constexpr int32_t unload = 41;
constexpr int32_t disband = 42;
constexpr int32_t rename = 44;
constexpr int32_t river_properties = 45;
constexpr int32_t terrain_properties = 46;
constexpr int32_t resource_properties = 47;
constexpr int32_t unit_properties = 48;
constexpr int32_t entrench = 49;
constexpr int32_t hunt = 50;
constexpr int32_t silent = 51;
constexpr int32_t raider = 52;
// Auto for air fleets, carriers' patrols and artillery; automatic attachment for headquarters.
constexpr int32_t automatic = 53;
constexpr int32_t intercept = 54;
constexpr int32_t escort = 55;
constexpr int32_t ground = 56;
constexpr int32_t hq_auto_assisted = 57;
constexpr int32_t hq_manual = 58;
constexpr int32_t prepare = 59;
constexpr int32_t fortify = 60;
constexpr int32_t attach = 61;
constexpr int32_t detach = 62;
// Fighter or recon for carriers, by the era of the campaign.
constexpr int32_t carrier_fighter = 63;
// Naval tactical or recon and bomb.
constexpr int32_t carrier_naval_tactical = 64;
constexpr int32_t carrier_mix = 65;
constexpr int32_t carrier_reinforce = 66;
constexpr int32_t carrier_elite_reinforce = 67;
constexpr int32_t sleep = 68;
constexpr int32_t cancel = 69;
// The k-th name of the sack submenu carries first_sack + k - 1, for k from 1 to sack_count.
constexpr int32_t first_sack = 70;
constexpr int32_t sack_count = 40;
constexpr int32_t last_sack = first_sack + sack_count - 1;

}  // namespace qz7::command
