#!/usr/bin/python3
"""Regenerate all Corvane Classic artwork.

Usage (from anywhere):
    /usr/bin/python3 tools/artwork/generate.py [--only icons,logo,product,cover]

Outputs are written into src/gui/lib/images/, src/gui/lib/icons/ and
data/icons/hicolor/ of the repository this script lives in.  The results are deterministic.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True       # keep the source tree clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import appicon  # noqa: E402
import cover    # noqa: E402
import icons    # noqa: E402
import logo     # noqa: E402
import product  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
IMAGES = os.path.join(REPO, "src", "gui", "lib", "images")
ICONS = os.path.join(REPO, "src", "gui", "lib", "icons")
HICOLOR = os.path.join(REPO, "data", "icons", "hicolor")

JOBS = {
    "icons": lambda: icons.render(ICONS),
    "logo": lambda: [logo.render(os.path.join(IMAGES, "vector_logo_short_proto.png"))],
    "product": lambda: [product.render(os.path.join(IMAGES, "blue_quillet.png"))],
    "cover": lambda: [cover.render(os.path.join(IMAGES, "cover_photo.jpg"))],
    "appicon": lambda: appicon.render(HICOLOR),
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", default=",".join(JOBS),
                    help="comma separated subset of: " + ", ".join(JOBS))
    args = ap.parse_args()
    for name in [n.strip() for n in args.only.split(",") if n.strip()]:
        if name not in JOBS:
            ap.error("unknown artwork %r" % name)
        for path in JOBS[name]():
            if path.endswith(".svg"):
                print("%-8s %s  scalable  %d bytes" % (
                    name, os.path.relpath(path, REPO), os.path.getsize(path)))
                continue
            from PIL import Image
            with Image.open(path) as im:
                size = im.size
            print("%-8s %s  %dx%d  %d bytes" % (
                name, os.path.relpath(path, REPO), size[0], size[1],
                os.path.getsize(path)))


if __name__ == "__main__":
    main()
