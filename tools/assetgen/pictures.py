#!/usr/bin/python3
"""Draws the game's pictures into assets/ as PNG files.

Each picture goes beside the .sprite file that gives its size, pivot and
borders (the same path with .png); pictures the game asks for without a
.sprite get one written. Run from anywhere: /usr/bin/python3 tools/assetgen/pictures.py
Needs python3-pil, python3-numpy, fonts-dejavu-core and fonts-noto-color-emoji.
"""
import json
import math
import os
import random

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

SS = 4  # drawn this many times larger, then scaled down, for smooth edges


def sprite_settings(path):
    file = os.path.join(ASSETS, path + ".sprite")
    if not os.path.exists(file):
        return None
    with open(file) as f:
        text = f.read().strip()
    return json.loads(text) if text else {}


def hex_colour(value, default=(255, 255, 255, 255)):
    if isinstance(value, str) and value.startswith("#"):
        h = value[1:]
        rgba = [int(h[i:i + 2], 16) for i in range(0, len(h), 2)]
        return tuple(rgba + [255] * (4 - len(rgba)))
    if isinstance(value, list):
        return tuple(int(round(c * 255)) for c in (value + [1])[:4])
    return default


def save(path, image, settings=None):
    """Writes assets/<path>.png; a .sprite is written when none exists (size, and any settings)."""
    file = os.path.join(ASSETS, path + ".png")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    image.save(file, optimize=True)
    sprite = os.path.join(ASSETS, path + ".sprite")
    if not os.path.exists(sprite):
        meta = {"width": image.width, "height": image.height}
        meta.update(settings or {})
        with open(sprite, "w") as f:
            json.dump(meta, f)


def size_of(path, default):
    s = sprite_settings(path) or {}
    return s.get("width", default[0]), s.get("height", default[1])


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def down(image, w, h):
    return image.resize((w, h), Image.LANCZOS)


def outlined_text(text, w, h, fill, outline, font_path=BOLD, stroke=None, fill_ratio=0.92):
    """Text centred in w x h, as large as fits, with an outline."""
    big = canvas(w, h)
    d = ImageDraw.Draw(big)
    size = h * SS
    stroke = stroke if stroke is not None else max(2, int(h * SS * 0.09))
    while size > 4:
        font = ImageFont.truetype(font_path, size)
        box = d.textbbox((0, 0), text, font=font, stroke_width=stroke)
        if box[2] - box[0] <= w * SS * fill_ratio and box[3] - box[1] <= h * SS * fill_ratio:
            break
        size -= 2
    x = (w * SS - (box[2] - box[0])) / 2 - box[0]
    y = (h * SS - (box[3] - box[1])) / 2 - box[1]
    d.text((x, y), text, font=font, fill=fill, stroke_width=stroke, stroke_fill=outline)
    return down(big, w, h)


def emoji(char, size, grey=False):
    """A colour-emoji glyph of the packaged font, scaled to size x size."""
    font = ImageFont.truetype(EMOJI, 109)
    im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((80, 80), char, font=font, embedded_color=True, anchor="mm")
    im = im.crop(im.getbbox())
    side = max(im.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(im, ((side - im.width) // 2, (side - im.height) // 2))
    square = square.resize((size, size), Image.LANCZOS)
    if grey:
        # Light tones keep a tint readable; dark lines stay dark.
        a = np.asarray(square).astype(np.float32)
        lum = 0.299 * a[..., 0] + 0.587 * a[..., 1] + 0.114 * a[..., 2]
        lum = np.clip(lum * 1.25 + 30, 0, 255)
        a[..., 0] = a[..., 1] = a[..., 2] = lum
        square = Image.fromarray(a.astype(np.uint8), "RGBA")
    return square


def with_outline(image, width, colour=(30, 24, 40, 255)):
    """A dark rim around the picture's shape."""
    alpha = image.split()[3]
    grown = alpha.filter(ImageFilter.MaxFilter(width * 2 + 1))
    rim = Image.new("RGBA", image.size, colour)
    rim.putalpha(grown)
    rim.alpha_composite(image)
    return rim


def gradient(w, h, top, bottom):
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    a = np.array(top, np.float32)[None, None, :]
    b = np.array(bottom, np.float32)[None, None, :]
    rows = a * (1 - t) + b * t
    return np.repeat(rows, w, axis=1)


def to_image(array):
    return Image.fromarray(np.clip(array, 0, 255).astype(np.uint8), "RGB").convert("RGBA")


# --- damage and number digits ---------------------------------------------------

def damage_digits():
    folder = os.path.join(ASSETS, "Sprite", "DamageNo")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".sprite"):
            continue
        path = "Sprite/DamageNo/" + name[:-7]
        s = sprite_settings(path)
        colour = hex_colour(s.get("color"))
        w, h = s.get("width", 32), s.get("height", 40)
        digit = name[-8]
        dark = sum(colour[:3]) < 200
        outline = (250, 250, 250, 255) if dark else (24, 18, 28, 255)
        save(path, outlined_text(digit, w, h, colour, outline))


# --- backgrounds ------------------------------------------------------------------

def hills(array, rng, colour, base, amplitude, waves):
    h, w, _ = array.shape
    xs = np.arange(w)
    line = base + sum(amplitude / (i + 1) * np.sin(xs / w * math.pi * (i + 1) * waves + rng.uniform(0, 6))
                      for i in range(3))
    ys = np.arange(h)[:, None]
    mask = ys > line[None, :]
    shade = np.clip((ys - line[None, :]) / (h * 0.6), 0, 0.35)[..., None]
    col = np.array(colour, np.float32)[None, None, :] * (1 - shade)
    array[mask] = np.broadcast_to(col, array.shape)[mask]


def stars(image, rng, count, colour=(255, 255, 240)):
    d = ImageDraw.Draw(image)
    w, h = image.size
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.6)
        r = rng.choice([1, 1, 1, 2, 2, 3])
        a = rng.randint(120, 255)
        d.ellipse((x - r, y - r, x + r, y + r), fill=colour + (a,))


def backgrounds():
    rng = random.Random(7)
    looks = {
        # A morning meadow, a blue lake valley, an evening desert.
        "Background/Title1": ((150, 200, 235), (235, 240, 210), [(120, 180, 110), (80, 140, 90), (60, 110, 70)]),
        "Background/Title2": ((60, 90, 170), (170, 210, 240), [(110, 140, 190), (70, 110, 160), (40, 80, 120)]),
        "Background/Title3": ((240, 160, 110), (250, 225, 170), [(210, 160, 100), (170, 120, 80), (120, 80, 60)]),
        "Background/Start": ((40, 50, 110), (190, 200, 240), [(90, 100, 160), (60, 70, 130), (40, 45, 90)]),
    }
    for path, (top, bottom, layers) in looks.items():
        w, h = size_of(path, (760, 1320))
        array = gradient(w, h, top, bottom)
        for i, colour in enumerate(layers):
            hills(array, rng, colour, h * (0.62 + 0.1 * i), h * 0.05, 1.5 + i)
        image = to_image(array)
        if path in ("Background/Title2", "Background/Start"):
            stars(image, rng, 160)
        # A soft sun or moon.
        # Only the light's reach is blurred, so no dark rim forms around it.
        reach = Image.new("L", image.size, 0)
        cx, cy, r = w * 0.72, h * 0.22, w * 0.09
        ImageDraw.Draw(reach).ellipse((cx - r, cy - r, cx + r, cy + r), fill=210)
        glow = Image.new("RGBA", image.size, (255, 250, 220, 255))
        glow.putalpha(reach.filter(ImageFilter.GaussianBlur(r * 0.25)))
        image.alpha_composite(glow)
        save(path, image)

    # Credits: a night sky, deep violet.
    w, h = size_of("Background/Credit", (720, 1280))
    image = to_image(gradient(w, h, (16, 12, 34), (60, 40, 90)))
    stars(image, rng, 260)
    save("Background/Credit", image)


def banner(w, h, top, bottom, rim, inner_rim, radius):
    """A rounded plate with a soft gradient, a double rim and a shadow below."""
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    shape = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(shape).rounded_rectangle((SS * 6, SS * 4, (w - 6) * SS, (h - 10) * SS), radius * SS, fill=255)
    shape = shape.resize((w, h), Image.LANCZOS)
    shadow = Image.new("RGBA", (w, h), (20, 10, 40, 0))
    shadow.putalpha(shape.point(lambda v: v * 110 // 255))
    image.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(4)), (0, 5))
    body = to_image(gradient(w, h, top, bottom))
    body.putalpha(shape)
    image.alpha_composite(body)
    d = ImageDraw.Draw(big := canvas(w, h))
    d.rounded_rectangle((SS * 6, SS * 4, (w - 6) * SS, (h - 10) * SS), radius * SS, outline=rim, width=SS * 5)
    d.rounded_rectangle((SS * 14, SS * 12, (w - 14) * SS, (h - 18) * SS), max(1, radius - 8) * SS, outline=inner_rim,
                        width=SS * 2)
    image.alpha_composite(down(big, w, h))
    return image


def title_logo():
    """The plate under the game's name on the title (the name itself is the layout's text)."""
    w, h = 600, 240
    image = banner(w, h, (255, 252, 240), (226, 214, 246), (196, 160, 70, 255), (150, 120, 190, 200), 36)
    # Small stars at the corners and a quill's line along the bottom.
    d = ImageDraw.Draw(big := canvas(w, h))
    for cx, cy in ((40, 36), (w - 40, 36), (40, h - 46), (w - 40, h - 46)):
        star(d, cx * SS, cy * SS, 11 * SS, (214, 178, 80, 255))
    d.line([(150 * SS, (h - 40) * SS), (450 * SS, (h - 40) * SS)], fill=(170, 140, 200, 180), width=SS * 2)
    image.alpha_composite(down(big, w, h))
    save("Sprite/Title/Logo", image)


def star(d, cx, cy, r, fill):
    points = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(points, fill=fill)


def run_end_banners():
    """The words of a run's end, as the clear and game-over screens show them."""
    for path, text, top, bottom, ink in (
            ("Sprite/UI/Clear", "STAGE CLEAR", (255, 236, 150), (236, 170, 60), (120, 60, 10, 255)),
            ("Sprite/UI/GameOver", "GAME OVER", (200, 60, 70), (110, 20, 40), (30, 5, 10, 255))):
        w, h = 560, 160
        image = banner(w, h, top, bottom, (255, 250, 230, 255), ink[:3] + (120,), 30)
        words = outlined_text(text, w - 60, h - 60, (255, 255, 255, 255), ink, SERIF_BOLD)
        image.alpha_composite(words, (30, 22))
        save(path, image)


# --- stand images ---------------------------------------------------------------

def layer(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0)), (lambda v: v * SS)


def stand_images():
    ink = (40, 30, 50, 255)
    # Body: cloak, arms, legs and boots, drawn white-on-colour; the tunic and
    # hair are the tinted layers on top.
    w, h = 260, 520
    im, k = layer(w, h)
    d = ImageDraw.Draw(im)
    lw = k(4)
    d.polygon([(k(40), k(80)), (k(220), k(80)), (k(250), k(420)), (k(10), k(420))], fill=(70, 80, 120, 255),
              outline=ink, width=lw)  # cloak
    for x0 in (70, 150):  # legs
        d.rounded_rectangle((k(x0), k(300), k(x0 + 40), k(470)), k(12), fill=(90, 70, 60, 255), outline=ink, width=lw)
        d.rounded_rectangle((k(x0 - 8), k(440), k(x0 + 48), k(510)), k(14), fill=(60, 40, 35, 255), outline=ink, width=lw)
    for x0 in (20, 200):  # arms
        d.rounded_rectangle((k(x0), k(100), k(x0 + 40), k(300)), k(18), fill=(240, 205, 175, 255), outline=ink, width=lw)
    d.rounded_rectangle((k(95), k(40), k(165), k(95)), k(10), fill=(240, 205, 175, 255), outline=ink, width=lw)  # neck
    save("Sprite/Adventure/DiziDesign", down(im, w, h))

    w, h = 220, 300
    im, k = layer(w, h)
    d = ImageDraw.Draw(im)
    d.polygon([(k(30), k(10)), (k(190), k(10)), (k(215), k(290)), (k(5), k(290))], fill=(235, 235, 240, 255),
              outline=ink, width=k(4))
    d.line([(k(110), k(20)), (k(110), k(280))], fill=(190, 190, 200, 255), width=k(4))
    d.rectangle((k(10), k(200), k(210), k(225)), fill=(150, 120, 80, 255), outline=ink, width=k(3))  # belt
    d.rectangle((k(95), k(196), k(125), k(229)), fill=(230, 200, 90, 255), outline=ink, width=k(3))
    save("Sprite/Adventure/DiziColor", down(im, w, h))

    w, h = 200, 110
    im, k = layer(w, h)
    d = ImageDraw.Draw(im)
    d.chord((k(10), k(5), k(190), k(200)), 180, 360, fill=(245, 245, 245, 255), outline=ink, width=k(4))
    for x in range(30, 180, 28):
        d.polygon([(k(x), k(95)), (k(x + 16), k(60)), (k(x + 32), k(100))], fill=(245, 245, 245, 255))
    save("Sprite/Adventure/DiziColor2", down(im, w, h))

    w, h = 150, 150
    im, k = layer(w, h)
    d = ImageDraw.Draw(im)
    d.ellipse((k(12), k(8), k(138), k(146)), fill=(246, 214, 186, 255), outline=ink, width=k(4))
    for x in (50, 100):
        d.ellipse((k(x - 9), k(70), k(x + 9), k(92)), fill=(40, 50, 90, 255))
        d.ellipse((k(x - 3), k(73), k(x + 3), k(80)), fill=(255, 255, 255, 255))
    d.arc((k(58), k(98), k(92), k(120)), 20, 160, fill=(150, 60, 60, 255), width=k(3))
    for x in (36, 114):
        d.ellipse((k(x - 10), k(100), k(x + 10), k(110)), fill=(240, 160, 150, 160))
    save("Sprite/Adventure/DiziOutline", down(im, w, h))

    # Shade: the figure's silhouette, soft, under everything.
    w, h = 340, 700
    sil = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(sil)
    d.ellipse((95, 10, 245, 170), fill=255)
    d.polygon([(70, 150), (270, 150), (310, 600), (30, 600)], fill=255)
    d.rectangle((90, 560, 250, 690), fill=255)
    sil = sil.filter(ImageFilter.GaussianBlur(8))
    shade = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    shade.putalpha(sil.point(lambda v: v * 96 // 255))
    save("Sprite/Adventure/DiziShade", shade)

    # The action pose: armour, blade and a speed line.
    w, h = 240, 260
    im, k = layer(w, h)
    d = ImageDraw.Draw(im)
    d.rounded_rectangle((k(20), k(20), k(220), k(200)), k(40), fill=(180, 190, 205, 255), outline=ink, width=k(5))
    d.rectangle((k(30), k(200), k(210), k(245)), fill=(150, 160, 180, 255), outline=ink, width=k(5))
    d.line([(k(120), k(30)), (k(120), k(190))], fill=(230, 235, 245, 255), width=k(6))
    save("Sprite/Adventure/DiziActionArmor", down(im, w, h))

    w, h = 60, 380
    im, k = layer(w, h)
    d = ImageDraw.Draw(im)
    d.polygon([(k(30), k(5)), (k(50), k(40)), (k(46), k(300)), (k(14), k(300)), (k(10), k(40))],
              fill=(225, 235, 245, 255), outline=ink, width=k(3))
    d.line([(k(30), k(30)), (k(30), k(290))], fill=(255, 255, 255, 255), width=k(3))
    d.rectangle((k(2), k(300), k(58), k(318)), fill=(200, 160, 60, 255), outline=ink, width=k(3))
    d.rectangle((k(22), k(318), k(38), k(375)), fill=(100, 60, 40, 255), outline=ink, width=k(3))
    save("Sprite/Adventure/DiziActionBlade", down(im, w, h))

    w, h = 300, 40
    line = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    a = np.zeros((h, w), np.float32)
    xs = np.linspace(0, 1, w)
    for y in range(h):
        a[y] = np.clip(1 - abs(y - h / 2) / (h / 2), 0, 1) * np.sin(xs * math.pi)
    arr = np.zeros((h, w, 4), np.uint8)
    arr[..., :3] = 255
    arr[..., 3] = (a * 230).astype(np.uint8)
    save("Sprite/Adventure/DiziActionLine", Image.fromarray(arr, "RGBA"))

    # The companion: a small round spirit, calm and cheerful.
    for path, body, happy in (("Sprite/Adventure/VuzeDesign", (143, 211, 200, 255), False),
                              ("Sprite/Adventure/VuzeDesign2", (179, 163, 232, 255), True)):
        w, h = 280, 280
        im, k = layer(w, h)
        d = ImageDraw.Draw(im)
        d.polygon([(k(60), k(90)), (k(80), k(10)), (k(120), k(70))], fill=body, outline=ink, width=k(4))
        d.polygon([(k(220), k(90)), (k(200), k(10)), (k(160), k(70))], fill=body, outline=ink, width=k(4))
        d.ellipse((k(30), k(50), k(250), k(260)), fill=body, outline=ink, width=k(5))
        d.ellipse((k(70), k(150), k(210), k(250)), fill=(255, 255, 255, 120))
        for x in (100, 180):
            if happy:
                d.arc((k(x - 18), k(120), k(x + 18), k(150)), 200, 340, fill=ink, width=k(6))
            else:
                d.ellipse((k(x - 14), k(112), k(x + 14), k(146)), fill=ink)
                d.ellipse((k(x - 5), k(118), k(x + 3), k(128)), fill=(255, 255, 255, 255))
        d.arc((k(120), k(150), k(160), k(180)), 20, 160, fill=ink, width=k(5))
        save(path, down(im, w, h))


# --- items ----------------------------------------------------------------------------

# Chips drawn light so the tint the game gives them reads; the glyph comes
# from the packaged emoji font.
ITEM_CHIPS = {
    "WeaponItemChip": "\u2694\ufe0f",
    "ArmorItemChip": "\U0001f6e1\ufe0f",
    "CoinItemChip": "\U0001fa99",
    "ColorBigItemChip": "\U0001f48e",
    "ColorSmallItemChip": "\U0001f52e",
    "AttackItemChip": "\U0001f4a5",
    "BuffItemChip": "\u2b06\ufe0f",
    "StatusItemChip": "\U0001f308",
    "DebuffItemChip": "\u2b07\ufe0f",
    "RecoverItemChip": "\u2764\ufe0f",
    "UseItemChip": "\U0001f9ea",
}


def disc(size, fill, rim=(40, 30, 50, 255), rim_width=0.06):
    im = canvas(size, size)
    d = ImageDraw.Draw(im)
    r = size * SS
    d.ellipse((r * 0.06, r * 0.06, r * 0.94, r * 0.94), fill=fill, outline=rim, width=int(r * rim_width))
    return down(im, size, size)


def item_pictures():
    size = 128
    for name, glyph in ITEM_CHIPS.items():
        im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        im.alpha_composite(disc(size, (235, 235, 240, 255)))
        g = with_outline(emoji(glyph, 84, grey=True), 2)
        im.alpha_composite(g, ((size - g.width) // 2, (size - g.height) // 2))
        save("Sprite/Item/" + name, im)

    master = "Sprite/Item/master/"
    # The tinted back of an equipment picture and its drawn design on top.
    save(master + "weapon_color_01", disc(size, (250, 250, 250, 255)))
    save(master + "armor_color_01", disc(size, (250, 250, 250, 255)))
    # Colour stones: a white gem tinted to its channels, and the rainbow one.
    gem = with_outline(emoji("\U0001f48e", 104, grey=True), 3)
    back = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    back.alpha_composite(gem, ((size - gem.width) // 2, (size - gem.height) // 2))
    save(master + "item_dreamcrystal_color_01", back)
    sparkle = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    star = emoji("\u2728", 48)
    sparkle.alpha_composite(star, (size - 56, 4))
    save(master + "item_dreamcrystal_01", sparkle)
    rainbow = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    rainbow.alpha_composite(with_outline(emoji("\U0001f48e", 104), 3), (10, 10))
    rainbow.alpha_composite(star, (size - 56, 4))
    save(master + "item_dreamcrystal_02", rainbow)
    for kind, glyph in (("seed", "\U0001f331"), ("flower", "\U0001f33c"), ("fruit", "\U0001f34e")):
        save(master + "item_%s_color_01" % kind, disc(size, (250, 250, 250, 255)))
        top = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        g = with_outline(emoji(glyph, 92), 2)
        top.alpha_composite(g, ((size - g.width) // 2, (size - g.height) // 2))
        save(master + "item_%s_01" % kind, top)

    # Skill pieces: an icon at the back, a tinted ring (variant 02) and its
    # drawn rim (variant 01) on top; frames differ by kind of skill.
    skill = "Sprite/Item/skill/"
    shapes = {1: 4, 2: 0, 3: 3, 4: 6}  # corners: 0 is round
    for frame, corners in shapes.items():
        for variant in (1, 2):
            im = canvas(size, size)
            d = ImageDraw.Draw(im)
            r = size * SS
            outer = polygon(corners, r / 2, r / 2, r * 0.46, -90 if corners != 4 else -45)
            inner = polygon(corners, r / 2, r / 2, r * 0.30, -90 if corners != 4 else -45)
            if variant == 2:
                ring = Image.new("L", im.size, 0)
                rd = ImageDraw.Draw(ring)
                draw_shape(rd, outer, corners, r, 255)
                draw_shape(rd, inner, corners, r, 0)
                im.paste((245, 245, 245, 255), (0, 0), ring)
            else:
                draw_shape(d, outer, corners, r, None, outline=(40, 30, 50, 255), width=int(r * 0.035))
                draw_shape(d, inner, corners, r, None, outline=(40, 30, 50, 255), width=int(r * 0.025))
                # A glint on the rim.
                d.ellipse((r * 0.24, r * 0.16, r * 0.34, r * 0.26), fill=(255, 255, 255, 200))
            save(skill + "skill_frame_%02d_%02d" % (frame, variant), down(im, size, size))
    icons = {1: "\u2694\ufe0f", 2: "\U0001f4aa", 3: "\U0001f6e1\ufe0f", 4: "\U0001f4a8", 5: "\U0001f494",
             6: "\U0001f4a2", 7: "\u23f3", 8: "\U0001f49a"}
    for n, glyph in icons.items():
        im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        im.alpha_composite(disc(size, (60, 50, 80, 255), rim=(30, 24, 40, 255)))
        g = emoji(glyph, 88)
        im.alpha_composite(g, ((size - g.width) // 2, (size - g.height) // 2))
        save(skill + "skill_icon_%02d" % n, im)

    # The light under an item lying on the floor, and its shadow.
    w, h = size_of("Sprite/Item/Shadow", (128, 32))
    save("Sprite/Item/Shadow", soft_ellipse(w, h, (0, 0, 0), 200))
    w, h = size_of("Sprite/Item/Drop", (40, 40))
    save("Sprite/Item/Drop", soft_ellipse(w, h, (255, 255, 255), 255))


def polygon(corners, cx, cy, radius, start):
    if corners == 0:
        return (cx - radius, cy - radius, cx + radius, cy + radius)
    return [(cx + radius * math.cos(math.radians(start + 360 * i / corners)),
             cy + radius * math.sin(math.radians(start + 360 * i / corners))) for i in range(corners)]


def draw_shape(d, shape, corners, r, fill, outline=None, width=0):
    if corners == 0:
        d.ellipse(shape, fill=fill, outline=outline, width=width)
    else:
        d.polygon(shape, fill=fill, outline=outline, width=width)


def soft_ellipse(w, h, rgb, peak):
    ys, xs = np.mgrid[0:h, 0:w]
    dx = (xs + 0.5 - w / 2) / (w / 2)
    dy = (ys + 0.5 - h / 2) / (h / 2)
    a = np.clip(1 - np.sqrt(dx * dx + dy * dy), 0, 1) ** 0.8
    arr = np.zeros((h, w, 4), np.uint8)
    arr[..., 0], arr[..., 1], arr[..., 2] = rgb
    arr[..., 3] = (a * peak).astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def effects_and_masks():
    w, h = size_of("Sprite/Effect/TouchEffect", (80, 80))
    im = canvas(w, h)
    d = ImageDraw.Draw(im)
    d.ellipse((SS * 4, SS * 4, (w - 4) * SS, (h - 4) * SS), outline=(255, 255, 255, 255), width=SS * 5)
    glow = down(im, w, h)
    glow.alpha_composite(soft_ellipse(w, h, (255, 255, 255), 90))
    save("Sprite/Effect/TouchEffect", glow)
    # Masks: only their shape counts; the map's is a round window.
    for path, rgb in (("Sprite/MapMask", (0, 0, 0)), ("Sprite/MaskBase", (255, 255, 255))):
        w, h = size_of(path, (256, 256))
        save(path, Image.new("RGBA", (w, h), rgb + (255,)))


def pad_pictures():
    """The move pad: a see-through cell the game tints (dark while pressed), an arrow and the centre's dot."""
    w = h = 88
    big = canvas(w, h)
    d = ImageDraw.Draw(big)
    d.rounded_rectangle((SS * 3, SS * 3, (w - 3) * SS, (h - 3) * SS), 16 * SS, fill=(40, 46, 80, 150),
                        outline=(200, 210, 240, 200), width=SS * 3)
    save("Sprite/UI/PadCell", down(big, w, h))
    w = h = 44
    big = canvas(w, h)
    d = ImageDraw.Draw(big)
    k = SS
    arrow = [(22 * k, 4 * k), (40 * k, 24 * k), (29 * k, 24 * k), (29 * k, 40 * k), (15 * k, 40 * k), (15 * k, 24 * k),
             (4 * k, 24 * k)]
    d.polygon(arrow, fill=(255, 255, 255, 255), outline=(30, 30, 50, 255), width=2 * k)
    up = down(big, w, h)
    # One picture per direction, turned counter-clockwise from up.
    for name, turn in (("Up", 0), ("UpLeft", 45), ("Left", 90), ("DownLeft", 135), ("Down", 180),
                       ("DownRight", 225), ("Right", 270), ("UpRight", 315)):
        save("Sprite/UI/PadArrow" + name, up.rotate(turn, resample=Image.BICUBIC))
    big = canvas(w, h)
    ImageDraw.Draw(big).ellipse((12 * k, 12 * k, 32 * k, 32 * k), fill=(255, 255, 255, 255), outline=(30, 30, 50, 255),
                                width=2 * k)
    save("Sprite/UI/PadCentre", down(big, w, h))


# The pictures of tabs, in the colours their layouts gave the plain shapes
# they replace: the game tints a tab white, and dark while it is pressed.
TABS = {
    "Sprite/UI/TabOrange": (217, 140, 51),
    "Sprite/UI/TabDark": (77, 71, 97),
    "Sprite/UI/TabGold": (242, 184, 77),
    "Sprite/UI/TabSlate": (77, 71, 107),
}


def tab_pictures():
    w, h = 200, 64
    for path, rgb in TABS.items():
        top = tuple(min(255, int(c * 1.18 + 12)) for c in rgb)
        bottom = tuple(int(c * 0.82) for c in rgb)
        plate = to_image(gradient(w, h, top, bottom))
        shape = Image.new("L", (w * SS, h * SS), 0)
        ImageDraw.Draw(shape).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), 12 * SS, fill=255)
        plate.putalpha(shape.resize((w, h), Image.LANCZOS))
        rim = canvas(w, h)
        ImageDraw.Draw(rim).rounded_rectangle((SS, SS, (w - 1) * SS, (h - 1) * SS), 12 * SS,
                                              outline=tuple(min(255, c + 70) for c in rgb) + (200,), width=SS * 2)
        plate.alpha_composite(down(rim, w, h))
        save(path, plate)


def slot_picture():
    """An item slot of the bag: a sunken cell with a light rim, shown under the item's picture."""
    w = h = 120
    cell = to_image(gradient(w, h, (44, 38, 64), (70, 62, 96)))
    shape = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), 10 * SS, fill=255)
    cell.putalpha(shape.resize((w, h), Image.LANCZOS))
    rim = canvas(w, h)
    ImageDraw.Draw(rim).rounded_rectangle((SS * 2, SS * 2, (w - 2) * SS, (h - 2) * SS), 10 * SS,
                                          outline=(170, 160, 210, 230), width=SS * 3)
    cell.alpha_composite(down(rim, w, h))
    save("Sprite/UI/ItemSlot", cell)


def main():
    damage_digits()
    backgrounds()
    title_logo()
    run_end_banners()
    pad_pictures()
    tab_pictures()
    slot_picture()
    stand_images()
    item_pictures()
    effects_and_masks()


if __name__ == "__main__":
    main()
