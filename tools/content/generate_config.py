#!/usr/bin/env python3
"""Writes the game's configuration tables into assets/config/.

The tables are plain text that the game reads as they are; this script only keeps them consistent
(module codes, unlock thresholds per tower, silhouette slot numbering). Edit the tables below and
re-run:

    python3 tools/content/generate_config.py            # writes assets/config/*.txt
    python3 tools/content/generate_config.py --check    # fails if the files differ from the tables

Standard library only.
"""

import argparse
import math
import pathlib
import sys

REPO_ROOT = pathlib.Path(__file__).resolve().parents[2]
CONFIG_DIR = REPO_ROOT / "assets" / "config"

# Upgrade sequences the game knows, by name: number of defined levels (level 1 first).
SEQUENCE_LEVELS = {"SEQA": 12, "SEQS1": 6}
# Module levels above this index cannot be bought, so a module never needs more levels.
MAX_MODULE_LEVELS = 10

# ---------------------------------------------------------------------------------------------
# Towers: one per city slot. Floors past about 50 cost more than any tower can earn, so the
# tallest tower stops at 60.
#   slot, tiles per floor, total floors, basements, bonus type, bonus %, +time %, +price %,
#   average minutes a visitor stays, city, gem price to unlock early, floors above ground that
#   unlock the next slot (None for the last slot).
TOWERS = [
    ("TOWER_01", 16, 15, 2, "NO_BONUS", 0, 0, 0, 35, 1, 0, 10),
    ("TOWER_02", 17, 18, 2, "EXTRA_REVENUE_OFFICES", 10, 5, 5, 36, 1, 15, 12),
    ("TOWER_03", 18, 21, 3, "EXTRA_REVENUE_HOTELS", 10, 10, 10, 37, 1, 30, 13),
    ("TOWER_04", 19, 24, 3, "EXTRA_REVENUE_ENTERTAINMENT", 15, 10, 15, 38, 1, 45, 14),
    ("TOWER_05", 20, 28, 4, "EXTRA_REVENUE_BILLBOARD", 25, 15, 20, 39, 2, 65, 15),
    ("TOWER_06", 21, 32, 4, "EXTRA_REVENUE_ALL_BUILDINGS", 5, 20, 25, 40, 2, 90, 16),
    ("TOWER_07", 22, 36, 5, "EXTRA_REVENUE_OFFICES", 20, 25, 30, 41, 2, 120, 17),
    ("TOWER_08", 23, 40, 5, "EXTRA_REVENUE_HOTELS", 20, 30, 35, 42, 2, 150, 18),
    ("TOWER_09", 24, 45, 6, "EXTRA_REVENUE_ENTERTAINMENT", 25, 35, 40, 43, 3, 190, 20),
    ("TOWER_10", 25, 50, 6, "EXTRA_REVENUE_ALL_BUILDINGS", 10, 40, 45, 44, 3, 230, 22),
    ("TOWER_11", 26, 55, 7, "EXTRA_REVENUE_OFFICES", 30, 45, 50, 45, 3, 280, 24),
    ("TOWER_12", 28, 60, 8, "EXTRA_REVENUE_ALL_BUILDINGS", 15, 50, 60, 46, 3, 340, None),
]

# ---------------------------------------------------------------------------------------------
# Modules: code, bonus type, price sequence and start level, time sequence and start level,
# number of levels (without the base level), bonus per level (percent; for extra space and extra
# cars a count).
MODULES = [
    # Offices
    ("MOD_OFFICE_SMALL_INCOME", "MODBONUS_INCOME", "SEQA", 1, "SEQA", 1, 10, 25),
    ("MOD_OFFICE_SMALL_DESIRE", "MODBONUS_DESIRE", "SEQA", 2, "SEQA", 2, 5, 4),
    ("MOD_OFFICE_SMALL_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 2, "SEQA", 3, 4, 1),
    ("MOD_OFFICE_MEDIUM_INCOME", "MODBONUS_INCOME", "SEQA", 2, "SEQA", 2, 10, 25),
    ("MOD_OFFICE_MEDIUM_DESIRE", "MODBONUS_DESIRE", "SEQA", 3, "SEQA", 3, 5, 4),
    ("MOD_OFFICE_MEDIUM_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 3, "SEQA", 4, 4, 2),
    ("MOD_OFFICE_LARGE_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 10, 25),
    ("MOD_OFFICE_LARGE_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQS1", 1, 4, 5),
    ("MOD_OFFICE_LARGE_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 4, 4, 3),
    # Hotels
    ("MOD_HOTEL_SMALL_INCOME", "MODBONUS_INCOME", "SEQA", 1, "SEQA", 2, 10, 25),
    ("MOD_HOTEL_SMALL_DESIRE", "MODBONUS_DESIRE", "SEQA", 2, "SEQA", 2, 5, 4),
    ("MOD_HOTEL_SMALL_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 3, "SEQA", 3, 2, 1),
    ("MOD_HOTEL_LARGE_INCOME", "MODBONUS_INCOME", "SEQA", 2, "SEQA", 3, 10, 25),
    ("MOD_HOTEL_LARGE_DESIRE", "MODBONUS_DESIRE", "SEQA", 3, "SEQA", 3, 5, 4),
    ("MOD_HOTEL_LARGE_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQS1", 1, 2, 1),
    ("MOD_HOTEL_PRESIDENTIAL_INCOME", "MODBONUS_INCOME", "SEQS1", 1, "SEQS1", 1, 6, 40),
    ("MOD_HOTEL_PRESIDENTIAL_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQS1", 1, 4, 5),
    ("MOD_HOTEL_PRESIDENTIAL_SPACE", "MODBONUS_EXTRASPACE", "SEQS1", 2, "SEQS1", 2, 2, 1),
    # Cafés and restaurants
    ("MOD_CAFE_SMALL_INCOME", "MODBONUS_INCOME", "SEQA", 1, "SEQA", 1, 10, 25),
    ("MOD_CAFE_SMALL_DESIRE", "MODBONUS_DESIRE", "SEQA", 1, "SEQA", 2, 5, 4),
    ("MOD_CAFE_SMALL_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 2, "SEQA", 3, 3, 1),
    ("MOD_CAFE_MEDIUM_INCOME", "MODBONUS_INCOME", "SEQA", 2, "SEQA", 2, 10, 25),
    ("MOD_CAFE_MEDIUM_DESIRE", "MODBONUS_DESIRE", "SEQA", 2, "SEQA", 3, 5, 4),
    ("MOD_CAFE_MEDIUM_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 3, "SEQA", 4, 3, 2),
    ("MOD_RESTAURANT_SIMPLE_INCOME", "MODBONUS_INCOME", "SEQA", 1, "SEQA", 2, 10, 25),
    ("MOD_RESTAURANT_SIMPLE_DESIRE", "MODBONUS_DESIRE", "SEQA", 2, "SEQA", 2, 5, 4),
    ("MOD_RESTAURANT_SIMPLE_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 3, "SEQA", 3, 3, 2),
    ("MOD_RESTAURANT_GOURMET_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 10, 25),
    ("MOD_RESTAURANT_GOURMET_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQS1", 1, 4, 5),
    ("MOD_RESTAURANT_GOURMET_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 4, 3, 2),
    # Bars and night clubs
    ("MOD_BAR_SMALL_INCOME", "MODBONUS_INCOME", "SEQA", 2, "SEQA", 2, 10, 25),
    ("MOD_BAR_SMALL_DESIRE", "MODBONUS_DESIRE", "SEQA", 2, "SEQA", 3, 5, 4),
    ("MOD_BAR_SMALL_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 3, "SEQA", 3, 3, 2),
    ("MOD_BAR_MEDIUM_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 10, 25),
    ("MOD_BAR_MEDIUM_DESIRE", "MODBONUS_DESIRE", "SEQA", 3, "SEQA", 4, 5, 4),
    ("MOD_BAR_MEDIUM_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 4, 3, 2),
    ("MOD_NIGHT_CLUB_SMALL_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 10, 25),
    ("MOD_NIGHT_CLUB_SMALL_DESIRE", "MODBONUS_DESIRE", "SEQA", 3, "SEQA", 4, 5, 4),
    ("MOD_NIGHT_CLUB_SMALL_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 4, 3, 3),
    ("MOD_NIGHT_CLUB_BIG_INCOME", "MODBONUS_INCOME", "SEQS1", 1, "SEQA", 4, 6, 40),
    ("MOD_NIGHT_CLUB_BIG_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQS1", 1, 4, 5),
    ("MOD_NIGHT_CLUB_BIG_SPACE", "MODBONUS_EXTRASPACE", "SEQS1", 2, "SEQS1", 2, 3, 5),
    # Theatres
    ("MOD_MOVIE_THEATRE_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 10, 25),
    ("MOD_MOVIE_THEATRE_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQS1", 1, 4, 5),
    ("MOD_MOVIE_THEATRE_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 5, 3, 4),
    ("MOD_REGULAR_THEATRE_INCOME", "MODBONUS_INCOME", "SEQS1", 1, "SEQA", 5, 6, 40),
    ("MOD_REGULAR_THEATRE_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQS1", 1, 4, 5),
    ("MOD_REGULAR_THEATRE_SPACE", "MODBONUS_EXTRASPACE", "SEQS1", 2, "SEQS1", 2, 3, 5),
    # Shops
    ("MOD_SHOP_TINY_INCOME", "MODBONUS_INCOME", "SEQA", 1, "SEQA", 1, 10, 25),
    ("MOD_SHOP_TINY_DESIRE", "MODBONUS_DESIRE", "SEQA", 1, "SEQA", 2, 5, 4),
    ("MOD_SHOP_TINY_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 2, "SEQA", 3, 3, 1),
    ("MOD_SHOP_SMALL_INCOME", "MODBONUS_INCOME", "SEQA", 2, "SEQA", 2, 10, 25),
    ("MOD_SHOP_SMALL_DESIRE", "MODBONUS_DESIRE", "SEQA", 2, "SEQA", 3, 5, 4),
    ("MOD_SHOP_SMALL_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 3, "SEQA", 3, 3, 2),
    ("MOD_SHOP_MEDIUM_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 10, 25),
    ("MOD_SHOP_MEDIUM_DESIRE", "MODBONUS_DESIRE", "SEQS1", 1, "SEQA", 4, 4, 5),
    ("MOD_SHOP_MEDIUM_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 4, 3, 3),
    # Parking
    ("MOD_PARKING_REGULAR_INCOME", "MODBONUS_INCOME", "SEQA", 1, "SEQA", 1, 6, 20),
    ("MOD_PARKING_LUXURY_INCOME", "MODBONUS_INCOME", "SEQA", 2, "SEQA", 2, 8, 25),
    ("MOD_PARKING_LUXURY_SPACE", "MODBONUS_EXTRASPACE", "SEQS1", 1, "SEQS1", 1, 2, 1),
    # Elevators: capacity per car, speed, extra cars
    ("MOD_ELEVATOR_REGULAR_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 2, "SEQA", 2, 5, 1),
    ("MOD_ELEVATOR_REGULAR_SPEED", "MODBONUS_SPEED", "SEQA", 2, "SEQA", 3, 4, 25),
    ("MOD_ELEVATOR_REGULAR_CARS", "MODBONUS_EXTRA_CAR", "SEQS1", 1, "SEQS1", 1, 3, 1),
    ("MOD_ELEVATOR_EXPRESS_SPACE", "MODBONUS_EXTRASPACE", "SEQA", 4, "SEQA", 4, 4, 2),
    ("MOD_ELEVATOR_EXPRESS_SPEED", "MODBONUS_SPEED", "SEQS1", 1, "SEQS1", 1, 3, 20),
    ("MOD_ELEVATOR_EXPRESS_CARS", "MODBONUS_EXTRA_CAR", "SEQS1", 2, "SEQS1", 2, 3, 1),
    # Billboards: ad income
    ("MOD_BILLBOARD_INCOME", "MODBONUS_INCOME", "SEQA", 3, "SEQA", 3, 8, 20),
]

# ---------------------------------------------------------------------------------------------
# Buildings, in build-menu order within each group (file order is menu order).
#   code: (width, height, modules, price, construction seconds, buildable, click mode,
#          sprite base, location, max count, inner mechanics, layer, draw module, capacity,
#          vertical type, group, noise, blocks stairs, revenue per person per sim hour,
#          full fill index, associated goal)
# Sprite bases follow "worldbuilding_<name>"; the floor-construction pieces draw the empty-tile
# picture, which is the placeholder's picture too.
B = []


def building(code, w, h, modules, price, secs, sprite, location, inner, group, cap, rev, goal="",
             buildable=1, click="CLICK_SHOW_PANEL", max_count=-1, layer=0, draw="DRAW_STATIC",
             vert="", noise="NOISE_LOW", block_stairs=0, fill=None):
    if fill is None:
        fill = 0 if rev <= 0 and inner not in ("INNER_PARKING",) else min(cap, 9)
    B.append(dict(code=code, w=w, h=h, modules=modules, price=price, secs=secs, buildable=buildable,
                  click=click, sprite_width=w, sprite=sprite, location=location, max_count=max_count,
                  inner=inner, layer=layer, draw=draw, cap=cap, vert=vert, group=group, noise=noise,
                  block_stairs=block_stairs, rev=rev, fill=fill, goal=goal))


# Tile and floor markers: never placed by the player and never touchable (an elevator looks for
# touchable neighbours only).
building("BUILD_PLACEHOLDER_TILE", 1, 1, [], 0, 0, "worldbuilding_tile_empty", "ANYWHERE", "INNER_NONE",
         "BGROUP_NONE", 0, 0, buildable=0, click="CLICK_NONE", noise="NOISE_NONE")
building("BUILD_FLOOR_UNDER_CONSTRUCTION", 1, 1, [], 0, 0, "worldbuilding_tile_empty", "ANYWHERE",
         "INNER_NONE", "BGROUP_NONE", 0, 0, buildable=0, click="CLICK_NONE", noise="NOISE_NONE")
building("BUILD_GROUND_LOBBY", 1, 1, [], 0, 0, "worldbuilding_lobby", "ANYWHERE", "INNER_NONE",
         "BGROUP_NONE", 0, 0, buildable=0, click="CLICK_NONE", noise="NOISE_NONE")

# Hotels and offices
building("BUILD_OFFICE_SMALL", 1, 1, ["MOD_OFFICE_SMALL_INCOME", "MOD_OFFICE_SMALL_DESIRE", "MOD_OFFICE_SMALL_SPACE"],
         20000, 90, "worldbuilding_office_small", "ANYWHERE", "INNER_OFFICE", "BGROUP_HOTELOFFICE", 6, 100,
         goal="WORK_TWO_HOURS")
building("BUILD_OFFICE_MEDIUM", 2, 1,
         ["MOD_OFFICE_MEDIUM_INCOME", "MOD_OFFICE_MEDIUM_DESIRE", "MOD_OFFICE_MEDIUM_SPACE"],
         150000, 600, "worldbuilding_office_medium", "ANYWHERE", "INNER_OFFICE", "BGROUP_HOTELOFFICE", 14, 140,
         goal="WORK_TWO_HOURS")
building("BUILD_OFFICE_LARGE", 3, 1, ["MOD_OFFICE_LARGE_INCOME", "MOD_OFFICE_LARGE_DESIRE", "MOD_OFFICE_LARGE_SPACE"],
         900000, 1800, "worldbuilding_office_large", "ANYWHERE", "INNER_OFFICE", "BGROUP_HOTELOFFICE", 24, 190,
         goal="WORK_TWO_HOURS", noise="NOISE_MEDIUM")
building("BUILD_HOTEL_SMALL", 1, 1, ["MOD_HOTEL_SMALL_INCOME", "MOD_HOTEL_SMALL_DESIRE", "MOD_HOTEL_SMALL_SPACE"],
         30000, 120, "worldbuilding_hotel_small", "ONLY_OVERGROUND", "INNER_HOTEL", "BGROUP_HOTELOFFICE", 2, 300,
         goal="HOTEL_SLEEP", noise="NOISE_NONE")
building("BUILD_HOTEL_LARGE", 2, 1, ["MOD_HOTEL_LARGE_INCOME", "MOD_HOTEL_LARGE_DESIRE", "MOD_HOTEL_LARGE_SPACE"],
         220000, 900, "worldbuilding_hotel_large", "ONLY_OVERGROUND", "INNER_HOTEL", "BGROUP_HOTELOFFICE", 4, 600,
         goal="HOTEL_SLEEP", noise="NOISE_NONE")
# The penthouse: only on the tower's topmost floor, so it crowns a finished tower; one per tower.
building("BUILD_HOTEL_PRESIDENTIAL", 3, 1,
         ["MOD_HOTEL_PRESIDENTIAL_INCOME", "MOD_HOTEL_PRESIDENTIAL_DESIRE", "MOD_HOTEL_PRESIDENTIAL_SPACE"],
         2500000, 3600, "worldbuilding_hotel_presidential", "ONLY_TOPMOST_FLOOR", "INNER_HOTEL",
         "BGROUP_HOTELOFFICE", 4, 2000, goal="HOTEL_SLEEP", max_count=1, noise="NOISE_NONE")

# Restaurants and shops
building("BUILD_CAFE_SMALL", 1, 1, ["MOD_CAFE_SMALL_INCOME", "MOD_CAFE_SMALL_DESIRE", "MOD_CAFE_SMALL_SPACE"],
         15000, 60, "worldbuilding_cafe_small", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_RESTAURANTSHOP", 4, 150,
         goal="COFFEE_BREAK")
building("BUILD_CAFE_MEDIUM", 2, 1, ["MOD_CAFE_MEDIUM_INCOME", "MOD_CAFE_MEDIUM_DESIRE", "MOD_CAFE_MEDIUM_SPACE"],
         90000, 300, "worldbuilding_cafe_medium", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_RESTAURANTSHOP", 8, 190,
         goal="COFFEE_BREAK")
building("BUILD_SHOP_TINY", 1, 1, ["MOD_SHOP_TINY_INCOME", "MOD_SHOP_TINY_DESIRE", "MOD_SHOP_TINY_SPACE"],
         20000, 90, "worldbuilding_shop_tiny", "ANYWHERE", "INNER_SHOP", "BGROUP_RESTAURANTSHOP", 3, 160,
         goal="SHOPPING")
building("BUILD_SHOP_SMALL", 2, 1, ["MOD_SHOP_SMALL_INCOME", "MOD_SHOP_SMALL_DESIRE", "MOD_SHOP_SMALL_SPACE"],
         110000, 420, "worldbuilding_shop_small", "ANYWHERE", "INNER_SHOP", "BGROUP_RESTAURANTSHOP", 6, 220,
         goal="SHOPPING")
building("BUILD_SHOP_MEDIUM", 3, 1, ["MOD_SHOP_MEDIUM_INCOME", "MOD_SHOP_MEDIUM_DESIRE", "MOD_SHOP_MEDIUM_SPACE"],
         700000, 1500, "worldbuilding_shop_medium", "ANYWHERE", "INNER_SHOP", "BGROUP_RESTAURANTSHOP", 10, 380,
         goal="SHOPPING", noise="NOISE_MEDIUM")
building("BUILD_RESTAURANT_SIMPLE", 2, 1,
         ["MOD_RESTAURANT_SIMPLE_INCOME", "MOD_RESTAURANT_SIMPLE_DESIRE", "MOD_RESTAURANT_SIMPLE_SPACE"],
         45000, 180, "worldbuilding_restaurant_simple", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_RESTAURANTSHOP",
         8, 180, goal="LUNCH_OR_DINNER", noise="NOISE_MEDIUM")
building("BUILD_RESTAURANT_GOURMET", 3, 1,
         ["MOD_RESTAURANT_GOURMET_INCOME", "MOD_RESTAURANT_GOURMET_DESIRE", "MOD_RESTAURANT_GOURMET_SPACE"],
         600000, 1800, "worldbuilding_restaurant_gourmet", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_RESTAURANTSHOP",
         12, 480, goal="LUNCH_OR_DINNER")
building("BUILD_BAR_SMALL", 2, 1, ["MOD_BAR_SMALL_INCOME", "MOD_BAR_SMALL_DESIRE", "MOD_BAR_SMALL_SPACE"],
         120000, 480, "worldbuilding_bar_small", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_RESTAURANTSHOP", 8, 240,
         goal="HAPPY_HOUR_BAR", noise="NOISE_MEDIUM")
building("BUILD_BAR_MEDIUM", 3, 1, ["MOD_BAR_MEDIUM_INCOME", "MOD_BAR_MEDIUM_DESIRE", "MOD_BAR_MEDIUM_SPACE"],
         500000, 1200, "worldbuilding_bar_medium", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_RESTAURANTSHOP", 14, 320,
         goal="HAPPY_HOUR_BAR", noise="NOISE_MEDIUM")

# Elevators and stairs. An elevator type covers the three floors a new elevator starts with; its
# shafts are one floor high and as wide as the elevator. Stairs and escalators join a floor with
# the one above and are entered one tile apart, so they are two tiles wide and two floors high.
building("BUILD_ELEVATOR_REGULAR", 1, 3,
         ["MOD_ELEVATOR_REGULAR_SPACE", "MOD_ELEVATOR_REGULAR_SPEED", "MOD_ELEVATOR_REGULAR_CARS"],
         60000, 60, "worldbuilding_elevator_regular", "ANYWHERE", "INNER_ELEVATOR", "BGROUP_ELEVATOR", 5, 0,
         vert="VERT_REGULAR_ELEVATOR")
building("BUILD_ELEVATOR_EXPRESS", 2, 3,
         ["MOD_ELEVATOR_EXPRESS_SPACE", "MOD_ELEVATOR_EXPRESS_SPEED", "MOD_ELEVATOR_EXPRESS_CARS"],
         2000000, 600, "worldbuilding_elevator_express", "ANYWHERE", "INNER_ELEVATOR", "BGROUP_ELEVATOR", 12, 0,
         vert="VERT_EXPRESS_ELEVATOR", noise="NOISE_MEDIUM")
# Shaft floors: priced per floor by the elevator rules; nobody stays inside a shaft.
building("BUILD_ELEVATOR_SHAFT_SMALL", 1, 1, [], 0, 0, "worldbuilding_elevator_shaft_small", "ANYWHERE",
         "INNER_ELEVATOR", "BGROUP_ELEVATOR", 0, 0, click="CLICK_CALL_ELEVATOR", vert="VERT_ELEV_SHAFT")
building("BUILD_ELEVATOR_SHAFT_LARGE", 2, 1, [], 0, 0, "worldbuilding_elevator_shaft_large", "ANYWHERE",
         "INNER_ELEVATOR", "BGROUP_ELEVATOR", 0, 0, click="CLICK_CALL_ELEVATOR", vert="VERT_ELEV_SHAFT")
building("BUILD_STAIRS", 2, 2, [], 5000, 30, "worldbuilding_stairs", "ANYWHERE", "INNER_STAIRS", "BGROUP_ELEVATOR",
         8, 0, layer=1, draw="DRAW_STAIRS", vert="VERT_STAIRS", noise="NOISE_NONE")
building("BUILD_ESCALATOR", 2, 2, [], 40000, 180, "worldbuilding_escalator", "ANYWHERE", "INNER_STAIRS",
         "BGROUP_ELEVATOR", 12, 0, layer=1, draw="DRAW_STAIRS", vert="VERT_ESCALATOR")

# Others: parking, car ramps, entertainment, billboards. A car ramp joins its floor with the one
# above, so it is two floors high; the first one stands on the second basement.
building("BUILD_PARKING_SPOT_REGULAR", 1, 1, ["MOD_PARKING_REGULAR_INCOME"], 8000, 30,
         "worldbuilding_parking_regular", "ONLY_UNDERGROUND", "INNER_PARKING", "BGROUP_OTHER", 2, 60,
         draw="DRAW_PARKING")
building("BUILD_PARKING_SPOT_LUXURY", 2, 1, ["MOD_PARKING_LUXURY_INCOME", "MOD_PARKING_LUXURY_SPACE"], 90000, 300,
         "worldbuilding_parking_luxury", "ONLY_UNDERGROUND", "INNER_PARKING", "BGROUP_OTHER", 4, 120,
         draw="DRAW_PARKING")
building("BUILD_CAR_RAMP", 2, 2, [], 5000, 180, "worldbuilding_car_ramp", "ONLY_UNDERGROUND", "INNER_CAR_RAMP",
         "BGROUP_OTHER", 0, 0, block_stairs=1)
building("BUILD_NIGHT_CLUB_SMALL", 3, 1,
         ["MOD_NIGHT_CLUB_SMALL_INCOME", "MOD_NIGHT_CLUB_SMALL_DESIRE", "MOD_NIGHT_CLUB_SMALL_SPACE"],
         900000, 1800, "worldbuilding_night_club_small", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_OTHER", 18, 350,
         goal="HAPPY_HOUR_BAR", noise="NOISE_HIGH")
building("BUILD_NIGHT_CLUB_BIG", 4, 2,
         ["MOD_NIGHT_CLUB_BIG_INCOME", "MOD_NIGHT_CLUB_BIG_DESIRE", "MOD_NIGHT_CLUB_BIG_SPACE"],
         4000000, 3600, "worldbuilding_night_club_big", "ANYWHERE", "INNER_RESTAURANT", "BGROUP_OTHER", 40, 480,
         goal="HAPPY_HOUR_BAR", noise="NOISE_HIGH", block_stairs=1)
building("BUILD_MOVIE_THEATRE", 3, 2,
         ["MOD_MOVIE_THEATRE_INCOME", "MOD_MOVIE_THEATRE_DESIRE", "MOD_MOVIE_THEATRE_SPACE"],
         2000000, 2700, "worldbuilding_movie_theatre", "ANYWHERE", "INNER_THEATRE", "BGROUP_OTHER", 24, 450,
         goal="THEATRE", noise="NOISE_MEDIUM", block_stairs=1)
building("BUILD_REGULAR_THEATRE", 4, 2,
         ["MOD_REGULAR_THEATRE_INCOME", "MOD_REGULAR_THEATRE_DESIRE", "MOD_REGULAR_THEATRE_SPACE"],
         6000000, 5400, "worldbuilding_regular_theatre", "ONLY_OVERGROUND", "INNER_THEATRE", "BGROUP_OTHER", 40,
         560, goal="THEATRE", noise="NOISE_MEDIUM", block_stairs=1)
building("BUILD_BILLBOARD", 4, 2, ["MOD_BILLBOARD_INCOME"], 250000, 600, "worldbuilding_billboard",
         "ONLY_OVERGROUND", "INNER_BILLBOARD", "BGROUP_OTHER", 0, 0, noise="NOISE_NONE", block_stairs=1)

# ---------------------------------------------------------------------------------------------
# Unlock rules, written for the first tower. F = floors above ground, N = finished buildings of a
# code. Later towers ask for a little more (floors +7 % per tower, counts +1 every fourth tower);
# the buildings of a tower's bonus theme unlock sooner there. "TOP" = the tower's topmost floor.
THEME_OF_BONUS = {
    "EXTRA_REVENUE_OFFICES": "office",
    "EXTRA_REVENUE_HOTELS": "hotel",
    "EXTRA_REVENUE_ENTERTAINMENT": "fun",
    "EXTRA_REVENUE_BILLBOARD": "ads",
}
UNLOCKS = [
    ("BUILD_ESCALATOR", "F", 3, "", ""),
    ("BUILD_CAFE_MEDIUM", "F", 4, "", "fun"),
    ("BUILD_SHOP_SMALL", "N", 3, "BUILD_SHOP_TINY", "fun"),
    ("BUILD_BAR_SMALL", "F", 5, "", "fun"),
    ("BUILD_BILLBOARD", "F", 6, "", "ads"),
    ("BUILD_HOTEL_LARGE", "N", 6, "BUILD_HOTEL_SMALL", "hotel"),
    ("BUILD_OFFICE_MEDIUM", "N", 8, "BUILD_OFFICE_SMALL", "office"),
    ("BUILD_PARKING_SPOT_LUXURY", "N", 6, "BUILD_PARKING_SPOT_REGULAR", ""),
    ("BUILD_RESTAURANT_GOURMET", "F", 8, "", "fun"),
    ("BUILD_BAR_MEDIUM", "N", 2, "BUILD_BAR_SMALL", "fun"),
    ("BUILD_NIGHT_CLUB_SMALL", "F", 8, "", "fun"),
    ("BUILD_ELEVATOR_EXPRESS", "F", 9, "", ""),
    ("BUILD_SHOP_MEDIUM", "N", 3, "BUILD_SHOP_SMALL", "fun"),
    ("BUILD_MOVIE_THEATRE", "F", 9, "", "fun"),
    ("BUILD_OFFICE_LARGE", "N", 4, "BUILD_OFFICE_MEDIUM", "office"),
    ("BUILD_NIGHT_CLUB_BIG", "N", 2, "BUILD_NIGHT_CLUB_SMALL", "fun"),
    ("BUILD_REGULAR_THEATRE", "F", 11, "", "fun"),
    ("BUILD_HOTEL_PRESIDENTIAL", "F", "TOP", "", ""),
]

# Tiles of the starting pieces. The first tower leaves tiles 1-8 of its first floors free for the
# tutorial's offices, hotel rooms, elevator and amenities.
ELEVATOR_TILE = 1
STAIRS_TILE = 10
STARTER_PARKING_TILES = (4, 5)

# ---------------------------------------------------------------------------------------------
# Silhouettes: sprite numbers ("silhouette-<n>") per family of building, and slot counts.
SILHOUETTE_SPRITES = {
    "office": [1, 2, 3, 4],
    "hotel": [5, 6],
    "food": [7, 8, 9],
    "formal": [10, 11, 12],
    "party": [13, 14, 15, 16],
    "shop": [17, 18],
}
SILHOUETTE_FAMILY = {
    "BUILD_OFFICE_SMALL": "office", "BUILD_OFFICE_MEDIUM": "office", "BUILD_OFFICE_LARGE": "office",
    "BUILD_HOTEL_SMALL": "hotel", "BUILD_HOTEL_LARGE": "hotel", "BUILD_HOTEL_PRESIDENTIAL": "hotel",
    "BUILD_CAFE_SMALL": "food", "BUILD_CAFE_MEDIUM": "food", "BUILD_RESTAURANT_SIMPLE": "food",
    "BUILD_RESTAURANT_GOURMET": "formal", "BUILD_BAR_SMALL": "party", "BUILD_BAR_MEDIUM": "party",
    "BUILD_NIGHT_CLUB_SMALL": "party", "BUILD_NIGHT_CLUB_BIG": "party", "BUILD_MOVIE_THEATRE": "formal",
    "BUILD_REGULAR_THEATRE": "formal", "BUILD_SHOP_TINY": "shop", "BUILD_SHOP_SMALL": "shop",
    "BUILD_SHOP_MEDIUM": "shop",
}
MAX_SILHOUETTES_PER_TILE = 4
STAR_LEVELS = 4
# Riders of an elevator car (a car is one floor high and the elevator's width): places and pictures.
ELEVATOR_RIDER_SLOTS = {"BUILD_ELEVATOR_REGULAR": 3, "BUILD_ELEVATOR_EXPRESS": 5}
ELEVATOR_RIDER_SPRITES = [1, 5, 7, 17, 3, 9]


# ---------------------------------------------------------------------------------------------
def fmt_float(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def join(fields):
    for field in fields:
        assert ";" not in str(field), field
    return ";".join(str(f) for f in fields)


def tower_rows():
    rows = []
    for tower_id, t in enumerate(TOWERS, start=1):
        slot, tiles, total, under, bonus, bonus_value, time_pct, price_pct, minutes = t[:9]
        rows.append(dict(id=tower_id, slot=slot, tiles=tiles, total=total, under=under, ground=under,
                         top_above=total - under - 1, bonus=bonus, bonus_value=bonus_value, time_pct=time_pct,
                         price_pct=price_pct, minutes=minutes, city=t[9], gems=t[10], next_floor=t[11]))
    return rows


def write_tower_defs(towers):
    lines = ["towerId;towerSlot;tilesPerFloor;totalFloors;undergroundFloors;bonusType;bonusPercent;"
             "addTimePercent;addPricePercent;avgMinutesInside;unused;unused",
             "# Generated by tools/content/generate_config.py; edit the tables there."]
    for t in towers:
        lines.append(join([t["id"], t["slot"], t["tiles"], t["total"], t["under"], t["bonus"], t["bonus_value"],
                           t["time_pct"], t["price_pct"], t["minutes"], "", ""]))
    return lines


def init_lines_for(t):
    g = t["ground"]
    lines = []
    # Ground first, then up, then the first basement: each floor must touch the built ones.
    for floor in (g, g + 1, g + 2, g - 1):
        lines.append((t["id"], "TOWERINIT_ADD_FLOOR", "", floor, 0, 0.3))
    if t["slot"] != "TOWER_01":
        # Later towers start with the elevator the tutorial teaches in the first one.
        lines.append((t["id"], "TOWERINIT_ADD_ELEVATOR_SHAFT", "BUILD_ELEVATOR_REGULAR", g, ELEVATOR_TILE, 0.5))
        lines.append((t["id"], "TOWERINIT_ADD_ELEVATOR_SHAFT", "BUILD_ELEVATOR_SHAFT_SMALL", g - 1, ELEVATOR_TILE, 0.5))
    lines.append((t["id"], "TOWERINIT_ADD_BUILDING", "BUILD_STAIRS", g, STAIRS_TILE, 0.5))
    lines.append((t["id"], "TOWERINIT_ADD_BUILDING", "BUILD_STAIRS", g + 1, STAIRS_TILE + 2, 0.5))
    if t["slot"] != "TOWER_01":
        for tile in STARTER_PARKING_TILES:
            lines.append((t["id"], "TOWERINIT_ADD_BUILDING", "BUILD_PARKING_SPOT_REGULAR", g - 1, tile, 0.5))
    return lines


def write_init_script(towers):
    lines = ["towerId;initType;buildingCode;floorIndex;tileIndex;animSeconds;unused;unused",
             "# Floor indices count from the lowest basement (0); the ground floor's index is the basement count.",
             "# Empty ground-floor tiles become lobby pieces and other empty tiles placeholders by themselves."]
    for t in towers:
        lines.append(f"# {t['slot']}: ground floor index {t['ground']}")
        for tower_id, kind, code, floor, tile, anim in init_lines_for(t):
            lines.append(join([tower_id, kind, code, floor, tile, fmt_float(anim), "", ""]))
    return lines


def unlock_rules_for(t, tower_index):
    theme = THEME_OF_BONUS.get(t["bonus"], "")
    rules = []
    for index, (code, kind, value, param_code, rule_theme) in enumerate(UNLOCKS, start=1):
        if kind == "F":
            if value == "TOP":
                floors = t["top_above"]
            else:
                floors = int(math.floor(value * (1 + 0.07 * tower_index) + 0.5))
                if theme and rule_theme == theme:
                    floors -= 2
                floors = max(1, min(floors, t["top_above"]))
            rules.append((t["id"], index, "NUM_OVERGROUND_FLOORS", code, floors, ""))
        else:
            count = value + tower_index // 4
            if theme and rule_theme == theme:
                count -= 1
            rules.append((t["id"], index, "NUM_BUILDINGS_OF_CODE", code, max(1, count), param_code))
    return rules


def write_unlocks(towers):
    lines = ["towerId;unlockIndex;unlockType;buildingCode;paramInt;paramBuildingCode;unused;unused",
             "# NUM_OVERGROUND_FLOORS: floors above the ground floor. NUM_BUILDINGS_OF_CODE: finished buildings of"
             " paramBuildingCode.",
             "# A building without a rule in a tower is buildable there from the start."]
    for tower_index, t in enumerate(towers):
        lines.append(f"# {t['slot']}")
        for rule in unlock_rules_for(t, tower_index):
            lines.append(join(list(rule) + ["", ""]))
    return lines


def write_city_slots(towers):
    lines = ["cityId;towerTemplateId;towerSlot;unlockPriceGems;floorIndexToUnlockNextTower;unused;unused;unused",
             "# floorIndexToUnlockNextTower is a floor index (basements included). The last slot opens nothing and",
             "# names its own topmost floor. The first slot is open from the start and costs no gems."]
    for t in towers:
        if t["next_floor"] is None:
            unlock_index = t["total"] - 1
        else:
            unlock_index = t["ground"] + t["next_floor"]
        lines.append(join([t["city"], t["id"], t["slot"], t["gems"], unlock_index, "", "", ""]))
    return lines


def write_modules():
    lines = ["moduleCode;bonusType;unused;priceSequence;timeSequence;levelCountWithBase;bonusPerLevel;unused;unused",
             "# Sequences: SEQA_L<start> (12 levels) or SEQS1_L<start> (6 levels); levels start..start+count-2 (the count includes the base level).",
             "# The level count includes the base level 0, so a count of 11 gives upgrade levels 1..10."]
    for code, bonus, pseq, pstart, tseq, tstart, levels, param in MODULES:
        lines.append(join([code, bonus, "", f"{pseq}_L{pstart}", f"{tseq}_L{tstart}", levels + 1, param, "", ""]))
    return lines


def write_buildings():
    lines = ["code;tilesWidth;tilesHeight;module1;module2;module3;price;constructionSeconds;buildable;clickMode;"
             "unused;unused;spriteWidth;spriteCodeBase;location;maxCount;innerMechanics;layer;drawModule;"
             "maxPeopleInside;verticalType;group;noise;blocksStairs;revenuePerPersonPerSimHour;fullFillIndex;"
             "associatedGoal;unused;unused;unused;unused;unused;unused"]
    for b in B:
        mods = b["modules"] + [""] * (3 - len(b["modules"]))
        lines.append(join([b["code"], b["w"], b["h"], *mods, b["price"], b["secs"], b["buildable"], b["click"], "", "",
                           b["sprite_width"], b["sprite"], b["location"], b["max_count"], b["inner"], b["layer"],
                           b["draw"], b["cap"], b["vert"], b["group"], b["noise"], b["block_stairs"], b["rev"],
                           b["fill"], b["goal"], "", "", "", "", "", ""]))
    return lines


def module_by_code():
    return {m[0]: m for m in MODULES}


def silhouette_slots(b, star):
    modules = module_by_code()
    extra = 0
    for code in b["modules"]:
        m = modules[code]
        if m[1] == "MODBONUS_EXTRASPACE":
            # Room for the people the space module adds by this star level.
            extra = m[7] * min(m[6], (m[6] * star + 2) // 3)
    return max(1, min(b["cap"] + extra, MAX_SILHOUETTES_PER_TILE * b["w"] * b["h"]))


def silhouette_lines_for(b):
    sprites = SILHOUETTE_SPRITES[SILHOUETTE_FAMILY[b["code"]]]
    lines = []
    for star in range(STAR_LEVELS):
        slots = silhouette_slots(b, star)
        rows = b["h"]
        per_row = int(math.ceil(slots / rows))
        for slot in range(slots):
            row = slot % rows
            column = slot // rows
            # Spread each row's people over the width, leaving a margin at both walls.
            margin = 0.12
            x = -0.5 + margin + (column + 0.5) * (1 - 2 * margin) / per_row
            # Feet on the floor of the row: the building centre is at half its height.
            y_world = -0.5 * b["h"] + row + 0.3
            is_bkg = 1 if slot % 2 == 1 else 0
            # People behind the furniture stand a little further back, so a little higher.
            y = (y_world + 0.03 * is_bkg) / b["h"]
            scale = 0.92 if is_bkg else 1.0
            for variant in range(2):
                sprite = sprites[(slot + star + variant) % len(sprites)]
                jitter = (variant * 2 - 1) * 0.02
                lines.append((b["code"], star, slot, sprite, x + jitter, y, scale, is_bkg))
    return lines


def elevator_rider_lines(code):
    slots = ELEVATOR_RIDER_SLOTS[code]
    lines = []
    for star in range(STAR_LEVELS):
        for slot in range(slots):
            # Side by side across the car, feet on its floor.
            x = -0.5 + (slot + 0.5) / slots
            is_bkg = 1 if slot % 2 == 1 else 0
            y = -0.19 + 0.03 * is_bkg
            scale = 0.92 if is_bkg else 1.0
            for variant in range(2):
                sprite = ELEVATOR_RIDER_SPRITES[(slot * 2 + star + variant) % len(ELEVATOR_RIDER_SPRITES)]
                lines.append((code, star, slot, sprite, x, y, scale, is_bkg))
    return lines


def write_silhouettes():
    lines = ["buildingCode;starLevel;slotIndex;spriteNum;factorX;factorY;scale;isBackground;unused;unused;unused;"
             "unused;unused;unused",
             "# Factors are offsets from the building centre in building widths and heights. Slots run 0, 1, 2 ...",
             "# per building and star level; two lines with the same slot are alternatives drawn at random."]
    entries = []
    for b in B:
        if b["code"] in SILHOUETTE_FAMILY:
            entries.extend(silhouette_lines_for(b))
        elif b["code"] in ELEVATOR_RIDER_SLOTS:
            entries.extend(elevator_rider_lines(b["code"]))
    entries.sort(key=lambda e: (e[0], e[1], e[2]))
    for code, star, slot, sprite, x, y, scale, is_bkg in entries:
        lines.append(join([code, star, slot, sprite, fmt_float(x), fmt_float(y), fmt_float(scale), is_bkg,
                           "", "", "", "", "", ""]))
    return lines


# ---------------------------------------------------------------------------------------------
def check_tables(towers):
    """Rules the game relies on without checking them itself."""
    errors = []
    codes = {b["code"]: b for b in B}
    modules = module_by_code()
    if len(modules) != len(MODULES):
        errors.append("duplicate module code")
    for code, bonus, pseq, pstart, tseq, tstart, levels, param in MODULES:
        if not 1 <= levels <= MAX_MODULE_LEVELS:
            errors.append(f"{code}: {levels} levels")
        for seq, start in ((pseq, pstart), (tseq, tstart)):
            if start < 1 or start + levels - 1 > SEQUENCE_LEVELS[seq]:
                errors.append(f"{code}: {seq} from {start} has no {levels} levels")
    for b in B:
        if len(b["modules"]) > 3:
            errors.append(f"{b['code']}: more than three modules")
        for m in b["modules"]:
            if m not in modules:
                errors.append(f"{b['code']}: unknown module {m}")
        if b["inner"] in ("INNER_NONE",) and b["click"] != "CLICK_NONE":
            errors.append(f"{b['code']}: markers must not react to touches")
    used_modules = [m for b in B for m in b["modules"]]
    for m in modules:
        if m not in used_modules:
            errors.append(f"module {m} belongs to no building")
    for t in towers:
        for _, _, _, code, value, param_code in unlock_rules_for(t, towers.index(t)):
            if code not in codes or (param_code and param_code not in codes):
                errors.append(f"{t['slot']}: unlock of unknown code {code} {param_code}")
        if t["next_floor"] is not None and not 1 <= t["next_floor"] <= t["top_above"]:
            errors.append(f"{t['slot']}: next tower floor beyond the top")
        errors.extend(check_init_script(t, codes))
    return errors


# Tiles the tutorial of the first tower builds on, relative to the ground floor g: (floor delta, tile).
TUTORIAL_TARGETS = [(1, 4), (1, 3), (2, 4), (2, 3), (1, 5), (1, 6), (2, 5), (2, 6), (0, 1), (1, 1), (2, 1),
                    (-1, 1), (1, 7), (1, 8), (2, 7), (2, 8)]


def check_init_script(t, codes):
    """Replays a tower's script with the placement rules a player would meet."""
    errors = []
    g = t["ground"]
    floors = set()
    layers = [{}, {}]  # (floor, tile) -> (code, bottom floor)
    rules = {r[3] for r in unlock_rules_for(t, int(t["slot"][-2:]) - 1)}
    elevator_tiles = []
    for _, kind, code, floor, tile, _ in init_lines_for(t):
        where = f"{t['slot']} {kind} {code} at ({floor},{tile})"
        if kind == "TOWERINIT_ADD_FLOOR":
            if floors and floor != max(floors) + 1 and floor != min(floors) - 1:
                errors.append(f"{where}: floor not next to the built ones")
            if not floors and floor != g:
                errors.append(f"{where}: the first floor must be the ground floor")
            if not 0 <= floor < t["total"]:
                errors.append(f"{where}: outside the tower")
            floors.add(floor)
            continue
        b = codes[code]
        if code in rules:
            errors.append(f"{where}: still locked in a new tower")
        is_shaft = b["vert"] == "VERT_ELEV_SHAFT"
        height = b["h"]
        covered = [(f, x) for f in range(floor, floor + height) for x in range(tile, tile + b["w"])]
        for f, x in covered:
            if f not in floors or not 0 <= x < t["tiles"]:
                errors.append(f"{where}: covers ({f},{x}) outside the built floors")
        top = floor + height - 1
        if b["location"] == "ONLY_UNDERGROUND" and not top < g:
            errors.append(f"{where}: must stand underground")
        if b["location"] == "ONLY_OVERGROUND" and not floor > g:
            errors.append(f"{where}: must stand above ground")
        if b["location"] == "ONLY_TOPMOST_FLOOR" and floor + height != t["total"]:
            errors.append(f"{where}: must stand on the topmost floor")
        if b["inner"] not in ("INNER_STAIRS", "INNER_ELEVATOR") and any(f == g for f, _ in covered):
            errors.append(f"{where}: covers the lobby floor")
        layer = b["layer"]
        other = layers[1 - layer]
        for f, x in covered:
            if (f, x) in layers[layer]:
                errors.append(f"{where}: overlaps {layers[layer][(f, x)][0]}")
            if (f, x) in other:
                other_code, other_bottom = other[(f, x)]
                o = codes[other_code]
                new_bottom, old_bottom = floor, other_bottom
                if layer == 0 and (b["block_stairs"] or (height > 1 and old_bottom >= new_bottom)):
                    errors.append(f"{where}: blocked by stairs {other_code}")
                if layer == 1 and (o["block_stairs"] or (o["h"] > 1 and old_bottom <= new_bottom)):
                    errors.append(f"{where}: blocked by {other_code}")
        if b["inner"] == "INNER_ELEVATOR":
            if is_shaft:
                above, below = (floor + 1, tile), (floor - 1, tile)
                if (above not in layers[0] or codes[layers[0][above][0]]["inner"] != "INNER_ELEVATOR") and (
                        below not in layers[0] or codes[layers[0][below][0]]["inner"] != "INNER_ELEVATOR"):
                    errors.append(f"{where}: no elevator to extend")
            else:
                for other_tile in elevator_tiles:
                    if abs(other_tile - tile) <= 3:
                        errors.append(f"{where}: too close to another elevator")
                elevator_tiles.append(tile)
        for f, x in covered:
            layers[layer][(f, x)] = (code, floor)
    if t["slot"] == "TOWER_01":
        for df, x in TUTORIAL_TARGETS:
            if (g + df, x) in layers[0]:
                errors.append(f"TOWER_01: the tutorial needs ({g + df},{x}) free")
            if g + df not in floors:
                errors.append(f"TOWER_01: the tutorial needs floor {g + df} built")
    return errors


def render_all():
    towers = tower_rows()
    errors = check_tables(towers)
    if errors:
        raise SystemExit("content tables are inconsistent:\n  " + "\n  ".join(errors))
    return {
        "tower_template_defs.txt": write_tower_defs(towers),
        "tower_init_script.txt": write_init_script(towers),
        "building_unlock_per_tower.txt": write_unlocks(towers),
        "city_tower_slot.txt": write_city_slots(towers),
        "modules_templates.txt": write_modules(),
        "buildings_base.txt": write_buildings(),
        "sillhouettes_templates.txt": write_silhouettes(),
    }


def write_or_check(files, folder, description):
    """Writes the rendered files into the folder, or with --check only compares; returns the exit code."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    args = parser.parse_args()
    stale = []
    for name, lines in files.items():
        text = "\n".join(lines) + "\n"
        path = folder / name
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            folder.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


def main():
    return write_or_check(render_all(), CONFIG_DIR, __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
