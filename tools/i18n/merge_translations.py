#!/usr/bin/env python3
"""Builds data/translations.json from the text blocks in tools/i18n/texts/*.txt.

A block is one source text and its 25 translations, one per line:

    = SOURCE TEXT            (\\n stands for a line break)
    en: English text
    fr: ...

Blocks are separated by blank lines; lines starting with # are comments. The language codes
below are in the order of the game's language list. Run from anywhere:
    python3 tools/i18n/merge_translations.py
"""
import json
import pathlib
import sys

CODES = [
    ("en", "English"), ("fr", "French"), ("fr_CA", "French_Canada"), ("it", "Italian"),
    ("de", "German"), ("es", "Spanish"), ("es_419", "Spanish_Latin_America"),
    ("pt", "Portuguese"), ("pt_BR", "Portuguese_Brazil"), ("zh_Hant", "Chinese_Traditional"),
    ("zh_Hans", "Chinese_Simplified"), ("da", "Danish"), ("nl", "Dutch"), ("fi", "Finnish"),
    ("el", "Greek"), ("id", "Indonesian"), ("ja", "Japanese"), ("ko", "Korean"),
    ("ms", "Malay"), ("nb", "Norwegian"), ("ru", "Russian"), ("sv", "Swedish"),
    ("th", "Thai"), ("tr", "Turkish"), ("vi", "Vietnamese"),
]
NAMES = dict(CODES)


def unescape(text):
    return text.replace("\\n", "\n")


def parse(path):
    entries, current, problems = [], None, []

    def finish():
        if current is None:
            return
        got = [lang for lang, _ in current["translations"]]
        missing = [c for c, _ in CODES if NAMES[c] not in got]
        if missing:
            problems.append(f"{path.name}: {current['original']!r} lacks {', '.join(missing)}")
        entries.append(current)

    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.startswith("= "):
            finish()
            current = {"original": unescape(line[2:]), "translations": []}
            continue
        code, sep, text = line.partition(": ")
        if not sep or code not in NAMES or current is None:
            problems.append(f"{path.name}:{number}: cannot read {line!r}")
            continue
        current["translations"].append((NAMES[code], unescape(text)))
    finish()
    return entries, problems


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    entries, problems = [], []
    for path in sorted((root / "tools/i18n/texts").glob("*.txt")):
        e, p = parse(path)
        entries += e
        problems += p
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    order = [name for _, name in CODES]
    out = {"list": [{
        "original": e["original"],
        "translations": [{"text": t, "lang": lang}
                         for lang, t in sorted(e["translations"], key=lambda x: order.index(x[0]))],
        "showTranslations": False,
    } for e in entries]}
    target = root / "data/translations.json"
    target.write_text(json.dumps(out, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"{target}: {len(entries)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
