# Places of 1914, in degrees: resources, terrain regions, rivers and rail lines.

# (kind, name, longitude, latitude). A port moves to the nearest coast cell; two resources never share
# a cell (the later one is dropped, and the script says so).
RESOURCES = [
    # United Kingdom and the Empire
    ("capital", "London", -0.13, 51.5), ("port", "Portsmouth", -1.09, 50.8), ("port", "Plymouth", -4.14, 50.37),
    ("port", "Dover", 1.31, 51.13), ("port", "Liverpool", -2.99, 53.41), ("city", "Manchester", -2.24, 53.48),
    ("city", "Birmingham", -1.9, 52.48), ("city", "Leeds", -1.55, 53.8), ("mine", "Sheffield", -1.47, 53.38),
    ("mine", "Cardiff", -3.2, 51.5), ("city", "Bristol", -2.6, 51.45), ("port", "Newcastle", -1.6, 54.97),
    ("port", "Rosyth", -3.19, 55.95), ("city", "Glasgow", -4.25, 55.86), ("port", "Aberdeen", -2.1, 57.15),
    ("port", "Scapa Flow", -3.0, 58.9), ("port", "Belfast", -5.93, 54.6), ("port", "Dublin", -6.26, 53.35),
    ("port", "Queenstown", -8.3, 51.85), ("port", "Harwich", 1.28, 51.94), ("port", "Gibraltar", -5.35, 36.14),
    ("port", "Valletta", 14.51, 35.9), ("port", "Famagusta", 33.94, 35.12),
    ("capital", "Cairo", 31.24, 30.04), ("port", "Alexandria", 29.92, 31.2), ("port", "Port Said", 32.3, 31.26),
    # France and its North Africa
    ("capital", "Paris", 2.35, 48.86), ("city", "Lille", 3.06, 50.63), ("mine", "Lens", 2.83, 50.43),
    ("port", "Calais", 1.86, 50.95), ("port", "Le Havre", 0.1, 49.49), ("port", "Cherbourg", -1.62, 49.64),
    ("port", "Brest", -4.49, 48.39), ("port", "Saint-Nazaire", -2.2, 47.27), ("city", "Bordeaux", -0.58, 44.84),
    ("port", "Marseille", 5.37, 43.3), ("port", "Toulon", 5.93, 43.12), ("city", "Lyon", 4.83, 45.76),
    ("city", "Nancy", 6.18, 48.69), ("fortress", "Verdun", 5.38, 49.16), ("fortress", "Toul", 5.89, 48.68),
    ("fortress", "Belfort", 6.86, 47.64), ("fortress", "Epinal", 6.45, 48.17), ("city", "Reims", 4.03, 49.26),
    ("city", "Amiens", 2.3, 49.89), ("city", "Rouen", 1.1, 49.44), ("village", "Orleans", 1.9, 47.9),
    ("city", "Dijon", 5.04, 47.32), ("mine", "Briey", 5.94, 49.25), ("mine", "Saint-Etienne", 4.39, 45.43),
    ("city", "Toulouse", 1.44, 43.6), ("city", "Nantes", -1.55, 47.22), ("port", "Ajaccio", 8.74, 41.92),
    ("village", "Limoges", 1.26, 45.83), ("village", "Chalons", 4.37, 48.96),
    ("port", "Algiers", 3.06, 36.77), ("port", "Oran", -0.64, 35.7), ("village", "Constantine", 6.61, 36.36),
    ("capital", "Tunis", 10.18, 36.8), ("port", "Bizerte", 9.87, 37.27), ("port", "Sfax", 10.76, 34.74),
    ("capital", "Rabat", -6.84, 34.02), ("port", "Casablanca", -7.6, 33.6), ("city", "Fez", -5.0, 34.03),
    ("village", "Marrakesh", -8.0, 31.63),
    # Germany
    ("capital", "Berlin", 13.4, 52.52), ("city", "Hamburg", 9.99, 53.55), ("port", "Bremen", 8.8, 53.08),
    ("port", "Wilhelmshaven", 8.12, 53.52), ("port", "Kiel", 10.13, 54.32), ("port", "Danzig", 18.65, 54.35),
    ("port", "Konigsberg", 20.5, 54.71), ("port", "Stettin", 14.55, 53.43), ("city", "Breslau", 17.04, 51.11),
    ("city", "Posen", 16.93, 52.41), ("city", "Leipzig", 12.37, 51.34), ("city", "Dresden", 13.74, 51.05),
    ("city", "Munich", 11.58, 48.14), ("city", "Nuremberg", 11.08, 49.45), ("city", "Stuttgart", 9.18, 48.78),
    ("city", "Frankfurt", 8.68, 50.11), ("city", "Cologne", 6.96, 50.94), ("mine", "Essen", 7.01, 51.46),
    ("mine", "Saarbrucken", 7.0, 49.23), ("mine", "Kattowitz", 19.0, 50.26), ("fortress", "Metz", 6.18, 49.12),
    ("fortress", "Strassburg", 7.75, 48.58), ("fortress", "Thorn", 18.6, 53.01), ("city", "Hanover", 9.73, 52.37),
    ("city", "Magdeburg", 11.63, 52.13), ("village", "Memel", 21.13, 55.7), ("village", "Allenstein", 20.48, 53.78),
    ("village", "Lubeck", 10.69, 53.87), ("mine", "Dortmund", 7.47, 51.51), ("village", "Kassel", 9.5, 51.31),
    # Russia
    ("capital", "Petrograd", 30.3, 59.94), ("city", "Moscow", 37.62, 55.76), ("city", "Warsaw", 21.01, 52.23),
    ("port", "Riga", 24.1, 56.95), ("port", "Reval", 24.75, 59.44), ("port", "Helsingfors", 24.94, 60.17),
    ("port", "Archangel", 40.54, 64.54), ("city", "Kiev", 30.52, 50.45), ("port", "Odessa", 30.73, 46.48),
    ("port", "Sevastopol", 33.52, 44.6), ("city", "Kharkov", 36.23, 49.99), ("city", "Ekaterinoslav", 35.05, 48.46),
    ("mine", "Yuzovka", 37.8, 48.0), ("mine", "Krivoy Rog", 33.35, 47.9), ("oil", "Baku", 49.87, 40.4),
    ("oil", "Grozny", 45.7, 43.3), ("oil", "Maikop", 40.1, 44.6), ("city", "Tiflis", 44.8, 41.7),
    ("port", "Batum", 41.64, 41.64), ("fortress", "Kars", 43.1, 40.6), ("fortress", "Novogeorgievsk", 20.6, 52.43),
    ("fortress", "Ivangorod", 21.9, 51.55), ("fortress", "Kovno", 23.9, 54.9), ("fortress", "Brest-Litovsk", 23.65, 52.08),
    ("city", "Vilna", 25.28, 54.69), ("city", "Minsk", 27.56, 53.9), ("city", "Lodz", 19.46, 51.76),
    ("village", "Lublin", 22.57, 51.25), ("village", "Grodno", 23.83, 53.68), ("city", "Kazan", 49.1, 55.8),
    ("city", "Nizhny Novgorod", 44.0, 56.33), ("city", "Samara", 50.1, 53.2), ("city", "Saratov", 46.03, 51.53),
    ("city", "Tsaritsyn", 44.5, 48.7), ("city", "Rostov", 39.7, 47.23), ("port", "Astrakhan", 48.03, 46.35),
    ("mine", "Perm", 56.25, 58.0), ("village", "Ufa", 55.95, 54.73), ("village", "Orenburg", 55.1, 51.77),
    ("mine", "Tula", 37.6, 54.2), ("village", "Voronezh", 39.2, 51.67), ("village", "Vologda", 39.9, 59.22),
    ("village", "Petrozavodsk", 34.35, 61.78), ("village", "Pskov", 28.33, 57.82), ("port", "Libau", 21.0, 56.5),
    ("village", "Vitebsk", 30.2, 55.19), ("village", "Kishinev", 28.86, 47.0), ("village", "Erivan", 44.51, 40.18),
    ("city", "Smolensk", 32.05, 54.78), ("village", "Rovno", 26.25, 50.62), ("village", "Dvinsk", 26.53, 55.87),
    ("port", "Novorossiysk", 37.77, 44.72), ("village", "Yaroslavl", 39.9, 57.63), ("village", "Vyatka", 49.67, 58.6),
    ("village", "Penza", 45.0, 53.2), ("port", "Krasnovodsk", 53.0, 40.0), ("village", "Kizil-Arvat", 56.3, 38.97),
    ("village", "Uralsk", 51.37, 51.23), ("village", "Poltava", 34.55, 49.59), ("port", "Abo", 22.27, 60.45),
    ("village", "Oulu", 25.47, 65.01), ("village", "Vyborg", 28.75, 60.71),
    # Austria-Hungary
    ("capital", "Vienna", 16.37, 48.21), ("city", "Budapest", 19.04, 47.5), ("city", "Prague", 14.42, 50.08),
    ("port", "Trieste", 13.77, 45.65), ("port", "Pola", 13.85, 44.87), ("port", "Cattaro", 18.77, 42.42),
    ("port", "Fiume", 14.44, 45.33), ("city", "Lemberg", 24.03, 49.84), ("fortress", "Krakau", 19.94, 50.06),
    ("fortress", "Przemysl", 22.77, 49.78), ("village", "Czernowitz", 25.94, 48.29), ("city", "Sarajevo", 18.41, 43.86),
    ("city", "Zagreb", 15.98, 45.81), ("village", "Innsbruck", 11.4, 47.26), ("village", "Trient", 11.12, 46.07),
    ("city", "Graz", 15.44, 47.07), ("city", "Brunn", 16.61, 49.2), ("city", "Pilsen", 13.38, 49.75),
    ("mine", "Ostrau", 18.29, 49.83), ("city", "Temesvar", 21.23, 45.75), ("city", "Kolozsvar", 23.6, 46.77),
    ("village", "Kaschau", 21.26, 48.72), ("village", "Debrecen", 21.63, 47.53), ("village", "Szeged", 20.15, 46.25),
    ("oil", "Boryslaw", 23.42, 49.29), ("village", "Laibach", 14.5, 46.05), ("port", "Spalato", 16.44, 43.51),
    ("village", "Linz", 14.29, 48.31), ("village", "Mostar", 17.81, 43.34), ("village", "Tarnow", 20.99, 50.01),
    ("village", "Hermannstadt", 24.15, 45.79),
    # Italy and its colonies
    ("capital", "Rome", 12.5, 41.9), ("city", "Milan", 9.19, 45.46), ("city", "Turin", 7.69, 45.07),
    ("port", "Genoa", 8.93, 44.41), ("port", "Venice", 12.33, 45.44), ("port", "Naples", 14.25, 40.84),
    ("port", "Taranto", 17.24, 40.47), ("port", "La Spezia", 9.82, 44.1), ("city", "Bologna", 11.34, 44.5),
    ("city", "Florence", 11.25, 43.77), ("port", "Palermo", 13.36, 38.12), ("port", "Brindisi", 17.95, 40.64),
    ("port", "Ancona", 13.52, 43.62), ("city", "Bari", 16.87, 41.13), ("port", "Cagliari", 9.11, 39.22),
    ("port", "Tripoli", 13.19, 32.9), ("port", "Benghazi", 20.07, 32.12), ("port", "Rhodes", 28.0, 36.2),
    ("village", "Verona", 10.99, 45.44), ("village", "Udine", 13.24, 46.06), ("mine", "Iglesias", 8.6, 39.3),
    ("village", "Messina", 15.55, 38.19), ("village", "Pescara", 14.21, 42.46),
    # Ottoman Empire
    ("capital", "Constantinople", 28.97, 41.01), ("port", "Smyrna", 27.14, 38.42), ("fortress", "Adrianople", 26.56, 41.68),
    ("port", "Trebizond", 39.72, 41.0), ("fortress", "Erzurum", 41.27, 39.9), ("city", "Angora", 32.86, 39.93),
    ("village", "Konya", 32.49, 37.87), ("city", "Adana", 35.32, 37.0), ("city", "Aleppo", 37.16, 36.2),
    ("city", "Damascus", 36.29, 33.51), ("port", "Beirut", 35.5, 33.89), ("city", "Jerusalem", 35.21, 31.77),
    ("port", "Haifa", 34.99, 32.82), ("city", "Baghdad", 44.36, 33.31), ("city", "Mosul", 43.13, 36.34),
    ("port", "Basra", 47.8, 30.6), ("fortress", "Chanak", 26.4, 40.15), ("city", "Brusa", 29.06, 40.19),
    ("port", "Samsun", 36.33, 41.29), ("village", "Sivas", 37.02, 39.75), ("village", "Kayseri", 35.48, 38.73),
    ("village", "Diyarbekir", 40.22, 37.91), ("village", "Van", 43.38, 38.5), ("mine", "Zonguldak", 31.79, 41.45),
    ("oil", "Kirkuk", 44.39, 35.47), ("village", "Gaza", 34.45, 31.5), ("village", "Deir ez-Zor", 40.15, 35.33),
    ("village", "Kut", 45.8, 32.5), ("village", "Ismid", 29.92, 40.77),
    # Minors
    ("capital", "Brussels", 4.35, 50.85), ("fortress", "Antwerp", 4.4, 51.22), ("port", "Ostend", 2.92, 51.23),
    ("fortress", "Liege", 5.57, 50.63), ("fortress", "Namur", 4.87, 50.47), ("mine", "Charleroi", 4.44, 50.41),
    ("city", "Ghent", 3.72, 51.05),
    # The Yser line: the Belgian positions behind the inundation, from the Nieuport sluices to Dixmude,
    # which no German attack broke after October 1914 (in the Yser corner's cell, CELLS).
    ("fortification", "Nieuport", 2.75, 51.13),
    ("capital", "Amsterdam", 4.9, 52.37), ("port", "Rotterdam", 4.48, 51.92), ("port", "Den Helder", 4.76, 52.96),
    ("village", "Groningen", 6.57, 53.22),
    ("capital", "Luxembourg", 6.13, 49.61),
    ("capital", "Bern", 7.45, 46.95), ("city", "Zurich", 8.54, 47.37), ("city", "Geneva", 6.14, 46.2),
    ("capital", "Madrid", -3.7, 40.42), ("port", "Barcelona", 2.17, 41.38), ("port", "Valencia", -0.38, 39.47),
    ("city", "Seville", -5.98, 37.39), ("port", "Bilbao", -2.93, 43.26), ("mine", "Oviedo", -5.85, 43.36),
    ("mine", "Rio Tinto", -6.6, 37.7), ("port", "Cartagena", -0.98, 37.6), ("port", "Cadiz", -6.3, 36.53),
    ("port", "Ferrol", -8.2, 43.48), ("city", "Zaragoza", -0.88, 41.65), ("village", "Valladolid", -4.72, 41.65),
    ("port", "Malaga", -4.42, 36.72), ("port", "Palma", 2.65, 39.57), ("capital", "Tetuan", -5.37, 35.57),
    ("port", "Melilla", -2.94, 35.29),
    ("capital", "Lisbon", -9.14, 38.72), ("port", "Porto", -8.61, 41.15), ("village", "Coimbra", -8.43, 40.2),
    ("capital", "Copenhagen", 12.57, 55.68), ("city", "Aarhus", 10.2, 56.15), ("port", "Esbjerg", 8.45, 55.47),
    ("capital", "Kristiania", 10.75, 59.91), ("port", "Bergen", 5.32, 60.39), ("port", "Trondheim", 10.4, 63.43),
    ("port", "Narvik", 17.43, 68.43), ("port", "Kristiansand", 8.0, 58.15),
    ("capital", "Stockholm", 18.07, 59.33), ("port", "Gothenburg", 11.97, 57.71), ("city", "Malmo", 13.0, 55.6),
    ("mine", "Kiruna", 20.23, 67.86), ("port", "Lulea", 22.15, 65.58), ("port", "Karlskrona", 15.59, 56.16),
    ("village", "Sundsvall", 17.31, 62.39), ("city", "Norrkoping", 16.19, 58.59),
    ("capital", "Belgrade", 20.46, 44.82), ("city", "Nis", 21.9, 43.32), ("city", "Kragujevac", 20.92, 44.01),
    ("city", "Uskub", 21.43, 42.0), ("village", "Monastir", 21.33, 41.03), ("mine", "Bor", 22.1, 44.07),
    ("village", "Valjevo", 19.89, 44.27),
    ("capital", "Cetinje", 18.92, 42.39), ("port", "Antivari", 19.1, 42.1),
    ("capital", "Durazzo", 19.45, 41.32), ("port", "Valona", 19.49, 40.47), ("village", "Scutari", 19.51, 42.07),
    ("capital", "Sofia", 23.32, 42.7), ("port", "Varna", 27.92, 43.2), ("port", "Burgas", 27.47, 42.5),
    ("city", "Philippopolis", 24.75, 42.15), ("port", "Dedeagatch", 25.87, 40.85), ("village", "Ruse", 25.97, 43.85),
    ("capital", "Bucharest", 26.1, 44.43), ("oil", "Ploesti", 26.02, 44.94), ("port", "Constanta", 28.65, 44.17),
    ("city", "Galatz", 28.05, 45.44), ("city", "Iasi", 27.6, 47.16), ("village", "Craiova", 23.8, 44.32),
    ("capital", "Athens", 23.73, 37.98), ("port", "Salonika", 22.94, 40.64), ("port", "Patras", 21.73, 38.25),
    ("village", "Larissa", 22.42, 39.64), ("village", "Janina", 20.85, 39.66), ("port", "Kavala", 24.4, 40.94),
    ("port", "Chania", 24.02, 35.51), ("mine", "Lavrion", 24.05, 37.71), ("port", "Mudros", 25.27, 39.88),
    ("capital", "Tehran", 51.39, 35.69), ("city", "Tabriz", 46.29, 38.08), ("port", "Enzeli", 49.46, 37.47),
    ("city", "Isfahan", 51.67, 32.65), ("village", "Hamadan", 48.5, 34.8),
    ("village", "Kermanshah", 47.07, 34.31), ("oil", "Masjed Soleyman", 49.3, 31.93),
]

# The fortresses: whose they are and the sides their works face, toward the enemy expected in 1914, as
# compass directions on this map. A fortress's cell belongs to its country whatever the outlines say.
FORTRESSES = {
    "Verdun": ("france", ["N", "NE", "E", "SE"]),
    "Toul": ("france", ["N", "NE", "E", "SE"]),
    "Epinal": ("france", ["N", "NE", "E", "SE"]),
    "Belfort": ("france", ["N", "NE", "E", "SE"]),
    "Metz": ("germany", ["NW", "W", "SW", "S"]),
    "Strassburg": ("germany", ["NW", "W", "SW", "S"]),
    "Thorn": ("germany", ["NE", "E", "SE", "S"]),
    "Liege": ("belgium", ["N", "NE", "E", "SE", "S"]),
    "Namur": ("belgium", ["NE", "E", "SE", "S"]),
    "Antwerp": ("belgium", ["NE", "E", "SE", "S", "SW"]),
    "Nieuport": ("belgium", ["NE", "E", "SE"]),
    "Kovno": ("russia", ["SW", "W", "NW", "S"]),
    "Novogeorgievsk": ("russia", ["N", "NW", "W", "SW"]),
    "Ivangorod": ("russia", ["W", "SW", "S", "SE"]),
    "Brest-Litovsk": ("russia", ["NW", "W", "SW"]),
    "Kars": ("russia", ["S", "SW", "W"]),
    "Krakau": ("austria_hungary", ["NW", "N", "NE", "E"]),
    "Przemysl": ("austria_hungary", ["NW", "N", "NE", "E", "SE"]),
    "Adrianople": ("ottoman_empire", ["N", "NW", "W", "SW"]),
    "Erzurum": ("ottoman_empire", ["N", "NE", "E", "SE"]),
    "Chanak": ("ottoman_empire", ["N", "NE", "NW", "W", "SW"]),
}

# Where places crowd, the cells that keep them on their own side of a frontier; these are taken first.
# Ostend keeps its own cell, the Belgian coast from Bruges to Nieuport: taken in the order of the list,
# Lens, pushed out of Lille's cell, took it and sent the port into the French cell west of it, so that
# the Belgian coast had a French mine and French Flanders the Belgian port.
# Messina keeps the Sicilian cell west of its own: the town stands on the strait, narrower than a cell,
# and its own cell is sea; the Calabrian cell east of it is as near, and there the Palermo line lost
# its end and Sicily its second town.
CELLS = {"Antwerp": (32, 28), "Metz": (35, 31), "Toul": (34, 33), "Luxembourg": (36, 31), "Chanak": (67, 45),
         "Ostend": (30, 29), "Nieuport": (29, 29), "Messina": (49, 48)}

# Resources of the boxes by cell.
BOX_RESOURCES = [
    ("capital", "Washington", (2, 43)), ("port", "New York", (4, 42)), ("port", "Boston", (4, 40)),
    ("city", "Philadelphia", (3, 44)), ("mine", "Pittsburgh", (1, 44)), ("city", "Chicago", (1, 41)),
    ("oil", "Texas", (2, 46)), ("capital", "Ottawa", (1, 29)), ("port", "Halifax", (3, 28)),
    ("city", "Montreal", (2, 30)),
]

# Terrain regions: later regions overwrite earlier ones.
TERRAIN = [
    ("forest", [(28.0, 57.0), (42.0, 57.5), (62.0, 57.0), (62.0, 66.0), (45.0, 65.5), (35.0, 63.5),
                (30.0, 61.2), (28.0, 60.0)]),  # the northern Russian taiga
    ("forest", [(22.0, 61.0), (30.0, 61.5), (30.5, 65.5), (25.5, 65.2), (22.5, 63.0)]),  # Finland
    ("forest", [(12.5, 58.5), (17.0, 61.0), (20.0, 64.0), (22.5, 66.2), (18.5, 66.5), (15.0, 63.0),
                (13.0, 61.0)]),  # Sweden
    ("forest", [(23.5, 53.3), (27.0, 54.8), (31.0, 54.5), (31.0, 53.3), (26.0, 52.8)]),  # Lithuania, Belarus
    ("forest", [(4.5, 49.7), (6.3, 50.4), (6.2, 49.9), (5.0, 49.55)]),  # the Ardennes
    ("forest", [(4.7, 48.9), (5.2, 49.35), (5.1, 48.9)]),  # the Argonne
    ("forest", [(7.7, 47.6), (8.6, 47.8), (8.6, 48.8), (8.0, 48.9)]),  # the Black Forest
    ("forest", [(20.0, 44.3), (21.5, 44.2), (21.5, 43.5), (20.2, 43.6)]),  # Sumadija
    ("forest", [(36.0, 55.0), (41.0, 55.5), (44.0, 55.0), (43.0, 54.0), (37.0, 54.3)]),
    ("hill", [(8.5, 51.6), (10.5, 51.9), (12.0, 50.8), (13.5, 50.6), (12.0, 50.2), (10.0, 50.3),
              (8.5, 50.3)]),  # German uplands
    ("hill", [(12.2, 50.3), (15.0, 50.9), (16.7, 50.3), (17.5, 49.8), (16.0, 50.1), (14.5, 50.6),
              (13.0, 50.2)]),  # Ore Mountains and Sudetes
    ("hill", [(14.0, 49.0), (16.5, 49.5), (15.5, 48.9), (13.5, 48.7)]),  # Bohemian-Moravian heights
    ("hill", [(2.0, 46.0), (4.3, 45.8), (4.0, 44.3), (3.0, 43.8), (2.0, 44.3), (1.8, 45.2)]),  # Massif Central
    ("hill", [(5.7, 46.2), (6.9, 47.4), (7.4, 47.4), (6.2, 46.3)]),  # the Jura
    ("hill", [(-7.0, 43.0), (-3.0, 43.0), (-1.0, 41.5), (-2.0, 38.5), (-5.0, 38.0), (-7.0, 39.0),
              (-6.5, 41.5)]),  # the Meseta
    ("hill", [(8.5, 44.5), (10.0, 44.3), (12.0, 43.6), (13.5, 42.5), (15.0, 41.3), (16.0, 40.0),
              (16.3, 39.0), (15.8, 38.9), (15.2, 40.0), (14.2, 41.2), (13.0, 42.0), (11.6, 43.2),
              (9.8, 44.0), (8.5, 44.2)]),  # the Apennines
    ("hill", [(22.0, 46.0), (23.5, 46.0), (23.5, 47.0), (22.3, 47.0)]),  # Apuseni
    ("hill", [(33.0, 41.3), (36.0, 41.0), (39.0, 40.6), (41.5, 41.0), (41.0, 40.3), (38.0, 40.2),
              (35.0, 40.5), (32.5, 40.8)]),  # Pontic mountains
    ("hill", [(29.0, 39.5), (33.0, 40.0), (37.0, 39.5), (38.0, 38.3), (35.0, 37.8), (31.0, 37.8),
              (29.0, 38.5)]),  # Anatolian plateau
    ("hill", [(35.8, 34.0), (36.5, 34.6), (36.4, 33.0), (35.6, 33.3)]),  # Lebanon
    ("hill", [(56.5, 51.5), (58.5, 55.0), (58.5, 58.0), (59.0, 62.0), (59.5, 65.0), (61.0, 67.5),
              (62.0, 67.5), (62.0, 51.5)]),  # the Urals
    ("hill", [(-6.0, 35.2), (-4.5, 35.2), (-3.0, 35.0), (-4.5, 34.8), (-5.8, 34.8)]),  # the Rif
    ("hill", [(23.5, 42.1), (25.5, 41.9), (25.5, 41.4), (23.8, 41.4)]),  # the Rhodopes
    ("hill", [(6.8, 47.8), (7.3, 48.7), (7.45, 48.5), (7.0, 47.8)]),  # the Vosges
    ("mountain", [(5.8, 44.0), (7.0, 44.1), (7.5, 45.0), (7.2, 45.9), (8.5, 46.3), (10.0, 46.15), (11.0, 46.1),
                  (12.5, 46.25), (13.8, 46.3), (15.5, 46.6), (16.0, 47.5), (14.5, 47.8), (12.5, 47.6),
                  (10.5, 47.4), (9.0, 47.2), (7.5, 46.8), (6.5, 46.4), (6.0, 45.5), (5.5, 44.5)]),  # the Alps
    ("mountain", [(-1.8, 43.1), (0.0, 42.5), (2.0, 42.2), (3.1, 42.4), (2.5, 42.75), (0.5, 43.0),
                  (-1.5, 43.3)]),  # the Pyrenees
    ("mountain", [(-8.0, 43.15), (-4.0, 43.2), (-3.5, 42.85), (-7.5, 42.55)]),  # Cantabrian mountains
    ("mountain", [(-4.5, 37.3), (-2.3, 37.3), (-2.3, 36.85), (-4.5, 36.85)]),  # Sierra Nevada
    ("mountain", [(17.5, 49.3), (19.0, 49.6), (20.5, 49.5), (22.0, 49.3), (23.5, 48.9), (24.5, 48.1),
                  (25.3, 47.6), (25.8, 47.0), (26.2, 46.0), (26.0, 45.5), (25.0, 45.3), (23.5, 45.2),
                  (22.5, 45.3), (22.3, 45.7), (23.0, 45.6), (24.5, 45.7), (25.5, 45.7), (25.5, 46.4),
                  (24.9, 47.2), (23.8, 48.0), (22.5, 48.6), (21.0, 49.0), (19.5, 49.1), (18.0, 48.9)]),  # Carpathians
    ("mountain", [(15.0, 45.3), (16.5, 44.8), (18.0, 44.0), (19.5, 43.2), (20.0, 42.5), (19.3, 42.0),
                  (18.5, 42.5), (17.0, 43.3), (15.8, 44.0), (14.8, 44.8)]),  # Dinaric Alps
    ("mountain", [(22.5, 43.3), (24.0, 42.95), (26.0, 42.85), (26.8, 42.8), (26.0, 42.55), (24.0, 42.6),
                  (22.4, 43.0)]),  # the Balkan range
    ("mountain", [(20.5, 40.5), (21.5, 40.5), (22.5, 39.0), (22.0, 38.5), (21.0, 38.8), (20.8, 39.8)]),  # Pindus
    ("mountain", [(6.5, 59.0), (8.0, 59.5), (9.0, 61.5), (10.5, 62.8), (12.5, 63.5), (14.0, 65.0),
                  (16.0, 67.0), (18.5, 68.7), (20.0, 69.2), (19.0, 69.6), (16.5, 68.5), (14.5, 67.5),
                  (13.0, 66.0), (11.5, 64.5), (9.0, 63.0), (6.5, 62.0), (5.5, 60.5)]),  # Scandinavian mountains
    # The Greater Caucasus, from the Taman peninsula to the Apsheron, a wall between the Kuban and Terek
    # steppes and Transcaucasia: no army crossed it in the war. Drawn at its width (some 150 km, two
    # cells), a thinner outline left cells of open ground on the crest at this scale (the Elbrus massif,
    # Svaneti, Dagestan), by which the computer's Ottomans walked from Batum into the Kuban. The Caspian
    # shore at Derbent, the one way round, stays open.
    ("mountain", [(37.3, 45.0), (39.5, 44.5), (41.5, 44.0), (43.5, 43.55), (45.3, 43.2), (47.0, 43.0),
                  (47.7, 42.5), (47.9, 41.9), (48.6, 41.3), (49.7, 40.8), (49.2, 40.35), (47.5, 40.85),
                  (46.0, 41.35), (44.5, 42.0), (43.0, 42.35), (41.5, 42.85), (40.0, 43.3), (38.5, 44.1),
                  (37.3, 44.6)]),  # the Caucasus
    # The Lesser Caucasus: the Meskhetian range behind Batum and Akhaltsikhe, the Somkhetian, Bazum and
    # Pambak ranges and Aragats between the Kars plateau and the Kura, the Sevan ranges and Karabakh.
    # The Russian Caucasus front was fought in these mountains and on the Kars-Erzurum highlands
    # (Sarikamish, Koprukoy); the Kura valley of Tiflis and Elisavetpol, the Rioni lowland of Kutais,
    # the Shirak plateau of Alexandropol and the Araxes plain of Erivan lie open behind them.
    ("mountain", [(42.0, 42.0), (43.5, 42.0), (44.5, 41.6), (45.2, 41.2), (46.0, 40.9), (46.8, 40.2),
                  (47.0, 39.5), (46.3, 39.3), (45.5, 39.9), (44.6, 40.3), (44.0, 40.6), (43.8, 41.25),
                  (42.0, 41.5)]),  # the Lesser Caucasus
    ("mountain", [(38.0, 40.3), (41.0, 40.7), (43.5, 40.8), (44.3, 39.5), (44.0, 37.5), (42.0, 37.3),
                  (39.0, 38.0)]),  # Armenian highlands
    ("mountain", [(29.5, 37.0), (31.5, 37.3), (33.5, 37.0), (35.5, 37.5), (37.5, 38.0), (38.5, 37.8),
                  (36.5, 37.1), (34.5, 36.8), (32.5, 36.5), (30.5, 36.6)]),  # the Taurus
    ("mountain", [(49.0, 37.0), (52.0, 36.4), (55.0, 36.6), (56.0, 36.3), (54.0, 35.9), (51.5, 35.8),
                  (49.5, 36.3)]),  # the Elburz
    ("mountain", [(45.5, 35.5), (47.0, 34.5), (48.5, 33.0), (50.0, 31.0), (51.5, 30.0), (50.5, 29.5),
                  (48.5, 31.0), (46.5, 33.0), (45.5, 34.5)]),  # the Zagros
    ("mountain", [(-9.5, 30.7), (-7.5, 31.2), (-5.0, 32.5), (-3.0, 33.5), (0.0, 34.3), (3.0, 35.0),
                  (6.0, 35.3), (8.0, 35.2), (9.0, 35.5), (9.0, 34.8), (6.0, 34.5), (3.0, 34.0), (0.0, 33.3),
                  (-3.0, 32.2), (-5.5, 31.0), (-8.0, 30.5)]),  # the Atlas
    ("marsh", [(24.0, 51.4), (26.0, 52.3), (28.0, 52.4), (30.0, 52.1), (30.0, 51.3), (27.5, 51.4),
               (25.0, 51.0)]),  # the Pripet marshes
    ("marsh", [(21.2, 53.65), (22.4, 54.0), (22.5, 53.6), (21.5, 53.4)]),  # the Masurian lakes
    ("marsh", [(28.6, 45.0), (29.8, 45.5), (29.7, 44.8), (28.9, 44.8)]),  # the Danube delta
    ("marsh", [(46.5, 31.0), (47.7, 31.6), (48.0, 30.4), (46.8, 30.3)]),  # the Mesopotamian marshes
    # The Yser plain, flooded from the Nieuport sluices on 27 October 1914 between the river and the
    # Nieuport-Dixmude railway, on the Belgian side: at this scale the inundation is the ground of the
    # Yser corner's cell (borders1914.py), not the polders of Ostend and Bruges beyond the river.
    ("marsh", [(2.3, 51.1), (2.8, 51.2), (2.9, 50.8), (2.3, 50.6)]),
    ("desert", [(-1.0, 32.5), (8.0, 33.6), (9.5, 32.2), (11.0, 32.4), (15.0, 31.1), (19.0, 29.8),
                (25.0, 30.9), (29.0, 30.4), (30.8, 29.0), (-5.0, 28.0), (-5.0, 31.2)]),  # the Sahara
    ("desert", [(32.4, 30.0), (32.6, 30.9), (34.2, 31.1), (35.0, 29.0), (32.0, 28.5)]),  # Sinai
    ("desert", [(36.5, 34.5), (38.0, 35.8), (40.15, 35.2), (41.5, 34.3), (43.3, 33.2), (44.5, 32.0),
                (46.5, 30.9), (48.0, 29.5), (48.5, 28.0), (34.9, 28.0), (35.5, 30.5), (36.6, 32.5)]),  # Syrian desert
    ("desert", [(51.0, 35.2), (60.0, 35.0), (62.0, 30.0), (52.0, 30.5), (51.0, 33.0)]),  # Persian plateau
    ("desert", [(53.5, 41.0), (55.0, 43.5), (62.0, 43.5), (62.0, 38.0), (57.0, 38.4), (54.0, 38.2)]),  # Karakum
]

# Rivers as lines; the crossing is charged between the cells on either side.
RIVERS = {
    "Rhine": [(9.2, 47.65), (8.2, 47.6), (7.6, 47.58), (7.8, 48.3), (8.2, 48.9), (8.45, 49.5), (8.27, 50.0),
              (7.6, 50.35), (7.0, 50.9), (6.8, 51.3), (6.15, 51.85), (5.3, 51.9), (4.1, 51.95)],
    "Meuse": [(5.6, 48.1), (5.4, 49.16), (4.95, 49.7), (4.85, 50.15), (4.87, 50.47), (5.57, 50.63),
              (5.7, 51.0), (5.9, 51.4), (5.3, 51.75), (4.5, 51.8)],
    "Somme": [(3.3, 49.85), (2.3, 49.9), (1.6, 50.2)],
    "Marne": [(5.3, 47.9), (4.9, 48.5), (4.37, 48.96), (3.95, 49.04), (3.4, 49.05), (2.88, 48.96), (2.4, 48.82)],
    "Aisne": [(4.9, 49.35), (4.0, 49.45), (3.32, 49.38), (2.83, 49.42)],
    "Seine": [(4.7, 47.8), (4.0, 48.3), (3.0, 48.4), (2.35, 48.85), (1.5, 49.1), (1.1, 49.45), (0.2, 49.45)],
    "Loire": [(4.0, 46.0), (3.2, 46.9), (2.4, 47.6), (1.9, 47.9), (0.7, 47.4), (-0.55, 47.47), (-1.55, 47.2),
              (-2.2, 47.27)],
    "Rhone": [(6.2, 46.2), (5.2, 46.0), (4.83, 45.76), (4.8, 44.9), (4.8, 43.95), (4.6, 43.45)],
    "Garonne": [(1.44, 43.6), (0.5, 44.2), (-0.57, 44.84), (-1.1, 45.55)],
    "Moselle": [(6.5, 48.4), (6.18, 49.12), (6.4, 49.6), (6.6, 49.75), (7.6, 50.35)],
    "Weser": [(9.7, 51.4), (9.1, 52.2), (8.8, 53.08), (8.5, 53.55)],
    "Elbe": [(15.8, 50.2), (14.4, 50.3), (14.0, 50.8), (13.74, 51.05), (12.5, 51.8), (11.63, 52.13),
             (11.0, 53.0), (10.0, 53.55), (8.7, 53.87)],
    "Oder": [(17.9, 49.9), (17.0, 51.1), (15.5, 51.9), (14.6, 52.35), (14.5, 53.43), (14.25, 53.9)],
    "Vistula": [(19.0, 49.8), (19.94, 50.05), (21.7, 50.7), (21.95, 51.55), (21.01, 52.23), (20.6, 52.45),
                (19.0, 52.65), (18.6, 53.0), (18.7, 53.5), (18.8, 54.3)],
    "Narew": [(23.5, 53.0), (22.0, 53.1), (21.0, 52.5), (20.6, 52.45)],
    "Bug": [(24.0, 49.8), (24.0, 51.0), (23.65, 52.08), (22.5, 52.6), (21.0, 52.5)],
    "San": [(22.8, 49.2), (22.77, 49.78), (22.4, 50.2), (21.8, 50.7)],
    "Neman": [(26.0, 53.5), (23.8, 53.68), (24.0, 54.9), (22.0, 55.07), (21.3, 55.3)],
    "Daugava": [(30.2, 55.2), (26.5, 55.9), (25.0, 56.5), (24.1, 57.0)],
    "Dnieper": [(32.05, 54.8), (30.35, 53.9), (30.2, 52.0), (30.52, 50.45), (32.0, 49.4), (33.4, 49.07),
                (35.05, 48.45), (35.2, 47.8), (34.0, 47.4), (32.6, 46.6), (31.5, 46.6)],
    "Dniester": [(23.0, 49.5), (24.7, 49.12), (26.5, 48.5), (28.2, 48.0), (29.48, 46.83), (30.4, 46.2)],
    "Prut": [(24.5, 48.2), (25.94, 48.3), (27.0, 48.0), (28.0, 47.0), (28.2, 45.5)],
    "Danube": [(8.5, 47.95), (10.0, 48.4), (12.1, 49.0), (13.45, 48.57), (14.3, 48.3), (16.37, 48.2),
               (17.1, 48.14), (18.9, 47.8), (19.05, 47.5), (18.9, 46.0), (19.5, 45.3), (20.46, 44.82),
               (22.0, 44.6), (22.6, 44.6), (23.0, 43.8), (25.0, 43.7), (26.6, 44.05), (27.3, 44.12),
               (28.0, 44.5), (28.1, 45.45), (29.6, 45.2)],
    "Sava": [(14.5, 46.0), (15.98, 45.8), (17.0, 45.3), (19.35, 44.9), (20.46, 44.82)],
    "Drina": [(19.0, 43.3), (19.3, 44.2), (19.35, 44.9)],
    "Morava": [(21.9, 43.3), (21.3, 44.0), (21.0, 44.7)],
    "Vardar": [(21.4, 42.0), (22.2, 41.3), (22.75, 40.6)],
    # The Yser from Nieuport to Dixmude and the Ypres canal: the line the Belgian army held from October
    # 1914 to the end, between the Yser corner and Ostend's cell.
    "Yser": [(2.75, 51.15), (2.87, 51.03), (2.88, 50.85), (3.0, 50.77)],
    "Isonzo": [(13.6, 46.4), (13.62, 45.94), (13.5, 45.72)],
    "Piave": [(12.3, 46.4), (12.2, 45.9), (12.6, 45.5)],
    "Po": [(7.0, 44.7), (7.7, 45.07), (9.2, 45.1), (10.0, 45.05), (11.0, 45.0), (12.3, 44.95)],
    "Ebro": [(-3.5, 42.9), (-1.0, 41.65), (0.87, 40.72)],
    "Tagus": [(-2.0, 40.5), (-3.7, 39.9), (-6.0, 39.7), (-9.1, 38.7)],
    "Don": [(38.0, 53.5), (39.2, 51.7), (40.5, 50.0), (41.8, 49.0), (43.3, 48.7), (42.0, 47.6), (40.0, 47.4),
            (39.3, 47.2)],
    "Volga": [(33.0, 57.0), (35.9, 56.86), (39.9, 57.6), (44.0, 56.33), (49.1, 55.8), (50.1, 53.2),
              (46.0, 51.53), (44.5, 48.7), (48.0, 46.35), (47.8, 46.0)],
    "Kama": [(56.2, 58.0), (52.0, 56.0), (49.5, 55.3)],
    "Northern Dvina": [(46.6, 61.25), (42.0, 63.5), (40.5, 64.6)],
    "Tigris": [(40.2, 37.9), (42.2, 37.3), (43.1, 36.3), (43.5, 35.0), (44.4, 33.3), (45.8, 32.5),
               (47.43, 31.0), (48.5, 30.0)],
    "Euphrates": [(38.5, 38.5), (38.3, 37.0), (40.15, 35.33), (41.5, 34.4), (43.8, 33.3), (44.3, 32.5),
                  (46.0, 31.0), (47.43, 31.0)],
    "Nile": [(31.25, 29.0), (31.24, 30.05), (30.9, 30.8), (30.4, 31.45)],
}

# Main rail lines between resource places (by name), laid over land cells.
RAILS = [
    # France
    ["Paris", "Amiens", "Calais"], ["Paris", "Lille"], ["Paris", "Reims", "Verdun", "Metz"],
    ["Paris", "Chalons", "Nancy", "Strassburg"], ["Nancy", "Toul"], ["Nancy", "Epinal", "Belfort"],
    ["Paris", "Rouen", "Le Havre"], ["Paris", "Cherbourg"], ["Paris", "Orleans", "Nantes", "Saint-Nazaire"],
    ["Nantes", "Brest"], ["Orleans", "Limoges", "Toulouse"], ["Orleans", "Bordeaux", "Toulouse"],
    ["Paris", "Dijon", "Lyon", "Marseille", "Toulon"], ["Lyon", "Saint-Etienne"], ["Dijon", "Belfort"],
    ["Algiers", "Oran"], ["Algiers", "Constantine", "Tunis", "Bizerte"], ["Oran", "Fez", "Rabat", "Casablanca"],
    # Britain
    ["London", "Dover"], ["London", "Portsmouth"], ["London", "Bristol", "Plymouth"], ["Bristol", "Cardiff"],
    ["London", "Birmingham", "Manchester", "Liverpool"], ["London", "Harwich"],
    ["London", "Sheffield", "Leeds", "Newcastle", "Rosyth", "Aberdeen"], ["Leeds", "Manchester"],
    ["Liverpool", "Glasgow", "Rosyth"], ["Dublin", "Belfast"], ["Dublin", "Queenstown"],
    # Low countries and Germany
    ["Ostend", "Ghent", "Brussels", "Liege", "Cologne"], ["Antwerp", "Brussels", "Namur", "Charleroi"],
    ["Brussels", "Lille"], ["Amsterdam", "Rotterdam", "Antwerp"], ["Amsterdam", "Essen"],
    ["Luxembourg", "Metz"], ["Luxembourg", "Namur"],
    ["Berlin", "Hanover", "Dortmund", "Essen", "Cologne"], ["Berlin", "Magdeburg", "Hanover", "Bremen", "Wilhelmshaven"],
    ["Berlin", "Hamburg", "Kiel"], ["Hamburg", "Bremen"], ["Hamburg", "Lubeck"], ["Berlin", "Stettin", "Danzig", "Konigsberg", "Memel"],
    ["Berlin", "Posen", "Thorn", "Allenstein", "Konigsberg"], ["Berlin", "Breslau", "Kattowitz"], ["Berlin", "Leipzig", "Nuremberg", "Munich"],
    ["Berlin", "Dresden", "Prague"], ["Cologne", "Frankfurt", "Stuttgart", "Munich"], ["Cologne", "Saarbrucken", "Metz"],
    ["Frankfurt", "Kassel", "Hanover"], ["Stuttgart", "Strassburg"], ["Frankfurt", "Saarbrucken"], ["Posen", "Breslau"],
    ["Leipzig", "Kassel", "Dortmund"],
    # Switzerland, Italy
    ["Geneva", "Bern", "Zurich", "Stuttgart"], ["Zurich", "Milan"], ["Lyon", "Geneva"],
    ["Turin", "Milan", "Verona", "Venice", "Udine"], ["Turin", "Genoa", "La Spezia", "Florence"], ["Milan", "Bologna", "Florence", "Rome", "Naples"],
    ["Bologna", "Ancona", "Pescara", "Bari", "Brindisi"], ["Bari", "Taranto"], ["Naples", "Taranto"], ["Verona", "Trient", "Innsbruck", "Munich"],
    ["Marseille", "Genoa"], ["Palermo", "Messina"],
    # Austria-Hungary, Balkans
    ["Vienna", "Linz", "Munich"], ["Vienna", "Brunn", "Prague", "Pilsen", "Nuremberg"], ["Vienna", "Graz", "Laibach", "Trieste", "Udine"],
    ["Trieste", "Pola"], ["Laibach", "Zagreb", "Fiume"], ["Vienna", "Budapest", "Szeged", "Temesvar"],
    ["Budapest", "Debrecen", "Kolozsvar", "Hermannstadt"], ["Budapest", "Kaschau", "Przemysl", "Lemberg", "Czernowitz"],
    ["Vienna", "Ostrau", "Krakau", "Tarnow", "Przemysl"], ["Krakau", "Kattowitz"], ["Lemberg", "Boryslaw"],
    ["Zagreb", "Sarajevo", "Mostar", "Cattaro"], ["Budapest", "Belgrade"], ["Zagreb", "Belgrade"],
    ["Belgrade", "Kragujevac"], ["Belgrade", "Nis", "Uskub", "Salonika"], ["Nis", "Sofia", "Philippopolis", "Adrianople", "Constantinople"],
    ["Sofia", "Ruse"], ["Philippopolis", "Burgas"], ["Ruse", "Varna"], ["Uskub", "Monastir"], ["Salonika", "Larissa", "Athens"],
    ["Athens", "Patras"], ["Salonika", "Kavala", "Dedeagatch", "Adrianople"], ["Bucharest", "Ploesti", "Hermannstadt"],
    ["Bucharest", "Craiova", "Temesvar"], ["Bucharest", "Constanta"], ["Bucharest", "Galatz", "Iasi", "Czernowitz"],
    ["Bucharest", "Ruse"], ["Iasi", "Kishinev", "Odessa"],
    # Russia
    ["Petrograd", "Moscow"], ["Petrograd", "Pskov", "Dvinsk", "Vilna", "Grodno", "Warsaw"], ["Petrograd", "Reval"],
    ["Petrograd", "Vyborg", "Helsingfors", "Abo"], ["Vyborg", "Oulu"], ["Pskov", "Riga", "Libau"], ["Riga", "Dvinsk", "Vitebsk", "Smolensk", "Moscow"],
    ["Vilna", "Kovno", "Konigsberg"], ["Vilna", "Minsk", "Smolensk"], ["Warsaw", "Lodz", "Kattowitz"], ["Warsaw", "Novogeorgievsk", "Thorn"],
    ["Warsaw", "Ivangorod", "Lublin", "Rovno", "Kiev"], ["Warsaw", "Brest-Litovsk", "Minsk"], ["Brest-Litovsk", "Rovno"],
    ["Lublin", "Przemysl"], ["Rovno", "Lemberg"], ["Kiev", "Poltava", "Kharkov", "Rostov"], ["Kiev", "Odessa"],
    ["Kharkov", "Ekaterinoslav", "Krivoy Rog"], ["Ekaterinoslav", "Sevastopol"], ["Kharkov", "Yuzovka", "Rostov"],
    ["Moscow", "Tula", "Kharkov"], ["Moscow", "Smolensk"], ["Moscow", "Nizhny Novgorod", "Kazan"], ["Moscow", "Yaroslavl", "Vologda", "Archangel"],
    ["Moscow", "Penza", "Samara", "Ufa"], ["Samara", "Orenburg"], ["Penza", "Saratov", "Uralsk"], ["Voronezh", "Rostov"],
    ["Tula", "Voronezh", "Tsaritsyn"], ["Vologda", "Vyatka", "Perm"], ["Kazan", "Vyatka"], ["Petrograd", "Petrozavodsk"],
    ["Rostov", "Maikop", "Novorossiysk"], ["Rostov", "Grozny", "Baku", "Tiflis", "Batum"], ["Tiflis", "Kars"], ["Tiflis", "Erivan"],
    ["Tsaritsyn", "Astrakhan"], ["Krasnovodsk", "Kizil-Arvat"],
    # Ottoman lands
    ["Ismid", "Angora"], ["Ismid", "Konya", "Adana", "Aleppo", "Damascus"], ["Aleppo", "Deir ez-Zor"], ["Damascus", "Haifa"],
    ["Damascus", "Beirut"], ["Jerusalem", "Gaza"], ["Smyrna", "Brusa"], ["Baghdad", "Kut"], ["Mosul", "Kirkuk", "Baghdad"],
    ["Cairo", "Alexandria"], ["Cairo", "Port Said"],
    # Iberia, Scandinavia
    ["Madrid", "Zaragoza", "Barcelona"], ["Madrid", "Valencia"], ["Madrid", "Seville", "Cadiz"], ["Madrid", "Valladolid", "Bilbao"],
    ["Valladolid", "Oviedo"], ["Madrid", "Cartagena"], ["Seville", "Malaga"], ["Lisbon", "Coimbra", "Porto"], ["Lisbon", "Madrid"],
    ["Copenhagen", "Malmo"], ["Aarhus", "Esbjerg", "Hamburg"], ["Stockholm", "Norrkoping", "Malmo"], ["Stockholm", "Gothenburg", "Kristiania"],
    ["Kristiania", "Bergen"], ["Kristiania", "Trondheim"], ["Kiruna", "Narvik"], ["Kiruna", "Lulea"], ["Stockholm", "Sundsvall", "Lulea"],
]

# Capitals (the first is the seat of government, the others cities it may move to), industrial centres (where purchases arrive) and
# supply centres, by place name.
CENTRES = {
    "uk": (["London"], ["London", "Birmingham", "Manchester", "Glasgow"], ["London", "Glasgow", "Cairo"]),
    "france": (["Paris", "Bordeaux"], ["Paris", "Lyon", "Lille"], ["Paris", "Lyon", "Algiers"]),
    "italy": (["Rome", "Florence"], ["Rome", "Milan", "Turin"], ["Rome", "Milan", "Tripoli"]),
    # Tiflis, the depot and arsenal of the Caucasus Army: the computer's Russia buys some of its corps
    # there (ai.toml), as the Caucasus front was kept up from its own depots.
    "russia": (["Petrograd", "Moscow"], ["Petrograd", "Moscow", "Kiev", "Kharkov", "Tiflis"],
               ["Petrograd", "Moscow", "Warsaw", "Kiev", "Tiflis"]),
    "usa": (["Washington"], ["Washington", "Philadelphia", "Chicago"], ["Washington"]),
    "germany": (["Berlin"], ["Berlin", "Essen", "Hamburg", "Breslau", "Munich"],
                ["Berlin", "Cologne", "Konigsberg", "Breslau"]),
    "austria_hungary": (["Vienna", "Budapest"], ["Vienna", "Budapest", "Prague"],
                        ["Vienna", "Budapest", "Lemberg", "Sarajevo"]),
    "ottoman_empire": (["Constantinople", "Angora"], ["Constantinople", "Smyrna"],
                       ["Constantinople", "Erzurum", "Damascus", "Baghdad"]),
    # The Belgian government left Antwerp for Ostend and, in October 1914, for Sainte-Adresse by Le
    # Havre, where it sat to 1918: Belgium never capitulated. A seat must be a city, and Le Havre is a
    # port on this map, so the last seat is Rouen, the city of the lower Seine.
    "belgium": (["Brussels", "Ghent", "Rouen"], ["Brussels"], ["Brussels"]),
    "serbia": (["Belgrade", "Nis"], ["Kragujevac"], ["Belgrade"]),
    "montenegro": (["Cetinje"], [], ["Cetinje"]),
    "egypt": (["Cairo"], [], ["Cairo"]),
    "canada": (["Ottawa"], ["Montreal"], ["Ottawa"]),
    "morocco_fr": (["Rabat"], [], ["Rabat"]),
    "tunisia": (["Tunis"], [], ["Tunis"]),
    "holland": (["Amsterdam"], ["Rotterdam"], ["Amsterdam"]),
    # Luxembourg's city keeps its seat on the map (its name is drawn as a capital's) but the country
    # has none in the rules: see NO_SEAT below.
    "luxembourg": (["Luxembourg"], [], ["Luxembourg"]),
    "switzerland": (["Bern"], ["Zurich"], ["Bern"]),
    "spain": (["Madrid"], ["Barcelona"], ["Madrid"]),
    "morocco_sp": (["Tetuan"], [], ["Tetuan"]),
    "portugal": (["Lisbon"], ["Porto"], ["Lisbon"]),
    "denmark": (["Copenhagen"], [], ["Copenhagen"]),
    "norway": (["Kristiania"], [], ["Kristiania"]),
    "sweden": (["Stockholm"], ["Gothenburg"], ["Stockholm"]),
    "albania": (["Durazzo"], [], ["Durazzo"]),
    "bulgaria": (["Sofia"], ["Philippopolis"], ["Sofia"]),
    "romania": (["Bucharest", "Iasi"], ["Ploesti"], ["Bucharest"]),
    "greece": (["Athens"], ["Athens"], ["Athens", "Salonika"]),
    "persia": (["Tehran"], [], ["Tehran", "Tabriz"]),
}

# Countries written with no capital in the rules, with the reason placed above their record.
NO_SEAT = {
    "luxembourg": [
        "Luxembourg, occupied by Germany on 2 August 1914 and held to the armistice, took no part in the",
        "war or its diplomacy: with no capital of its own in the rules (the city keeps its seat on the map)",
        "no side courts it, and it neither joins the war nor is freed (it starts as fallen to Germany, in",
        "countries.toml). With its capital it stood in the Diplomacy list as a neutral at 0 %, open to either",
        "side's chits, under German troops.",
    ],
}

# Named cells without a resource, for the computer's scripts: (name, "sea" or "land", longitude,
# latitude). A sea place takes the nearest open sea cell, a land place the nearest land cell that
# holds no resource; no two places share a cell. A fortification plan digs only a cell without a
# town, so a place keeps off the towns' cells even where its ground lies in one.
PLACES = [
    ("Heligoland Bight", "sea", 7.9, 54.3), ("Dogger Bank", "sea", 2.5, 54.8), ("Long Forties", "sea", 0.5, 57.5),
    ("Western Approaches", "sea", -9.0, 49.5), ("Strait of Otranto", "sea", 18.9, 40.2),
    ("Aegean at Mudros", "sea", 25.3, 39.8), ("Cape Helles", "sea", 26.1, 39.9), ("Bosporus approach", "sea", 29.3, 41.6),
    ("Chemin des Dames", "land", 3.6, 49.45), ("Argonne", "land", 4.95, 49.2), ("St-Mihiel", "land", 5.55, 48.9),
    ("Champagne", "land", 4.5, 49.15), ("Vosges", "land", 7.0, 48.1), ("Somme", "land", 2.7, 49.95),
    ("Artois", "land", 2.5, 50.5), ("Hindenburg Line", "land", 3.2, 50.0), ("Dukla Pass", "land", 21.7, 49.4),
    ("Uzsok Pass", "land", 22.9, 49.0), ("Isonzo line", "land", 13.6, 46.0), ("Carso", "land", 13.6, 45.8),
    ("Asiago plateau", "land", 11.5, 45.9), ("Piave line", "land", 12.3, 45.7), ("Gallipoli heights", "land", 26.3, 40.2),
    ("Erzurum approaches", "land", 41.6, 40.0), ("Dvina line at Riga", "land", 24.6, 56.8),
    ("Dvina line at Dvinsk", "land", 26.7, 55.9), ("Suez Canal", "land", 32.35, 30.6),
    # The Salonika front of 1916-1918, for the Entente's holds: Florina under Monastir, Lake Doiran
    # on the Vardar, the Struma below the Rupel pass.
    ("Florina", "land", 21.5, 40.6), ("Doiran", "land", 22.73, 41.18), ("Struma line", "land", 23.4, 41.05),
    ("Banat", "land", 20.6, 45.4), ("Syrmia", "land", 19.9, 45.2),
]

# Where the places of northern France crowd among its towns (Amiens, Lille, Lens, Paris, Reims), the
# nearest free cell lies on the wrong ground: taken in the order of the list, the Artois went to the
# Marne east of Paris, the Hindenburg Line beside Reims and the Somme towards Beauvais. These cells are
# taken first, each on the ground its towns give it:
# - the Hindenburg Line (Siegfriedstellung, February-March 1917) ran from Arras by Cambrai to Saint-
#   Quentin, behind the Somme front; by their degrees Cambrai lies in Lille's cell and Saint-Quentin in
#   the one of the Lens mine, and the free cell between both, Le Cateau's, is the line's own, 35 km
#   from its degrees;
# - the Somme, the front of 1914-1916 from Albert to the Oise at Noyon, is the French cell south of
#   Amiens that faces Saint-Quentin and Noyon (Lens's cell) across the line, its nearest free cell;
# - the Artois, the French front before Arras and the Lens coal basin, north of the Somme: Arras and
#   Lens lie in Lille's cell, Amiens's, Calais's and the Yser's are towns, and the nearest free French
#   cell is the one west of the Somme's, which touches Amiens's and faces the Lens mine.
# The ridges of Vimy (above Lens) and Passchendaele (above Ypres) are no places: on this map they lie
# in the cells of Lille and Ostend, which the German garrisons hold, and the nearest free cell on the
# German side is the Hindenburg Line's, where their plans dug the line of 1917 from October 1914.
PLACE_CELLS = {"Hindenburg Line": (31, 30), "Somme": (29, 31), "Artois": (28, 31)}
