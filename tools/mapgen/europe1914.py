#!/usr/bin/env python3
"""Writes the map, weather and forces sources of the campaign "Europe 1914" from the hand-placed
geography beside this script (coasts, borders, terrain, rivers, rails, places and forces of 1914, all
in degrees). The written TOML files are what the campaign compiler reads; run this again after
changing the geography:

    python3 tools/mapgen/europe1914.py data/campaigns/europe1914
"""
import heapq
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from borders1914 import BOXES, CELL_OWNERS, OWNERS  # noqa: E402
from forces1914 import INITIAL, ON_MAP  # noqa: E402
from geo1914 import INLAND_SEAS, ISLANDS, MAINLAND, PARTED_ISLANDS, SMALL_ISLANDS  # noqa: E402
from regions1914 import REGIONS  # noqa: E402
from places1914 import (BOX_RESOURCES, CELLS, CENTRES, FORTRESSES, NO_SEAT, PLACE_CELLS, PLACES, RAILS,  # noqa: E402
                        RESOURCES, RIVERS, TERRAIN)

W, H = 120, 60
LON0, LAT0 = -16.0, 71.5
DLON, DLAT = 75.0 / W, 41.5 / H

LAND, SEA, COAST = 1, 2, 3


def centre(x, y):
    return LON0 + (x + 0.5) * DLON, LAT0 - (y + 0.5 + 0.5 * (x % 2)) * DLAT


def cell_of(lon, lat):
    x = int(math.floor((lon - LON0) / DLON))
    y = int(math.floor((LAT0 - lat) / DLAT - 0.5 * (x % 2)))
    return x, y


def screen(lon, lat):
    """Degrees to the screen plane of cell centres: a cell (x, y) sits at (x, y + x % 2 / 2)."""
    return (lon - LON0) / DLON - 0.5, (LAT0 - lat) / DLAT - 0.5


def inside(poly, lon, lat):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > lat) != (yj > lat) and lon < (xj - xi) * (lat - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def neighbours(x, y):
    odd = x % 2
    return [(x, y - 1), (x + 1, y if odd else y - 1), (x + 2, y), (x + 1, y + 1 if odd else y),
            (x, y + 1), (x - 1, y + 1 if odd else y), (x - 2, y), (x - 1, y if odd else y - 1)]


def on_map(x, y):
    return 0 <= x < W and 0 <= y < H


def in_frame(x, y):
    return x == 0 or x == W - 1 or y == H - 1 or y == 0


def point(c):
    """A cell's centre in the screen plane."""
    return c[0], c[1] + 0.5 * (c[0] % 2)


def dist(a, b):
    (ax, ay), (bx, by) = point(a), point(b)
    return math.hypot(ax - bx, ay - by)


def nearest(start, fits, radius=6, towards=None):
    """The closest cell to start that fits, by screen distance. Cells the same distance from start go
    to the one nearest the screen point towards (a place's own degrees), so a town pushed out of a
    taken cell lands on its own side of it; without towards the first one scanned wins."""
    best = None
    for dx in range(-2 * radius, 2 * radius + 1):
        for dy in range(-radius, radius + 1):
            c = (start[0] + dx, start[1] + dy)
            if on_map(*c) and fits(c):
                d = round(dist(start, c), 9)
                own = 0.0
                if towards is not None:
                    cx, cy = point(c)
                    own = math.hypot(cx - towards[0], cy - towards[1])
                if best is None or (d, own) < best[:2]:
                    best = (d, own, c)
    return best[2] if best else None


def segments_cross(p1, p2, q1, q2):
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2 = orient(q1, q2, p1), orient(q1, q2, p2)
    d3, d4 = orient(p1, p2, q1), orient(p1, p2, q2)
    return d1 * d2 < 0 and d3 * d4 < 0


class Map:
    def __init__(self):
        self.surface = [[SEA] * W for _ in range(H)]
        self.owner = [[0] * W for _ in range(H)]
        self.terrain = [[None] * W for _ in range(H)]
        self.weather = [[0] * W for _ in range(H)]
        self.notes = []

    def land(self, c):
        return self.surface[c[1]][c[0]] != SEA

    def coastal(self, c):
        return any(on_map(*n) and self.surface[n[1]][n[0]] == SEA for n in neighbours(*c))


def build_surface(m):
    for y in range(H):
        for x in range(W):
            lon, lat = centre(x, y)
            land = inside(MAINLAND, lon, lat) or any(inside(p, lon, lat) for p in ISLANDS.values())
            if any(inside(p, lon, lat) for p in INLAND_SEAS.values()):
                land = False
            m.surface[y][x] = LAND if land else SEA
    for lon, lat in SMALL_ISLANDS.values():
        x, y = cell_of(lon, lat)
        m.surface[y][x] = LAND
    # Straits narrower than a cell: the Dardanelles, the Bosporus, Gibraltar, the Danish straits and
    # the Kerch strait stay open to ships, and so does the mouth of the White Sea.
    for line in ([(26.2, 40.05), (26.45, 40.25), (26.7, 40.4)], [(29.0, 41.05), (29.1, 41.25)],
                 [(-6.2, 35.95), (-5.7, 35.95), (-5.2, 35.95)], [(12.7, 55.7), (12.75, 56.1)],
                 [(10.9, 55.5), (11.0, 56.0)], [(36.55, 45.25), (36.6, 45.45)],
                 [(39.5, 66.0), (40.5, 66.3), (41.5, 66.6), (42.5, 66.9)],
                 [(39.5, 66.4), (40.5, 66.7), (41.5, 67.0), (42.5, 67.3)]):
        for i in range(len(line) - 1):
            for k in range(11):
                t = k / 10.0
                lon = line[i][0] + (line[i + 1][0] - line[i][0]) * t
                lat = line[i][1] + (line[i + 1][1] - line[i][1]) * t
                x, y = cell_of(lon, lat)
                m.surface[y][x] = SEA
    # The Gibraltar rock stays British land beside the open strait.
    gx, gy = cell_of(-5.35, 36.14)
    m.surface[gy][gx] = LAND
    for name, (x0, y0, x1, y1) in BOXES:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                m.surface[y][x] = LAND
    for y in range(H):
        for x in range(W):
            # Row 1 stays sea too: the tip of Finnmark would otherwise cut the Barents Sea off from
            # the Atlantic, since the frame row above it is never entered.
            if in_frame(x, y) or y == 1:
                m.surface[y][x] = SEA


def build_owners(m):
    for y in range(H):
        for x in range(W):
            if not m.land((x, y)):
                continue
            lon, lat = centre(x, y)
            for name, poly in OWNERS:
                if inside(poly, lon, lat):
                    m.owner[y][x] = name
                    break
    gx, gy = cell_of(-5.35, 36.14)
    m.owner[gy][gx] = "uk"
    for (x, y), name in CELL_OWNERS.items():
        if not m.land((x, y)):
            m.notes.append("cell (%d, %d) given to %s is no land" % (x, y, name))
        m.owner[y][x] = name
    for name, (x0, y0, x1, y1) in BOXES:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                m.owner[y][x] = name
    # Land no outline holds goes to the nearest owned land.
    changed = True
    while changed:
        changed = False
        for y in range(H):
            for x in range(W):
                if m.land((x, y)) and m.owner[y][x] == 0:
                    for n in neighbours(x, y):
                        if on_map(*n) and m.land(n) and m.owner[n[1]][n[0]] != 0:
                            m.owner[y][x] = m.owner[n[1]][n[0]]
                            changed = True
                            break
    # Islands apart from any outline go to the nearest owned land across the water.
    for y in range(H):
        for x in range(W):
            if m.land((x, y)) and m.owner[y][x] == 0:
                c = nearest((x, y), lambda d: m.land(d) and m.owner[d[1]][d[0]] != 0)
                m.owner[y][x] = m.owner[c[1]][c[0]]
                m.notes.append("island cell (%d, %d) goes to %s" % (x, y, m.owner[y][x]))


# Land steps over open water between two shores: the straight step east or west reaches a cell two
# columns away, over the two cells between, and where both of those are sea it crosses a gulf.
# - Venice (45, 37) and Pola (47, 37), either side of the Gulf of Venice, some 110 km of water apart.
#   Without the closed step Venice's cell touched Pola's by land: the Italian armies gathering at
#   Venice walked into Istria behind the Isonzo in the summer of 1915 and went on by Fiume into
#   Croatia. In the war no Italian soldier set foot in Istria before the armistice.
WATER_STEPS = [((45, 37), (47, 37))]


def build_coastlines(m):
    """The sides of each cell whose land steps the water of a parted island closes: every land side
    between a parted island's cell and any other cell, noted on both cells; and the steps over a gulf
    of WATER_STEPS, on both cells."""
    m.coastlines = {}
    islands = {cell_of(*SMALL_ISLANDS[name]) for name in PARTED_ISLANDS}
    for c in sorted(islands):
        for d, n in enumerate(neighbours(*c)):
            if on_map(*n) and m.land(n):
                m.coastlines.setdefault(c, set()).add(COMPASS[d])
                back = neighbours(*n).index(c)
                m.coastlines.setdefault(n, set()).add(COMPASS[back])
    for a, b in WATER_STEPS:
        between = [n for n in neighbours(*a) if n in neighbours(*b)]
        if b not in neighbours(*a) or not m.land(a) or not m.land(b) or any(m.land(n) for n in between):
            m.notes.append("water step %s - %s: not a step over open water" % (a, b))
            continue
        m.coastlines.setdefault(a, set()).add(COMPASS[neighbours(*a).index(b)])
        m.coastlines.setdefault(b, set()).add(COMPASS[neighbours(*b).index(a)])


def build_terrain(m):
    for kind, poly in TERRAIN:
        for y in range(H):
            for x in range(W):
                if m.land((x, y)) and inside(poly, *centre(x, y)):
                    m.terrain[y][x] = kind
    for name, (x0, y0, x1, y1) in BOXES:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                m.terrain[y][x] = None


def build_regions(m):
    m.regions = [[None] * W for _ in range(H)]
    for name, country, _, poly in REGIONS:
        for y in range(H):
            for x in range(W):
                if m.regions[y][x] is None and m.owner[y][x] == country and inside(poly, *centre(x, y)):
                    m.regions[y][x] = name
        if not any(name in row for row in m.regions):
            m.notes.append("region %s holds no cell" % name)


# Weather zones: (name, climate, ground, weather, sea). Rows are spring, summer, fall, winter, then the
# fixed periods may_jun, sep_oct, dec, mar (omitted rows are unused). Percentages sum to 100.
SEA_CALM = {"spring": [85, 15, 0], "summer": [95, 5, 0], "fall": [75, 25, 0], "winter": [60, 40, 0]}
ZONES = [
    ("Atlantic", "temperate", None, None, {"spring": [75, 25, 0], "summer": [85, 15, 0], "fall": [65, 35, 0],
                                           "winter": [50, 50, 0]}),
    ("North Sea and Channel", "temperate", None, None, {"spring": [80, 20, 0], "summer": [90, 10, 0],
                                                        "fall": [70, 30, 0], "winter": [55, 45, 0]}),
    ("Baltic", "temperate", None, None, {"spring": [85, 10, 5], "summer": [95, 5, 0], "fall": [75, 25, 0],
                                         "winter": [45, 20, 35]}),
    ("Mediterranean", "temperate", None, None, {"spring": [90, 10, 0], "summer": [98, 2, 0],
                                                "fall": [85, 15, 0], "winter": [75, 25, 0]}),
    ("Black Sea and Caspian", "temperate", None, None, {"spring": [85, 15, 0], "summer": [95, 5, 0],
                                                        "fall": [75, 25, 0], "winter": [60, 30, 10]}),
    ("Arctic", "frozen", None, None, {"spring": [50, 20, 30], "summer": [80, 20, 0], "fall": [50, 30, 20],
                                      "winter": [20, 20, 60]}),
    ("Western Europe", "temperate",
     {"spring": [80, 20, 0], "summer": [90, 10, 0], "fall": [65, 35, 0], "winter": [50, 40, 10]},
     {"spring": [70, 30, 0, 0], "summer": [85, 15, 0, 0], "fall": [60, 40, 0, 0], "winter": [50, 35, 15, 0]},
     SEA_CALM),
    ("Central Europe", "temperate",
     {"spring": [80, 20, 0], "summer": [92, 8, 0], "fall": [65, 35, 0], "winter": [40, 30, 30]},
     {"spring": [70, 30, 0, 0], "summer": [85, 15, 0, 0], "fall": [60, 40, 0, 0], "winter": [45, 25, 30, 0]},
     SEA_CALM),
    ("Eastern Europe", "temperate",
     {"spring": [60, 35, 5], "summer": [90, 10, 0], "fall": [55, 40, 5], "winter": [20, 10, 70],
      "sep_oct": [40, 60, 0], "mar": [10, 60, 30]},
     {"spring": [70, 25, 5, 0], "summer": [85, 15, 0, 0], "fall": [60, 30, 10, 0], "winter": [35, 10, 55, 0]},
     SEA_CALM),
    ("Northern Russia", "frozen",
     {"spring": [40, 30, 30], "summer": [85, 15, 0], "fall": [40, 30, 30], "winter": [0, 0, 100]},
     {"spring": [60, 20, 20, 0], "summer": [80, 20, 0, 0], "fall": [50, 20, 30, 0], "winter": [30, 0, 70, 0]},
     SEA_CALM),
    ("Scandinavia", "frozen",
     {"spring": [50, 20, 30], "summer": [85, 15, 0], "fall": [50, 20, 30], "winter": [0, 0, 100]},
     {"spring": [60, 20, 20, 0], "summer": [80, 20, 0, 0], "fall": [50, 25, 25, 0], "winter": [30, 0, 70, 0]},
     SEA_CALM),
    ("Alps and Carpathians", "temperate",
     {"spring": [60, 20, 20], "summer": [90, 10, 0], "fall": [55, 25, 20], "winter": [10, 10, 80]},
     {"spring": [55, 25, 20, 0], "summer": [80, 20, 0, 0], "fall": [50, 25, 25, 0], "winter": [25, 5, 70, 0]},
     SEA_CALM),
    ("Balkans", "temperate",
     {"spring": [75, 25, 0], "summer": [95, 5, 0], "fall": [65, 30, 5], "winter": [40, 25, 35]},
     {"spring": [70, 30, 0, 0], "summer": [90, 10, 0, 0], "fall": [65, 30, 5, 0], "winter": [45, 20, 35, 0]},
     SEA_CALM),
    ("Anatolia and Caucasus", "temperate",
     {"spring": [75, 20, 5], "summer": [97, 3, 0], "fall": [75, 20, 5], "winter": [30, 15, 55]},
     {"spring": [75, 20, 5, 0], "summer": [95, 5, 0, 0], "fall": [70, 20, 10, 0], "winter": [35, 10, 55, 0]},
     SEA_CALM),
    ("Middle East and North Africa", "desert",
     {"spring": [95, 5, 0], "summer": [100, 0, 0], "fall": [95, 5, 0], "winter": [85, 15, 0]},
     {"spring": [80, 5, 0, 15], "summer": [80, 0, 0, 20], "fall": [85, 5, 0, 10], "winter": [85, 10, 0, 5]},
     SEA_CALM),
    ("Iberia and Italy", "temperate",
     {"spring": [85, 15, 0], "summer": [97, 3, 0], "fall": [75, 25, 0], "winter": [60, 35, 5]},
     {"spring": [75, 25, 0, 0], "summer": [95, 5, 0, 0], "fall": [70, 30, 0, 0], "winter": [60, 30, 10, 0]},
     SEA_CALM),
]
ZONE = {z[0]: i + 1 for i, z in enumerate(ZONES)}


def sea_zone(lon, lat):
    if lat > 66.0 and lon > 15.0 or (lat > 63.5 and lon > 32.0):
        return "Arctic"
    if 26.0 < lon and 40.2 < lat < 48.0 and not (lon < 29.5 and lat < 40.9):
        return "Black Sea and Caspian"
    if lon > 46.0:
        return "Black Sea and Caspian"
    if 9.5 < lon < 31.0 and 53.3 < lat < 66.0 and not (lon < 12.0 and lat > 56.6) and not (lon < 15.0 and lat > 58.5):
        return "Baltic"
    if lat < 46.0 and lon > -5.6:
        return "Mediterranean"
    if -5.5 < lon < 12.0 and 48.4 < lat < 62.0:
        return "North Sea and Channel"
    return "Atlantic"


def land_zone(m, x, y):
    lon, lat = centre(x, y)
    owner = m.owner[y][x]
    if owner in ("usa", "canada"):
        return "Western Europe"
    if owner in ("norway", "sweden") or (owner == "russia" and lon < 31.5 and lat > 59.8):
        return "Scandinavia"
    if owner == "russia" and lat > 57.0:
        return "Northern Russia"
    if m.terrain[y][x] == "mountain" and 5.0 < lon < 27.0 and 44.0 < lat < 50.0:
        return "Alps and Carpathians"
    if lat < 37.0 and lon < 36.0 or owner in ("egypt", "morocco_fr", "morocco_sp", "tunisia"):
        return "Middle East and North Africa" if owner not in ("greece", "italy") or lat < 34.0 else "Iberia and Italy"
    if owner == "ottoman_empire" and lat < 36.9 or owner == "persia" and lat < 35.5:
        return "Middle East and North Africa"
    if owner == "russia" and lon > 50.0 and lat < 45.0:
        return "Middle East and North Africa"
    if owner in ("ottoman_empire", "persia") or (owner == "russia" and lat < 45.0):
        return "Anatolia and Caucasus" if lon > 26.5 or lat < 40.5 else "Balkans"
    if owner in ("spain", "portugal", "italy", "morocco_sp") or lat < 38.0:
        return "Iberia and Italy"
    if owner in ("serbia", "montenegro", "albania", "greece", "bulgaria") or (
            owner == "austria_hungary" and lat < 45.4 and lon > 14.5):
        return "Balkans"
    if owner in ("russia", "romania") or (owner == "austria_hungary" and lon > 19.0):
        return "Eastern Europe"
    if owner in ("uk", "france", "belgium", "holland"):
        return "Western Europe"
    return "Central Europe"


def build_weather(m):
    for y in range(H):
        for x in range(W):
            lon, lat = centre(x, y)
            m.weather[y][x] = ZONE[land_zone(m, x, y) if m.land((x, y)) else sea_zone(lon, lat)]


def place_resources(m):
    placed = {}
    wanted = ([(k, n, cell_of(lon, lat), screen(lon, lat)) for k, n, lon, lat in RESOURCES] +
              [(k, n, c, None) for k, n, c in BOX_RESOURCES])
    for kind, name, c, _ in wanted:
        if name in CELLS:
            c = CELLS[name]
            if kind == "port":
                if not (m.land(c) and m.coastal(c)):
                    m.notes.append("the port %s is given a cell off the coast" % name)
                m.surface[c[1]][c[0]] = COAST
            placed[c] = (kind, name)
    for kind, name, c, own in wanted:
        if name in CELLS:
            continue
        if kind == "port":
            if not (m.land(c) and m.coastal(c)) or c in placed:
                c = nearest(c, lambda d: m.land(d) and m.coastal(d) and not in_frame(*d) and d not in placed,
                            towards=own)
        elif not m.land(c) or c in placed:
            c = nearest(c, lambda d: m.land(d) and not in_frame(*d) and d not in placed, radius=2, towards=own)
        if c is None:
            m.notes.append("no cell for %s %s" % (kind, name))
            continue
        if kind == "port":
            m.surface[c[1]][c[0]] = COAST
        placed[c] = (kind, name)
    # A fortress belongs to its country whatever the outlines say of its cell.
    for c, (kind, name) in placed.items():
        if name in FORTRESSES and m.owner[c[1]][c[0]] != FORTRESSES[name][0]:
            m.notes.append("%s goes to %s from %s" % (name, FORTRESSES[name][0], m.owner[c[1]][c[0]]))
            m.owner[c[1]][c[0]] = FORTRESSES[name][0]
    return placed


def place_places(m, placed):
    """Named cells without a resource: open sea for the sea places, land without a resource for the others.
    The hand-placed cells of PLACE_CELLS are taken first; the others go to the nearest cell left."""
    out = {}
    kinds = {name: surface for name, surface, _, _ in PLACES}

    def fits(d, surface):
        if in_frame(*d) or d in out.values():
            return False
        return m.surface[d[1]][d[0]] == SEA if surface == "sea" else m.land(d) and d not in placed

    for name, c in PLACE_CELLS.items():
        if name not in kinds or not fits(c, kinds[name]):
            m.notes.append("the place %s cannot have the cell %s" % (name, c))
            continue
        out[name] = c
    for name, surface, lon, lat in PLACES:
        if name in PLACE_CELLS:
            continue
        c = cell_of(lon, lat)
        if not fits(c, surface):
            c = nearest(c, lambda d: fits(d, surface), towards=screen(lon, lat))
        if c is None:
            m.notes.append("no cell for the place %s" % name)
            continue
        out[name] = c
    return {name: out[name] for name, _, _, _ in PLACES if name in out}


def build_rivers(m):
    edges = []
    for name, line in RIVERS.items():
        pts = [screen(lon, lat) for lon, lat in line]
        seen = set()
        for i in range(len(pts) - 1):
            p, q = pts[i], pts[i + 1]
            x0, x1 = int(min(p[0], q[0])) - 3, int(max(p[0], q[0])) + 3
            y0, y1 = int(min(p[1], q[1])) - 3, int(max(p[1], q[1])) + 3
            for x in range(max(0, x0), min(W, x1 + 1)):
                for y in range(max(0, y0), min(H, y1 + 1)):
                    if not m.land((x, y)):
                        continue
                    a = (x, y + 0.5 * (x % 2))
                    for n in neighbours(x, y)[1:5]:
                        if not on_map(*n) or not m.land(n):
                            continue
                        b = (n[0], n[1] + 0.5 * (n[0] % 2))
                        key = ((x, y), n)
                        if key not in seen and segments_cross(a, b, p, q):
                            seen.add(key)
                            edges.append(key)
    return edges


def rail_path(m, a, b):
    """The cheapest land path from a to b: mountains cost three steps, hills and forests two."""
    cost = {"mountain": 3.0, "hill": 2.0, "forest": 1.5, "marsh": 2.5}
    best = {a: 0.0}
    prev = {}
    queue = [(0.0, a)]
    while queue:
        d, c = heapq.heappop(queue)
        if c == b:
            path = [b]
            while path[-1] != a:
                path.append(prev[path[-1]])
            return path[::-1]
        if d > best[c]:
            continue
        for n in neighbours(*c):
            if not on_map(*n) or not m.land(n) or in_frame(*n):
                continue
            step = dist(c, n) * cost.get(m.terrain[n[1]][n[0]], 1.0)
            if d + step < best.get(n, 1e18):
                best[n] = d + step
                prev[n] = c
                heapq.heappush(queue, (d + step, n))
    return None


def build_rails(m, placed):
    where = {name: c for c, (kind, name) in placed.items()}
    paths = []
    for line in RAILS:
        for a, b in zip(line, line[1:]):
            if a not in where or b not in where:
                m.notes.append("rail %s - %s: unknown place" % (a, b))
                continue
            p = rail_path(m, where[a], where[b])
            if p is None or len(p) < 2:
                m.notes.append("rail %s - %s: no land path" % (a, b))
                continue
            paths.append(p)
    return paths


# Land a country's troops may stand on at the start besides its own: occupied Luxembourg, an ally's
# soil they were sent to.
FRIENDLY_GROUND = {
    "germany": ("luxembourg", "austria_hungary"),
    "france": ("belgium",),
    "uk": ("egypt",),
    "montenegro": ("serbia",),
}


def place_units(m, placed_units, units, initial):
    """Ships go to open sea; land units to their own country's land or to ground FRIENDLY_GROUND allows."""
    out = []
    for country, kind, name, lon, lat, extra in units:
        extra = dict(extra)
        c = extra.pop("box", None) or cell_of(lon, lat)
        naval = kind in ("battleship", "cruiser", "destroyer", "sub", "carrier", "transport")
        ground = (country,) + FRIENDLY_GROUND.get(country, ())

        def fits(d):
            surface = m.surface[d[1]][d[0]]
            ok = surface == SEA if naval else surface in (LAND, COAST) and m.owner[d[1]][d[0]] in ground
            return ok and not in_frame(*d) and d not in placed_units

        if not fits(c):
            moved = nearest(c, fits)
            if moved is None:
                m.notes.append("no cell for unit %s %s" % (country, name))
                continue
            c = moved
        placed_units.add(c)
        out.append((country, kind, name, c, extra, initial))
    return out


# One character per country and per terrain kind in the written grids.
OWNER_CHARS = {
    "uk": "E", "france": "F", "italy": "I", "russia": "R", "usa": "U", "germany": "G", "austria_hungary": "A",
    "ottoman_empire": "T", "belgium": "b", "holland": "h", "luxembourg": "l", "switzerland": "w", "spain": "s",
    "portugal": "p", "denmark": "d", "norway": "n", "sweden": "v", "serbia": "e", "montenegro": "m",
    "albania": "a", "bulgaria": "g", "romania": "r", "greece": "k", "persia": "P", "egypt": "y",
    "morocco_fr": "M", "morocco_sp": "S", "tunisia": "t", "canada": "C",
}
TERRAIN_CHARS = {None: ".", "forest": "f", "marsh": "w", "hill": "h", "mountain": "M", "desert": "d"}
ZONE_CHARS = "0123456789abcdefghij"


# Bit d of a fortification's edge_id fortifies its side toward direction d.
COMPASS = ["N", "NE", "E", "SE", "S", "SW", "W", "NW"]


def edge_mask(sides):
    return sum(1 << COMPASS.index(side) for side in sides)


def grid_text(rows):
    return "\n".join("".join(r) for r in rows)


def write_map(m, path, placed, places, rivers, rails):
    lines = ["# Written by tools/mapgen/europe1914.py from the hand-placed geography beside it; edit",
             "# that and run it again rather than editing the grids here. One character per cell, one",
             "# line per row; odd columns lie half a row lower on the map.", ""]
    lines += ["[map.tileset]",
              "land = [1, 2, 3, 4, 5, 6, 7, 8]",
              "sea = [73, 74, 75, 76]",
              "coast_land = 17    # 17..32 by the water sides of a land cell",
              "coast = 33         # 33..48 by the water sides of a port cell",
              "trench = 51",
              "terrain = { forest = [1, 2, 3, 4], marsh = [15, 16, 17], hill = [29, 30, 31], "
              "mountain = [43, 44, 45], desert = [57, 58, 59] }", ""]
    surf = {LAND: ".", SEA: "~", COAST: ":"}
    lines += ["[map.surface]", 'legend = { "~" = "sea", "." = "land", ":" = "coast" }', "grid = '''",
              grid_text([[surf[m.surface[y][x]] for x in range(W)] for y in range(H)]), "'''", ""]
    legend = ", ".join('"%s" = "%s"' % (ch, name) for name, ch in OWNER_CHARS.items())
    lines += ["[map.owner]", 'legend = { "~" = "sea", %s }' % legend, "grid = '''",
              grid_text([[OWNER_CHARS[m.owner[y][x]] if m.land((x, y)) else "~" for x in range(W)]
                         for y in range(H)]), "'''", ""]
    legend = ", ".join('"%s" = "%s"' % (ch, name or "none") for name, ch in TERRAIN_CHARS.items())
    lines += ["[map.terrain]", "legend = { %s }" % legend, "grid = '''",
              grid_text([[TERRAIN_CHARS[m.terrain[y][x]] if m.land((x, y)) else "." for x in range(W)]
                         for y in range(H)]), "'''", ""]
    legend = ", ".join('"%s" = %d' % (ZONE_CHARS[i], i) for i in range(len(ZONES) + 1))
    lines += ["[map.weather]   # zones in the order of weather.toml", "legend = { %s }" % legend, "grid = '''",
              grid_text([[ZONE_CHARS[m.weather[y][x]] for x in range(W)] for y in range(H)]), "'''", ""]

    used = [r for r in REGIONS if any(r[0] in row for row in m.regions)]
    legend = ", ".join('"%s" = "%s"' % (ch, name) for name, _, ch, _ in used)
    chars = {name: ch for name, _, ch, _ in used}
    lines += ["[map.regions]   # provinces the scripted events name", 'legend = { "." = "none", %s }' % legend,
              "grid = '''", grid_text([[chars.get(m.regions[y][x], ".") for x in range(W)] for y in range(H)]),
              "'''", ""]

    def cells(p):
        return "[" + ", ".join("[%d, %d]" % c for c in p) + "]"

    lines.append("[map]")
    lines.append("rivers = [")
    lines += ["  [[%d, %d], [%d, %d]]," % (a[0], a[1], b[0], b[1]) for a, b in rivers]
    lines.append("]")
    lines.append("rails = [")
    lines += ["  %s," % cells(p) for p in rails]
    lines.append("]")
    lux = [(x, y) for y in range(H) for x in range(W) if m.owner[y][x] == "luxembourg"]
    lines.append("# Luxembourg, occupied by Germany on the first days of August")
    lines.append("control = [%s]" % ", ".join('{ at = [%d, %d], country = "germany" }' % c for c in lux))
    lines.append("")
    for c, (kind, name) in sorted(placed.items(), key=lambda e: (e[0][1], e[0][0])):
        lines += ["[[map.resource]]", 'kind = "%s"' % kind, "at = [%d, %d]" % c, 'name = "%s"' % name]
        if name in FORTRESSES:
            lines.append("edge_id = %d    # %s" % (edge_mask(FORTRESSES[name][1]), " ".join(FORTRESSES[name][1])))
        lines.append("")
    for c in sorted(m.coastlines, key=lambda c: (c[1], c[0])):
        sides = [side for side in COMPASS if side in m.coastlines[c]]
        lines += ["[[map.coastline]]   # the water off a parted island, or a gulf", "at = [%d, %d]" % c,
                  "closes = [%s]" % ", ".join('"%s"' % side.lower() for side in sides), ""]
    for name, c in places.items():
        lines += ["[[map.place]]", 'name = "%s"' % name, "at = [%d, %d]" % c, ""]
    # The names on the map: every capital in capitals, every town the player must find (the victory
    # conditions', the morale objectives' and the great cities of each front) in its own case, smaller.
    # Each is centred on its town's cell, its top 44 pixels below the cell's top (the placement counts
    # from 128 across and 64 down at the cell's corner); the program moves it up or down within the
    # cell when a strength plate stands there.
    capitals = {country[0][0] for country in CENTRES.values()}
    named = set()
    for c, (kind, name) in sorted(placed.items()):
        if name not in capitals and name not in TOWN_NAMES:
            continue
        named.add(name)
        capital = name in capitals
        lines += name_label(c, name.upper() if capital else name, CAPITAL_SIZE if capital else TOWN_SIZE)
    # A morale objective on a cell that holds no town (a ridge the armies held) is named like a town,
    # so that its label stands under a name rather than alone on the ground.
    for name in LANDMARK_NAMES:
        lines += name_label(places[name], name, TOWN_SIZE)
    for name in sorted((capitals | set(TOWN_NAMES)) - named):
        m.notes.append("no town %s to name on the map" % name)
    with open(path, "w") as f:
        f.write("\n".join(lines))


# The towns named on the map besides the capitals, front by front.
TOWN_NAMES = [
    # the West
    "Antwerp", "Liege", "Namur", "Ostend", "Ghent", "Charleroi", "Lille", "Lens", "Calais", "Amiens", "Rouen",
    "Reims", "Chalons", "Verdun", "Toul", "Nancy", "Belfort", "Metz", "Strassburg", "Cologne", "Bordeaux",
    "Lyon", "Marseille", "Saint-Nazaire",
    # Germany and the East
    "Hamburg", "Kiel", "Munich", "Breslau", "Posen", "Danzig", "Konigsberg", "Thorn", "Warsaw", "Lodz",
    "Novogeorgievsk", "Ivangorod", "Brest-Litovsk", "Kovno", "Vilna", "Dvinsk", "Riga", "Minsk", "Kiev",
    "Odessa", "Moscow",
    # Austria-Hungary and Italy
    "Krakau", "Przemysl", "Lemberg", "Czernowitz", "Prague", "Budapest", "Sarajevo", "Trieste", "Trient",
    "Venice", "Udine", "Milan", "Turin", "Genoa", "Naples",
    # the Balkans, the Straits and the Middle East
    "Nis", "Uskub", "Monastir", "Salonika", "Adrianople", "Varna", "Constanta", "Iasi", "Chanak", "Smyrna",
    "Trebizond", "Erzurum", "Kars", "Tiflis", "Baku", "Aleppo", "Damascus", "Jerusalem", "Gaza", "Baghdad",
    "Kut", "Basra", "Alexandria", "Port Said",
]

# Every name is outlined in a pale halo, so that it reads where it crosses a unit's figure, a flag or
# dark ground as well as on open land.
HALO = "background = [236, 232, 214]"

# The places named on the map that are no town: those a national morale objective stands on.
LANDMARK_NAMES = ["Chemin des Dames"]

# The advances of Liberation Sans Bold in thousandths of the font's em; a positive size is the font's
# cell height, its em 2048 / 2288 of it, a negative one the em itself.
ADVANCES = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                    [722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722,
                     667, 611, 722, 667, 944, 667, 667, 611]))
ADVANCES.update(zip("abcdefghijklmnopqrstuvwxyz",
                    [556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611, 611, 611, 389,
                     556, 333, 611, 556, 778, 556, 556, 500]))
ADVANCES.update({" ": 278, "-": 333, "'": 238})

CAPITAL_SIZE = 17   # written at zoom 2 too, where the program makes it 6 pixels smaller
TOWN_SIZE = 14      # at full size only; a cell of 14 keeps room for the descenders
MAX_NAME_WIDTH = 120
NARROW = 0.82       # Liberation Sans Narrow Bold against Liberation Sans Bold


def name_label(c, text, size):
    """The map label of a name on cell c, in bold black letters of the size, narrow when wide."""
    face = "Liberation Sans"
    if text_width(text, size) > MAX_NAME_WIDTH:
        face = "Liberation Sans Narrow"
    width = text_width(text, size) * (NARROW if face != "Liberation Sans" else 1)
    return ["[[map.label]]", "at = [%d, %d]" % c, 'text = "%s"' % text,
            'font = { face_name = "%s", size = %d, weight = 700 }' % (face, size),
            "color = [0, 0, 0]", HALO, "heavy_shade = true", "horizontal = %d" % (192 - round(width / 2)),
            "vertical = %d" % (64 + 44), ""]


def text_width(text, size):
    em = -size if size < 0 else size * 2048 / 2288
    return sum(ADVANCES[c] for c in text) * em / 1000


def write_weather(m, path):
    adjacent = {z: set() for z in range(1, len(ZONES) + 1)}
    for y in range(H):
        for x in range(W):
            for n in neighbours(x, y):
                if on_map(*n):
                    a, b = m.weather[y][x], m.weather[n[1]][n[0]]
                    if a != b and a and b:
                        adjacent[a].add(b)
    lines = ["# Written by tools/mapgen/europe1914.py; the zones touch where the map says so.",
             "# Rows: spring, summer, fall, winter, then the fixed periods may_jun (1 May-20 Jun),",
             "# sep_oct (21 Sep-20 Oct), dec (1-20 Dec) and mar (1-20 Mar) where a zone uses them.",
             "# ground: clear, mud, frozen; weather: clear, rain or fog, snow, sandstorms;",
             "# sea: calm, storms, ice.", ""]

    def table(rows):
        return "{ " + ", ".join("%s = %s" % (k, v) for k, v in rows.items()) + " }"

    for i, (name, climate, ground, weather, sea) in enumerate(ZONES):
        lines += ["[[weather_zone]]   # %d" % (i + 1), 'name = "%s"' % name, 'climate = "%s"' % climate,
                  "adjacent = %s" % sorted(adjacent[i + 1])]
        if ground:
            lines.append("ground = %s" % table(ground))
        if weather:
            lines.append("weather = %s" % table(weather))
        lines.append("sea = %s" % table(sea))
        lines.append("")
    with open(path, "w") as f:
        f.write("\n".join(lines))


def write_forces(units, path):
    lines = ["# Written by tools/mapgen/europe1914.py from tools/mapgen/forces1914.py: the armies, corps,",
             "# fleets and headquarters of August 1914. Units marked initial belong to countries not yet at",
             "# war and are placed when their country joins a side.", ""]
    for country, kind, name, c, extra, initial in units:
        lines += ["[[unit]]", 'country = "%s"' % country, 'type = "%s"' % kind, "at = [%d, %d]" % c,
                  'name = "%s"' % name]
        lines += ["%s = %s" % (k, v) for k, v in extra.items()]
        if initial:
            lines.append("initial = true")
        lines.append("")
    with open(path, "w") as f:
        f.write("\n".join(lines))


def claim_capitals(m, placed):
    """A capital on a border cell belongs to its own country whatever the outlines say."""
    where = {name: c for c, (kind, name) in placed.items()}
    for country, (capitals, _, _) in CENTRES.items():
        c = where.get(capitals[0])
        if c and m.owner[c[1]][c[0]] != country:
            m.notes.append("%s goes to %s from %s" % (capitals[0], country, m.owner[c[1]][c[0]]))
            m.owner[c[1]][c[0]] = country
        for name in capitals[1:]:
            # A government moves only to a city: the move turns its city into the capital.
            if name in where and placed[where[name]][0] != "city":
                m.notes.append("%s, a seat of government of %s, is no city" % (name, country))


def check_sea_lanes(m):
    """Fleets must be able to sail from the Atlantic into every sea of the war."""
    start = cell_of(-12.0, 45.0)
    seen = {start}
    todo = [start]
    while todo:
        c = todo.pop()
        for n in neighbours(*c):
            if on_map(*n) and not in_frame(*n) and m.surface[n[1]][n[0]] == SEA and n not in seen:
                seen.add(n)
                todo.append(n)
    for name, lon, lat in (("the Mediterranean", 5.0, 38.0), ("the Black Sea", 34.0, 43.0),
                           ("the Baltic", 19.0, 57.0), ("the Adriatic", 15.0, 43.0), ("the Aegean", 25.0, 38.0),
                           ("the White Sea", 38.0, 65.0), ("the Sea of Marmara", 28.0, 40.7),
                           ("the North Sea", 3.0, 55.0)):
        if cell_of(lon, lat) not in seen:
            m.notes.append("no sea lane from the Atlantic to %s" % name)


def write_places(m, path, placed):
    where = {name: c for c, (kind, name) in placed.items()}
    lines = ["# Written by tools/mapgen/europe1914.py: the cells of each country's capitals and centres,",
             "# merged with the country records of countries.toml.", ""]
    for country, lists in CENTRES.items():
        missing = [n for l in lists for n in l if n not in where]
        if missing:
            m.notes.append("%s: no place %s" % (country, missing))
            continue
        lines += ["# " + line for line in NO_SEAT.get(country, [])]
        lines.append("[country.%s]" % country)
        for key, names in zip(("capitals", "industrial_centers", "supply_centers"), lists):
            if key == "capitals" and country in NO_SEAT:
                names = []
            lines.append("%s = [%s]" % (key, ", ".join("[%d, %d]" % where[n] for n in names)))
        lines.append("")
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/campaigns/europe1914"
    m = Map()
    build_surface(m)
    build_owners(m)
    build_terrain(m)
    placed = place_resources(m)
    claim_capitals(m, placed)
    build_regions(m)
    build_coastlines(m)
    check_sea_lanes(m)
    build_weather(m)
    rivers = build_rivers(m)
    rails = build_rails(m, placed)
    taken = set()
    units = place_units(m, taken, ON_MAP, False) + place_units(m, taken, INITIAL, True)
    places = place_places(m, placed)
    write_map(m, os.path.join(out, "map.toml"), placed, places, rivers, rails)
    write_weather(m, os.path.join(out, "weather.toml"))
    write_forces(units, os.path.join(out, "forces.toml"))
    write_places(m, os.path.join(out, "places.toml"), placed)
    for note in m.notes:
        print("note:", note)


if __name__ == "__main__":
    main()
