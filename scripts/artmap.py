"""Reads content/art/art.json, the art map: for every sprite key of the catalogue, how scripts/make-art draws it.

The map's "rules" are tried in order; a rule's "key" is a pattern whose {name} parts match one folder-free piece of
a key ("{any}" matches the rest, folders and all, and "{n}" a number). The first rule that matches gives the recipe and the subject:
its "subject" names an entry of one of the map's sections with the pieces filled in ("visitors/{name}"). The
geometry (world size, pivot, frames) of each recipe is here, so scripts/make-catalogue writes into the catalogue
exactly what scripts/make-art draws, and neither needs the other's imaging library.

The map is read strictly: an unknown field, a rule naming an unknown recipe or section, or a subject that is not
there is an error naming the place.
"""

import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
MAP_PATH = os.path.join(ROOT, "content", "art", "art.json")

# Pixels of one world unit in the drawn pictures.
PPU = 128

# The recipes and, per category of a character library, its frames and their seconds.
CHARACTER_FRAMES = {"Idle": (2, 0.5), "Walk": (4, 0.14), "Work": (4, 0.2), "Business": (2, 0.45),
                    "Afterpayment": (3, 0.2), "Special": (4, 0.18), "EndWork": (2, 0.3)}
ANIMAL_FRAMES = {"Idle": (2, 0.6), "Walk": (4, 0.16), "Work": (2, 0.4)}
RECIPES = {"character", "animal", "portrait", "facility", "product", "drop", "icon", "ground", "obstacle", "balloon",
           "scene", "mark", "textsprite", "gate"}
SECTIONS = {"frames", "visitors", "staff", "dresses", "animals", "facilities", "products", "drops", "icons",
            "grounds", "obstacles", "balloons", "scenes", "marks", "portraits", "growth", "gates"}
TOP_FIELDS = {"font", "rules"} | SECTIONS

LOOK_FIELDS = {
    "visitors": {"glyph", "tone", "garment", "legs", "hat", "held", "tool", "badge", "shares", "note"},
    "staff": {"glyph", "tone", "garment", "legs", "hat", "held", "tool", "badge", "shares", "note"},
    "dresses": {"garment", "legs", "hat", "badge", "held", "shares", "note"},
    "portraits": {"glyph", "tone", "garment", "hat", "badge", "frame", "shares", "note"},
    "animals": {"glyph", "scale", "shares", "note"},
    "facilities": {"shape", "color", "glyphs", "size", "crop", "flip", "shares", "note"},
    "products": {"glyphs", "balloon", "shares", "note"},
    "drops": {"glyphs", "shape", "color", "note"},
    "icons": {"glyphs", "frame", "badge", "note"},
    "grounds": {"pattern", "colors", "glyphs", "note"},
    "obstacles": {"shape", "color", "note"},
    "gates": {"color", "glyphs", "size", "note"},
    "balloons": {"glyphs", "color", "note"},
    "scenes": {"glyphs", "colors", "note"},
    "marks": {"shape", "color", "glyphs", "size", "radius", "depth", "border", "note"},
    "frames": {"color", "light", "note"},
    "growth": {"scale", "glyph", "bud", "note"},
}
RULE_FIELDS = {"key", "recipe", "subject", "category", "from", "note"}


class MapError(Exception):
    pass


def load(path=MAP_PATH):
    with open(path, encoding="utf-8") as f:
        art = json.load(f)
    problems = []
    for field in art:
        if field not in TOP_FIELDS:
            problems.append("art.json: unknown field %s" % field)
    for section in SECTIONS:
        for name, look in art.get(section, {}).items():
            if not isinstance(look, dict):
                problems.append("art.json: %s/%s is not an object" % (section, name))
                continue
            for field in look:
                if field not in LOOK_FIELDS[section]:
                    problems.append("art.json: %s/%s has an unknown field %s" % (section, name, field))
    for i, rule in enumerate(art.get("rules", [])):
        for field in rule:
            if field not in RULE_FIELDS:
                problems.append("art.json: rule %d (%s) has an unknown field %s" % (i, rule.get("key"), field))
        if rule.get("recipe") not in RECIPES:
            problems.append("art.json: rule %d (%s) has an unknown recipe %s" % (i, rule.get("key"), rule.get("recipe")))
        section = rule.get("subject", "").split("/", 1)[0]
        if section not in SECTIONS:
            problems.append("art.json: rule %d (%s) names an unknown section %s" % (i, rule.get("key"), section))
    if problems:
        raise MapError("\n".join(problems))
    art["_compiled"] = [(_compile(rule["key"]), rule) for rule in art.get("rules", [])]
    return art


def _compile(pattern):
    out = ""
    for piece in re.split(r"(\{[a-z]+\})", pattern):
        if piece == "{any}":
            out += r"(?P<any>.+)"
        elif piece == "{n}":
            out += r"(?P<n>[0-9]+)"
        elif piece.startswith("{"):
            out += r"(?P<%s>[^/]+)" % piece[1:-1]
        else:
            out += re.escape(piece)
    return re.compile("^" + out + "$")


def resolve(art, key):
    """The drawing of `key`: a dict with recipe, section, name, look, category and captures; None without a rule;
    a MapError when the rule's subject is missing from its section."""
    for pattern, rule in art["_compiled"]:
        m = pattern.match(key)
        if not m:
            continue
        captures = m.groupdict()
        subject = rule["subject"].format(**captures)
        section, name = subject.split("/", 1)
        look = art.get(section, {}).get(name)
        if look is None:
            raise MapError("art.json: %s is drawn by rule %s, but %s has no %s" % (key, rule["key"], section, name))
        category = rule.get("category", "").format(**captures) if rule.get("category") else captures.get(
            "category", "Idle")
        extra = None
        if rule.get("from"):
            from_subject = rule["from"].format(**captures)
            from_section, from_name = from_subject.split("/", 1)
            extra = art.get(from_section, {}).get(from_name)
            if extra is None:
                raise MapError("art.json: %s is drawn by rule %s, but %s has no %s" % (
                    key, rule["key"], from_section, from_name))
        return {"key": key, "recipe": rule["recipe"], "section": section, "name": name, "look": look,
                "category": category, "captures": captures, "from": extra}
    return None


def geometry(drawing):
    """World size [w, h], pivot [x, y], frames, seconds per frame and the pixel size of one frame."""
    recipe = drawing["recipe"]
    look = drawing["look"]
    category = drawing["category"]
    if recipe == "character":
        frames, seconds = CHARACTER_FRAMES.get(category, (2, 0.5))
        return [1.0, 1.3], [0.5, 0.08], frames, seconds
    if recipe == "animal":
        frames, seconds = ANIMAL_FRAMES.get(category, (2, 0.5))
        scale = look.get("scale", 1.0)
        return [0.9 * scale, 0.9 * scale], [0.5, 0.1], frames, seconds
    if recipe == "facility":
        w, h = look.get("size", [1.4, 1.2])
        # The facility's sprite set stands half a unit above its slot: the foot of the picture sits just below it.
        return [w, h], [0.5, min(0.95, 0.85 / h)], 1, 0.0
    if recipe == "product":
        return [0.6, 0.6], [0.5, 0.5], 1, 0.0
    if recipe == "drop":
        return [0.6, 0.6], [0.5, 0.35], 1, 0.0
    if recipe in ("ground", "obstacle"):
        # Stretched by its plate over the rectangle it covers.
        return [1.0, 1.0], [0.5, 0.5], 1, 0.0
    if recipe == "gate":
        # A mat on the floor centred on the gate's point, drawn at its own size.
        return list(look.get("size", [1.0, 0.6])), [0.5, 0.5], 1, 0.0
    if recipe == "scene":
        return [2.0, 1.0], [0.5, 0.5], 1, 0.0
    if recipe == "balloon":
        return [0.8, 0.8], [0.5, 0.5], 1, 0.0
    if recipe == "mark" and "size" in look:
        # The interface's plates are drawn in the proportions they are shown at, so their corners stay round.
        return list(look["size"]), [0.5, 0.5], 1, 0.0
    return [1.0, 1.0], [0.5, 0.5], 1, 0.0


def pixel_size(drawing, world_size):
    """The pixels of one frame: grounds at a quarter of the unit resolution (they cover a whole area)."""
    recipe = drawing["recipe"]
    if recipe == "ground":
        return 640, 1280
    if recipe == "obstacle":
        w, h = drawing.get("plate", [2.0, 1.0])
        return max(16, int(round(w * 64))), max(16, int(round(h * 64)))
    return max(8, int(round(world_size[0] * PPU))), max(8, int(round(world_size[1] * PPU)))


def catalogue_params(drawing):
    size, pivot, frames, seconds = geometry(drawing)
    params = {"size": size, "pivot": pivot, "pixelsPerUnit": PPU}
    if frames > 1:
        params["frames"] = frames
        params["frameSeconds"] = seconds
    return params


def file_of(key):
    return key + ".png"
