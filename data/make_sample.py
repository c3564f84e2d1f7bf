#!/usr/bin/env python3
"""Writes the sample rule set into data/Data (next to this script), and a sample character of it
into data/Ilse.mo2.

Everything here is our own invention for trying the programs out, apart from the few fixed names
that the programs themselves look for (the eight races of the random-character generator, the four
spell lists, the weapon talents and the like). Change the content below and run

    python3 data/make_sample.py

to rewrite every file. The output is deterministic: the same script always writes the same bytes.
With --counts the script also prints the number of entries of every table.

File format: single-byte Windows-1252 text of white-space separated tokens. A text field has each
blank written as byte 0xB7, a line feed as "|", and ends with one more 0xB7 (so an empty text is
still a token); whole numbers are written bare. Fields on a line are separated by a TAB and the
line ends with a line feed.
"""

import math
import os
import random
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Data")

MID = b"\xb7"
REF = "Ashenmoor Sample Rules"  # book reference of every entry


# ---------------------------------------------------------------------------------------------
# Field encoding


def text_bytes(text):
    """The bytes of one text field without separator: blanks as 0xB7, line feeds as '|'."""
    raw = text.replace("\r", "").encode("cp1252")  # strict: every character must be Western
    return raw.replace(b" ", MID).replace(b"\n", b"|")


class Table:
    """Collects the bytes of one file."""

    def __init__(self):
        self.parts = []

    def row(self, *fields):
        """One line of fields: str -> text field with end mark (costs and weights are texts
        too), int -> bare whole number, Bare -> a number written as it is (a real number)."""
        out = []
        for f in fields:
            if isinstance(f, bool):
                raise TypeError("flags are texts")
            if isinstance(f, int):
                out.append(str(f).encode("ascii"))
            elif isinstance(f, Bare):
                out.append(f.text.encode("ascii"))
            elif isinstance(f, str):
                out.append(text_bytes(f) + MID)
            else:
                raise TypeError(repr(f))
        self.parts.append(b"\t".join(out) + b"\n")

    def line(self, text, end_mark=True):
        """One keyword line: the whole text (indentation, key, TAB, value) as one field."""
        self.parts.append(text_bytes(text) + (MID if end_mark else b"") + b"\n")

    def raw(self, data):
        self.parts.append(data)

    def bytes(self):
        return b"".join(self.parts)


class Bare:
    """A number written without end mark in a field that the reader takes as a number."""

    def __init__(self, text):
        self.text = text


def num(x):
    """A number in the shortest general form with a point ("5", "7.5", "0.1")."""
    if isinstance(x, int):
        return str(x)
    return "%.15g" % x


def kv(indent, key, value=None):
    text = " " * indent + key
    if value is not None:
        text += "\t" + (value if isinstance(value, str) else num(value))
    return text


def camel(name):
    """An identifier made from a name: its letters, digits and hyphens, blanks dropped."""
    return "".join(ch for ch in name if ch.isalnum() or ch in "-/")


FILES = {}
COUNTS = {}


def emit(relpath, table):
    FILES[relpath] = table.bytes()


# ---------------------------------------------------------------------------------------------
# Attributes (rows 1 to 150) and the step-to-dice table (steps 1 to 100)


def attribute_row(v):
    extra = v - 12
    cost = v if extra <= 0 else v + extra * (extra + 1) // 2
    step = (v + 5) // 3
    defense = (v + 3) // 2
    full_move = 10 + 6 * v
    combat_move = full_move // 2
    carrying = 5 * v + (v * v) // 4
    lifting = 2 * carrying
    death = 2 * v + 18
    wound = v // 2 + 3
    unconscious = 2 * v + 9
    recovery = max(0.5, 0.5 * ((v + 2) // 6))
    mystic = max(0, (v - 9) // 3)
    return [v, cost, step, defense, full_move, combat_move, carrying, lifting, death, wound,
            unconscious, Bare(num(recovery)), mystic]


def make_attributes():
    t = Table()
    t.row("Ashenmoor 2 Attribute datafile")
    t.row("Value", "Point Cost", "Step", "Defense", "Full Movement", "Combat Movement",
          "Carrying Capacity", "Lifting Capacity", "Death Rating", "Wound Threshold",
          "Unconsciousness Rating", "Recovery Tests", "Mystic Armor")
    for v in range(1, 151):
        t.row(*attribute_row(v))
    emit("Attributes.mo2data", t)
    COUNTS["attribute rows"] = 150


def dice_text(step):
    # The lowest steps roll one small die; from step 5 on, as many eight-sided dice as the step
    # needs, and a small adjustment.
    if step <= 4:
        return ["1d4 - 1", "1d4", "1d6", "1d6 + 1"][step - 1]
    n = max(1, int(step / 4.5 + 0.5))
    adjust = int(math.floor(step - 4.5 * n + 0.5))
    text = "%dd8" % n
    if adjust > 0:
        text += " + %d" % adjust
    elif adjust < 0:
        text += " - %d" % -adjust
    return text


def make_step_to_dice():
    t = Table()
    t.row("Ashenmoor 2 Step to Dice datafile")
    for s in range(1, 101):
        t.row(dice_text(s))
    emit("RankRoll.mo2data", t)
    COUNTS["dice texts"] = 100


def make_success_levels():
    t = Table()
    t.row("Ashenmoor 2 Success Level datafile")
    for r in range(2, 51):
        t.row(max(1, r // 2), r, r + 4 + r // 5, r + 8 + 2 * (r // 5), r + 12 + 3 * (r // 5))
    emit("SuccessLevels.mo2data", t)
    COUNTS["success level rows"] = 49


# ---------------------------------------------------------------------------------------------
# Names: syllables of our own, drawn with a fixed seed

ONSETS = ["B", "D", "F", "G", "H", "K", "L", "M", "N", "R", "S", "T", "V", "Th", "Br", "Dr",
          "Gr", "Kr", "Sk", "St", "Tr", "Vr", "Y", "Z", "Ar", "El", "Or", "Ul", "Is", "Ev"]
NUCLEI = ["a", "e", "i", "o", "u", "ae", "ai", "ei", "ou", "ia", "y"]
CODAS = ["", "", "n", "r", "l", "th", "s", "m", "k", "nd", "rn", "sk", "ld", "x", "v"]
ENDINGS = ["", "", "a", "en", "is", "or", "wyn", "ric", "eth", "ira", "ald", "une", "ash"]


def make_names():
    rng = random.Random(20261215)
    names = []
    seen = set()
    while len(names) < 320:
        syllables = rng.choice([1, 2, 2, 2, 2, 3])
        name = ""
        for i in range(syllables):
            onset = rng.choice(ONSETS)
            if i > 0:
                onset = onset.lower()
            name += onset + rng.choice(NUCLEI) + rng.choice(CODAS)
        name += rng.choice(ENDINGS)
        if len(name) < 3 or len(name) > 10:
            continue
        if rng.random() < 0.08:  # a few names of two words
            name += " " + rng.choice(["of", "ap", "van", "dun"]) + " " + rng.choice(ONSETS) + \
                rng.choice(NUCLEI) + rng.choice(CODAS[2:])
        if name in seen:
            continue
        seen.add(name)
        names.append(name)
    t = Table()
    t.row("Ashenmoor 2 Names datafile")
    for n in names:
        t.row(n)
    emit("Names.mo2data", t)
    COUNTS["names"] = len(names)


# ---------------------------------------------------------------------------------------------
# Races

SARIK = "Sa\u2019rik"  # the apostrophe is byte 0x92 in the files

#        id, name, Dex Str Tgh Per Wil Cha, abilities, maxK startK kStep kCost, move fly,
#        PD SD SoD WT, natural PA MA, weapon sizes min max missile; every attribute may range
#        from 3 to 18 before its racial modifier (the limits are applied before the modifier),
#        and never below 1 after it
RACES = [
    ("Dwarf", "Dwarf", (0, 2, 3, 0, 1, -1), "Heat Sight; Strong Back",
     (40, 10, 4, 6), (-2, -255), (0, 0, 0, 0),
     (0, 0), (1, 5, 5)),
    ("Elf", "Elf", (2, 0, -2, 1, 1, 1), "Low-light Sight; Forest Stillness",
     (45, 10, 4, 6), (2, -255), (0, 1, 0, 0),
     (0, 0), (2, 6, 6)),
    ("Human", "Human", (0, 0, 0, 0, 0, 0), "Versatility",
     (40, 10, 4, 6), (0, -255), (0, 0, 0, 0),
     (0, 0), (2, 6, 6)),
    ("Ork", "Ork", (1, 3, 1, -1, -2, -1), "Low-light Sight; Fury of the Blood",
     (50, 12, 5, 5), (1, -255), (0, -1, 0, 1),
     (0, 0), (2, 6, 6)),
    ("Sarik", SARIK, (1, 0, 0, 2, 0, 1), "Keen Scent; Tail Balance",
     (45, 10, 4, 6), (1, -255), (1, 0, 0, 0),
     (1, 0), (1, 5, 5)),
    ("Sprite", "Sprite", (4, -4, -3, 1, 0, 2), "Flight; Astral Glimpse",
     (60, 15, 6, 5), (-3, 4), (2, 1, 1, -3),
     (0, 0), (1, 2, 2)),
    ("Stoneborn", "Stoneborn", (-2, 4, 5, -1, 1, -2), "Stone Hide; Slow Heart",
     (35, 8, 4, 7), (-3, -255), (-1, 0, -1, 2),
     (3, 1), (3, 7, 6)),
    ("Troll", "Troll", (0, 4, 2, -1, 1, 0), "Heat Sight; Thick Skin",
     (40, 10, 4, 6), (2, -255), (0, 0, 0, 1),
     (1, 0), (3, 7, 7)),
]


def race_limits(modifier):
    """Maximum and minimum of an attribute as the table holds them, before the modifier: inside the
    race editor's 3..18, with the final minimum (modifier + minimum) at least 1 and the final
    maximum (modifier + maximum) at most 25."""
    maximum = min(18, 25 - modifier)
    minimum = max(3, 1 - modifier)
    assert 3 <= minimum <= maximum <= 18
    return maximum, minimum


def make_races():
    t = Table()
    t.row("Ashenmoor 2 Race datafile")
    t.row("Identifier", "Name", "Dexterity Modifier", "Strength Modifier", "Toughness Modifier",
          "Perception Modifier", "Willpower Modifier", "Charisma Modifier", "Racial Abilities",
          "Maximum Karma", "Starting Karma", "Karma Step", "Karma Cost",
          "Movement Dexterity Modifier", "Flying Dexterity Modifier", "Physical Defense Modifier",
          "Spell Defense Modifier", "Social Defense Modifier", "Wound Threshold Modifier",
          "Maximum Dexterity", "Minimum Dexterity", "Maximum Strength", "Minimum Strength",
          "Maximum Toughness", "Minimum Toughness", "Maximum Perception", "Minimum Perception",
          "Maximum Willpower", "Minimum Willpower", "Maximum Charisma", "Minimum Charisma",
          "Natural Physical Armor", "Natural Mystical Armor", "Minimum Weapon Size",
          "Maximum Weapon Size", "Maximum Missile Weapon Size", "Official", "Reference")
    for (ident, name, mods, abilities, karma, move, defs, natural, sizes) in RACES:
        flat_limits = [x for m in mods for x in race_limits(m)]
        t.row(ident, name, *mods, abilities, *karma, *move, *defs, *flat_limits, *natural, *sizes,
              "Yes", REF + " p12")
    emit("Races.mo2data", t)
    COUNTS["races"] = len(RACES)


# ---------------------------------------------------------------------------------------------
# Talents, knacks, circle abilities and disciplines

ATTR = {"D": 0, "S": 1, "T": 2, "P": 3, "W": 4, "C": 5, "-": -1}

# identifier -> [identifier, name, attr, modifier, action, karma, strain, base, death, unc, spellDef]
TALENTS = {}
TALENT_ORDER = []


def talent(entry):
    """Registers a talent. entry: "Name|A|action|karma|strain" with optional "|id=..", "|dr=..",
    "|ur=..", "|sd=.."; a bare name refers to a talent registered before. Returns the identifier."""
    parts = entry.split("|")
    name = parts[0]
    if len(parts) == 1:
        for ident, rec in TALENTS.items():
            if rec[1] == name:
                return ident
        raise KeyError("unknown talent " + name)
    attr, action, karma, strain = parts[1:5]
    extra = dict(p.split("=", 1) for p in parts[5:])
    ident = extra.get("id", camel(name))
    rec = [ident, name, ATTR[attr], 0, {"Y": "Yes", "N": "No"}[action],
           {"Y": "Yes", "N": "No"}[karma], strain, extra.get("base", "(None)"),
           int(extra.get("dr", 0)), int(extra.get("ur", 0)), int(extra.get("sd", 0))]
    if ident in TALENTS:
        if TALENTS[ident] != rec:
            raise ValueError("talent given twice differently: " + ident)
        return ident
    TALENTS[ident] = rec
    TALENT_ORDER.append(ident)
    return ident


SHARED_TALENTS = [
    "Melee Weapons|D|Y|N|0",
    "Throwing Weapons|D|Y|N|0",
    "Missile Weapons|D|Y|N|0",
    "Unarmed Combat|D|Y|N|0",
    "Willforce|W|N|N|0",
    "Spellcasting|P|Y|N|0",
    "Hearth Rite|-|N|N|0",
    "Sidestep|D|N|Y|1",
    "Keen Watch|P|N|N|0",
    "Steel Resolve|W|N|Y|0",
    "Lore Recall|P|N|N|0",
    "Inner Kindling|T|N|Y|0",
    "Warded Mind|W|N|N|0|sd=1",
    "Iron Grip|S|N|N|0",
    "Crowd Sway|C|Y|N|0",
    "Silent Tread|D|N|N|0",
    "Trail Reading|P|Y|N|0",
    "Beast Speech|C|Y|Y|1",
    "Far Sight|P|N|N|0",
    "Battle Roar|C|Y|N|1",
    "Durability (Iron)|-|N|N|0|id=DurabilityIron|dr=7|ur=6",
    "Durability (Oak)|-|N|N|0|id=DurabilityOak|dr=6|ur=5",
    "Durability (Ash)|-|N|N|0|id=DurabilityAsh|dr=5|ur=4",
    "Durability (Reed)|-|N|N|0|id=DurabilityReed|dr=4|ur=3",
    "Durability (Willow)|-|N|N|0|id=DurabilityWillow|dr=3|ur=2",
    "Durability (Mount)|-|N|N|0|id=DurabilityMount",
    "Thread Weaving (Blades)|P|Y|N|0|id=ThreadWeavingBlades",
    "Thread Weaving (Paths)|P|Y|N|0|id=ThreadWeavingPaths",
    "Thread Weaving (Songs)|P|Y|N|0|id=ThreadWeavingSongs",
    "Thread Weaving (Stone)|P|Y|N|0|id=ThreadWeavingStone",
    "Thread Weaving (Sky)|P|Y|N|0|id=ThreadWeavingSky",
    "Thread Weaving (Elements)|P|Y|N|0|id=ThreadWeavingElements",
    "Thread Weaving (Illusions)|P|Y|N|0|id=ThreadWeavingIllusions",
    "Thread Weaving (Necromancy)|P|Y|N|0|id=ThreadWeavingNecromancy",
    "Thread Weaving (Wizardry)|P|Y|N|0|id=ThreadWeavingWizardry",
]

# Circle ability identifiers: (identifier, description, init, PD, SD, SoD, recovery, max karma)
CIRCLE_ABILITIES = [
    ("QuickenedStart", "Initiative step +1", 1, 0, 0, 0, 0, 0),
    ("GuardedStance", "Physical Defense +1", 0, 1, 0, 0, 0, 0),
    ("WardedSoul", "Spell Defense +1", 0, 0, 1, 0, 0, 0),
    ("SteadyPresence", "Social Defense +1", 0, 0, 0, 1, 0, 0),
    ("DeepBreath", "Recovery +1", 0, 0, 0, 0, 1, 0),
    ("KarmaWell", "Maximum Karma +5", 0, 0, 0, 0, 0, 5),
    ("BladeSense", "Senses every drawn blade within arm's reach, even in darkness", 0, 0, 0, 0, 0, 0),
    ("PathFinder", "Never loses the way while the sky can be seen", 0, 0, 0, 0, 0, 0),
    ("SongOfRest", "Companions who hear the evening song recover one more step", 0, 0, 0, 0, 0, 0),
    ("StoneRoot", "Cannot be knocked down while standing on bare rock", 0, 0, 0, 0, 0, 0),
    ("WindReader", "Knows the weather of the coming day at dawn", 0, 0, 0, 0, 0, 0),
    ("EmberTouch", "Lights a candle or a fire with a touch", 0, 0, 0, 0, 0, 0),
    ("VeilSight", "Sees through a minor illusion with a Perception test", 0, 0, 0, 0, 0, 0),
    ("GraveHush", "Calms restless dead with a Charisma test", 0, 0, 0, 0, 0, 0),
    ("RuneMemory", "Remembers every page read once", 0, 0, 0, 0, 0, 0),
    ("CoolHead", "Initiative step +1 and Social Defense +1", 1, 0, 0, 1, 0, 0),
    ("IronSkin", "Physical Defense +1 and Spell Defense +1", 0, 1, 1, 0, 0, 0),
]
ABILITY_IDS = {a[0] for a in CIRCLE_ABILITIES}

# Per discipline: (identifier, name, racial restrictions, talents of circles 1..15 (6 in circle 1,
# two in every further circle; talents marked "*" are disciplinary), flavour ability, the
# defense ability it takes at every third circle).
DISCIPLINES = [
    ("Swordmaster", "Swordmaster", "", [
        ["*Melee Weapons", "*Thread Weaving (Blades)", "Durability (Oak)", "Hearth Rite",
         "*Riposte Dance|D|Y|N|1", "Taunting Jest|C|Y|N|1"],
        ["Sidestep", "*Blade Flourish|D|Y|Y|1"],
        ["Keen Watch", "*Second Blade|D|N|N|0"],
        ["Steel Resolve", "Disarming Twist|D|Y|N|1"],
        ["Crowd Sway", "Unarmed Combat"],
        ["Battle Roar", "*Feint of Shadows|D|Y|Y|1"],
        ["Inner Kindling", "Steel Tempest|D|Y|Y|2"],
        ["Lore Recall", "*Duelist's Eye|P|N|N|0"],
        ["Warded Mind", "Blade Chorus|C|Y|Y|1"],
        ["Iron Grip", "*Whirling Guard|D|N|Y|1"],
        ["Stance of Embers|D|N|Y|2", "Counter Cut|D|Y|N|1"],
        ["Blade Mirror|D|N|Y|2", "Unbroken Line|W|N|N|0"],
        ["*Thousand Cuts|D|Y|Y|3", "Sword Oath|W|N|Y|0"],
        ["Edge of Dawn|D|Y|Y|2", "Fearless Heart|W|N|N|0"],
        ["*Living Blade|D|Y|Y|3", "Final Flourish|C|Y|Y|2"],
    ], "BladeSense", "GuardedStance"),
    ("Ashwalker", "Ashwalker", "", [
        ["*Trail Reading", "*Thread Weaving (Paths)", "Durability (Reed)", "Hearth Rite",
         "*Silent Tread", "Missile Weapons"],
        ["Keen Watch", "*Ember Trail|P|Y|N|0"],
        ["Far Sight", "Melee Weapons"],
        ["*Smoke Cloak|D|N|Y|1", "Sidestep"],
        ["Beast Speech", "Campfire Ward|W|N|N|0"],
        ["*Ash Step|D|Y|Y|1", "Inner Kindling"],
        ["Throwing Weapons", "Weather Reading|P|N|N|0"],
        ["*Long Stride|D|N|N|0", "Steel Resolve"],
        ["Warded Mind", "Scent of Danger|P|N|Y|0"],
        ["*Cinder Sight|P|N|Y|1", "Lore Recall"],
        ["Ghost Passage|D|Y|Y|2", "Iron Grip"],
        ["*Wild Pact|C|Y|Y|1", "Unarmed Combat"],
        ["Ridge Runner|D|N|Y|1", "Willforce"],
        ["*Ashen Veil|W|Y|Y|2", "Crowd Sway"],
        ["Walker Between|W|Y|Y|3", "*Burnt Horizon|P|Y|Y|2"],
    ], "PathFinder", "GuardedStance"),
    ("Hearthsinger", "Hearthsinger", "", [
        ["*Crowd Sway", "*Thread Weaving (Songs)", "Durability (Willow)", "Hearth Rite",
         "*Tale Weaving|C|Y|N|0", "Melee Weapons"],
        ["Lore Recall", "*Mimic Voice|C|Y|N|0"],
        ["Sidestep", "Keen Watch"],
        ["*Lullaby of Rest|C|Y|Y|1", "Steel Resolve"],
        ["Throwing Weapons", "Calming Chord|C|Y|N|1"],
        ["*Rallying Verse|C|Y|Y|1", "Warded Mind"],
        ["Beast Speech", "Echo Memory|P|N|N|0"],
        ["*Heart Reading|P|Y|N|0", "Inner Kindling"],
        ["Far Sight", "Silent Tread"],
        ["*Song of Courage|C|Y|Y|2", "Willforce"],
        ["Discordant Note|C|Y|Y|2", "Unarmed Combat"],
        ["*Legend Keeping|P|N|N|0", "Iron Grip"],
        ["Voice of the Hall|C|Y|Y|2", "Trail Reading"],
        ["*Binding Ballad|C|Y|Y|3", "Battle Roar"],
        ["Hearth Eternal|W|Y|Y|3", "*Last Refrain|C|Y|Y|2"],
    ], "SongOfRest", "SteadyPresence"),
    ("Stonewarden", "Stonewarden", "Sprite", [
        ["*Melee Weapons", "*Thread Weaving (Stone)", "Durability (Iron)", "Hearth Rite",
         "*Bulwark|S|N|N|0", "Iron Grip"],
        ["Steel Resolve", "*Stone Stance|T|N|Y|1"],
        ["Unarmed Combat", "Keen Watch"],
        ["*Granite Skin|T|N|Y|1", "Battle Roar"],
        ["Throwing Weapons", "Earth Listening|P|N|N|0"],
        ["*Shield Lock|S|Y|N|1", "Inner Kindling"],
        ["Warded Mind", "Rock Breaker|S|Y|Y|2"],
        ["*Unmoving Heart|W|N|Y|0", "Lore Recall"],
        ["Crowd Sway", "Tremor Sense|P|N|N|0"],
        ["*Mountain Patience|W|N|N|0", "Willforce"],
        ["Quarry Strength|S|N|Y|2", "Sidestep"],
        ["*Gate Holder|S|Y|Y|2", "Far Sight"],
        ["Stone Voice|C|Y|Y|1", "Trail Reading"],
        ["*Living Wall|S|Y|Y|3", "Beast Speech"],
        ["Heart of the Peak|T|N|Y|3", "*Last Stand|W|Y|Y|2"],
    ], "StoneRoot", "IronSkin"),
    ("Skyrider", "Skyrider", "", [
        ["*Beast Speech", "*Thread Weaving (Sky)", "Durability (Ash)", "Durability (Mount)",
         "*Saddle Bond|C|Y|N|0", "Melee Weapons"],
        ["Hearth Rite", "*Wind Riding|D|Y|N|1"],
        ["Missile Weapons", "Keen Watch"],
        ["*Diving Strike|D|Y|Y|2", "Sidestep"],
        ["Far Sight", "Mount Mending|W|Y|Y|1"],
        ["*Cloud Call|W|Y|Y|1", "Steel Resolve"],
        ["Throwing Weapons", "Feather Fall|D|N|N|0"],
        ["*Storm Nose|P|N|N|0", "Inner Kindling"],
        ["Warded Mind", "Lance of Gales|S|Y|Y|2"],
        ["*Shared Sight|P|Y|Y|1", "Crowd Sway"],
        ["Thunder Charge|S|Y|Y|2", "Lore Recall"],
        ["*High Roost|W|N|N|0", "Iron Grip"],
        ["Sky Oath|W|N|Y|0", "Battle Roar"],
        ["*Eye of the Gale|P|Y|Y|2", "Unarmed Combat"],
        ["Wings Unending|W|Y|Y|3", "*Falling Star|D|Y|Y|3"],
    ], "WindReader", "GuardedStance"),
    ("Elementalist", "Elementalist", "", [
        ["*Spellcasting", "*Thread Weaving (Elements)", "Durability (Willow)", "Hearth Rite",
         "*Willforce", "Lore Recall"],
        ["Warded Mind", "*Spell Matrix (Fire)|-|N|N|0|id=SpellMatrixFire"],
        ["Keen Watch", "Melee Weapons"],
        ["*Elemental Tongue|C|Y|N|0", "Steel Resolve"],
        ["Far Sight", "Spell Matrix (Water)|-|N|N|0|id=SpellMatrixWater"],
        ["*Elemental Hold|W|N|Y|1", "Inner Kindling"],
        ["Crowd Sway", "Weather Reading"],
        ["*Spell Matrix (Air)|-|N|N|0|id=SpellMatrixAir", "Sidestep"],
        ["Throwing Weapons", "Temper Flesh|T|N|Y|1"],
        ["*Spell Matrix (Earth)|-|N|N|0|id=SpellMatrixEarth", "Iron Grip"],
        ["Summon Spirit|W|Y|Y|2", "Silent Tread"],
        ["*Dual Weave|P|N|Y|1", "Trail Reading"],
        ["Element Mastery|W|N|Y|2", "Beast Speech"],
        ["*Storm Heart|W|Y|Y|3", "Battle Roar"],
        ["World Breath|W|Y|Y|3", "*Primal Word|W|Y|Y|3"],
    ], "EmberTouch", "WardedSoul"),
    ("Illusionist", "Illusionist", "", [
        ["*Spellcasting", "*Thread Weaving (Illusions)", "Durability (Willow)", "Hearth Rite",
         "*Willforce", "Mimic Voice"],
        ["Warded Mind", "*Spell Matrix (Veil)|-|N|N|0|id=SpellMatrixVeil"],
        ["Crowd Sway", "Melee Weapons"],
        ["*False Face|C|Y|N|1", "Sidestep"],
        ["Keen Watch", "Spell Matrix (Mirror)|-|N|N|0|id=SpellMatrixMirror"],
        ["*Sense Untruth|P|Y|N|0", "Lore Recall"],
        ["Silent Tread", "Tale Weaving"],
        ["*Spell Matrix (Dream)|-|N|N|0|id=SpellMatrixDream", "Steel Resolve"],
        ["Throwing Weapons", "Shadow Double|D|Y|Y|2"],
        ["*Spell Matrix (Echo)|-|N|N|0|id=SpellMatrixEcho", "Inner Kindling"],
        ["Glamour Step|D|Y|Y|1", "Far Sight"],
        ["*Dual Weave", "Beast Speech"],
        ["Hollow Mind|W|N|Y|2", "Iron Grip"],
        ["*Grand Deceit|C|Y|Y|3", "Unarmed Combat"],
        ["Dream Walker|W|Y|Y|3", "*Truth Unmade|W|Y|Y|3"],
    ], "VeilSight", "WardedSoul"),
    ("Necromancer", "Necromancer", "", [
        ["*Spellcasting", "*Thread Weaving (Necromancy)", "Durability (Reed)", "Hearth Rite",
         "*Willforce", "Lore Recall"],
        ["Warded Mind", "*Spell Matrix (Bone)|-|N|N|0|id=SpellMatrixBone"],
        ["Steel Resolve", "Melee Weapons"],
        ["*Corpse Speech|C|Y|Y|1", "Keen Watch"],
        ["Silent Tread", "Spell Matrix (Ash)|-|N|N|0|id=SpellMatrixAsh"],
        ["*Pain Ward|T|N|Y|1", "Inner Kindling"],
        ["Far Sight", "Beast Speech"],
        ["*Spell Matrix (Shade)|-|N|N|0|id=SpellMatrixShade", "Sidestep"],
        ["Throwing Weapons", "Cold Touch|W|Y|Y|1"],
        ["*Spell Matrix (Grave)|-|N|N|0|id=SpellMatrixGrave", "Iron Grip"],
        ["Bind Shade|W|Y|Y|2", "Crowd Sway"],
        ["*Dual Weave", "Trail Reading"],
        ["Death Sight|P|N|Y|1", "Unarmed Combat"],
        ["*Grave Lord|W|Y|Y|3", "Battle Roar"],
        ["Endless Night|W|Y|Y|3", "*Last Breath|W|Y|Y|3"],
    ], "GraveHush", "WardedSoul"),
    ("Wizard", "Wizard", "", [
        ["*Spellcasting", "*Thread Weaving (Wizardry)", "Durability (Willow)", "Hearth Rite",
         "*Willforce", "*Lore Recall"],
        ["Warded Mind", "*Spell Matrix (Rune)|-|N|N|0|id=SpellMatrixRune"],
        ["Keen Watch", "Melee Weapons"],
        ["*Arcane Reading|P|Y|N|0", "Steel Resolve"],
        ["Far Sight", "Spell Matrix (Sigil)|-|N|N|0|id=SpellMatrixSigil"],
        ["*Dispel Weave|W|Y|Y|1", "Inner Kindling"],
        ["Crowd Sway", "Silent Tread"],
        ["*Spell Matrix (Glyph)|-|N|N|0|id=SpellMatrixGlyph", "Sidestep"],
        ["Throwing Weapons", "Mind Ward|W|N|N|0|sd=1"],
        ["*Spell Matrix (Seal)|-|N|N|0|id=SpellMatrixSeal", "Iron Grip"],
        ["Aether Glance|P|Y|Y|1", "Trail Reading"],
        ["*Dual Weave", "Beast Speech"],
        ["Spell Shaping|W|N|Y|2", "Unarmed Combat"],
        ["*Word of Making|W|Y|Y|3", "Battle Roar"],
        ["Library of Mind|P|N|N|0", "*Final Theorem|W|Y|Y|3"],
    ], "RuneMemory", "WardedSoul"),
]
# "Dual Weave" is used bare by three disciplines; it is registered by the Elementalist list.


def circle_ability(c, flavour, defense):
    if c == 1:
        return "(Not Defined)"
    pattern = {2: flavour, 3: "QuickenedStart", 4: defense, 5: "KarmaWell", 6: "DeepBreath",
               7: defense, 8: flavour, 9: "CoolHead", 10: "KarmaWell", 11: defense,
               12: "QuickenedStart", 13: "DeepBreath", 14: defense, 15: "KarmaWell"}
    return pattern[c]


def make_talents_and_disciplines():
    for entry in SHARED_TALENTS:
        talent(entry)
    resolved = []
    for ident, name, restrictions, circles, flavour, defense in DISCIPLINES:
        assert len(circles) == 15, ident
        circle_rows = []
        seen = set()
        for c, slots in enumerate(circles, start=1):
            row = []
            for entry in slots:
                disciplinary = entry.startswith("*")
                tid = talent(entry.lstrip("*"))
                assert tid not in seen, (ident, tid)
                seen.add(tid)
                row.append((tid, disciplinary))
            circle_rows.append(row)
        resolved.append((ident, name, restrictions, circle_rows, flavour, defense))

    t = Table()
    t.row("Ashenmoor 2 Talent datafile")
    t.row("Identifier", "Name", "Attribute Key", "Attribute Modifier", "Action", "Requires Karma",
          "Strain", "Base Talent", "Death Rating Modifier", "Unconscious Rating Modifier",
          "Spell Defense Modifier", "Official", "Reference")
    for n, ident in enumerate(TALENT_ORDER):
        rec = TALENTS[ident]
        t.row(*rec, "Yes", "%s p%d" % (REF, 20 + n // 6))
    emit("Talents.mo2data", t)
    COUNTS["talents"] = len(TALENT_ORDER)

    a = Table()
    a.row("Ashenmoor 2 Circle Ability datafile")
    a.row("Identifier", "Description", "Initiative Modifier", "PhysDef Modifier",
          "SpellDef Modifier", "SocialDef Modifier", "Recovery Modifier", "Max Karma Modifier")
    for ab in CIRCLE_ABILITIES:
        a.row(*ab)
    emit("CircleAbilities.mo2data", a)
    COUNTS["circle abilities"] = len(CIRCLE_ABILITIES)

    d = Table()
    d.line("Ashenmoor 2 discipline datafile", end_mark=False)
    for n, (ident, name, restrictions, circle_rows, flavour, defense) in enumerate(resolved):
        d.line(kv(0, "Discipline"))
        d.line(kv(1, "Name", name))
        d.line(kv(1, "Identifier", ident))
        d.line(kv(1, "Official", "Yes"))
        d.line(kv(1, "Reference", "%s p%d" % (REF, 60 + 8 * n)))
        d.line(kv(1, "Racial Restrictions", restrictions))
        d.line(kv(1, "Rule Set", "2ed"))
        d.line(kv(1, "Counterpart", "None"))
        d.line(kv(1, "Spell Limit", -1))
        d.line(kv(1, "Number of Circles", 15))
        for c, row in enumerate(circle_rows, start=1):
            d.line(kv(1, "Circle"))
            d.line(kv(2, "Number of Talents", len(row)))
            for tid, disciplinary in row:
                d.line(kv(2, "Talent"))
                d.line(kv(3, "Identifier", tid))
                d.line(kv(3, "Is Disciplinary", "Yes" if disciplinary else "No"))
                d.line(kv(2, "/Talent"))
            ability = circle_ability(c, flavour, defense)
            assert ability == "(Not Defined)" or ability in ABILITY_IDS, ability
            d.line(kv(2, "Ability", ability))
            d.line(kv(1, "/Circle"))
        d.line(kv(0, "/Discipline"))
    emit("Disciplines2.mo2data", d)
    COUNTS["disciplines"] = len(resolved)
    return resolved


# Knacks: identifier (holds the discipline's identifier, or "All"), name, discipline(s), talent,
# talent rank, additional strain, legend points.
KNACKS = [
    ("Swordmaster-MirrorStep", "Mirror Step", "Swordmaster", "RiposteDance", 4, "1", 300),
    ("Swordmaster-SingingSteel", "Singing Steel", "Swordmaster", "BladeFlourish", 5, "1", 500),
    ("Swordmaster-PommelTap", "Pommel Tap", "Swordmaster", "MeleeWeapons", 3, "0", 200),
    ("Ashwalker-SootMarks", "Soot Marks", "Ashwalker", "TrailReading", 3, "0", 200),
    ("Ashwalker-QuietCamp", "Quiet Camp", "Ashwalker", "SilentTread", 5, "1", 500),
    ("Hearthsinger-EchoingName", "Echoing Name", "Hearthsinger", "TaleWeaving", 4, "1", 300),
    ("Hearthsinger-StolenTune", "Stolen Tune", "Hearthsinger", "MimicVoice", 6, "1", 800),
    ("Stonewarden-PebbleCount", "Pebble Count", "Stonewarden", "Bulwark", 3, "0", 200),
    ("Stonewarden-SlabGuard", "Slab Guard", "Stonewarden", "StoneStance", 5, "2", 500),
    ("Skyrider-CloudLeap", "Cloud Leap", "Skyrider", "WindRiding", 4, "1", 300),
    ("Skyrider-Whistle", "Far Whistle", "Skyrider", "SaddleBond", 3, "0", 200),
    ("Elementalist-WarmHands", "Warm Hands", "Elementalist", "ThreadWeavingElements", 3, "0", 200),
    ("Elementalist-QuenchFlame", "Quench Flame", "Elementalist", "Spellcasting", 5, "1", 500),
    ("Illusionist-BorrowedFace", "Borrowed Face", "Illusionist", "FalseFace", 5, "1", 500),
    ("Illusionist-FaintChime", "Faint Chime", "Illusionist", "ThreadWeavingIllusions", 3, "0", 200),
    ("Necromancer-BoneCount", "Bone Count", "Necromancer", "CorpseSpeech", 4, "1", 300),
    ("Necromancer-ColdCandle", "Cold Candle", "Necromancer", "Spellcasting", 3, "0", 200),
    ("Wizard-MarginNotes", "Margin Notes", "Wizard", "ArcaneReading", 3, "0", 200),
    ("Wizard-SealBreaker", "Seal Breaker", "Wizard", "DispelWeave", 6, "2", 800),
    ("Swordmaster-Skyrider-Stonewarden-ShieldBash", "Shield Bash",
     "Swordmaster Skyrider Stonewarden", "MeleeWeapons", 5, "1", 500),
    ("All-QuickDraw", "Quick Draw", "All", "MissileWeapons", 4, "1", 300),
    ("All-SteadyBreath", "Steady Breath", "All", "Willforce", 5, "1", 500),
]


def make_knacks():
    t = Table()
    t.row("Ashenmoor 2 Knack datafile")
    t.row("Identifier", "Name", "Discipline", "Talent", "Talent Rank", "Additional Strain",
          "LP Cost", "Official", "Reference")
    for k in KNACKS:
        assert k[3] in TALENTS, k
        t.row(*k, "Yes", REF + " p140")
    emit("Knacks.mo2data", t)
    COUNTS["knacks"] = len(KNACKS)


# ---------------------------------------------------------------------------------------------
# Skills

ARTISAN = [
    # the skills that the random-character generator's groups name
    "Armors Runic Carving", "Body Painting", "Canvas Painting", "Clay Sculpting", "Composing",
    "Crystal Carving", "Crystal Sculpting", "Embroidery", "Map Making", "Metal Carving",
    "Needlepoint", "Poetry", "Runic Carving", "Scarification", "Stone Carving",
    "Stone Sculpting", "Tattooing", "Weapons Runic Carving", "Wood Carving", "Wood Sculpting",
    "Singing", "Basket Weaving", "Cook", "Smithing", "Carpentry", "Leatherworking",
    "Cooperage", "Pottery", "Acting", "Dancing", "Musical Instrument", "Story Telling",
    # and a few more of our own
    "Glass Blowing", "Lantern Making", "Bone Whittling", "Candle Dipping", "Feather Weaving",
]
KNOWLEDGE = [
    "Baking", "Botany", "Bureaucracy", "Court Dancing",
    "Cairn Lore", "Star Charts", "River Trade Law", "Old Kingdoms", "Herb Lore",
    "Creature Lore", "Heraldry", "Marchland Geography", "Alchemy", "Thread Lore",
    "Mining Lore", "Sky Currents", "Spirit Lore", "Military History",
]
# (identifier or None, name, attribute, modifier, strain, specialisations)
GENERAL = [
    ("Read/WriteLanguages", "Read/Write Languages", "P", 0, "0", ""),
    ("SpeakLanguage", "Speak Language", "P", 0, "0", ""),
    (None, "Animal Handling", "C", 0, "0", "Horses, Hounds"),
    (None, "Animal Training", "C", 0, "0", ""),
    (None, "Fishing", "P", 0, "0", "Net, Line"),
    (None, "Physician", "P", 0, "0", ""),
    (None, "Acrobatics", "D", 0, "1", "Tumbling, Balance"),
    (None, "Throwing Weapons - Balls and Flasks", "D", 0, "0", ""),
    (None, "Throwing Weapons - Knives and Daggers", "D", 0, "0", ""),
    (None, "Melee Weapons", "D", 0, "0", ""),
    (None, "Throwing Weapons", "D", 0, "0", ""),
    (None, "Missile Weapons", "D", 0, "0", ""),
    (None, "Unarmed Combat", "D", 0, "0", ""),
    ("SecondWeapon-Broadsword", "Second Weapon - Broadsword", "D", 0, "1", ""),
    ("Trading", "Trading", "C", 0, "0", "Haggling, Appraisal"),
    ("LipReading", "Lip Reading", "P", 0, "0", ""),
    (None, "Climbing", "S", 0, "1", "Cliffs, Walls"),
    (None, "Swimming", "S", 0, "1", ""),
    (None, "Riding", "D", 0, "0", ""),
    (None, "Sailing", "P", 0, "0", "River, Sky"),
    (None, "Tracking", "P", 0, "0", ""),
    (None, "Hiding", "D", 0, "0", ""),
    (None, "Lock Opening", "D", 0, "0", ""),
    (None, "Wilderness Survival", "P", 0, "0", "Forest, Mountain, Marsh"),
    (None, "Etiquette", "C", 0, "0", "Courts, Guilds"),
    (None, "Navigation", "P", 0, "0", ""),
    (None, "Persuasion", "C", 0, "0", ""),
    (None, "Endurance Running", "T", 0, "1", ""),
    (None, "Gambling", "P", -1, "0", "Dice, Cards"),
    (None, "Streetwise", "C", 1, "0", ""),
]


def make_skills():
    for fname, title, names, key in (
            ("ArtisanSkills.mo2data", "Ashenmoor 2 Artisan Skill datafile", ARTISAN, 0),
            ("KnowledgeSkills.mo2data", "Ashenmoor 2 Knowledge Skill datafile", KNOWLEDGE, 1)):
        assert len(set(names)) == len(names), fname
        t = Table()
        t.row(title)
        t.row("Identifier", "Name", "typeKey", "Official", "Reference")
        for name in sorted(names):
            t.row(camel(name), name, key, "Yes", REF + " p110")
        emit(fname, t)
    COUNTS["artisan skills"] = len(ARTISAN)
    COUNTS["knowledge skills"] = len(KNOWLEDGE)

    t = Table()
    t.row("Ashenmoor 2 General Skill datafile")
    t.row("Identifier", "Name", "typeKey", "Attribute Key", "Attribute Modifier", "Strain",
          "Skill Specialisations", "Official", "Reference")
    rows = sorted(GENERAL, key=lambda g: g[1].encode("cp1252"))
    for ident, name, attr, mod, strain, entry in rows:
        t.row(ident or camel(name), name, 2, ATTR[attr], mod, strain, entry, "Yes", REF + " p116")
    emit("GeneralSkills.mo2data", t)
    COUNTS["general skills"] = len(GENERAL)


# ---------------------------------------------------------------------------------------------
# Spells: four lists, circles 1 to 8 (ten spells in circle 1, three in each further circle)

SCHOOLS = {
    "Elementalist": (["Ember", "Rime", "Gale", "Loam", "Tide", "Cinder", "Hail", "Brine", "Flint",
                      "Squall"],
                     ["Lance", "Veil", "Ward", "Stride", "Grasp", "Bloom", "Bulwark", "Coil",
                      "Mantle", "Spark"]),
    "Illusionist": (["Hollow", "Mirrored", "Painted", "Whispered", "Borrowed", "Fading", "Gilded",
                     "Twin", "Sleeping", "Idle"],
                    ["Face", "Chorus", "Door", "Crowd", "Lantern", "Footsteps", "Gaze", "Banner",
                     "Echo", "Dream"]),
    "Necromancer": (["Grave", "Bone", "Ashen", "Pale", "Hungry", "Silent", "Withered", "Crow",
                     "Dusk", "Marrow"],
                    ["Whisper", "Chill", "Shroud", "Lantern", "Grip", "Sleep", "Hound", "Bell",
                     "Thorn", "Vigil"]),
    "Wizard": (["Sigil", "Runic", "Woven", "Astral", "Measured", "Lettered", "Sealed", "Inked",
                "Bound", "Quiet"],
               ["Shield", "Key", "Bolt", "Eye", "Circle", "Tether", "Ladder", "Lens", "Script",
                "Mark"]),
}
EFFECTS = ["Willforce + 2", "Willforce + 4", "Willforce + 6", "See text", "Rank + 3",
           "Willforce + 8", "Target's Spell Defense", "Willforce + 10"]
RANGES = ["Touch", "Self", "10 m", "25 m", "40 m", "Line of sight"]
DURATIONS = ["1 round", "Rank rounds", "10 minutes", "Rank hours", "1 day", "Instant"]


def make_spells():
    rng = random.Random(4711)
    t = Table()
    t.row("Ashenmoor 2 Spell datafile")
    t.row("Name", "Discipline", "Circle", "Threads", "Weaving Difficulty", "Range", "Duration",
          "Effect", "Reattunement Difficulty", "Casting Difficulty", "Official", "Page Reference")
    total = 0
    lists = {}
    for key, (adjs, nouns) in SCHOOLS.items():
        combos = [a + " " + n for a in adjs for n in nouns]
        rng.shuffle(combos)
        picked = combos[:10 + 3 * 7]
        spells = []
        for i, name in enumerate(picked):
            circle = 1 if i < 10 else 2 + (i - 10) // 3
            threads = min(4, circle // 2 + (i % 2))
            spells.append((name, key, str(circle), str(threads), str(4 + circle + i % 3),
                           rng.choice(RANGES), rng.choice(DURATIONS), rng.choice(EFFECTS),
                           str(10 + 2 * circle), rng.choice(["Target's Spell Defense", "6", "8",
                                                            "Highest Spell Defense"]),
                           "Yes", "%s p%d" % (REF, 200 + 2 * i)))
        spells.sort(key=lambda s: s[0].encode("cp1252"))
        lists[key] = [s[0] for s in spells]
        for s in spells:
            t.row(*s)
        total += len(spells)
    emit("Spells.mo2data", t)
    COUNTS["spell lists"] = len(SCHOOLS)
    COUNTS["spells"] = total
    return lists


# ---------------------------------------------------------------------------------------------
# Equipment

# Item names that old character files are renamed to on reading are among them ("Longbow",
# "Great Crossbow bolts", "Broadsword", "Adventurer's kit", ...); the numbers are our own.
MISSILE_WEAPONS = [
    # item, weight, cost, damage, str min, dex min, size, ranges
    ("Short bow", "1", "20", 3, 8, 10, 2, "2-25", "26-50", "51-100"),
    ("Longbow", "1.5", "40", 5, 11, 11, 4, "2-35", "36-70", "71-140"),
    ("Warbow", "2", "70", 6, 13, 12, 5, "2-40", "41-80", "81-160"),
    ("Great Bow", "2.5", "110", 7, 15, 12, 6, "2-45", "46-90", "91-180"),
    ("Light Crossbow", "2.5", "60", 4, 8, 9, 3, "2-25", "26-50", "51-90"),
    ("Medium Crossbow", "4", "100", 6, 11, 9, 4, "2-35", "36-70", "71-130"),
    ("Great Crossbow", "6", "150", 7, 14, 10, 6, "2-40", "41-90", "91-180"),
    ("Sling", "0.2", "1.5", 3, 8, 11, 2, "2-20", "21-40", "41-80"),
    ("Blowgun", "0.3", "3", 1, 5, 11, 1, "1-6", "7-12", "13-20"),
    ("Sprite Bow", "0.5", "40", 2, 5, 12, 1, "2-15", "16-30", "31-50"),
]
MISSILES = [
    # item, weight, cost, damage bonus, size (the missile weapon it fits)
    ("Short bow arrows", "0.5", "1", 0, "Short bow"),
    ("Longbow arrows", "0.5", "1.5", 0, "Longbow"),
    ("Bodkin arrows", "0.5", "3", 1, "Longbow"),
    ("Warbow arrows", "0.6", "2", 0, "Warbow"),
    ("Great Bow arrows", "0.7", "2.5", 0, "Great Bow"),
    ("Light Crossbow bolts", "0.4", "1.5", 0, "Light Crossbow"),
    ("Medium Crossbow bolts", "0.6", "2", 0, "Medium Crossbow"),
    ("Great Crossbow bolts", "0.8", "3", 0, "Great Crossbow"),
    ("Sling stones", "1", "0.1", 0, "Sling"),
    ("Lead shot", "1.2", "1", 1, "Sling"),
    ("Blowgun needles", "0.1", "2", 0, "Blowgun"),
    ("Sprite arrows", "0.1", "1.5", 0, "Sprite Bow"),
]
MELEE = [
    # item, weight, cost, damage, str min, dex min, size
    ("Broadsword", "3", "50", 5, 11, 10, 3),
    ("Shortsword", "2", "30", 4, 8, 9, 2),
    ("Hand Axe", "2", "15", 4, 10, 8, 2),
    ("Cudgel", "1.5", "2", 3, 8, 6, 2),
    ("Spear", "2.5", "10", 5, 10, 9, 4),
    ("Thornblade", "2.2", "75", 5, 9, 12, 3),
    ("Great Maul", "7", "60", 8, 16, 9, 6),
    ("Stone Cleaver", "9", "90", 9, 18, 8, 7),
    ("Dagger", "0.5", "8", 2, 5, 7, 1),
    ("Sprite Needle", "0.1", "12", 1, 3, 10, 1),
    ("Pole Arm", "5", "40", 7, 13, 10, 5),
    ("Spiked Mace", "3", "25", 5, 11, 8, 3),
    ("Two handed Sword", "4.5", "90", 7, 14, 11, 5),
]
THROWING = [
    # item, weight, cost, damage, str min, size, ranges, add strength
    ("Throwing Knife", "0.3", "6", 2, 6, 1, "2-10", "11-20", "21-30", "Yes"),
    ("Hatchet", "1", "8", 3, 9, 2, "2-8", "9-16", "17-24", "Yes"),
    ("Javelin", "1.5", "5", 4, 10, 4, "2-15", "16-30", "31-45", "Yes"),
    ("Bola", "1", "4", 2, 8, 2, "2-10", "11-20", "21-30", "No"),
    ("Flask of Lamp Oil", "0.5", "3", 3, 5, 1, "1-6", "7-12", "13-18", "No"),
]
ARMOR = [
    # item, weight, cost, depatterning, blood damage, blood wounds, rating, mystic, initiative
    ("Padded Coat", "4", "15", 0, 0, 0, 2, 0, 0),
    ("Hide Jerkin", "6", "25", 0, 0, 0, 3, 0, 1),
    ("Ring Shirt", "10", "80", 0, 0, 0, 5, 0, 2),
    ("Scale Hauberk", "14", "150", 0, 0, 0, 6, 1, 3),
    ("Marchland Plate", "25", "600", 0, 0, 0, 9, 1, 5),
    ("Woven Bark Vest", "5", "60", 0, 0, 0, 3, 2, 0),
    ("Bloodthorn Mail", "8", "900", 1, 1, 0, 6, 3, 1),
]
SHIELDS = [
    # item, weight, cost, rating, mystic, initiative, shatter
    ("Buckler", "1.5", "10", 1, 0, 0, 17),
    ("Wicker Shield", "2", "6", 2, 0, 1, 14),
    ("Round Shield", "3", "20", 3, 0, 1, 19),
    ("Tower Shield", "7", "55", 5, 0, 2, 22),
    ("Glass Ward", "2", "400", 2, 2, 0, 12),
]
# (item, category, weight, cost, depatterning, blood damage, blood wounds)
GENERAL_ITEMS = [
    ("Adventurer\u2019s kit", "Adventuring", "6", "25"),
    ("Backpack", "Adventuring", "1", "5"),
    ("Bedroll", "Adventuring", "2", "2"),
    ("Lantern", "Adventuring", "1.5", "10"),
    ("Rope, 10 m", "Adventuring", "2", "3"),
    ("Tinderbox", "Adventuring", "0.2", "1"),
    ("Waterskin", "Adventuring", "0.5", "1"),
    ("Climbing Hooks", "Adventuring Gear", "1", "6"),
    ("Chalk Sticks", "Adventuring", "0.1", "0.5"),
    ("Riding Horse", "Animal", "", "300"),
    ("Pack Mule", "Animal", "", "120"),
    ("Hunting Hound", "Animal", "", "50"),
    ("Messenger Crow", "Animal", "", "80"),
    ("Traveler's Cloak", "Clothing", "1.5", "6"),
    ("Boots", "Clothing", "1", "4"),
    ("Fine Tunic", "Clothing", "0.5", "20"),
    ("Wool Hat", "Clothing", "0.2", "1"),
    ("Work Gloves", "Clothing", "0.3", "1.5"),
    ("Grimoire", "Magic", "2", "50"),
    ("Warded Pouch", "Magic", "0.3", "120"),
    ("Light Quartz", "Magic", "0.2", "60"),
    ("Spell Chalk", "Magic", "0.1", "15"),
    ("Charm of Quick Mending", "Magic, Blood Charms", "", "250", 0, 1, 0),
    ("Bloodstone Ward", "Magic, Blood Charms", "", "400", 0, 2, 0),
    ("Thorn of Vigor", "Magic. Blood Charms", "", "300", 1, 1, 0),
    ("Healing Draught", "Magic, Potions", "0.2", "100"),
    ("Salve of Mending", "Magic, Potions", "0.1", "40"),
    ("Tonic of Clarity", "Magic, Potions", "0.2", "75"),
    ("Antidote", "Magic. Potions", "0.1", "50"),
    ("Trail Rations, 1 week", "Provisions", "3", "5"),
    ("Ale, 1 pint", "Provision", "", "0.2"),
    ("Bread Loaf", "Provisions", "0.5", "0.1"),
    ("Dried Fish", "Provisions", "0.5", "0.3"),
    ("Inn Room, 1 night", "Service", "", "1.5"),
    ("Ferry Crossing", "Service", "", "0.5"),
    ("Scribe, 1 page", "Service", "", "2"),
    ("Healer's Visit", "Service", "", "10"),
    ("Hand Cart", "Vehicle", "30", "15"),
    ("Wagon", "Vehicle", "400", "90"),
    ("River Boat", "Vehicle", "", "450"),
    ("Sledge", "Vehicle", "40", "25"),
    # the two coins first, the smaller first
    ("Copper Bit", "Valuable", "0.01", "0.1"),
    ("Silver Mark", "Valuable", "0.01", "1"),
    ("Gold Crown", "Valuable", "0.01", "10"),
    ("Amber Bead", "Valuable", "", "5"),
    ("Moonstone", "Valuable", "", "25"),
    ("Garnet", "Valuable", "", "50"),
]
GENERAL_LISTS = [("Adventuring", "adventuring items"), ("Animal", "animals"),
                 ("Clothing", "clothing items"), ("Magic", "magic items"),
                 ("Blood Charms", "blood charms"), ("Potions", "potions"),
                 ("Provision", "provisions"), ("Service", "services"), ("Vehicle", "vehicles"),
                 ("Valuable", "valuables")]


def make_equipment():
    t = Table()
    t.row("Ashenmoor 2 Equipment/Missile Weapons datafile")
    t.row("Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
          "Strength Minimum", "Dexterity Minimum", "Size", "Short Range", "Medium Range",
          "Long Range")
    for item, w, c, dmg, smin, dmin, size, sr, mr, lr in MISSILE_WEAPONS:
        t.row(item, "Missile Weapon", w, c, "Yes", REF + " p300", dmg, smin, dmin, size, sr, mr,
              lr)
    emit("EqMissileWpn.mo2data", t)
    COUNTS["missile weapons"] = len(MISSILE_WEAPONS)

    weapons = {m[0] for m in MISSILE_WEAPONS}
    t = Table()
    t.row("Ashenmoor 2 Equipment/Missile datafile")
    t.row("Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Bonus", "Size",
          "Short Range Modifier", "Medium Range Modifier", "Long Range Modifier")
    for item, w, c, bonus, size in MISSILES:
        assert size in weapons, item
        t.row(item, "Missile", w, c, "Yes", REF + " p301", bonus, size, "", "", "")
    emit("EqMissile.mo2data", t)
    COUNTS["missiles"] = len(MISSILES)

    t = Table()
    t.row("Ashenmoor 2 Equipment/Melee Weapons datafile")
    t.row("Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
          "Strength Minimum", "Dexterity Minimum", "Size")
    for item, w, c, dmg, smin, dmin, size in MELEE:
        t.row(item, "Melee Weapon", w, c, "Yes", REF + " p302", dmg, smin, dmin, size)
    emit("EqMelee.mo2data", t)
    COUNTS["melee weapons"] = len(MELEE)

    t = Table()
    t.row("Ashenmoor 2 Equipment/Throwing Weapons datafile")
    t.row("Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
          "Strength Minimum", "Size", "Short Range", "Medium Range", "Long Range", "Add Strength")
    for item, w, c, dmg, smin, size, sr, mr, lr, add in THROWING:
        t.row(item, "Throwing Weapon", w, c, "Yes", REF + " p303", dmg, smin, size, sr, mr, lr,
              add)
    emit("EqThrowing.mo2data", t)
    COUNTS["throwing weapons"] = len(THROWING)

    t = Table()
    t.row("Ashenmoor 2 Equipment/Armor datafile")
    t.row("Item", "Category", "Weight", "Cost", "Depatterning Rating", "Blood Damage",
          "Blood Wound", "Official", "Reference", "Armor Rating", "Mystic Armor Bonus",
          "Initiative Penalty")
    for item, w, c, dep, bd, bw, ar, ma, ini in ARMOR:
        t.row(item, "Armor", w, c, dep, bd, bw, "Yes", REF + " p304", ar, ma, ini)
    emit("EqArmor.mo2data", t)
    COUNTS["armors"] = len(ARMOR)

    t = Table()
    t.row("Ashenmoor 2 Equipment/Shield datafile")
    t.row("Item", "Category", "Weight", "Cost", "Official", "Reference", "Armor Rating",
          "Mystic Armor Bonus", "Initiative Penalty", "Shatter Threshold")
    for item, w, c, ar, ma, ini, sh in SHIELDS:
        t.row(item, "Shield", w, c, "Yes", REF + " p305", ar, ma, ini, sh)
    emit("EqShields.mo2data", t)
    COUNTS["shields"] = len(SHIELDS)

    t = Table()
    t.row("Ashenmoor 2 Equipment/Misc datafile")
    t.row("Item", "Category", "Weight", "Cost", "Depatterning Rating", "Blood Damage",
          "Blood Wound", "Official", "Reference")
    counts = {label: 0 for _, label in GENERAL_LISTS}
    for entry in GENERAL_ITEMS:
        item, cat, w, c = entry[:4]
        dep, bd, bw = entry[4:] if len(entry) > 4 else (0, 0, 0)
        t.row(item, cat, w, c, dep, bd, bw, "Yes", REF + " p310")
        counts[general_list(cat)] += 1
    emit("Equipment.mo2data", t)
    COUNTS.update(counts)


def general_list(category):
    """The list the equipment reader files a category into (its tests, in its order)."""
    if "Adventuring" in category:
        return "adventuring items"
    if "Animal" in category:
        return "animals"
    if "Clothing" in category:
        return "clothing items"
    if category == "Magic":
        return "magic items"
    if category in ("Magic, Blood Charms", "Magic. Blood Charms"):
        return "blood charms"
    if category in ("Magic, Potions", "Magic. Potions"):
        return "potions"
    for word, label in (("Provision", "provisions"), ("Service", "services"),
                        ("Vehicle", "vehicles"), ("Valuable", "valuables")):
        if word in category:
            return label
    raise ValueError("category the reader does not place: " + category)


# ---------------------------------------------------------------------------------------------
# Thread items

RANK_KEYS = [  # (key, field) in the order the rule-table editor writes them
    ("Description", "desc"), ("Key Knowledge", "key"), ("Deed", "deed"), ("Deed Bonus", "deedlp"),
    ("Damage Step", "dmg"), ("Attack Bonus", "atk"), ("Size", "size"), ("Short Range", "sr"),
    ("Medium Range", "mr"), ("Long Range", "lr"), ("Add Attribute", "add"),
    ("Armor Rating", "ar"), ("Mystic Armor Bonus", "ma"), ("Dex Modifier", "dex"),
    ("Str Modifier", "str"), ("Tgh Modifier", "tgh"), ("Per Modifier", "per"),
    ("Wil Modifier", "wil"), ("Cha Modifier", "cha"), ("Initiative Modifier", "ini"),
    ("Physical Defense", "pd"), ("Spell Defense", "sd"), ("Social Defense", "sod"),
    ("Movement Dex", "move"), ("Fly Dex", "fly"), ("Carrying Capacity", "carry"),
    ("Wound Threshold", "wt"), ("Knockdown", "kd"), ("Recovery Tests", "rt"),
    ("Recovery Step", "rs"), ("Depatterning Rating", "dep"), ("Blood Damage", "bd"),
    ("Blood Wound", "bw"), ("Max Karma", "mk"), ("Karma Step", "ks"),
]


def deeds(item, n):
    return {"key": "Learn the name of the %s's maker (rank %d)" % (item, n),
            "deed": "Carry the %s to a place it has not been" % item if n % 2 == 0 else "",
            "deedlp": 100 * n if n % 2 == 0 else 0}


def build_thread_items(spell_lists):
    elem = spell_lists["Elementalist"]
    illu = spell_lists["Illusionist"]
    wiz = spell_lists["Wizard"]
    items = []

    ranks = [dict(desc="A dark blade whose edge glows like a coal.", dmg=5, size=3,
                  add="Strength")]
    for r in range(1, 7):
        rank = deeds("Emberthorn Blade", r)
        rank["dmg"] = 5 + (r + 1) // 2
        rank["add"] = "Strength"
        rank["talents"] = [("MeleeWeapons", (r + 1) // 2)]
        if r >= 4:
            rank["pd"] = 1
        if r == 6:
            rank["talents"].append(("Sidestep", 1))
        ranks.append(rank)
    items.append(dict(name="Emberthorn Blade", weight="2.5", cost=1500, desc="A sword of the "
                      "smiths of the ash hills.", unique="No", type="Melee Weapon", sd=14,
                      lpbase=2, threads=1, str_req=10, ranks=ranks))

    ranks = [dict(desc="Bark and iron rings woven into a long coat.", ar=4, ma=1, ini=-1)]
    for r in range(1, 6):
        rank = deeds("Wardenweave Coat", r)
        rank["ar"] = 4 + r
        rank["ma"] = 1 + r // 2
        if r == 3:
            rank["wt"] = 1
        if r == 5:
            rank["talents"] = [("DurabilityIron", 1)]
        ranks.append(rank)
    items.append(dict(name="Wardenweave Coat", weight="9", cost=2400.5, desc="", unique="No",
                      type="Armor", sd=15, lpbase=3, threads=1,
                      race="Only Dwarf, Stoneborn and Troll", tgh_req=12, ranks=ranks))

    ranks = [dict(desc="A round shield painted with gulls.", ar=3)]
    for r in range(1, 5):
        rank = deeds("Gull Shield", r)
        rank["ar"] = 3 + r // 2
        rank["sd"] = 1 if r >= 2 else 0
        ranks.append(rank)
    items.append(dict(name="Gull Shield", weight="3", cost=900, desc="", unique="No",
                      type="Shield", sd=13, lpbase=1, threads=1,
                      discipline="Only Stonewarden or Swordmaster", ranks=ranks))

    ranks = [dict(desc="A white bow that hums when drawn.", dmg=5, size=3, sr="2-35",
                  mr="36-70", lr="71-140", add="Strength")]
    for r in range(1, 6):
        rank = deeds("Whisperwind Bow", r)
        rank["dmg"] = 5 + r // 2
        rank["atk"] = (r + 1) // 2
        rank["talents"] = [("MissileWeapons", 1 if r < 3 else 2)]
        if r == 5:
            rank["sr"], rank["mr"], rank["lr"] = "2-45", "46-90", "91-180"
        ranks.append(rank)
    items.append(dict(name="Whisperwind Bow", weight="1.5", cost=1200, desc="", unique="No",
                      type="Missile Weapon", sd=13, lpbase=2, threads=1, dex_req=12,
                      ranks=ranks))

    ranks = [dict(desc="A small axe that turns in the air and comes back.", dmg=4, size=2,
                  sr="2-10", mr="11-20", lr="21-30", add="Strength")]
    for r in range(1, 5):
        rank = deeds("Homing Hatchet", r)
        rank["dmg"] = 4 + r // 2
        rank["talents"] = [("ThrowingWeapons", (r + 1) // 2)]
        ranks.append(rank)
    items.append(dict(name="Homing Hatchet", weight="1", cost=800, desc="", unique="No",
                      type="Throwing Weapon", sd=13, lpbase=1, threads=1, ranks=ranks))

    ranks = [dict(desc="Stone knuckle rings cut from a quarry's heart.", dmg=3, size=1)]
    for r in range(1, 5):
        rank = deeds("Quarry Knuckles", r)
        rank["dmg"] = 3 + r
        rank["talents"] = [("UnarmedCombat", (r + 1) // 2)]
        if r == 4:
            rank["kd"] = 1
        ranks.append(rank)
    items.append(dict(name="Quarry Knuckles", weight="0.5", cost=600, desc="", unique="No",
                      type="'Unarmed' weapon", sd=13, lpbase=1, threads=1, ranks=ranks))

    ranks = [dict(desc="A lantern that shows the path ahead, never behind.")]
    for r in range(1, 8):
        rank = deeds("Lantern of Far Paths", r)
        if r in (1, 3, 5):
            rank["spells"] = [(elem[r], "Elementalist")]
        if r == 2:
            rank["per"] = 1
        if r == 4:
            rank["move"] = 2
        if r == 6:
            rank["talents"] = [("TrailReading", 1), ("FarSight", 1)]
        if r == 7:
            rank["spells"] = [(elem[12], "Elementalist"), (wiz[3], "Wizard")]
        ranks.append(rank)
    items.append(dict(name="Lantern of Far Paths", weight="1.5", cost=3000, desc="Found in the "
                      "last cairn of the old road.", unique="Yes", type="Miscellaneous", sd=16,
                      lpbase=4, threads=1, circle_req=3, lp_req=5000, ranks=ranks))

    ranks = [dict(desc="A plain iron ring, warm to the touch.")]
    for r in range(1, 6):
        rank = deeds("Ring of the Quiet Hearth", r)
        rank["talents"] = [("Willforce", (r + 1) // 2)]
        if r >= 2:
            rank["talents"].append(("DurabilityWillow", 1))
        if r == 3:
            rank["mk"] = 5
        if r == 5:
            rank["ks"] = 1
        ranks.append(rank)
    items.append(dict(name="Ring of the Quiet Hearth", weight="", cost=1000, desc="", unique="No",
                      type="Miscellaneous", sd=14, lpbase=1, threads=2,
                      discipline="Swordmaster", wil_req=11, ranks=ranks))

    ranks = [dict(desc="A circlet of green glass.", cha=0)]
    for r in range(1, 7):
        rank = deeds("Circlet of Woven Glass", r)
        rank["spells"] = [(illu[r - 1], "Illusionist")]
        if r == 3:
            rank["sod"] = 1
        if r == 6:
            rank["cha"] = 1
        ranks.append(rank)
    items.append(dict(name="Circlet of Woven Glass", weight="0.2", cost=2000, desc="",
                      unique="No", type="Miscellaneous", sd=15, lpbase=0, threads=1,
                      race="Troll", per_req=12, ranks=ranks))

    ranks = [dict(desc="A torc of dark bronze that drinks a little blood.", bd=1, dep=1)]
    for r in range(1, 4):
        rank = deeds("Bloodbound Torc", r)
        rank["bd"] = 1 if r < 3 else 2
        rank["bw"] = 1 if r == 3 else 0
        rank["str"] = 1 if r >= 2 else 0
        rank["rs"] = 1
        rank["rt"] = 1 if r == 3 else 0
        ranks.append(rank)
    items.append(dict(name="Bloodbound Torc", weight="0.5", cost=1800, desc="", unique="No",
                      type="Miscellaneous", sd=13, lpbase=2, threads=1, cha_req=9, ranks=ranks))

    ranks = [dict(desc="Boots stitched with gull feathers.")]
    for r in range(1, 5):
        rank = deeds("Skystep Boots", r)
        rank["fly"] = r // 2
        rank["move"] = 1
        rank["carry"] = 1 if r >= 3 else 0
        rank["ini"] = 1 if r == 4 else 0
        ranks.append(rank)
    items.append(dict(name="Skystep Boots", weight="1", cost=1400, desc="", unique="No",
                      type="Miscellaneous", sd=13, lpbase=1, threads=1, dex_req=11,
                      race="Only Sprite, Elf and Human", ranks=ranks))
    return items


def make_thread_items(spell_lists):
    items = build_thread_items(spell_lists)
    t = Table()
    t.line("Ashenmoor 2 Equipment/Thread Items datafile")
    for it in items:
        t.line(kv(0, "ThreadItem"))
        t.line(kv(1, "Item", it["name"]))
        t.line(kv(1, "Weight", it["weight"]))
        t.line(kv(1, "Cost", it["cost"]))
        t.line(kv(1, "Official", "Yes"))
        t.line(kv(1, "Reference", REF + " p330"))
        t.line(kv(1, "Desciption", it["desc"]))
        t.line(kv(1, "Unique Item", it["unique"]))
        t.line(kv(1, "Race Requirement", it.get("race", "")))
        t.line(kv(1, "LP Requirement", it.get("lp_req", 0)))
        t.line(kv(1, "Circle Requirement", it.get("circle_req", 0)))
        t.line(kv(1, "Discipline Requirement", it.get("discipline", "")))
        for key in ("dex", "str", "tgh", "per", "wil", "cha"):
            t.line(kv(1, key.capitalize() + " Requirement", it.get(key + "_req", 0)))
        t.line(kv(1, "Spell Defense", it["sd"]))
        t.line(kv(1, "LP Cost Base", it["lpbase"]))
        ranks = it["ranks"]
        assert 1 <= len(ranks) <= 15
        t.line(kv(1, "Max Rank", len(ranks) - 1))
        t.line(kv(1, "Max Threads", it["threads"]))
        t.line(kv(1, "Item Type", it["type"]))
        for rank in ranks:
            t.line(kv(1, "Rank"))
            for key, field in RANK_KEYS:
                value = rank.get(field, "" if field in ("desc", "key", "deed", "sr", "mr", "lr",
                                                        "add") else 0)
                if value in ("", 0):
                    continue
                t.line(kv(2, key, value))
            talents = rank.get("talents", [])
            assert len(talents) <= 10
            for tid, bonus in talents:
                assert tid in TALENTS, tid
                t.line(kv(2, "Talent", "%s\t%d" % (tid, bonus)))
            for name, key in rank.get("spells", []):
                t.line(kv(2, "Spell", "%s\t%s" % (name, key)))
            t.line(kv(1, "/Rank"))
        t.line(kv(0, "/ThreadItem"))
    emit("EqThread.mo2data", t)
    COUNTS["thread items"] = len(items)


# ---------------------------------------------------------------------------------------------
# Creatures and the creature legend-point table

STAT_KEYS = ["Initiative", "Physical Defense", "Spell Defense", "Social Defense",
             "Physical Armor", "Mystical Armor", "Combat Move", "Full Move", "Wound Threshold",
             "Knockdown", "Number of Recovery Tests", "Recovery Step",
             "Unconsciousness Rating", "Death Rating", "Karma Points", "Karma Step",
             "Minimum Durability", "Maximum Durability"]

CREATURES = [
    dict(species="Cairn Owl", size="Small", type="Animal", attrs=(8, 3, 4, 9, 6, 5),
         stats=(9, 9, 8, 7, 0, 1, 30, 90, 5, 4, 2, 3, 14, 20, 0, 0, 0, 0), attacks_n=1,
         attacks=[("Talons", 8, 4)], powers=[("Night Sight", 0), ("Silent Flight", 10)],
         habitat="Old cairns and ruined towers", loot="",
         special="Flies; a favourite familiar of the casters of the marches.",
         desc="A grey owl with eyes like polished amber.|It hunts at dusk.",
         hook="An owl keeps leaving feathers on the same grave.", lp=60, cost=40),
    dict(species="Moss Lizard", size="Tiny", type="Animal", attrs=(7, 2, 5, 6, 4, 3),
         stats=(7, 8, 6, 5, 1, 0, 15, 30, 5, 3, 2, 3, 13, 18, 0, 0, 0, 0), attacks_n=1,
         attacks=[("Bite", 6, 3)], powers=[("Camouflage", 8)], habitat="Damp forests",
         loot="", special="", desc="A green lizard the length of a hand.", hook="", lp=30,
         cost=10),
    dict(species="Ash Hound", size="Medium", type="Animal", attrs=(8, 7, 7, 7, 5, 4),
         stats=(9, 9, 7, 7, 2, 1, 50, 100, 9, 7, 3, 5, 24, 32, 0, 0, 0, 0), attacks_n=1,
         attacks=[("Bite", 10, 8)], powers=[("Tracking", 12), ("Heat Sight", 0)],
         habitat="Burnt hills", loot="Pelt worth 10 silver", special="",
         desc="A lean black hound whose breath smells of smoke.",
         hook="A pack follows the caravan at a distance.", lp=120, cost=80),
    dict(species="Thorn Boar", size="Medium", type="Animal", attrs=(6, 9, 9, 5, 6, 3),
         stats=(6, 7, 6, 8, 4, 1, 40, 80, 11, 9, 3, 6, 30, 38, 0, 0, 0, 0), attacks_n=2,
         attacks=[("Tusks", 9, 10), ("Thorn Hide", 0, 4)], powers=[("Charge", 11)],
         habitat="Bramble woods", loot="Meat and a hide", special="Damages whoever grapples it",
         desc="", hook="", lp=150, cost=0),
    dict(species="River Serpent", size="Large", type="Animal", attrs=(7, 11, 10, 6, 6, 3),
         stats=(8, 8, 7, 8, 5, 2, 30, 60, 13, 11, -2, 7, 38, 48, 0, 0, 0, 0), attacks_n=2,
         attacks=[("Bite", 11, 12), ("Coils", 10, 9)], powers=[("Swimming", 14),
                                                            ("Constrict", 12)],
         habitat="Slow rivers", loot="", special="Cannot leave the water for long.",
         desc="A brown serpent as long as a boat.", hook="", lp=400, cost=0),
    dict(species="Rift Horror", size="Large", type="Horror", attrs=(9, 10, 12, 10, 12, 4),
         stats=(12, 13, 14, 13, 6, 6, 50, 100, 16, -1, 4, 9, 50, 60, 20, 8, 3, 5), attacks_n=3,
         attacks=[("Claws", 14, 14), ("Mind Lash", 15, 12)],
         powers=[("Horror Durability (6/5)", 0), ("Karma Thief", 14), ("Terror", 16),
                 ("Unnatural Life", 0)],
         habitat="Wherever the veil is thin", loot="Nothing anyone should keep",
         special="Immune to knockdown.", desc="A shape of shadow and mouths.",
         hook="Villagers dream of the same door every night.", lp=3500, cost=0,
         spells=(2, 14, 12, True, True)),
    dict(species="Ember Drake", size="Huge", type="Dragon", attrs=(10, 16, 15, 12, 13, 11),
         stats=(13, 14, 15, 14, 10, 8, 60, 150, 20, 18, 5, 10, 70, 85, 30, 10, 4, 4),
         attacks_n=3, attacks=[("Bite", 16, 18), ("Claws", 15, 15), ("Fire Breath", 15, 20)],
         powers=[("Dragon Durability (7/6)", 0), ("Flight", 15), ("Fire Breath", 20),
                 ("Hoard Sense", 12)],
         habitat="Volcanic peaks", loot="A hoard of 5000 silver in coins and gems",
         special="Flies at full move 150.", desc="A young drake with scales like cooling lava.",
         hook="The drake wants a name, not gold.", lp=6000, cost=0,
         spells=(3, 15, 0, False, True)),
    dict(species="Bog Walker", size="Medium", type="Undead", attrs=(5, 9, 10, 5, 8, -1),
         stats=(5, 7, 9, -1, 3, 3, 25, 50, 12, -1, -2, -2, -1, 40, 0, 0, 0, 0), attacks_n=1,
         attacks=[("Grasping Hands", 9, 10)], powers=[("Undead Nature", 0)],
         habitat="Marshes", loot="Rotted purse with 12 silver",
         special="Has no Charisma; never tires.", desc="A drowned corpse that still walks.",
         hook="", lp=250, cost=0),
    dict(species="Stone Shambler", size="Large", type="Construct", attrs=(4, 14, 15, 4, 10, -1),
         stats=(3, 6, 10, -1, 9, 4, 20, 40, 18, 16, -2, -2, -1, 60, 0, 0, 0, 0), attacks_n=1,
         attacks=[("Fist", 10, 16)], powers=[("Construct Nature", 0), ("Tremor Stomp", 12)],
         habitat="Ruined workshops", loot="Cut stone", special="Obeys its maker's rune.",
         desc="A heap of rock in the rough shape of a man.", hook="", lp=700, cost=0,
         equipment=[("Maker's Rune", "Magic")]),
    dict(species="Hill Giant", size="Huge", type="Giant", attrs=(6, 17, 16, 6, 8, 6),
         stats=(6, 8, 8, 8, 5, 2, 60, 120, 17, 16, 4, 9, 60, 72, 0, 0, 0, 0), attacks_n=1,
         attacks=[("Club", 12, 18), ("Thrown Rock", 10, 15)], powers=[("Rock Throwing", 10)],
         habitat="Highland moors", loot="Sack with 40 silver",
         special="", desc="A shaggy giant twice the height of a Troll.",
         hook="It asks travellers riddles it cannot answer itself.", lp=900, cost=0,
         equipment=[("Great Club", "Melee Weapon"), ("Sack", "Adventuring")]),
]


def creature_file_name(species):
    for ch in '!&:\\/|*?"<> ':
        species = species.replace(ch, "")
    return species + ".mo2creature"


def make_creatures():
    names = set()
    for c in CREATURES:
        t = Table()
        t.line("Ashenmoor 2 Creature datafile")
        t.line(kv(0, "Creature"))
        t.line(kv(1, "Identifier", "(Unnamed) the " + c["species"]))
        t.line(kv(1, "Species", c["species"]))
        t.line(kv(1, "Size", c["size"]))
        t.line(kv(1, "Type", c["type"]))
        t.line(kv(1, "Reference", REF + " p400"))
        t.line(kv(1, "official", "Yes"))
        t.line(kv(1, "Rule Set", "2ed"))
        for key, value in zip(("Dex", "Str", "Tgh", "Per", "Wil", "Cha"), c["attrs"]):
            t.line(kv(1, key, value))
        assert len(c["stats"]) == 18
        for key, value in zip(STAT_KEYS, c["stats"]):
            t.line(kv(1, key, value))
        t.line(kv(1, "Number of Attacks", c["attacks_n"]))
        assert len(c["attacks"]) <= 5
        t.line(kv(1, "Number of Attack Types", len(c["attacks"])))
        for name, atk, dmg in c["attacks"]:
            t.line(kv(1, "Attack"))
            t.line(kv(2, "Attack Type", name))
            t.line(kv(2, "Attack Step", atk))
            t.line(kv(2, "Damage Step", dmg))
            t.line(kv(1, "/Attack"))
        count, cast, effect, give_up, variable = c.get("spells", (0, 0, 0, True, False))
        t.line(kv(1, "Number of Spells", count))
        t.line(kv(1, "SpellCasting Step", cast))
        t.line(kv(1, "Spell Effect Step", effect))
        t.line(kv(1, "Must give up attacks for spells" if give_up
                  else "Spells are in addition to attacks"))
        t.line(kv(1, "Variable Effect Step" if variable else "Fixed Effect Step"))
        t.line(kv(1, "Number of Powers", len(c["powers"])))
        for name, step in c["powers"]:
            t.line(kv(1, "Power"))
            t.line(kv(2, "Power Name", name))
            t.line(kv(2, "Power Step", step))
            t.line(kv(1, "/Power"))
        equipment = c.get("equipment", [])
        t.line(kv(1, "Number of Equipment", len(equipment)))
        for name, kind in equipment:
            t.line(kv(1, "Equipment"))
            t.line(kv(2, "Equipment Name", name))
            t.line(kv(2, "Equipment Type", kind))
            t.line(kv(1, "/Equipment"))
        # "|" in these texts stands for a line break
        t.line(kv(1, "Habitat", c["habitat"]))
        t.line(kv(1, "Loot", c["loot"]))
        t.line(kv(1, "Special Rules", c["special"]))
        t.line(kv(1, "Description", c["desc"].replace("|", "\n")))
        t.line(kv(1, "Adventure Hook", c["hook"]))
        t.line(kv(1, "Legend Points", c["lp"]))
        t.line(kv(1, "Cost", c["cost"]))
        t.line(kv(0, "/Creature"))
        name = creature_file_name(c["species"])
        assert name not in names, name
        names.add(name)
        emit(os.path.join("Creatures", name), t)
    COUNTS["creatures"] = len(CREATURES)


def make_creature_lp():
    t = Table()
    t.row("Ashenmoor 2 Creature LP datafile")
    t.row("Death Rating", "Step LP", "Defense LP")
    for r in range(1, 40):
        t.row(12 * (r + 1), int(round(5 * 1.25 ** r)), int(round(8 * 1.2 ** r)))
    emit("CreatureLP.mo2data", t)
    COUNTS["creature LP rows"] = 39


# ---------------------------------------------------------------------------------------------
# Professions of the random-character generator

EQ_CODES = {"armor": 0, "shield": 1, "throwing": 2, "melee": 3, "missile weapon": 4,
            "missile": 5, "clothing": 6, "provisions": 7, "adventuring": 8, "magic": 9,
            "potion": 10, "blood charm": 11, "service": 12, "vehicle": 13, "animal": 14}
SKILL_CODES = {"artisan": 0, "knowledge": 1, "general": 2, "group": 3}
STATS = ["Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"]

PROFESSIONS = [
    # name, discipline (a discipline's name, or "Non-Adept"), silver min/max, urban, rural,
    # equipment (name, kind), primary skills (name, kind), secondary skills, stat order
    # A non-adept's trimming to a legend-point limit keeps the last artisan, the last two knowledge
    # and the last general skill, so a non-adept whose skills lie mostly in those lists has a spare
    # primary skill there (Herbalist: Alchemy, Village Smith: Metal Carving) to take ranks back from.
    ("Caravan Guard", "Non-Adept", 10, 30, 3, 4,
     [("Spear", "melee"), ("Round Shield", "shield"), ("Hide Jerkin", "armor"),
      ("Trail Rations, 1 week", "provisions")],
     [("Melee Weapons", "general"), ("Riding", "general"), ("Tracking", "general")],
     [("Trading", "general"), ("Craft skillgroup", "group")],
     ["Strength", "Toughness", "Dexterity", "Perception", "Willpower", "Charisma"]),
    ("Ferryman", "Non-Adept", 5, 15, 2, 5,
     [("Work Gloves", "clothing"), ("Rope, 10 m", "adventuring"), ("Cudgel", "melee")],
     [("Sailing", "general"), ("Swimming", "general")],
     [("River Trade Law", "knowledge"), ("Fishing", "general")],
     ["Strength", "Toughness", "Perception", "Dexterity", "Charisma", "Willpower"]),
    ("Herbalist", "Non-Adept", 8, 25, 2, 3,
     [("Backpack", "adventuring"), ("Salve of Mending", "potion")],
     [("Herb Lore", "knowledge"), ("Physician", "general"), ("Botany", "knowledge"),
      ("Alchemy", "knowledge")],
     [("Artisan skillgroup", "group"), ("Wilderness Survival", "general")],
     ["Perception", "Willpower", "Dexterity", "Charisma", "Toughness", "Strength"]),
    ("Lamplighter", "Non-Adept", 3, 10, 4, 0,
     [("Lantern", "adventuring"), ("Tinderbox", "adventuring"), ("Boots", "clothing")],
     [("Climbing", "general"), ("Streetwise", "general")],
     [("Candle Dipping", "artisan"), ("Lantern Making", "artisan")],
     ["Dexterity", "Perception", "Toughness", "Strength", "Charisma", "Willpower"]),
    ("Street Minstrel", "Non-Adept", 2, 12, 5, 2,
     [("Traveler's Cloak", "clothing"), ("Ale, 1 pint", "provisions")],
     [("Entertainer skillgroup", "group"), ("Persuasion", "general")],
     [("Entertainer skillgroup", "group"), ("Gambling", "general")],
     ["Charisma", "Dexterity", "Perception", "Willpower", "Toughness", "Strength"]),
    ("Village Smith", "Non-Adept", 15, 40, 2, 4,
     [("Hand Axe", "melee"), ("Padded Coat", "armor")],
     [("Smithing", "artisan"), ("Trading", "general"), ("Metal Carving", "artisan")],
     [("Craft skillgroup", "group"), ("Mining Lore", "knowledge")],
     ["Strength", "Toughness", "Dexterity", "Willpower", "Perception", "Charisma"]),
    ("Blade Duelist", "Swordmaster", 20, 60, 3, 1,
     [("Broadsword", "melee"), ("Buckler", "shield"), ("Ring Shirt", "armor"),
      ("Fine Tunic", "clothing")],
     [("Etiquette", "general")], [("Heraldry", "knowledge")],
     ["Dexterity", "Charisma", "Toughness", "Strength", "Perception", "Willpower"]),
    ("Hill Scout", "Ashwalker", 10, 30, 1, 4,
     [("Short bow", "missile weapon"), ("Short bow arrows", "missile"),
      ("Dagger", "melee"), ("Bedroll", "adventuring")],
     [("Tracking", "general"), ("Wilderness Survival", "general")],
     [("Marchland Geography", "knowledge")],
     ["Dexterity", "Perception", "Toughness", "Willpower", "Strength", "Charisma"]),
    ("Court Mage", "Wizard", 30, 90, 3, 1,
     [("Grimoire", "magic"), ("Fine Tunic", "clothing"), ("Healing Draught", "potion")],
     [("Old Kingdoms", "knowledge"), ("Etiquette", "general")],
     [("Alchemy", "knowledge"), ("Thread Lore", "knowledge")],
     ["Perception", "Willpower", "Charisma", "Dexterity", "Toughness", "Strength"]),
    ("Hedge Witch", "Elementalist", 5, 20, 1, 3,
     [("Spell Chalk", "magic"), ("Charm of Quick Mending", "blood charm")],
     [("Herb Lore", "knowledge")], [("Animal Handling", "general")],
     ["Willpower", "Perception", "Toughness", "Dexterity", "Charisma", "Strength"]),
    ("Mountain Keeper", "Stonewarden", 10, 35, 1, 3,
     [("Great Maul", "melee"), ("Tower Shield", "shield"), ("Scale Hauberk", "armor"),
      ("Pack Mule", "animal")],
     [("Mining Lore", "knowledge"), ("Climbing", "general")], [],
     ["Strength", "Toughness", "Willpower", "Dexterity", "Perception", "Charisma"]),
]


def make_professions(disciplines):
    discipline_names = {d[1] for d in disciplines}
    equipment_names = {
        0: {a[0] for a in ARMOR}, 1: {s[0] for s in SHIELDS}, 2: {w[0] for w in THROWING},
        3: {m[0] for m in MELEE}, 4: {m[0] for m in MISSILE_WEAPONS}, 5: {m[0] for m in MISSILES}}
    for code, cats in ((6, "clothing items"), (7, "provisions"), (8, "adventuring items"),
                       (9, "magic items"), (10, "potions"), (11, "blood charms"),
                       (12, "services"), (13, "vehicles"), (14, "animals")):
        equipment_names[code] = {e[0] for e in GENERAL_ITEMS if general_list(e[1]) == cats}
    skill_names = {0: set(ARTISAN), 1: set(KNOWLEDGE), 2: {g[1] for g in GENERAL},
                   3: {"Artisan skillgroup", "Craft skillgroup", "Entertainer skillgroup"}}

    # The order the profession list window saves in: adepts by name, then non-adepts by name.
    def order(p):
        return (p[1] == "Non-Adept", p[0].encode("cp1252"))

    t = Table()
    t.row("Ashenmoor 2 Non-Adept NPC Professions datafile")
    for (name, disc, smin, smax, urban, rural, equipment, primary, secondary,
         stats) in sorted(PROFESSIONS, key=order):
        assert disc == "Non-Adept" or disc in discipline_names, disc
        assert sorted(stats) == sorted(STATS)
        t.row("Name", name, "Associated Discipline", disc)
        t.row("Minimum Silver", Bare(num(smin)), "Maximum Silver", Bare(num(smax)),
              "Urban Weight", urban, "Rural Weight", rural)
        t.row("numMandatoryEq", len(equipment))
        t.row("Mandatory Equipment\tCategory")
        pairs = b""
        for item, kind in equipment:
            code = EQ_CODES[kind]
            assert item in equipment_names[code], item
            pairs += text_bytes(item) + MID + b"\t" + str(code).encode() + b"\t"
        t.raw(pairs + b"\n")
        for label, skills in (("Mandatory Skills", primary), ("Secondary Skills", secondary)):
            t.row(("numMandatorySkills" if label.startswith("Mandatory") else
                   "numSecondarySkills"), len(skills))
            t.row(label + "\tCategory")
            pairs = b""
            for skill, kind in skills:
                code = SKILL_CODES[kind]
                assert skill in skill_names[code], skill
                pairs += text_bytes(skill) + MID + b"\t" + str(code).encode() + b"\t"
            t.raw(pairs + b"\n")
        t.row("Stat Order: 0\t1\t2\t3\t4\t5")
        t.raw(b"".join(text_bytes(s) + MID + b"\t" for s in stats) + b"\n\n")
    emit("Professions.mo2data", t)
    COUNTS["professions"] = len(PROFESSIONS)


# ---------------------------------------------------------------------------------------------
# A sample character


# The character of the tests' sample (tests/support/SampleCharacter.h): a Human Swordmaster of
# circle 5 who took up Elementalist, holding every kind of possession; a test checks that this
# file is what the character builder saves for that character. Each row is one line of the
# character file (None: an empty line); Bare("") ends a line with a separator.
SAMPLE_CHARACTER = [
    ('Amber Cairn Character File',),
    ('Version', Bare('1.5023')),
    ('Description',),
    ('Sample Player', 'Ilse Marrowind', 'Female', '1.78 m', 'Ash blond', '31', '68 kg', 'Grey', 'A swordmaster of the ash hills\nwho took up the elements late.'),
    ('Generation Method',),
    ('Point Buy',),
    ('Attribute Points',),
    (66,),
    ('Legend Points', 40000),
    ('Misc. Legend Points', 250),
    ('Blood Damage', 19),
    ('Blood Wounds', 0),
    ('Depatterning', 0),
    ('Race',),
    ('Human',),
    ('Attributes',),
    (15, 13, 11, 10, 11, 9),
    (2, 1, 0, 0, 1, 0),
    ('Karma',),
    (17, 10),
    ('First Discipline',),
    ('Swordmaster', 5, 5, 2, 5, 2, 5, 1, 5, 1, 5, 1, 5, 1, 5, 3, 5, 2, 5, 1, 2, 1, Bare('')),
    ('Second Discipline',),
    ('Elementalist', 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 4, 1, 0, 0, 1, 0, 0, Bare('')),
    ('Artisan Skills',),
    (1, 'WoodCarving', 2, 1, Bare('')),
    ('Knowledge Skills',),
    (2, 'CairnLore', 1, 1, 'Heraldry', 2, 1, Bare('')),
    ('General Skills',),
    (4, 'Climbing', 2, 2, 'Read/WriteLanguages', 1, 1, 'SpeakLanguage', 2, 2, 'Trading', 3, 2, Bare('')),
    ('Spells',),
    ('Number of Spell Types', 2),
    ('Elementalist', 3),
    ('Brine Grasp', 'Cinder Coil', 'Ember Bloom', Bare('')),
    ('Illusionist', 2),
    ('Borrowed Banner', 'Gilded Crowd', Bare('')),
    ('Adventuring Equipment', 3),
    ('Backpack', '', 1),
    ('Bedroll', '', 1),
    ('Tinderbox', "Father's tinderbox", 1),
    None,
    ('Animals', 1),
    ('Riding Horse', 'Cinder', 1),
    ('Clothing', 2),
    ('Boots', '', 1),
    ("Traveler's Cloak", '', 1),
    ('Magic', 1),
    ('Light Quartz', '', 1),
    ('BloodCharms', 1),
    ('Charm of Quick Mending', '', 1),
    ('Potions', 1),
    ('Healing Draught', '', 2),
    ('Provisions', 2),
    ('Bread Loaf', '', 2),
    ('Trail Rations, 1 week', '', 1),
    ('Services', 1),
    ('Inn Room, 1 night', '', 3),
    ('Vehicles', 1),
    ('Hand Cart', '', 1),
    ('Throwing Weapons', 1),
    ('Hatchet', '', 0, 2),
    ('Melee Weapons', 1),
    ('Broadsword', 'Old Reliable', 1, 1),
    ('Missile Weapons', 1),
    ('Short bow', '', 0, 1),
    ('Missiles', 1),
    ('Short bow arrows', '', 0, 12),
    ('Armors', 1),
    ('Hide Jerkin', '', 0, 1),
    ('Shields', 1),
    ('Buckler', '', 1),
    ('Thread Items', 3),
    ('Emberthorn Blade', 'Emberthorn', 2, 3, 0, 1),
    ('Lantern of Far Paths', "The old road's lantern", 1, 1, 0, 1),
    ('Skystep Boots', 'Skystep Boots', 1, 2, 0, 1),
    ('Valuables', 4),
    ('Copper Bit', '', 7),
    ('Silver Mark', '', 14),
    ('Gold Crown', '', 2),
    ('Garnet', "Mother's garnet", 1),
    ('Custom Items', 2),
    ('A letter of passage from the Cairn Wardens', 'Lock of hair in a locket', Bare('')),
    ('Armor Worn index',),
    (0, -1, 0, -1),
    ('Versatility',),
    (2, 2, 'Thread Weaving (Illusions)', 2, 1, 'Trail Reading', 2, 3, Bare('')),
    ('High Circle Talents',),
    (0, 0, 0, Bare('')),
    ('Debt',),
    (0,),
    ('Second Discipline Settings',),
    (5, 5, 'Second Edition', 'Second Edition'),
    ('Knacks',),
    (2, 'Swordmaster-MirrorStep', 'Swordmaster-PommelTap', Bare('')),
    ('Blood Magic',),
    ('Blood Oathes',),
    (1,),
    ('The Cairn Wardens', '1', '0', '0', 'Guards the old road for a year and a day'),
    ('Blood Peace',),
    (1,),
    ('No blade drawn against the clan', 'intact', 'running', 'Clan Dreth'),
    ('Blood Promises',),
    (2,),
    ('To learn his trade', 'intact', 'permanent', 'Trading', 5, 'Master Orrin'),
    ('To win back his sword', 'intact', 'running', 'MeleeWeapons', 1, 'Brannoc'),
    ('Blood Sworn',),
    ('active', 'Blood Sworn characters gain one bonus rank in Thought Link, range 100meters and Empathic Sense, range rank + 3 miles; both usable only to communicate with each other.', 'intact', 0, 3, 2, 0, 'Brannoc'),
    ('Group Pattern',),
    ('active', 'Five who walked out of the burnt hills', 'intact', 'The Ember Company'),
    (1,),
    ('MeleeWeapons', 1),
    (0, 0, 0, 0, 0),
    ('Familiar', 'active', 'Sleeps in the hood of the cloak', 'intact', 300, 'Cairn Owl', 'Hoot', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Buy own Durability', 1, 2, 0, 0),
    ('KeenWatch', 1, 0, 0, 0, 0, 0),
    ('Pattern Items',),
    (2,),
    ("Grandmother's sword-belt", 'Worn leather, silver buckle', 'Major', 9, 'MeleeWeapons', 2, 0, 0, 0, 0, 0),
    ('River pebble', '', 'Minor', 9, '', 0, 0, 1, 0, 0, 0),
    (Bare('Portrait'), 'None'),

]


def make_sample_character():
    table = Table()
    for row in SAMPLE_CHARACTER:
        if row is None:
            table.raw(b"\n")
        else:
            table.row(*row)
    return table.bytes()


# ---------------------------------------------------------------------------------------------


def main():
    make_attributes()
    make_step_to_dice()
    make_success_levels()
    make_names()
    make_races()
    disciplines = make_talents_and_disciplines()
    make_knacks()
    make_skills()
    spell_lists = make_spells()
    make_equipment()
    make_thread_items(spell_lists)
    make_creatures()
    make_creature_lp()
    make_professions(disciplines)

    # Rewrite the folder: nothing but what this script makes stays in it.
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    for rel, data in sorted(FILES.items()):
        path = os.path.join(OUT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    # Beside the rule set, for `./dev run data/Ilse.mo2`.
    with open(os.path.join(HERE, "Ilse.mo2"), "wb") as f:
        f.write(make_sample_character())
    if "--counts" in sys.argv[1:]:
        for key, value in COUNTS.items():
            print("%s: %d" % (key, value))


if __name__ == "__main__":
    main()
