#!/usr/bin/env python3
"""Renders drawings drawn by wymo-screens with a real SVG renderer and checks where the ink lands.

usage: svg_render_check.py WYMO_SCREENS WORK_FOLDER

Needs rsvg-convert (Debian librsvg2-bin); without it the check is skipped (exit 77). The PNG is
read with the standard library's zlib.
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib

SKIP = 77
DARK = 160   # a pixel whose grey level is below this is ink
LIGHT = 230  # and above this is paper


def fixed(v, w, d):
    return f"{round(v * 10 ** d):{w}d}"


def command(c, x=0.0, y=0.0):
    return c + fixed(x, 8, 4) + fixed(y, 8, 4) + "\n"


def arc(r, start, sweep):
    return fixed(r, 8, 4) + fixed(start, 7, 3) + fixed(sweep, 7, 3) + "\n"


def read_png(path):
    """Grey levels of an 8-bit RGB or RGBA PNG as rows of lists (white paper where transparent)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), f"unexpected PNG form {depth} {ctype}"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    bpp = 3 if ctype == 2 else 4
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        ftype, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        prev = line
        grey = []
        for x in range(width):
            px = line[x * bpp:x * bpp + bpp]
            level = sum(px[:3]) // 3
            if bpp == 4:  # over white paper
                level = (level * px[3] + 255 * (255 - px[3])) // 255
            grey.append(level)
        rows.append(grey)
    return rows


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)


def render(tool, work, name, body, svg_args, size):
    qzd = os.path.join(work, name + ".QZD")
    with open(qzd, "w") as f:
        f.write(body)
    subprocess.run([tool, "convert", qzd], check=True)
    zfd = os.path.join(work, name + ".ZFD")
    svg = os.path.join(work, name + ".svg")
    if svg_args[0] == "export":
        subprocess.run([tool, "export", zfd, name + ".svg"], check=True)
    else:
        with open(svg, "w") as f:
            subprocess.run([tool, "svg", zfd] + svg_args, check=True, stdout=f)
    png = os.path.join(work, name + ".png")
    subprocess.run(["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), "-b", "white", svg, "-o", png],
                   check=True)
    return read_png(png)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    tool, work = sys.argv[1], sys.argv[2]
    if shutil.which("rsvg-convert") is None:
        print("rsvg-convert not found (Debian librsvg2-bin): skipped")
        return SKIP
    os.makedirs(work, exist_ok=True)
    checks = Checks()

    # A 4 x 1 drawing fitted into 400 x 400: 100 px a unit, the drawing from row 150 to 250.
    # x = 1 is column 100; y = 0.5 is row 200; the arc of radius 0.4 (40 px) about (2, 0.5)
    # from 270 to 360 degrees runs below and right of (200, 200), through (228, 228).
    body = (command("M", 1, 0) + command("D", 1, 1) + command("M", 0, 0.5) + command("D", 4, 0.5) +
            command("C", 2, 0.5) + arc(-0.4, 0, -90) + command("T"))
    img = render(tool, work, "FIT", body, ["1", "400", "400"], (400, 400))
    row175 = [x for x in range(400) if img[175][x] < DARK]
    checks.expect(row175 and min(row175) >= 99 and max(row175) <= 101, f"row 175 ink in columns {row175}")
    checks.expect(all(img[y][100] < DARK for y in range(150, 250)), "column 100 dark in rows 150-249")
    checks.expect(all(img[y][100] > LIGHT for y in list(range(0, 149)) + list(range(252, 400))),
                  "column 100 light outside rows 149-251")
    checks.expect(img[200][50] < DARK, "row 200 dark at x = 50")
    checks.expect(img[195][50] > LIGHT and img[205][50] > LIGHT, "rows 195 and 205 light at x = 50")
    near = lambda cx, cy: any(img[y][x] < DARK for y in range(cy - 2, cy + 3) for x in range(cx - 2, cx + 3))
    checks.expect(near(228, 228), "arc ink near (228, 228)")
    checks.expect(not near(172, 172), "no arc ink near (172, 172)")

    # The export of a 10 x 5 drawing spans 9800 units of a 9800 x 3920 box: at 980 x 392 px,
    # x = 5 lands at (5 x 980 + 80) / 10 = 498 and y = 3 at (3920 - 2940 + 980) / 10 = 196.
    body = command("M", 5, 0) + command("D", 5, 5) + command("M", 0, 3) + command("D", 10, 3) + command("T")
    img = render(tool, work, "EXPORT", body, ["export"], (980, 392))
    cols = [x for x in range(980) if img[100][x] < DARK]
    rows = [y for y in range(392) if img[y][300] < DARK]
    checks.expect(cols and min(cols) >= 497 and max(cols) <= 499, f"x = 5 in columns {cols}")
    checks.expect(rows and min(rows) >= 195 and max(rows) <= 197, f"y = 3 in rows {rows}")

    for f in checks.failures:
        print("FAILED:", f)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
