# Regions of the map that the scripted events hand over or name as a whole, in degrees: a land cell of
# the region's country whose centre lies in the outline. A cell belongs to the first region that holds
# it. Each region gets one character of the regions grid.

REGIONS = [
    # Serbia south of the Shar and Kopaonik ranges, won in 1913 and claimed by Bulgaria.
    ("vardar_macedonia", "serbia", "v", [(20.4, 42.55), (21.6, 42.75), (22.9, 42.55), (22.9, 40.8), (20.4, 40.8)]),
    # Nis, the Toplica valley and Pirot: occupied, but not handed to anybody when Serbia falls, so
    # that insurgents can rise in Serbian land.
    ("morava", "serbia", "n", [(21.0, 43.7), (23.0, 43.7), (23.0, 42.6), (21.0, 42.6)]),
    ("old_serbia", "serbia", "s", [(18.8, 45.2), (23.0, 45.2), (23.0, 42.3), (18.8, 42.3)]),
    ("montenegro", "montenegro", "m", [(18.0, 43.8), (20.6, 43.8), (20.6, 41.7), (18.0, 41.7)]),
    # The Ottoman bank of the lower Maritsa, with the railway from Philippopolis to Dedeagatch; at
    # this scale it is the one cell of Adrianople west of the river.
    ("maritsa", "ottoman_empire", "t", [(25.6, 42.1), (26.9, 42.1), (26.9, 40.6), (25.6, 40.6)]),
    ("dobruja", "romania", "d", [(26.6, 44.2), (28.1, 43.5), (28.8, 43.6), (29.9, 45.3), (28.2, 45.5),
                                 (27.9, 44.6), (27.0, 44.3)]),
    ("russian_poland", "russia", "p", [(17.5, 54.0), (23.9, 54.0), (24.2, 50.2), (17.5, 50.2)]),
    ("courland_lithuania", "russia", "c", [(20.5, 57.9), (27.5, 57.9), (26.9, 54.0), (20.5, 54.0)]),
]
