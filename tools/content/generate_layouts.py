#!/usr/bin/env python3
"""Writes the full-tower layouts into assets/layouts/: every shipped tower built to its last floor.

A layout lists the pieces of a complete tower in build order, one "code;floorIndex;tileIndex" line
each. The simulator's "fill" command and the tests build them to see a tower at its full size. The
towers, buildings and starting pieces come from generate_config.py's tables, and every piece is
checked here with the placement rules a player meets, so a layout that the game would refuse is
never written:

    python3 tools/content/generate_layouts.py            # writes assets/layouts/full_tower_<id>.txt
    python3 tools/content/generate_layouts.py --check    # fails if the files differ

Standard library only.
"""

import pathlib
import sys

# The tables live in generate_config.py; reading them leaves no compiled copy in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate_config as config  # noqa: E402

LAYOUTS_DIR = config.REPO_ROOT / "assets" / "layouts"
HEADER = "buildingCode;floorIndex;tileIndex"

# Columns, as in the starting pieces: the regular elevator on tile 1 serves every floor, the
# express elevator on the two rightmost tiles serves the floors from the lobby up, and the flights
# of stairs and escalators zigzag over tiles 10-13 joining every floor to the one above.
REGULAR_ELEVATOR_TILE = config.ELEVATOR_TILE
STAIRS_TILE = config.STAIRS_TILE
# Every third flight is an escalator.
ESCALATOR_EVERY = 3
# Car ramps zigzag over tiles 6-9 from the second basement down, each one continuing the one above.
CAR_RAMP_TILE = 6
# A billboard every ten floors, the closest the rules allow.
BILLBOARD_FLOOR_STEP = 10
PRESIDENTIAL_TILE = 2

# The rooms above ground, in the order they first take turns (see fill_floor), so every type
# appears and neighbours differ. The two-floor rooms block stairs, so they only fit beside the
# flights.
OVERGROUND_ROTATION = [
    "BUILD_OFFICE_SMALL", "BUILD_HOTEL_LARGE", "BUILD_CAFE_SMALL", "BUILD_MOVIE_THEATRE",
    "BUILD_SHOP_SMALL", "BUILD_HOTEL_SMALL", "BUILD_OFFICE_LARGE", "BUILD_RESTAURANT_SIMPLE",
    "BUILD_SHOP_TINY", "BUILD_NIGHT_CLUB_BIG", "BUILD_OFFICE_MEDIUM", "BUILD_BAR_SMALL", "BUILD_CAFE_MEDIUM",
    "BUILD_SHOP_MEDIUM", "BUILD_REGULAR_THEATRE", "BUILD_RESTAURANT_GOURMET", "BUILD_HOTEL_SMALL",
    "BUILD_BAR_MEDIUM", "BUILD_NIGHT_CLUB_SMALL", "BUILD_OFFICE_SMALL",
]
BASEMENT_ROTATION = ["BUILD_PARKING_SPOT_LUXURY", "BUILD_PARKING_SPOT_REGULAR", "BUILD_PARKING_SPOT_REGULAR"]


class LayoutError(Exception):
    pass


class Tower:
    """A tower being laid out, with the placement rules of the game."""

    def __init__(self, t, codes):
        self.t = t
        self.codes = codes
        self.tiles = t["tiles"]
        self.total = t["total"]
        self.ground = t["ground"]
        self.top = t["total"] - 1
        self.layers = [{}, {}]  # (floor, tile) -> piece index
        self.pieces = []  # (code, floor, tile)
        self.elevators = []  # {"code", "shaft", "tile", "width", "floors": set}

    # --- the rules -------------------------------------------------------------------------
    def refusal(self, code, floor, tile):
        """Why the building may not stand there, or None. Elevator extensions use extend()."""
        b = self.codes[code]
        w, h, g = b["w"], b["h"], self.ground
        covered = [(f, x) for f in range(floor, floor + h) for x in range(tile, tile + w)]
        if any(not 0 <= f <= self.top or not 0 <= x < self.tiles for f, x in covered):
            return "outside the tower"
        location = b["location"]
        if location == "ONLY_UNDERGROUND" and not floor + h - 1 < g:
            return "must stand underground"
        if location == "ONLY_OVERGROUND" and not floor > g:
            return "must stand above ground"
        if location == "ONLY_TOPMOST_FLOOR" and floor + h != self.total:
            return "must stand on the topmost floor"
        if b["inner"] not in ("INNER_STAIRS", "INNER_ELEVATOR") and any(f == g for f, _ in covered):
            return "covers the lobby floor"
        if code == "BUILD_BILLBOARD":
            for other, other_floor, _ in self.pieces:
                if other == code and abs(other_floor - floor) < BILLBOARD_FLOOR_STEP:
                    return "too close to another billboard"
        if code == "BUILD_CAR_RAMP" and floor < g - 2:
            above = [(c, f) for c, f, _ in self.pieces if c == code and f == floor + 1]
            if not above:
                return "car ramp not connected to a car ramp above"
        layer = b["layer"]
        for f, x in covered:
            if (f, x) in self.layers[layer]:
                return f"overlaps {self.pieces[self.layers[layer][(f, x)]][0]}"
            other_index = self.layers[1 - layer].get((f, x))
            if other_index is None:
                continue
            other_code, other_floor, _ = self.pieces[other_index]
            o = self.codes[other_code]
            if layer == 0 and (b["block_stairs"] or (h > 1 and other_floor >= floor)):
                return f"blocked by {other_code}"
            if layer == 1 and (o["block_stairs"] or (o["h"] > 1 and other_floor <= floor)):
                return f"blocked by {other_code}"
        if b["inner"] == "INNER_ELEVATOR":
            for f in range(floor - 1, floor + h + 1):
                for x in range(tile - 3, tile + w + 3):
                    if self.elevator_at(f, x) is not None:
                        return "too close to another elevator"
        return None

    def elevator_at(self, floor, tile):
        for e in self.elevators:
            if floor in e["floors"] and e["tile"] <= tile < e["tile"] + e["width"]:
                return e
        return None

    def place(self, code, floor, tile):
        problem = self.refusal(code, floor, tile)
        if problem:
            raise LayoutError(f"{self.t['slot']}: {code} at ({floor},{tile}): {problem}")
        self.occupy(code, floor, tile)

    def occupy(self, code, floor, tile):
        b = self.codes[code]
        index = len(self.pieces)
        self.pieces.append((code, floor, tile))
        height = b["h"]
        if b["inner"] == "INNER_ELEVATOR" and b["vert"] != "VERT_ELEV_SHAFT":
            shaft = "BUILD_ELEVATOR_SHAFT_LARGE" if b["w"] == 2 else "BUILD_ELEVATOR_SHAFT_SMALL"
            self.elevators.append(dict(code=code, shaft=shaft, tile=tile, width=b["w"],
                                       floors=set(range(floor, floor + height))))
        for f in range(floor, floor + height):
            for x in range(tile, tile + b["w"]):
                self.layers[b["layer"]][(f, x)] = index

    def extend(self, elevator, floor):
        """One more floor above the top or below the bottom of the elevator."""
        where = f"{self.t['slot']}: {elevator['shaft']} at ({floor},{elevator['tile']})"
        floors = elevator["floors"]
        if floor not in (max(floors) + 1, min(floors) - 1):
            raise LayoutError(f"{where}: not next to the elevator")
        if not 0 <= floor <= self.top:
            raise LayoutError(f"{where}: outside the tower")
        for x in range(elevator["tile"], elevator["tile"] + elevator["width"]):
            if (floor, x) in self.layers[0] or (floor, x) in self.layers[1]:
                raise LayoutError(f"{where}: the tile is taken")
        for f in range(floor - 1, floor + 2):
            for x in range(elevator["tile"] - 3, elevator["tile"] + elevator["width"] + 3):
                other = self.elevator_at(f, x)
                if other is not None and other is not elevator:
                    raise LayoutError(f"{where}: too close to another elevator")
        beyond = floor + 1 if floor > max(floors) else floor - 1
        if self.elevator_at(beyond, elevator["tile"]) is not None:
            raise LayoutError(f"{where}: another elevator directly beyond")
        self.occupy(elevator["shaft"], floor, elevator["tile"])
        floors.add(floor)

    def free_run(self, floor, tile):
        """How many free layer-0 tiles start at the tile."""
        run = 0
        while tile + run < self.tiles and (floor, tile + run) not in self.layers[0]:
            run += 1
        return run


def lay_out(t, codes):
    tower = Tower(t, codes)
    g, top = tower.ground, tower.top

    # The starting pieces first, as the script lays them.
    for _, kind, code, floor, tile, _ in config.init_lines_for(t):
        if kind == "TOWERINIT_ADD_FLOOR":
            continue
        b = codes[code]
        if b["vert"] == "VERT_ELEV_SHAFT":
            elevator = tower.elevator_at(floor + 1, tile) or tower.elevator_at(floor - 1, tile)
            if elevator is None:
                raise LayoutError(f"{t['slot']}: starting shaft at ({floor},{tile}) extends no elevator")
            tower.extend(elevator, floor)
        else:
            tower.place(code, floor, tile)

    # The regular elevator serves every floor; the express one the floors from the lobby up.
    regular = next((e for e in tower.elevators if e["code"] == "BUILD_ELEVATOR_REGULAR"), None)
    if regular is None:
        tower.place("BUILD_ELEVATOR_REGULAR", 0, REGULAR_ELEVATOR_TILE)
        regular = tower.elevators[-1]
    for floor in range(min(regular["floors"]) - 1, -1, -1):
        tower.extend(regular, floor)
    for floor in range(max(regular["floors"]) + 1, top + 1):
        tower.extend(regular, floor)
    express_tile = tower.tiles - codes["BUILD_ELEVATOR_EXPRESS"]["w"]
    tower.place("BUILD_ELEVATOR_EXPRESS", g, express_tile)
    express = tower.elevators[-1]
    for floor in range(max(express["floors"]) + 1, top + 1):
        tower.extend(express, floor)

    # A flight from every floor to the one above, alternating between two columns so they do not
    # overlap; the starting flights are part of the zigzag.
    for floor in range(0, top):
        tile = STAIRS_TILE if (floor - g) % 2 == 0 else STAIRS_TILE + 2
        if tower.layers[1].get((floor, tile)) is not None:
            continue
        code = "BUILD_ESCALATOR" if (floor - g) % ESCALATOR_EVERY == ESCALATOR_EVERY - 1 else "BUILD_STAIRS"
        tower.place(code, floor, tile)

    # Basements: car ramps from the second basement down, then parking on every free tile.
    for floor in range(g - 2, -1, -1):
        tile = CAR_RAMP_TILE if (g - 2 - floor) % 2 == 0 else CAR_RAMP_TILE + 2
        tower.place("BUILD_CAR_RAMP", floor, tile)
    queue = list(BASEMENT_ROTATION)
    for floor in range(g - 1, -1, -1):
        fill_floor(tower, floor, queue)

    # Above ground: the presidential suite crowns the top floor, billboards stand ten floors
    # apart, and the rooms take turns on every free tile.
    tower.place("BUILD_HOTEL_PRESIDENTIAL", top, PRESIDENTIAL_TILE)
    for floor in range(g + 1, top, BILLBOARD_FLOOR_STEP):
        for tile in range(0, tower.tiles):
            if tower.refusal("BUILD_BILLBOARD", floor, tile) is None:
                tower.place("BUILD_BILLBOARD", floor, tile)
                break
    queue = list(OVERGROUND_ROTATION)
    for floor in range(g + 1, top + 1):
        fill_floor(tower, floor, queue)

    return tower.pieces


def fill_floor(tower, floor, queue):
    """Fills every free tile of the floor. Each free position takes the type that has waited longest
    among those that fit there, and that type goes to the back of the queue, so a large type that
    does not fit now comes first where it does."""
    tile = 0
    while tile < tower.tiles:
        run = tower.free_run(floor, tile)
        if run == 0:
            tile += 1
            continue
        for position, code in enumerate(queue):
            if tower.codes[code]["w"] <= run and tower.refusal(code, floor, tile) is None:
                tower.place(code, floor, tile)
                queue.append(queue.pop(position))
                tile += tower.codes[code]["w"]
                break
        else:
            raise LayoutError(f"{tower.t['slot']}: nothing fits at ({floor},{tile})")


def check_complete(t, codes, pieces):
    """Every type the player can place appears, and every floor reaches the one above."""
    errors = []
    placed = {code for code, _, _ in pieces}
    for code, b in codes.items():
        if b["buildable"] and code not in placed:
            errors.append(f"{t['slot']}: no {code}")
    links = set()
    elevator_floors = {}
    for code, floor, tile in pieces:
        b = codes[code]
        if b["inner"] == "INNER_STAIRS":
            links.add(floor)
        if b["inner"] == "INNER_ELEVATOR":
            column = tile
            elevator_floors.setdefault(column, set()).update(range(floor, floor + b["h"]))
    for floors in elevator_floors.values():
        links.update(f for f in floors if f + 1 in floors)
    for floor in range(0, t["total"] - 1):
        if floor not in links:
            errors.append(f"{t['slot']}: floor {floor} has no way up")
    return errors


def render_all():
    codes = {b["code"]: b for b in config.B}
    files = {}
    errors = []
    for t in config.tower_rows():
        try:
            pieces = lay_out(t, codes)
        except LayoutError as e:
            errors.append(str(e))
            continue
        errors.extend(check_complete(t, codes, pieces))
        lines = [HEADER,
                 f"# {t['slot']}: {t['total']} floors of {t['tiles']} tiles, ground floor {t['ground']}. "
                 "Generated by tools/content/generate_layouts.py; edit the rules there."]
        lines += [config.join([code, floor, tile]) for code, floor, tile in pieces]
        files[f"full_tower_{t['id']}.txt"] = lines
    if errors:
        raise SystemExit("layouts are inconsistent:\n  " + "\n  ".join(errors))
    return files


def main():
    return config.write_or_check(render_all(), LAYOUTS_DIR, __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
