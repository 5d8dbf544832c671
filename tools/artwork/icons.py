"""Toolbar / button glyphs for Corvane Classic.

All glyphs are designed on a 24-unit grid (2 units of padding on each
side) and rendered at 48x48 px in a single slate colour on transparency.
"""

import os

from artlib import MaskCanvas, colorize, hex_rgb, rotate_pts

GLYPH_COLOUR = "#37474F"
SIZE_PX = 48
UNITS = 24


def _canvas():
    return MaskCanvas(SIZE_PX, SIZE_PX, units_per_px=UNITS / SIZE_PX, ss=8)


def icon_add(c):
    t = 2.3                       # stroke thickness
    c.rrect(12 - t / 2, 4.5, 12 + t / 2, 19.5, 0.45)
    c.rrect(4.5, 12 - t / 2, 19.5, 12 + t / 2, 0.45)


def icon_edit(c):
    # A pencil lying on the diagonal, tip towards the lower left.  Built
    # along a horizontal axis and rotated by -45 degrees around the tip.
    tip = (3.3, 20.7)
    w = 5.0                       # pencil width
    x0, y = tip
    hw = w / 2
    cone = 4.2                    # length of the sharpened cone
    body_end = x0 + 16.4
    gap = 1.35
    cap_len = 3.6

    # sharpened cone + body (one piece)
    body = [(x0, y), (x0 + cone, y - hw), (body_end, y - hw),
            (body_end, y + hw), (x0 + cone, y + hw)]
    c.poly(rotate_pts(body, -45, tip))
    # separate the graphite point from the wood with a thin cut
    lead = 1.75
    cut = [(x0 + lead + 0.0, y - hw * lead / cone - 0.6),
           (x0 + lead + 0.75, y - hw * (lead + 0.75) / cone - 0.6),
           (x0 + lead + 0.75, y + hw * (lead + 0.75) / cone + 0.6),
           (x0 + lead + 0.0, y + hw * lead / cone + 0.6)]
    c.poly(rotate_pts(cut, -45, tip), fill=0)
    # eraser cap with rounded end
    cs = body_end + gap
    ce = cs + cap_len
    r = 1.0
    cap = [(cs, y - hw), (ce - r, y - hw), (ce, y - hw + r),
           (ce, y + hw - r), (ce - r, y + hw), (cs, y + hw)]
    c.poly(rotate_pts(cap, -45, tip))


def icon_delete(c):
    # lid with a handle
    c.rrect(4.6, 5.2, 19.4, 7.2, 0.6)
    c.rrect(9.4, 3.0, 14.6, 5.6, 0.8)
    c.rrect(10.9, 4.2, 13.1, 5.3, 0.2, fill=0)   # hollow handle
    # tapered can with rounded bottom corners
    top, bot = 8.6, 20.8
    c.poly([(6.0, top), (18.0, top), (16.9, bot - 1.2), (7.1, bot - 1.2)])
    c.rrect(7.05, bot - 3.0, 16.95, bot, 1.3)
    # three slots
    for x in (9.55, 12.0, 14.45):
        c.rrect(x - 0.62, 10.8, x + 0.62, 18.0, 0.62, fill=0)


def icon_upload(c):
    t = 2.3
    # arrow head
    c.poly([(12.0, 3.2), (18.6, 9.8), (5.4, 9.8)])
    # shaft
    c.rrect(12 - t / 2, 9.0, 12 + t / 2, 15.6, 0.4)
    # tray
    c.rrect(4.2, 18.3, 19.8, 18.3 + t, 0.6)
    c.rrect(4.2, 14.2, 4.2 + t, 18.3 + t, 0.6)
    c.rrect(19.8 - t, 14.2, 19.8, 18.3 + t, 0.6)


def icon_info(c):
    c.circle(12, 12, 10.0)
    c.circle(12, 7.3, 1.45, fill=0)
    c.rrect(10.8, 10.2, 13.2, 17.6, 0.5, fill=0)


def icon_back(c):
    t = 2.4
    c.line((5.6, 12.0), (19.6, 12.0), t)
    c.line((5.4, 12.0), (11.9, 5.5), t)
    c.line((5.4, 12.0), (11.9, 18.5), t)


ICONS = {
    "add": icon_add,
    "edit": icon_edit,
    "delete": icon_delete,
    "upload": icon_upload,
    "info": icon_info,
    "back": icon_back,
}


def render(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name, fn in ICONS.items():
        c = _canvas()
        fn(c)
        img = colorize(c.result(), hex_rgb(GLYPH_COLOUR))
        path = os.path.join(out_dir, name + ".png")
        img.save(path, optimize=True)
        written.append(path)
    return written
