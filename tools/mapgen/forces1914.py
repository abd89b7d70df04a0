# The forces of August 1914 where they stood (degrees). Units of the neutral countries go to the
# country's initial units, placed when it joins a side. A unit whose cell is taken or of the wrong
# surface moves to the nearest free cell that fits.
# (country, type, name, longitude, latitude, extra attributes)

ON_MAP = [
    # The capitals' garrisons come first, so that they hold the capital's own cell: the computer's
    # scripts keep one unit in each capital and would otherwise buy one on the first turn.
    ("germany", "garrison", "Berlin", 13.4, 52.52, {}),
    ("austria_hungary", "garrison", "Vienna", 16.37, 48.21, {}),
    ("france", "garrison", "Paris", 2.35, 48.86, {}),
    ("uk", "garrison", "London", -0.13, 51.5, {}),
    ("russia", "garrison", "Petrograd", 30.3, 59.94, {}),
    # Cairo, Egypt's capital and the seat of the British Agency, had a British garrison from 1882 to
    # the end of the war: in September 1914 the regulars left for France and the 42nd (East
    # Lancashire) Division, a Territorial division of the line, took over Cairo and Alexandria, and
    # Territorial divisions held them after it while the field troops held the Canal. A division of
    # the line, not fortress troops: a corps, held in the city for the war (ai.toml). The United
    # Kingdom cannot buy a unit in Egypt (its purchases are placed from London), so an empty Cairo
    # stayed empty: with the Canal corps on the city's cell as Egypt's only unit, the computer's own
    # offensive of the Ottoman entry marched it to Gaza and the raid of 1915 walked past it into the
    # city. With fortress troops (a garrison unit) in their place Cairo held in 1915 but lost sieges
    # of months in 1917 and 1918, the Canal corps gone to Salonika.
    ("uk", "corps", "Cairo", 31.24, 30.04, {}),
    # The fortresses' own garrisons, their fortress troops, Landwehr and Landsturm, apart from the
    # field armies that detrained about them: Strassburg held to the armistice, Thorn covered the
    # lower Vistula, Toul and Epinal closed the French eastern barrier between Verdun and Belfort,
    # Przemysl's 120,000 under Kusmanek held out from September 1914 to March 1915, Brest-Litovsk and
    # Ivangorod held the Vistula and the Bug until August 1915. Each is placed on its fortress's own
    # cell, before the armies: without them those cells started empty (Przemysl's held only the
    # Supreme Command's headquarters), and in a game where a person led the Central Powers the French
    # 1re Army walked into Strassburg on the computer's first turn. Where a field army stands on a
    # fortress at the start (Metz, Verdun, Belfort, Kovno, Kars), it holds it.
    ("germany", "garrison", "Strassburg", 7.75, 48.58, {"box": (38, 33)}),
    ("germany", "garrison", "Thorn", 18.6, 53.01, {"box": (55, 26)}),
    # Breslau, Silesia's capital three marches from the Russian frontier, was made ready as a
    # fortress in the autumn of 1914 against the Russian advance on Silesia, its Landsturm on the
    # works. Without a garrison of its own the city stood empty behind the frontier: against a
    # German player who only ended his turns, a Russian cavalry corps rode into it in November 1914
    # once the home defence of the great cities was bounded to its two call-ups.
    ("germany", "garrison", "Breslau", 17.04, 51.11, {"box": (52, 29)}),
    ("france", "garrison", "Toul", 5.89, 48.68, {"box": (34, 33)}),
    ("france", "garrison", "Epinal", 6.45, 48.17, {"box": (35, 33)}),
    ("austria_hungary", "garrison", "Przemysl", 22.77, 49.78, {"box": (62, 31)}),
    ("russia", "garrison", "Brest-Litovsk", 23.65, 52.08, {"box": (63, 27)}),
    ("russia", "garrison", "Ivangorod", 21.9, 51.55, {"box": (60, 28)}),
    # Germany, the western deployment. Luxembourg, occupied on 2 August, carried the lines of
    # communication of the Fourth Army, and the Supreme Army Command sat in the city from late
    # August: its Landwehr brigades stand on the city's cell as a corps and the Luxembourg garrison
    # script keeps them there. Without them the city stood German and empty once the armies of the
    # Frontiers had marched on, and the Allies walked in from Metz or Saarbrucken in 4-5 games of
    # 20; a garrison in their place fell to the French Fourth Army, through the Ardennes, on the
    # first turn in 8 of 20. The Fourth Army assembles one cell east, behind the city.
    ("germany", "corps", "Luxembourg Landwehr", 6.13, 49.61, {"box": (36, 31)}),
    ("germany", "hq", "Moltke", 7.6, 50.35, {"hq_rating": 5}),
    # The First Army, on the right of the wing, concentrated north of Aachen about Monchengladbach and
    # Krefeld, the Second about Aachen and Malmedy before Liege. Placed at 6.4 E 51.0 N the First fell in
    # the Aachen cell, took it first and pushed the Second north of it, onto the road by Tongeren to
    # Brussels that was the First's.
    ("germany", "army", "1st", 6.45, 51.2, {}),
    ("germany", "army", "2nd", 6.3, 50.45, {}),
    ("germany", "army", "3rd", 6.6, 50.1, {}),
    ("germany", "army", "4th", 6.6, 49.8, {"box": (37, 31)}),
    ("germany", "army", "5th", 6.3, 49.35, {}),
    ("germany", "army", "6th", 6.9, 48.9, {}),
    ("germany", "army", "7th", 7.6, 48.3, {}),
    ("germany", "cavalry", "HKK 2", 6.2, 50.75, {}),
    ("germany", "corps", "III Reserve", 6.8, 51.2, {}),
    # The Krupp and Skoda siege howitzers that broke the Meuse forts in August 1914.
    ("germany", "artillery", "Siege Train", 6.7, 50.7, {}),
    ("germany", "corps", "IX Reserve", 9.9, 53.6, {}),
    ("germany", "corps", "Guard", 13.4, 52.5, {}),
    # Germany, the east
    ("germany", "hq", "Prittwitz", 20.5, 54.6, {"hq_rating": 3}),
    ("germany", "army", "8th", 21.8, 54.4, {}),
    ("germany", "corps", "XX", 20.3, 53.5, {}),
    ("germany", "corps", "I Reserve", 21.3, 54.1, {}),
    ("germany", "corps", "Landwehr", 18.5, 50.8, {}),
    ("germany", "cavalry", "1st", 22.4, 54.5, {}),
    # Germany at sea
    ("germany", "battleship", "High Seas Fleet", 7.9, 54.1, {}),
    ("germany", "battleship", "II Squadron", 7.3, 54.0, {}),
    ("germany", "cruiser", "I Scouting Group", 7.3, 54.5, {}),
    ("germany", "cruiser", "Baltic Detachment", 11.0, 54.6, {}),
    ("germany", "sub", "I Flotilla", 6.6, 54.2, {}),
    ("germany", "cruiser", "Mediterranean Division", 16.2, 37.6, {}),
    # Austria-Hungary
    ("austria_hungary", "hq", "Conrad", 22.77, 49.78, {"hq_rating": 3}),
    ("austria_hungary", "army", "1st", 21.7, 50.2, {}),
    ("austria_hungary", "army", "4th", 23.0, 50.1, {}),
    ("austria_hungary", "army", "3rd", 24.2, 49.8, {}),
    ("austria_hungary", "corps", "Kovess", 25.0, 49.2, {}),
    ("austria_hungary", "cavalry", "Galician", 24.8, 50.0, {}),
    ("austria_hungary", "hq", "Potiorek", 18.41, 43.86, {"hq_rating": 2}),
    # The 2nd Army, the Monarchy's reserve, detrained on the Sava and the Danube in August 1914 and
    # was sent on to Galicia from the 18th; by the first days of September it stood on the right wing
    # south of Lemberg, from Stryj to the Dniester, for the Gnila Lipa and Rawa Ruska. At two weeks a
    # turn its stay on the Serbian front is the first turn alone, so it starts at Stryj, behind the
    # 3rd Army. Standing in Syrmia it never left: the computer kept it on the Danube into 1915, where
    # in plans of its own it stormed the worn Belgrade corps in the spring and summer of 1915, while
    # on the Danube the war stood still from December 1914 to Mackensen's October.
    ("austria_hungary", "army", "2nd", 23.85, 49.26, {}),
    # The Honved and Landsturm brigades that covered the Banat and the Bacska on the Danube once the
    # 2nd Army had gone north, and the Landsturm of the Temesvar corps district: the Serbs crossed the
    # Sava into Syrmia for some weeks in September 1914 and never took the Banat's towns. With the
    # plain empty the computer bought a corps for Temesvar and sent Krakau's fortress garrison down by
    # rail to Szeged on the first turn; the Serbian armies beside it destroyed it and walked into the
    # town (and into Temesvar in some) in 14 games of 40. Held for the war (ai.toml), both towns
    # stayed Austro-Hungarian through 1914 in all 40; with a garrison on Temesvar in place of
    # its corps, the Serbian armies destroyed it and took one of the towns in 26 games of 40.
    ("austria_hungary", "corps", "Banat", 20.15, 46.25, {}),
    ("austria_hungary", "corps", "Temesvar", 21.23, 45.75, {}),
    ("austria_hungary", "army", "5th", 19.1, 44.6, {}),
    ("austria_hungary", "army", "6th", 18.9, 43.7, {}),
    ("austria_hungary", "corps", "XIV", 11.3, 46.5, {}),
    ("austria_hungary", "garrison", "Krakau", 19.94, 50.06, {}),
    # The fortress troops of the Bocche di Cattaro, the fleet's southern base below Mount Lovcen: in
    # 1914 the Montenegrins and the French guns they hauled onto Lovcen shelled the forts of the gulf,
    # and no Montenegrin soldier entered the Bocche. Left empty, the port beside Antivari fell to the
    # Montenegrin corps at the first end of turn, as no guarded port does. Held for the war (ai.toml).
    ("austria_hungary", "garrison", "Cattaro", 18.77, 42.42, {}),
    ("austria_hungary", "battleship", "Pola Fleet", 13.4, 44.6, {}),
    ("austria_hungary", "cruiser", "Cattaro Division", 18.3, 42.2, {}),
    ("austria_hungary", "sub", "Adriatic Flotilla", 14.1, 44.3, {}),
    # France
    ("france", "hq", "Joffre", 4.58, 48.72, {"hq_rating": 4}),
    ("france", "army", "1re", 6.7, 48.3, {}),
    ("france", "army", "2e", 6.3, 48.75, {}),
    ("france", "army", "3e", 5.5, 49.25, {}),
    ("france", "army", "4e", 5.0, 49.1, {}),
    ("france", "army", "5e", 4.6, 49.7, {}),
    ("france", "corps", "VIIe", 6.9, 47.7, {}),
    ("france", "cavalry", "Sordet", 5.2, 49.6, {}),
    ("france", "corps", "Paris", 2.35, 48.86, {}),
    ("france", "corps", "XIXe", 3.06, 36.7, {}),
    ("france", "battleship", "Toulon Fleet", 6.2, 42.6, {}),
    ("france", "cruiser", "2e Light Squadron", -1.8, 50.0, {}),
    ("france", "destroyer", "Bizerte Flotilla", 10.0, 37.6, {}),
    ("morocco_fr", "corps", "Moroccan", -6.5, 33.8, {}),
    # The United Kingdom
    ("uk", "hq", "French", -0.76, 51.25, {"hq_rating": 3}),
    ("uk", "corps", "I", -0.9, 51.4, {}),
    ("uk", "corps", "II", -1.8, 51.1, {}),
    ("uk", "cavalry", "BEF", -1.3, 51.7, {}),
    ("uk", "corps", "Home Defence", -2.3, 53.4, {}),
    ("uk", "corps", "Irish", -6.3, 53.3, {}),
    # The Canal Defences: the Indian divisions of November 1914 stood on the Canal about Ismailia, at
    # this scale in Port Said's cell, where the Ottoman raid of February 1915 was aimed.
    ("uk", "corps", "Suez", 32.35, 30.6, {}),
    ("uk", "garrison", "Gibraltar", -5.35, 36.14, {}),
    ("uk", "garrison", "Malta", 14.51, 35.9, {}),
    ("uk", "battleship", "Grand Fleet", -2.7, 59.3, {}),
    ("uk", "battleship", "2nd Battle Squadron", -1.5, 58.4, {}),
    ("uk", "cruiser", "Rosyth Squadron", -1.9, 56.3, {}),
    ("uk", "battleship", "Channel Fleet", -2.4, 50.3, {}),
    ("uk", "destroyer", "Harwich Force", 1.9, 52.0, {}),
    ("uk", "sub", "8th Flotilla", 2.6, 52.6, {}),
    ("uk", "battleship", "Mediterranean Fleet", 14.9, 36.2, {}),
    ("uk", "cruiser", "Western Squadron", -7.5, 50.2, {}),
    ("canada", "corps", "Expeditionary", 0, 0, {"box": (2, 29)}),
    # Russia
    ("russia", "hq", "Zhilinsky", 23.16, 53.13, {"hq_rating": 2}),
    ("russia", "army", "1st", 23.4, 54.6, {}),
    ("russia", "army", "2nd", 21.8, 53.0, {}),
    ("russia", "cavalry", "Khan Nakhichevan", 22.9, 55.1, {}),
    ("russia", "hq", "Ivanov", 26.25, 50.62, {"hq_rating": 3}),
    ("russia", "army", "4th", 22.4, 51.2, {}),
    ("russia", "army", "5th", 23.8, 51.0, {}),
    ("russia", "army", "3rd", 25.6, 50.3, {}),
    ("russia", "army", "8th", 26.7, 49.5, {}),
    ("russia", "army", "9th", 21.0, 52.2, {}),
    ("russia", "corps", "Guards", 30.3, 59.94, {}),
    ("russia", "army", "6th", 29.0, 59.0, {}),
    ("russia", "army", "7th", 30.7, 46.7, {}),
    ("russia", "corps", "XVI", 27.5, 53.8, {}),
    ("russia", "army", "Caucasus", 43.1, 40.8, {}),
    # The II Turkestan Corps at Olty, beside the I Caucasian before Sarikamish: the Caucasus Army of
    # 1914 was as strong as the Ottoman Third Army facing it.
    ("russia", "corps", "II Turkestan", 42.3, 40.9, {}),
    ("russia", "corps", "Turkestan", 56.3, 39.0, {}),
    ("russia", "garrison", "Novogeorgievsk", 20.6, 52.43, {}),
    ("russia", "battleship", "Baltic Fleet", 24.0, 59.7, {}),
    ("russia", "cruiser", "Baltic Brigade", 22.5, 59.5, {}),
    ("russia", "sub", "Baltic Division", 21.5, 58.0, {}),
    ("russia", "battleship", "Black Sea Fleet", 33.0, 44.3, {}),
    ("russia", "destroyer", "Black Sea Flotilla", 31.0, 46.0, {}),
    # Serbia and Montenegro
    # The Defence of Belgrade, the fortress's own detachment on the Sava and the Danube, first so that
    # it holds the capital's cell: the field armies gathered inland (the 2nd Army stands beside the
    # city) and the city held through Potiorek's invasions of August and September 1914 (it was
    # given up in the retreat of late November, taken on 2 December and won back on the 15th). Without
    # it the city stood on its field army alone, and with fog of war the Austrians took it in
    # August-October 1914 in three games of twenty.
    ("serbia", "garrison", "Belgrade", 20.46, 44.82, {}),
    ("serbia", "hq", "Putnik", 20.92, 44.01, {"hq_rating": 4}),
    ("serbia", "army", "1st", 21.3, 44.5, {}),
    ("serbia", "army", "2nd", 20.3, 44.6, {}),
    ("serbia", "army", "3rd", 19.8, 44.3, {}),
    ("serbia", "corps", "Uzice", 19.85, 43.85, {}),
    ("serbia", "corps", "Timok", 22.3, 44.1, {}),
    # The Lovcen detachment held the mountain over the Bocche and the capital behind it from August 1914
    # to January 1916, when the Austro-Hungarian XIX Corps stormed Lovcen and entered Cetinje. Placed
    # at Podgorica the corps left Cetinje empty from the first turn, and an Austrian corps beside it
    # could walk in in the first weeks: it stands on the capital's cell (Cattaro's cell, by degrees,
    # pushes the city one cell north).
    ("montenegro", "corps", "Montenegrin", 18.92, 42.39, {"box": (55, 40)}),
    ("montenegro", "corps", "Sandzak", 19.7, 43.15, {}),
    # Belgium. The King's headquarters at Leuven lies in Namur's cell at this scale and is placed before
    # the garrisons, so the Namur garrison takes the nearest free cell, Charleroi's. With the 4th Division
    # in the forts, Namur held the German wheel into France for weeks in most games (the drive on Amiens
    # gathers there), where in the war its forts fell in five days to the siege guns, 20-25 August. The
    # road to Brussels round Namur does not depend on it: Tongeren's cell, east of Brussels, is that road.
    ("belgium", "hq", "Albert I", 4.7, 50.88, {"hq_rating": 3}),
    # Six divisions and a cavalry division: a corps at this scale, not an army. It fell back on the
    # National Redoubt of Antwerp; Brussels, held by its Garde Civique, was an open city.
    ("belgium", "garrison", "Garde Civique", 4.35, 50.85, {}),
    # The 3rd and 4th divisions held the ring forts of Liege and Namur: garrisons.
    ("belgium", "garrison", "Liege", 5.57, 50.63, {}),
    ("belgium", "garrison", "Namur", 4.87, 50.47, {}),
    ("belgium", "corps", "Field", 4.4, 51.22, {}),
]

INITIAL = [
    ("ottoman_empire", "garrison", "Constantinople", 28.97, 41.01, {}),
    ("italy", "garrison", "Rome", 12.5, 41.9, {}),
    ("usa", "garrison", "Washington", 0, 0, {"box": (2, 43)}),
    # The forts of the Narrows, garrisoned before the Ottoman Empire went to war (the Allied fleet
    # shelled them from 3 November 1914).
    ("ottoman_empire", "garrison", "Chanak", 26.4, 40.15, {"box": (67, 45)}),
    # The Ottoman Empire (neutral until November)
    ("ottoman_empire", "hq", "Enver Pasha", 28.97, 41.01, {"hq_rating": 2}),
    ("ottoman_empire", "army", "1st", 28.8, 41.2, {}),
    ("ottoman_empire", "army", "2nd", 29.1, 40.3, {}),
    ("ottoman_empire", "army", "3rd", 41.27, 39.9, {}),
    ("ottoman_empire", "army", "4th", 36.29, 33.51, {}),
    ("ottoman_empire", "corps", "III", 26.6, 40.4, {}),
    ("ottoman_empire", "corps", "VI", 37.16, 36.2, {}),
    ("ottoman_empire", "corps", "XIII", 44.36, 33.31, {}),
    ("ottoman_empire", "corps", "Basra", 47.6, 30.9, {}),
    ("ottoman_empire", "cruiser", "Golden Horn Division", 28.5, 40.8, {}),
    # The engineers who dug the trenches above the Dardanelles
    ("ottoman_empire", "engineers", "Gallipoli", 26.5, 40.3, {}),
    # Italy (neutral until May 1915)
    ("italy", "hq", "Cadorna", 13.24, 46.06, {"hq_rating": 3}),
    ("italy", "army", "1st", 11.0, 45.6, {}),
    ("italy", "army", "2nd", 13.3, 46.3, {}),
    ("italy", "army", "3rd", 13.1, 45.8, {}),
    ("italy", "army", "4th", 12.3, 46.4, {}),
    ("italy", "corps", "Carnia", 12.9, 46.5, {}),
    ("italy", "corps", "Libyan", 13.19, 32.9, {}),
    ("italy", "battleship", "Regia Marina", 17.6, 39.8, {}),
    ("italy", "cruiser", "Brindisi Squadron", 18.3, 40.9, {}),
    # The United States (neutral until April 1917)
    ("usa", "hq", "Pershing", 0, 0, {"hq_rating": 4, "box": (2, 42)}),
    ("usa", "corps", "Regular", 0, 0, {"box": (3, 43)}),
    ("usa", "corps", "Marine", 0, 0, {"box": (2, 44)}),
    ("usa", "battleship", "Atlantic Fleet", 0, 0, {"box": (6, 42)}),
    # Neutral minors
    # The capitals of the Balkan neutrals each had their garrison, first so that it holds the capital's
    # own cell: Bucharest its ring of forts, Sofia and Athens their depots. Without them the computer's
    # Central Powers walked into an empty Bucharest within six weeks of Romania's entry in two games of
    # five (it fell after a hundred days), and into Sofia and Athens from Salonika and Thrace.
    ("romania", "garrison", "Bucharest", 26.1, 44.43, {}),
    ("bulgaria", "garrison", "Sofia", 23.32, 42.7, {}),
    ("greece", "garrison", "Athens", 23.73, 37.98, {}),
    # The islands off the Anatolian coast rose for Venizelos in September 1916 and raised the
    # Archipelago Division of his National Defence army; Mudros on Lemnos was the Entente's base in
    # the Aegean from 1915 to the armistice signed there. Before the coast drawn between the islands
    # and Anatolia (PARTED_ISLANDS in geo1914.py), without a garrison of their own the Ottoman corps on
    # the coast walked into Lesbos and Chios on the day Greece entered the war in every game, and into
    # Lemnos in most; Lemnos, a port, is still entered from Chanak by land when it stands empty.
    ("greece", "garrison", "Lesbos", 26.3, 39.2, {}),
    ("greece", "garrison", "Chios", 26.0, 38.4, {}),
    ("greece", "garrison", "Mudros", 25.2, 39.9, {}),
    # Romania's 23 divisions of 1916 had a third of the guns they needed: one army and corps.
    ("romania", "army", "2nd", 25.5, 45.2, {}),
    ("romania", "corps", "Olt", 23.5, 44.9, {}),
    ("romania", "corps", "Danube", 26.5, 44.2, {}),
    ("romania", "corps", "North", 26.8, 46.8, {}),
    ("bulgaria", "army", "1st", 22.9, 43.2, {}),
    ("bulgaria", "army", "2nd", 23.0, 42.2, {}),
    ("bulgaria", "corps", "Dobruja", 27.5, 43.6, {}),
    ("greece", "corps", "I", 23.0, 40.7, {}),
    ("greece", "corps", "II", 21.5, 39.5, {}),
    ("greece", "cruiser", "Averof", 23.4, 37.7, {}),
    ("holland", "corps", "Field", 5.3, 52.1, {}),
    ("switzerland", "corps", "Swiss", 7.7, 47.1, {}),
    ("spain", "corps", "Spanish", -3.7, 40.42, {}),
    ("portugal", "corps", "Portuguese Expeditionary", -8.8, 39.6, {}),
    ("sweden", "corps", "Swedish", 16.0, 59.5, {}),
    ("norway", "corps", "Norwegian", 10.75, 60.6, {}),
    ("denmark", "corps", "Danish", 9.5, 56.0, {}),
]
