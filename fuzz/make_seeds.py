#!/usr/bin/env python3
"""Writes starting inputs for the fuzz targets from the sample rule set and the test fixtures.

Usage: fuzz/make_seeds.py OUT  -> OUT/<target>/<name>. The committed corpora under fuzz/corpus were
grown from these by fuzzing and then minimised (libFuzzer -merge=1).
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data", "Data")
TABLES = ["Attributes", "RankRoll", "SuccessLevels", "Races", "Talents", "Knacks", "CircleAbilities",
          "Disciplines2", "ArtisanSkills", "KnowledgeSkills", "GeneralSkills", "Names", "Spells",
          "Equipment", "EqArmor", "EqMelee", "EqMissile", "EqMissileWpn", "EqShields", "EqThrowing",
          "EqThread"]
# fuzz_lookup's reader numbers of each table file
READER = {"Attributes": 0, "RankRoll": 1, "SuccessLevels": 2, "Races": 3, "Talents": 4, "Knacks": 5,
          "CircleAbilities": 6, "Disciplines2": 7, "ArtisanSkills": 8, "KnowledgeSkills": 8,
          "GeneralSkills": 8, "Names": 9, "Spells": 10, "Equipment": 11, "EqArmor": 11, "EqMelee": 11,
          "EqMissile": 11, "EqMissileWpn": 11, "EqShields": 11, "EqThrowing": 11, "EqThread": 12}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def put(out, target, name, data):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1]
    tables = {t: read(os.path.join(DATA, t + ".mo2data")) for t in TABLES}
    creatures = [read(os.path.join(DATA, "Creatures", n))
                 for n in sorted(os.listdir(os.path.join(DATA, "Creatures")))]
    for t, data in tables.items():
        sel = TABLES.index(t)
        put(out, "fuzz_lookup", t, bytes([READER[t]]) + bytes([sel]) + data.replace(b"\xff", b""))
        # the same with the spell upkeep and the skill writer
        put(out, "fuzz_lookup", t + "-after", bytes([READER[t] | 0xC0]) + bytes([sel]) + data.replace(b"\xff", b""))
        put(out, "fuzz_fields", t, b"\x01" + data[:4096])
    for i, c in enumerate(creatures[:3]):
        put(out, "fuzz_lookup", "creature%d" % i, bytes([13, len(TABLES)]) + c.replace(b"\xff", b""))
    everything = b"\xff".join(bytes([TABLES.index(t)]) + d.replace(b"\xff", b"") for t, d in tables.items())
    everything += b"\xff" + bytes([len(TABLES)]) + creatures[0].replace(b"\xff", b"")
    put(out, "fuzz_lookup", "all", bytes([14 | 0xC0]) + everything)
    # the rule set over the capacity: one name repeated 2011 times
    put(out, "fuzz_lookup", "names-over", bytes([9]) + bytes([0x80 | TABLES.index("Names"), 201]) +
        b"Names\n\xfeName\xb7\n")
    # 507 creature files (a repeat byte from 0xF0 on gives 492 + (repeat - 0xF0) of them)
    put(out, "fuzz_lookup", "creatures-over", bytes([13]) + bytes([0x80 | len(TABLES), 0xFF]) + creatures[0])

    steps = tables["RankRoll"]
    put(out, "fuzz_viewer_dice", "RankRoll", b"\x00" + steps)
    put(out, "fuzz_viewer_dice", "short", b"\x00" + steps[:200])
    damaged_seeds(out, tables, creatures)

    chars = os.path.join(ROOT, "tests", "fixtures", "characters")
    for n in sorted(os.listdir(chars)):
        data = read(os.path.join(chars, n))
        for flags in (0, 1, 2, 3):
            put(out, "fuzz_character_file", "%s-%d" % (n, flags), bytes([flags]) + data)


def noise(n, seed=12345):
    out = bytearray()
    for _ in range(n):
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        out.append((seed >> 16) & 0xFF)
    return bytes(out).replace(b"\xff", b"\xfe")


def damaged_seeds(out, tables, creatures):
    """Damaged tables whose messages must stay short and come one box per file."""
    def lookup(name, table, data):
        put(out, "fuzz_lookup", "damaged-" + name, bytes([READER[table], TABLES.index(table)]) + data)
    huge = b"x" * 200
    talents = tables["Talents"]
    rows = talents.split(b"\n")
    lookup("token-in-number", "Talents", b"\n".join(rows[:3]).replace(b"\t0\t", b"\t" + huge + b"\t", 1) + b"\n")
    lookup("empty", "Talents", b"")
    skills = tables["ArtisanSkills"]
    lookup("cut-last-text", "ArtisanSkills", skills[:skills.find(b"\xb7\n", len(skills) // 2) - 2])
    lookup("levels-word", "SuccessLevels", b"T\xb7\n" + huge)
    lookup("disciplines-noise", "Disciplines2", b"T\xb7\n" + noise(3000))
    lookup("thread-items-nul", "EqThread", b"T\xb7\nThreadItem\xb7\n" + b"\x00\x00\t" * 800)
    lookup("dice-not-dice", "RankRoll", tables["RankRoll"].replace(b"3d8\xb7\n", b"3d8x\xb7\n", 1)
           .replace(b"4d8\xb7\n", huge + b"\n", 1))
    put(out, "fuzz_lookup", "damaged-creature", bytes([13, len(TABLES)]) +
        creatures[0].replace(b"Dex\t8", b"Dex\t" + huge, 1).replace(b"\xff", b""))
    steps = tables["RankRoll"]
    put(out, "fuzz_viewer_dice", "damaged-not-dice", b"\x00" + steps.replace(b"3d8\xb7\n", b"three\xb7\n", 1))
    put(out, "fuzz_viewer_dice", "damaged-cut", b"\x00" + steps[:-4])
    put(out, "fuzz_viewer_dice", "damaged-empty", b"\x00")
    head = b"Ashenmoor\xb72\xb7Thread\xb7Item\xb7datafile\xb7\nThreadItem\xb7\n\xb7Item\tBlade\xb7\n"
    put(out, "fuzz_thread_item", "damaged-many", b"\x00" + head + b"".join(
        b"\xb7Glow%d\xb7\n" % i for i in range(300)))
    put(out, "fuzz_thread_item", "damaged-huge", b"\x00" + head + b"\xb7Weight\t" + huge + b"\n")
    chars = os.path.join(ROOT, "tests", "fixtures", "characters")
    first = read(os.path.join(chars, sorted(os.listdir(chars))[0]))
    # through a file (bit 2): junk after a whole character
    put(out, "fuzz_character_file", "damaged-junk-after", bytes([4]) + first + noise(300))
    put(out, "fuzz_character_file", "damaged-huge-name", bytes([0]) + first.replace(b"\n", b"\n" + huge + b"\n", 3))
    # journals of a killed group save: "$S1"/"$H1" and "$S2"/"$H2" stand for a waiting new file's and
    # a stale file's size and checksum
    journals = {
        "complete": ["rename", "One.mo2data", ".One.mo2data.AbCdEf.saving", "$S1", "$H1",
                     "remove", "Gone.mo2data", "$S2", "$H2"],
        "renamed-before": ["rename", "One.mo2data", ".One.mo2data.ZzZzZz.saving", "$S1", "$H1"],
        "outside": ["rename", "../Outside.txt", ".Outside.txt.AbCdEf.saving", "$S1", "$H1",
                    "remove", "../Outside.txt", "$S2", "$H2"],
        "through-link": ["rename", "Link.mo2data", ".One.mo2data.AbCdEf.saving", "$S1", "$H1",
                         "remove", "Link.mo2data", "1", "0000000000000000"],
        "removals-only": ["remove", "One.mo2data", "7", "0000000000000001", "remove", "Gone.mo2data", "$S2", "$H2"],
        "wrong-sum": ["rename", "One.mo2data", ".One.mo2data.AbCdEf.saving", "$S1", "0123456789abcdef"],
        "folder-link": ["rename", "extras/Outside.txt", ".Outside.txt.AbCdEf.saving", "$S1", "$H1",
                        "rename", "One.mo2data", ".One.mo2data.AbCdEf.saving", "$S1", "$H1"],
        "empty-new": ["rename", "One.mo2data", ".One.mo2data.AbCdEf.saving", "0", "0000000000000000"],
        "named-twice": ["rename", "Gone.mo2data", ".Gone.mo2data.AbCdEf.saving", "$S2", "$H2",
                        "remove", "Gone.mo2data", "$S2", "$H2"],
    }
    for name, fields in journals.items():
        put(out, "fuzz_journal", name, b"".join(f.encode() + b"\0" for f in ["group save 2"] + fields + ["end"]))


if __name__ == "__main__":
    main()
