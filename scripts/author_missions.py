#!/usr/bin/env python3
"""Writes the campaign missions of every map (assets/missions_map<N>.json).

The levels follow a few designer rules, so that regenerating after a tuning change keeps every
level consistent:
- the kill target grows from 3 to 10 over the 50 levels, and each later map starts a
  little harder: the player has one life, so a target is a number of kills a decent player
  makes before a lucky shot ends the run (level 0 nearly always, level 25 about half the time);
- the number of enemies alive at once grows from 1 to 3 on the first map (one more on each
  later map), never above the kill target: each extra gun on the player counts for more than
  any kill target;
- new enemy types join as the levels go on: riflemen first, then knifemen, SMG gunners and
  shotgunners; every tenth level sends every type of the map;
- each level has two secondary objectives, drawn in a fixed rotation from the kinds something in
  a match actually raises (headshots, score streaks used, medikits used, finishing with more
  than half health), with targets a decent player can meet: headshots about a quarter of the
  kills, a score streak for every five kills, at most two medikits (the player starts with five).
"""
import json
import pathlib

LEVELS = 50
ENEMY_TYPES = {
    0: ["Rifleman", "Knifeman", "SmgGunner", "Shotgunner"],
    1: ["SmgGunner", "Rifleman", "Shotgunner", "Knifeman"],
    2: ["Shotgunner", "SmgGunner", "Knifeman", "Rifleman"],
}
# Secondary objective pairs, in rotation.
PAIRS = [
    ("HeadShots", "StayHealthy"),
    ("ScoreStreaks", "HeadShots"),
    ("Medikits", "StayHealthy"),
    ("HeadShots", "ScoreStreaks"),
    ("StayHealthy", "Medikits"),
    ("ScoreStreaks", "StayHealthy"),
    ("HeadShots", "Medikits"),
]


def kill_target(map_index, level):
    return 3 + level // 7 + map_index


def secondary(name, kills, level):
    if name == "HeadShots":
        target = max(1, kills // 4)
    elif name == "ScoreStreaks":
        target = max(1, kills // 5)
    elif name == "Medikits":
        target = 1 if level < 25 else 2
    else:  # StayHealthy is met once, at the win
        target = 1
    return {"_objective": name, "targetValue": target}


def enemies(map_index, level):
    """Indexes into the map's enemy types; repeats make a type come more often."""
    if level % 10 == 9:
        return None  # every type of the map
    if map_index == 0:
        if level < 5:
            return [0]
        if level < 12:
            return [0, 0, 1]
        if level < 25:
            return [0, 0, 1, 2]
        return [0, 1, 2, 2, 3]
    if level < 5:
        return [0, 1]
    if level < 15:
        return [0, 1, 1, 3]
    return [0, 1, 2, 3]


def level_entry(map_index, level):
    kills = kill_target(map_index, level)
    first, second = PAIRS[(level + 3 * map_index) % len(PAIRS)]
    entry = {
        "PrimaryObjective": {"_objective": "KillEnemies", "targetValue": kills},
        "SecondaryObjectives": [secondary(first, kills, level),
                                secondary(second, kills, level)],
    }
    picked = enemies(map_index, level)
    if picked is None:
        entry["_randomfromAll"] = True
    else:
        entry["_randomfromAll"] = False
        entry["_enemies"] = picked
    entry["maxEnemies"] = min(kills, 1 + level // 18 + map_index)
    return entry


def write(map_index, folder):
    lines = ["{", '  "enemyTypes": ' + json.dumps(ENEMY_TYPES[map_index]) + ",", '  "_levels": [']
    entries = [level_entry(map_index, level) for level in range(LEVELS)]
    for i, entry in enumerate(entries):
        text = json.dumps(entry)
        lines.append("    " + text + ("," if i + 1 < len(entries) else ""))
    lines += ["  ]", "}", ""]
    (folder / f"missions_map{map_index}.json").write_text("\n".join(lines))


if __name__ == "__main__":
    assets = pathlib.Path(__file__).resolve().parent.parent / "assets"
    for m in ENEMY_TYPES:
        write(m, assets)
