/*
 * Checks which sound is picked for an attack, a movement, a resource, an explosion and the paired
 * effects. Tests that depend on chance first set the clock with at_millisecond, because the
 * millisecond drives the draw and makes the variant predictable. The call then runs inside
 * sounding(), which turns the buffer number the backend logged back into a name to compare.
 * Buffers go on playing from one call to the next within a test.
 */
#include "engine/records/game_object.h"
#include "sound_fixture.h"

namespace qz7::test {
namespace {

class Choice : public GameSoundTest {
  protected:
    // The one sound a call started (empty for none).
    template <class F>
    std::string sounding(F f) {
        backend->sound_log.clear();
        f();
        std::vector<int> numbers = played();
        if (numbers.empty()) return "";
        EXPECT_EQ(numbers.size(), 1u);
        // credits, intro and load are passed over before game_set_number is asked, since the game
        // set makes no buffers for them.
        for (const Sound::BufferRow& row : Sound::buffer_rows())
            if (row.name != "credits" && row.name != "intro" && row.name != "load" &&
                game_set_number(row.name) == numbers.front())
                return std::string(row.name);
        // A number that belongs to no row gives a name no table expects, so the comparison fails
        // instead of passing for silence.
        return "?";
    }
};

// The expected values fit low + ms * (high - low) / 1000 with the added part rounded to the
// nearest whole number. For 1 to 100, 5 ms adds 0.495 and gives 1, while 6 ms adds 0.594 and gives
// 2. The range may run downwards: from -10 to -20, 999 ms adds -9.99 and gives -20.
TEST_F(Choice, ClockDrawFollowsTheMillisecond) {
    struct Case {
        int ms, low, high, expected;
    } cases[] = {
        {0, 1, 100, 1}, {5, 1, 100, 1}, {6, 1, 100, 2}, {499, 1, 100, 50}, {500, 1, 100, 51},
        {995, 1, 100, 100}, {999, 1, 100, 100}, {999, -10, -20, -20}, {500, 0, 3, 2},
    };
    for (const Case& c : cases) {
        at_millisecond(c.ms);
        EXPECT_EQ(Sound::random_integer(c.low, c.high), c.expected) << c.ms;
    }
}

// The three-way split lies at the thirds of a draw from 1 to 100: 328 ms draws 33 and 329 ms 34,
// 661 ms draws 66 and 662 ms 67. Defender kind 12 leads to other battle sounds, and attacker kinds
// 0, 8, 21 and 22 must stay silent.
TEST_F(Choice, AttackSoundByKinds) {
    struct Case {
        int32_t attacker, defender;
        int ms;
        const char* expected;
    } cases[] = {
        {2, 3, 328, "battle1"},   {2, 3, 329, "battle2"},  {2, 3, 661, "battle2"},
        {2, 3, 662, "battle3"},   {3, 12, 0, "battle4"},   {1, 12, 999, "battle6"},
        {23, 2, 500, "battle2"},  {12, 12, 0, "battle9"},  {12, 12, 999, "battle10"},
        {12, 2, 0, "battle7"},    {12, 2, 999, "battle8"}, {7, 2, 0, "cavalry_attack"},
        {9, 2, 0, "artillery_attack1"}, {9, 2, 999, "artillery_attack2"}, {10, 2, 0, "rail_gun_attack"},
        {11, 2, 999, "airship_attack2"}, {13, 2, 0, "air_fleet_attack1"}, {14, 2, 0, "tactical_bomber_attack1"},
        {15, 2, 999, "bomber_attack2"}, {18, 20, 0, "depth_charge_attack"}, {16, 17, 0, "naval_attack"},
        {20, 16, 0, "torpedo_attack"}, {0, 2, 0, ""}, {8, 2, 0, ""}, {21, 2, 0, ""}, {22, 2, 0, ""},
    };
    for (const Case& c : cases) {
        at_millisecond(c.ms);
        EXPECT_EQ(sounding([&] { sound->play_attack_sound(c.attacker, c.defender, unit(c.attacker)); }),
                  c.expected)
            << c.attacker << " on " << c.defender << " at " << c.ms;
    }
    Ref<Unit> carrier = unit(19);
    at_millisecond(0);
    EXPECT_EQ(sounding([&] { sound->play_attack_sound(19, 2, carrier); }), "air_fleet_attack1");
    carrier.cast<Carrier>()->mode = 1;
    EXPECT_EQ(sounding([&] { sound->play_attack_sound(19, 2, carrier); }), "tactical_bomber_attack1");
}

// Motorisation replaces the own sound of kinds 3 and 11 but not that of kind 12, which keeps its
// tank sound.
TEST_F(Choice, MovementSoundByKindAndMotorisation) {
    struct Case {
        int32_t kind;
        bool motorized;
        int ms;
        const char* expected;
    } cases[] = {
        {0, false, 0, "hq_movement1"},        {2, false, 0, "corps_army_movement1"},
        {6, false, 999, "corps_army_movement2"}, {3, true, 0, "motorized_movement"},
        {11, true, 0, "motorized_movement"},  {11, false, 0, "airship_movement"},
        {7, false, 999, "cavalry_movement2"}, {8, false, 0, "artillery_movement"},
        {9, false, 0, "artillery_movement"},  {10, false, 0, "rail_gun_movement"},
        {21, false, 0, "partisans_movement"}, {12, true, 999, "tank_movement2"},
        {14, false, 0, "tactical_bomber_movement1"}, {15, false, 999, "bomber_movement2"},
        {17, false, 0, "naval_movement"},     {19, false, 0, "naval_movement"},
        {20, false, 0, "sub_movement"},       {22, false, 0, "transport_movement"},
        {23, false, 0, "amphibious_transport"},
    };
    for (const Case& c : cases) {
        at_millisecond(c.ms);
        EXPECT_EQ(sounding([&] { sound->play_movement_sound(unit(c.kind), c.motorized); }), c.expected)
            << c.kind;
    }
    // Air fleets by strength, whatever the clock.
    for (int ms : {0, 999}) {
        at_millisecond(ms);
        // Strength 4 takes the second sound and 5 the first; the level is left at 0 because
        // aircraft change to jet sounds from level 5.
        EXPECT_EQ(sounding([&] { sound->play_movement_sound(unit(13, 0, 4), false); }), "air_fleet_movement2");
        EXPECT_EQ(sounding([&] { sound->play_movement_sound(unit(13, 0, 5), false); }), "air_fleet_movement1");
    }
    Ref<Unit> paratroops = unit(6);
    EXPECT_EQ(sounding([&] { sound->play_movement_sound(paratroops, true); }), "motorized_movement");
    // Being prepared comes before motorisation: the same call with the same flag now gives the
    // transport sound.
    paratroops.cast<Paratroops>()->prepared = true;
    EXPECT_EQ(sounding([&] { sound->play_movement_sound(paratroops, true); }), "paratroops_transport");
}

// The index picks the style inside a kind. Villages run from 9 to 16 and Asian ones from 17 to 24,
// with silence on both sides. For kind 5, indices 53 to 60 give the sound numbered index - 52, so
// 53 is capital1 and 60 is capital8; when occupied, 53 gives the western sound, as 61 does anyway.
TEST_F(Choice, ResourceSoundByKindIndexAndOccupation) {
    struct Case {
        int32_t kind, index;
        bool occupied;
        const char* expected;
    } cases[] = {
        {0, 3, false, "port"}, {1, 0, false, "oil"}, {2, 99, false, "mine"},
        {3, 8, false, ""}, {3, 9, false, "village"}, {3, 16, false, "village"}, {3, 17, false, "village_asian"},
        {3, 24, false, "village_asian"}, {3, 25, false, ""},
        {4, 33, false, "city_western"}, {4, 41, false, "city_western"}, {4, 34, false, "city_eastern"},
        {4, 35, false, "city_middle_eastern"}, {4, 36, false, "city_asian"}, {4, 44, false, "city_asian"},
        {4, 45, false, ""}, {5, 45, false, "capital_western"}, {5, 50, false, "capital_western"},
        {5, 46, false, "capital_eastern"}, {5, 47, false, "capital_middle_eastern"}, {5, 52, false, "capital_asian"},
        {5, 53, false, "capital1"}, {5, 60, false, "capital8"}, {5, 53, true, "capital_western"},
        {5, 61, false, "capital_western"}, {6, 0, false, ""}, {7, 0, false, ""},
    };
    for (const Case& c : cases) {
        Ref<Resource> resource = make_ref<Resource>();
        resource->id = c.kind;
        resource->index = c.index;
        EXPECT_EQ(sounding([&] { sound->play_resource_sound(resource, c.occupied); }), c.expected)
            << c.kind << "/" << c.index;
    }
}

// These calls must stay in this order: sounding() clears the log but leaves the buffers playing,
// and a sound still playing changes the next choice.
TEST_F(Choice, ExplosionAndHqMovementFollowWhatStillPlays) {
    EXPECT_EQ(sounding([&] { sound->play_explosion(Ref<Unit>()); }), "explosion1");
    // The first explosion lasts two seconds, so it still plays now.
    EXPECT_EQ(sounding([&] { sound->play_explosion(Ref<Unit>()); }), "explosion2");
    EXPECT_EQ(sounding([&] { sound->play_explosion(unit(3)); }), "explosion2");
    EXPECT_EQ(sounding([&] { sound->play_explosion(unit(17)); }), "explosion3");
    EXPECT_EQ(sounding([&] { sound->play_explosion(unit(11)); }), "explosion3");
    EXPECT_EQ(sounding([&] { sound->play_explosion(unit(15)); }), "explosion3");

    EXPECT_EQ(sounding([&] { sound->play_hq_movement(); }), "hq_movement1");
    EXPECT_EQ(sounding([&] { sound->play_hq_movement(); }), "hq_movement2");
}

// 499 and 500 are the last millisecond of the first half and the first of the second; a draw from
// 1 to 100 turns them into 50 and 51.
TEST_F(Choice, TwoVariantChoosersSplitAtHalf) {
    struct Case {
        void (Sound::*choose)();
        const char* first;
        const char* second;
    } cases[] = {
        {&Sound::play_fortification_destroyed, "fortification_destroyed1", "fortification_destroyed2"},
        {&Sound::play_landing_casualty, "landing_casualty1", "landing_casualty2"},
        {&Sound::play_storm, "storm1", "storm2"},
        {&Sound::play_war, "war1", "war2"},
    };
    for (const Case& c : cases) {
        at_millisecond(499);
        EXPECT_EQ(sounding([&] { (sound.get()->*c.choose)(); }), c.first);
        at_millisecond(500);
        EXPECT_EQ(sounding([&] { (sound.get()->*c.choose)(); }), c.second);
    }
    at_millisecond(500);
    EXPECT_EQ(sounding([&] { sound->play_interceptors(unit(13, 5)); }), "jet_interceptors");
    at_millisecond(0);
    EXPECT_EQ(sounding([&] { sound->play_escorts(unit(13)); }), "escorts1");
}

}  // namespace
}  // namespace qz7::test
