#!/usr/bin/env python3
"""Writes data/themes.json: the look of every themed element in each of the five themes.

Tile colours are picked in the OKLCH colour space so that the 16 values stay apart: the hue
advances by a large fixed step from one value to the next and the lightness alternates, so
neighbouring values (and 2 against 4) never look alike. Each tile's number is drawn in white
or in a dark ink, whichever contrasts more with the tile. Run from anywhere:
    python3 tools/themes/generate_themes.py
"""
import json
import math
import pathlib

THEMES = ["Black", "Brown", "Pink", "Red", "White"]


def oklch_to_hex(L, C, h):
    a, b = C * math.cos(math.radians(h)), C * math.sin(math.radians(h))
    l_ = L + 0.3963377774 * a + 0.2158037573 * b
    m_ = L - 0.1055613458 * a - 0.0638541728 * b
    s_ = L - 0.0894841775 * a - 1.2914855480 * b
    l, m, s = l_ ** 3, m_ ** 3, s_ ** 3
    rgb = [4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
           -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
           -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s]

    def encode(x):
        x = min(max(x, 0.0), 1.0)
        return 12.92 * x if x <= 0.0031308 else 1.055 * x ** (1 / 2.4) - 0.055

    return "#" + "".join(f"{round(encode(x) * 255):02X}" for x in rgb)


def luminance(hex_colour):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def tiles(start_hue, light, dark, chroma, dark_ink):
    out = []
    for i in range(16):
        # Five-sixteenths of the wheel per value: neighbours sit far apart in hue and the
        # alternating lightness separates the values two apart.
        hue = (start_hue + i * 112.5) % 360
        L = light if i % 2 == 0 else dark
        fill = oklch_to_hex(L, chroma, hue)
        ink = "#FFFFFF" if contrast(fill, "#FFFFFF") >= contrast(fill, dark_ink) else dark_ink
        out.append({"fill": fill, "ink": ink})
    # 16 is the top value, taken off the board at once: it gets the theme's boldest look.
    out[15] = {"fill": oklch_to_hex(0.45, 0.17, 25), "ink": "#FFFFFF"}
    return out


# Per theme: background, panel, button, primary text, secondary text, tile palette settings,
# timer track, confetti range, joint and empty-cell colours, and the start screen's backdrop,
# title, text and grey buttons.
PALETTES = {
    "White": dict(bg="#F5F1EA", panel="#FFFFFF", button="#3D7BD9", title="#2B2B33", body="#55555F",
                  buttonText="#FFFFFF", hud="#2B2B33", track="#DDD6CB", fill="#3D7BD9",
                  tiles=(85, 0.82, 0.64, 0.13, "#24242A"), confetti=("#FFC93C", "#FF6B8B"),
                  joint="#8E877C", cell="#E8E1D6", backdrop="#00000080",
                  startBg="#F5F1EA", startTitle="#E8833A", startText="#55555F", secondary="#8A93A3"),
    "Black": dict(bg="#16181D", panel="#23262E", button="#4F8CFF", title="#F2F2F5", body="#B7BAC4",
                  buttonText="#FFFFFF", hud="#F2F2F5", track="#30343D", fill="#4F8CFF",
                  tiles=(85, 0.78, 0.58, 0.15, "#15161A"), confetti=("#4FE3C1", "#B57BFF"),
                  joint="#6C717D", cell="#1F2228", backdrop="#000000A0",
                  startBg="#16181D", startTitle="#FADC78", startText="#B7BAC4", secondary="#3A3F4A"),
    "Brown": dict(bg="#3E2C22", panel="#F1E4D3", button="#B5652F", title="#3E2C22", body="#6B5444",
                  buttonText="#FFFFFF", hud="#F1E4D3", track="#5A4334", fill="#E0A45E",
                  tiles=(70, 0.80, 0.60, 0.11, "#2A1D15"), confetti=("#E0A45E", "#F5D6A8"),
                  joint="#A48B75", cell="#4A3629", backdrop="#1A100A99",
                  startBg="#3E2C22", startTitle="#E0A45E", startText="#E6D5C3", secondary="#6B5444"),
    "Pink": dict(bg="#FCE7EF", panel="#FFFFFF", button="#E0508A", title="#4A2437", body="#7A5166",
                 buttonText="#FFFFFF", hud="#4A2437", track="#F3C9D9", fill="#E0508A",
                 tiles=(350, 0.84, 0.66, 0.12, "#3A1A2A"), confetti=("#FF8FB8", "#FFD1E3"),
                 joint="#C993AA", cell="#F7D5E2", backdrop="#4A243780",
                  startBg="#FCE7EF", startTitle="#E0508A", startText="#7A5166", secondary="#B58A9E"),
    "Red": dict(bg="#6E1A22", panel="#FFF3F0", button="#D93A3A", title="#4A1218", body="#7A3A40",
                buttonText="#FFFFFF", hud="#FFF3F0", track="#8C2A33", fill="#FFB648",
                tiles=(60, 0.83, 0.63, 0.13, "#2E0C10"), confetti=("#FFB648", "#FFE08A"),
                joint="#D48A8F", cell="#7E242D", backdrop="#2E0C1099",
                  startBg="#6E1A22", startTitle="#FFB648", startText="#F5D0CC", secondary="#9A4A50"),
}
FROZEN = "#7CC8FF"


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    per = lambda make: [dict(themeType=t, **make(PALETTES[t])) for t in THEMES]
    data = {
        "cameras": {"Background": per(lambda s: {"useColor": True, "color": s["bg"]})},
        "images": {
            "Panel": per(lambda s: {"useColor": True, "color": s["panel"], "useSprite": False, "sprite": ""}),
            "Button": per(lambda s: {"useColor": True, "color": s["button"], "useSprite": False, "sprite": ""}),
            "Backdrop": per(lambda s: {"useColor": True, "color": s["backdrop"], "useSprite": False, "sprite": ""}),
            "TimerFill": per(lambda s: {"useColor": True, "color": s["fill"], "useSprite": False, "sprite": ""}),
            "Icon": per(lambda s: {"useColor": True, "color": s["title"], "useSprite": False, "sprite": ""}),
            "SecondaryButton": per(lambda s: {"useColor": True, "color": s["secondary"], "useSprite": False, "sprite": ""}),
            "StartBackdrop": per(lambda s: {"useColor": True, "color": s["startBg"], "useSprite": False, "sprite": ""}),
        },
        "texts": {
            "Title": per(lambda s: {"useColor": True, "color": s["title"]}),
            "Body": per(lambda s: {"useColor": True, "color": s["body"]}),
            "ButtonText": per(lambda s: {"useColor": True, "color": s["buttonText"]}),
            "Hud": per(lambda s: {"useColor": True, "color": s["hud"]}),
            "StartTitle": per(lambda s: {"useColor": True, "color": s["startTitle"]}),
            "StartText": per(lambda s: {"useColor": True, "color": s["startText"]}),
        },
        "spriteRenderers": {
            "Joint": per(lambda s: {"useColor": True, "color": s["joint"], "useSprite": False, "sprite": ""}),
            "EmptyCell": per(lambda s: {"useColor": True, "color": s["cell"], "useSprite": False, "sprite": ""}),
            "Board": per(lambda s: {"useColor": True, "color": s["track"], "useSprite": False, "sprite": ""}),
        },
        "sliderBackgrounds": {
            "TimerBar": per(lambda s: {"frozenColor": FROZEN, "unfrozenColor": s["track"]}),
        },
        "particleSystems": {
            "Confetti": per(lambda s: {"minColor": s["confetti"][0], "maxColor": s["confetti"][1]}),
        },
        "cells": {
            "Tile": per(lambda s: {"useSprite": True, "sprites": tiles(*s["tiles"])}),
        },
    }
    target = root / "data/themes.json"
    target.write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")
    print(target)


if __name__ == "__main__":
    main()
