#!/usr/bin/python3
"""Writes the page's icons (192 and 512 pixels) from the baked picker icon of a red d6 with
pips on the table's green, so the home screen shows the die the table opens with.
Usage: make-icons.py ASSET_DIR OUT"""
import json
import pathlib
import sys

from PIL import Image

SPRITE = 'd6normalreddots'
TABLE_GREEN = (29, 59, 42, 255)


def main():
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    sprites = json.loads((assets / 'Atlas' / 'ui.json').read_text())['sprites']
    rect = sprites[SPRITE]
    atlas = Image.open(assets / 'Atlas' / 'ui.png').convert('RGBA')
    die = atlas.crop((rect['x'], rect['y'], rect['x'] + rect['w'], rect['y'] + rect['h']))
    for size in (192, 512):
        icon = Image.new('RGBA', (size, size), TABLE_GREEN)
        # The die fills 70 % of the icon, so that a round mask (maskable icons) keeps it whole.
        inner = int(size * 0.7)
        scaled = die.resize((inner, inner), Image.LANCZOS)
        offset = (size - inner) // 2
        icon.alpha_composite(scaled, (offset, offset))
        icon.save(out / f'icon-{size}.png')


if __name__ == '__main__':
    main()
