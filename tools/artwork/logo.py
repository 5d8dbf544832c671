"""The short (horizontal) Corvane logo: altimeter-dial mark + wordmark.

Rendered white-on-transparent at 150 px high (the app shows it at 50 px,
so this is 3x) for use on the blue gradient pages.
"""

import math
import os

import numpy as np
from PIL import Image

from artlib import MaskCanvas, blur, font, hex_rgb

HEIGHT = 150
SS = 4

WHITE = (255, 255, 255)
ACCENT = hex_rgb("#FFB84D")          # warm amber "alarm zone"
WORDMARK = "CORVANE"
WORD_FONT = "Lato-Black.ttf"
TRACKING = 0.06                      # extra letter spacing, in em


def _text_layout(fnt, text, tracking_px):
    """Per-glyph x positions with kerning preserved and extra tracking."""
    xs, x = [], 0.0
    for i, ch in enumerate(text):
        xs.append(x)
        if i + 1 < len(text):
            nxt = text[i + 1]
            adv = fnt.getlength(ch + nxt) - fnt.getlength(nxt)
            x += adv + tracking_px
    width = xs[-1] + fnt.getbbox(text[-1])[2]
    return xs, width


def _mark(white, accent, cx, cy, R):
    """Altimeter dial of outer radius R centred on (cx, cy)."""
    ring_w = R * 0.17
    ring_r = R - ring_w / 2
    # outer bezel ring
    white.arc(cx, cy, ring_r, 0, 360, ring_w, caps=None, steps=360)

    # amber warning band hugging the inside of the bezel, 9:30 -> 11:30
    band_w = R * 0.11
    band_r = R - ring_w - R * 0.07 - band_w / 2
    accent.arc(cx, cy, band_r, 197, 256, band_w, caps="round", steps=90)

    # ticks: 12 divisions like a 12 000 ft dial; the zero tick is longer
    tick_out = R - ring_w - R * 0.07
    for i in range(12):
        deg = (-90 + i * 30) % 360
        if 190 <= deg <= 262:           # the amber band replaces these ticks
            continue
        a = math.radians(deg)
        long_tick = i % 3 == 0
        ln = R * (0.20 if long_tick else 0.12)
        w = R * (0.085 if long_tick else 0.06)
        p0 = (cx + tick_out * math.cos(a), cy + tick_out * math.sin(a))
        p1 = (cx + (tick_out - ln) * math.cos(a), cy + (tick_out - ln) * math.sin(a))
        white.line(p0, p1, w, caps="round")

    # needle: long tapered pointer towards ~1:30, with a short tail
    a = math.radians(-90 + 48)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = R * 0.66
    tail = R * 0.22
    base_w = R * 0.105
    pts = [
        (cx + ux * tip, cy + uy * tip),
        (cx + nx * base_w, cy + ny * base_w),
        (cx - ux * tail + nx * base_w * 0.55, cy - uy * tail + ny * base_w * 0.55),
        (cx - ux * tail - nx * base_w * 0.55, cy - uy * tail - ny * base_w * 0.55),
        (cx - nx * base_w, cy - ny * base_w),
    ]
    white.poly(pts)
    white.circle(cx, cy, R * 0.14)
    white.circle(cx, cy, R * 0.055, fill=0)


def render(out_path, height=HEIGHT):
    s = height / 150.0
    R = 64 * s                          # dial radius
    pad = 6 * s                         # room for the soft shadow
    cx, cy = pad + R, height / 2

    fnt_size = 84 * s
    fnt = font(WORD_FONT, int(round(fnt_size * SS)))
    xs, tw = _text_layout(fnt, WORDMARK, TRACKING * fnt_size * SS)
    text_x = cx + R + 27 * s
    width = int(math.ceil(text_x + tw / SS + pad))

    white = MaskCanvas(width, height, 1.0, SS)
    accent = MaskCanvas(width, height, 1.0, SS)
    _mark(white, accent, cx, cy, R)

    # optically centre the caps on the dial centre
    top, bottom = fnt.getbbox("H", anchor="ls")[1], 0
    cap_h = (bottom - top) / SS
    baseline = cy + cap_h / 2
    for x, ch in zip(xs, WORDMARK):
        white.text((text_x + x / SS, baseline), ch, fnt, anchor="ls")

    wm = white.result()
    am = accent.result()
    # the dial artwork must not show white beneath the amber band
    wa = np.asarray(wm, np.float32) / 255
    aa = np.asarray(am, np.float32) / 255
    wa = wa * (1 - aa)

    # soft shadow so the white reads on the lighter lower part of the page
    cover = np.clip(wa + aa, 0, 1)
    sh = blur(cover, 2.2 * s)
    dy = int(round(1.5 * s))
    sh = np.vstack([np.zeros((dy, width), np.float32), sh[:-dy]]) * 0.30

    rgb = np.zeros((height, width, 3), np.float32)
    alpha = np.zeros((height, width), np.float32)
    layers = [((0.02, 0.08, 0.20), sh),
              (tuple(c / 255 for c in WHITE), wa),
              (tuple(c / 255 for c in ACCENT), aa)]
    for col, a in layers:
        col = np.array(col, np.float32)
        # "over" compositing in straight alpha
        out_a = a + alpha * (1 - a)
        safe = np.where(out_a > 0, out_a, 1)
        rgb = (col * a[..., None] + rgb * (alpha * (1 - a))[..., None]) / safe[..., None]
        alpha = out_a
    img = np.dstack([rgb, alpha])
    im = Image.fromarray(np.clip(img * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    im.save(out_path, optimize=True)
    return out_path
