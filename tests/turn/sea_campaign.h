#pragma once
// A small sea campaign for the convoy and storm tests.

namespace qz7::testing {

// Two coasts across a sea: Germany and three small countries to the west, Italy to the east, a port on
// every coast tile.
inline constexpr const char* kConvoyCampaign = R"(
[campaign]
name = "Convoy Test"
start_date = 1914-08-01
end_date = 1915-08-01
center_position = [7, 3]
first_side = "axis"

[economy]
turn_length = 7
collect = true

[[weather_zone]]
name = "Sea"
climate = "temperate"
ground = { spring = [100, 0, 0], summer = [100, 0, 0], fall = [100, 0, 0], winter = [100, 0, 0] }
weather = { spring = [100, 0, 0, 0], summer = [100, 0, 0, 0], fall = [100, 0, 0, 0], winter = [100, 0, 0, 0] }
sea = { spring = [100, 0, 0], summer = [100, 0, 0], fall = [100, 0, 0], winter = [100, 0, 0] }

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

}  // namespace qz7::testing
