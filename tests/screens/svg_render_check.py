#!/usr/bin/env python3
"""Renders drawings, a text screen page and printed report sheets drawn by wymo-screens with a
real SVG renderer and checks where the ink lands: outlines of the wide pen stay solid at every
scale, and frames and texts stay inside the picture.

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


def text(x, y, height, t):
    """An 'S' command: the text t at (x, y), its height before the converter's factor 1.45."""
    return command("S", x, y) + fixed(height, 5, 4) + fixed(0, 6, 3) + f"{len(t):2d}\n" + t + "\n"


def view_box(svg):
    """The (x, y, width, height) of an SVG's view box."""
    text = open(svg, encoding="utf-8").read()
    i = text.index('viewBox="') + len('viewBox="')
    return tuple(float(v) for v in text[i:text.index('"', i)].split())


def ink_box(img, rows=None):
    """(left, top, right, bottom) of the ink in the given rows (all when None), or None."""
    rows = range(len(img)) if rows is None else rows
    points = [(x, y) for y in rows for x, v in enumerate(img[y]) if v < DARK]
    if not points:
        return None
    return (min(p[0] for p in points), min(p[1] for p in points), max(p[0] for p in points),
            max(p[1] for p in points))


def render(tool, work, name, body, svg_args, size):
    """Converts the command file body, draws it as `svg_args` ask ("export": the fixed-width
    picture; else the arguments of svg) and renders the SVG to a PNG of the size (a height of
    None keeps the picture's proportions)."""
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
    height = ["-h", str(size[1])] if size[1] else []
    subprocess.run(["rsvg-convert", "-w", str(size[0])] + height + ["-b", "white", svg, "-o", png], check=True)
    return read_png(png)


def full_lines(img, box):
    """The rows and the columns of the box (left, top, right, bottom) that are dark along at least
    nine tenths of its width or height."""
    left, top, right, bottom = box
    rows = [y for y in range(top, bottom + 1)
            if sum(img[y][x] < DARK for x in range(left, right + 1)) >= 0.9 * (right - left + 1)]
    cols = [x for x in range(left, right + 1)
            if sum(img[y][x] < DARK for y in range(top, bottom + 1)) >= 0.9 * (bottom - top + 1)]
    return rows, cols


def outlines_and_texts(tool, work, checks):
    """Outlines: a drawing of 100 x 60 units with a frame on its extent and a bundle section
    inside, both in the wide pen, and a thin centre line. In each picture every pen is at least
    one unit wide, the frame's four sides are solid ink at the outside of the ink, and so is the
    section's bottom side.
    Texts: a drawing of 40 x 20 units whose top is the top of the word "BUNDLE" (its reference
    point one text height below, as the extent allows for a text), the same word lower down
    reaching past the right edge (a text's width does not enter the extent), and a base line.
    Both words show whole: as tall and as wide as each other."""
    frame = (command("M", 0, 0) + command("D", 100, 0) + command("D", 100, 60) + command("D", 0, 60) +
             command("D", 0, 0))
    section = (command("M", 20, 10) + command("D", 80, 10) + command("D", 80, 40) + command("D", 20, 40) +
               command("D", 20, 10))
    outline = (command("L", 1) + frame + section + command("L", 2) + command("M", 20, 25) + command("D", 80, 25) +
               command("T"))
    # (name, how it is drawn, PNG size): the default picture, where the wide pen's 10 thousandths
    # of a unit come to 0.08 px; a small one; the fixed-width export at a tenth of its units.
    for name, how, size in [("OUTLINE", ["1"], (800, 600)), ("OUTSMALL", ["1", "200", "150"], (200, 150)),
                            ("OUTEXPORT", ["export"], (1000, None))]:
        img = render(tool, work, name, outline, how, size)
        svg = open(os.path.join(work, name + ".svg"), encoding="utf-8").read()
        widths = [float(w[:w.index('"')]) for w in svg.split('stroke-width="')[1:]]
        checks.expect(widths and min(widths) >= 1, f"{name}: every pen at least one unit wide: {sorted(set(widths))}")
        box = ink_box(img)
        if box is None:
            checks.expect(False, f"{name}: no ink at all")
            continue
        left, top, right, bottom = box
        rows, cols = full_lines(img, box)
        checks.expect(rows and min(rows) <= top + 1 and max(rows) >= bottom - 1,
                      f"{name}: the frame's top and bottom sides at the ink's {top} and {bottom}: rows {rows}")
        checks.expect(cols and min(cols) <= left + 1 and max(cols) >= right - 1,
                      f"{name}: the frame's left and right sides at the ink's {left} and {right}: columns {cols}")
        # The section's bottom side, at y = 10 of 60: dark across the middle of the section.
        y = top + round((bottom - top) * 50 / 60)
        width = right - left
        row = [min(img[yy][x] for yy in (y - 1, y, y + 1)) for x in range(left + width * 25 // 100,
                                                                          left + width * 75 // 100)]
        checks.expect(all(v < DARK for v in row), f"{name}: the section's outline broken near row {y}")

    words = (command("L", 1) + command("M", 0, 0) + command("D", 40, 0) +
             text(1, 20 - 1.45 * 4, 4, "BUNDLE") + text(30, 4, 4, "BUNDLE") + command("T"))
    for name, how, size in [("WORDS", ["1", "800", "400"], (800, 400)), ("WORDSEXPORT", ["export"], (1000, None))]:
        img = render(tool, work, name, words, how, size)
        box = ink_box(img)
        if box is None:
            checks.expect(False, f"{name}: no ink at all")
            continue
        # The base line is the lowest ink; the upper word lies in the top third of what is above
        # it, the lower word below that.
        base = box[3]
        upper = ink_box(img, range(box[1], box[1] + (base - box[1]) // 3))
        lower = ink_box(img, range(box[1] + (base - box[1]) // 3, base - 3))
        ok = upper and lower
        checks.expect(ok and upper[1] > 0 and upper[2] < len(img[0]) - 1 and lower[2] < len(img[0]) - 1,
                      f"{name}: a word at the picture's edge: upper {upper}, lower {lower}")
        checks.expect(ok and abs((upper[3] - upper[1]) - (lower[3] - lower[1])) <= 1 and
                      abs((upper[2] - upper[0]) - (lower[2] - lower[0])) <= 1,
                      f"{name}: the two words differ in size: upper {upper}, lower {lower}")


def render_svg(svg, work, name, region):
    """The part (x0, y0, w, h) of an SVG, in its own units, rendered at one pixel a unit."""
    x0, y0, w, h = region
    text = open(svg, encoding="utf-8").read()
    start = text.index("<svg ")
    end = text.index(">", start)
    root = text[start:end]
    for attr in ("width", "height", "viewBox"):
        i = root.index(attr + '="')
        j = root.index('"', i + len(attr) + 2)
        root = root[:i] + root[j + 1:]
    root += f' width="{w}" height="{h}" viewBox="{x0} {y0} {w} {h}"'
    part = os.path.join(work, name + ".svg")
    with open(part, "w", encoding="utf-8") as f:
        f.write(text[:start] + root + text[end:])
    png = os.path.join(work, name + ".png")
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-b", "white", part, "-o", png], check=True)
    return read_png(png)


def cp437(text):
    return text.encode("cp437")


def screen_page(tool, work, checks):
    """A page of the text screen at 800 x 500: cells 10 x 20 with a margin of 5."""
    prog = os.path.join(work, "prog")
    os.makedirs(os.path.join(prog, "DAT", "LAN"), exist_ok=True)
    rows = [" " * 79 + " " for _ in range(24)]

    def put(r, c, t):
        rows[r] = rows[r][:c] + t + rows[r][c + len(t):]

    put(0, 2, "Screen check")
    put(2, 20, "\u250c" + "\u2500" * 9 + "\u2510")
    put(3, 20, "\u2502" + " " * 9 + "\u2502")
    put(4, 20, "\u2502" + " " * 9 + "\u2502")
    put(5, 10, "----")
    put(5, 20, "\u2514" + "\u2500" * 9 + "\u2518")
    put(8, 0, " " * 79 + "X")
    record = cp437("\n" + " " * 13 + "\n" + "\n".join(rows) + "\n")
    with open(os.path.join(prog, "DAT", "LAN", "CHEK.ENG"), "wb") as f:
        f.write(record)
    with open(os.path.join(prog, "DAT", "LAN", "CHEKINDX.ENG"), "wb") as f:
        f.write(b"\0\0\0\0")
    svg = os.path.join(work, "screen.svg")
    shown = subprocess.run([tool, "page", "CHEK0001", "", "--program", prog, "--report",
                            os.path.join(work, "SCREEN.QZO"), "--svg", svg],
                           check=True, stdout=subprocess.PIPE).stdout.decode("utf-8")
    checks.expect("\u250c\u2500" in shown and "Screen check" in shown, "the text form shows the page")
    img = render_svg(svg, work, "screen_full", (0, 0, 800, 500))
    # "----" in columns 10-13 of row 5: from the centre of column 10 (110) to that of 13 (140).
    ok = False
    for y in (109, 110, 111):
        cols = [x for x in range(100, 151) if img[y][x] < DARK]
        if cols and abs(min(cols) - 110) <= 1 and abs(max(cols) - 140) <= 1 and len(cols) >= 29:
            ok = True
    checks.expect(ok, "row 110 dark from x 110 to 140 only")
    # The box's left side in column 20: x 210, from the corner's centre in row 2 to row 5's.
    ok = False
    for x in (209, 210, 211):
        ys = [y for y in range(30, 130) if img[y][x] < DARK]
        if ys and abs(min(ys) - 50) <= 1 and abs(max(ys) - 110) <= 1:
            ok = True
    checks.expect(ok, "column 210 dark from y 50 to 110")
    checks.expect(any(all(img[y][x] < DARK for x in range(800)) for y in (458, 459, 460)),
                  "the row-22 rule across the width in row 459")


def report_line(text, control=" ", marks=""):
    return (text.ljust(80)[:80] + "\t" + control + marks + "\r\n").encode("cp437")


def printed_sheets(tool, work, checks):
    env = dict(os.environ)
    config = os.path.join(work, "config")
    os.makedirs(os.path.join(config, "wymo"), exist_ok=True)
    env["XDG_CONFIG_HOME"] = config
    settings = os.path.join(config, "wymo", "QLAMSCRN.INI")
    if os.path.exists(settings):
        os.remove(settings)

    # One page a sheet: a sheet of 2100 x 2970 less a margin of 100 on every side, the page's
    # grid 80 x 62 cells of 55 x 110 mapped into the 1900 x 2770 left.
    report = os.path.join(work, "PRINT1.QZO")
    lines = [report_line("  Printed page", "1")]
    for r in range(1, 12):
        if r == 4:
            lines.append(report_line(" " * 74 + "12345", " ", " " * 78 + "}"))
        elif r == 9:
            lines.append(report_line("  Underlined", "u"))
        else:
            lines.append(report_line(""))
    with open(report, "wb") as f:
        f.write(b"".join(lines))
    sheets = subprocess.run([tool, "print", report], check=True, env=env,
                            stdout=subprocess.PIPE).stdout.decode().split()
    checks.expect(len(sheets) == 1, f"one sheet: {sheets}")
    # 'u' on row 9: y = 100 + 1100 x 2770 / 6820 = 547, from the margin at 100 to
    # 100 + 4318 x 1900 / 4400 = 1965; nothing left of the margin.
    img = render_svg(sheets[0], work, "sheet1_rule", (0, 537, 2100, 20))
    ok = False
    for y in (9, 10, 11):
        xs = [x for x in range(2100) if img[y][x] < DARK]
        if xs and abs(min(xs) - 100) <= 1 and abs(max(xs) - 1965) <= 1 and len(xs) >= 1860:
            ok = True
    checks.expect(ok, "row 547 dark from x 100 to 1965")
    img = render_svg(sheets[0], work, "sheet1_margin", (0, 0, 99, 2970))
    checks.expect(all(v > LIGHT for row in img for v in row), "the left margin blank")
    # The '}' value of row 4 (y 279 to 323) ends at the right edge of column 78:
    # 100 + 4345 x 1900 / 4400 = 1976.
    img = render_svg(sheets[0], work, "sheet1_value", (0, 272, 2100, 60))
    xs = [x for row in img for x in range(2100) if row[x] < DARK]
    checks.expect(xs and 1976 - 26 <= max(xs) <= 1976, f"the value's last ink at {max(xs) if xs else None}")

    # Two pages a sheet, landscape 2970 x 2100: the divider at 80 x 2970 / 160 = 1485 from
    # 2 x 2100 / 62 = 68 to 61 x 2100 / 62 = 2066; the right page's text right of it.
    with open(settings, "w") as f:
        f.write("[Print Format]\nOutput=2 per 1\n")
    report = os.path.join(work, "PRINT2.QZO")
    with open(report, "wb") as f:
        for title in ("Left page", "Right page", "Third page"):
            f.write(report_line("  " + title, "1") + report_line("  text of " + title))
    sheets = subprocess.run([tool, "print", report], check=True, env=env,
                            stdout=subprocess.PIPE).stdout.decode().split()
    checks.expect(len(sheets) == 2, f"two sheets: {sheets}")
    img = render_svg(sheets[0], work, "sheet2_divider", (1475, 0, 21, 2100))
    ok = False
    for x in (9, 10, 11):
        ys = [y for y in range(2100) if img[y][x] < DARK]
        if ys and abs(min(ys) - 68) <= 1 and abs(max(ys) - 2066) <= 1 and len(ys) >= 1990:
            ok = True
    checks.expect(ok, "the divider in column 1485 from y 68 to 2066")
    img = render_svg(sheets[0], work, "sheet2_right", (1490, 80, 1300, 80))
    checks.expect(any(v < DARK for row in img for v in row), "the right page's text right of the divider")
    img = render_svg(sheets[1], work, "sheet3_right", (1490, 80, 1300, 80))
    checks.expect(all(v > LIGHT for row in img for v in row), "the second sheet's right half empty")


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

    # The export of a 10 x 5 drawing spans 9800 units from x 80, y = 5 at 0 and y = 0 at 4900:
    # its box (0, -6, 9886, 4906) holds the wide pen's lines, a pixel wide at 96 pixels an inch
    # (10.42 units). At a tenth of a unit a pixel, x = 5 lands at (5 x 980 + 80) / 10 = 498 and
    # y = 3 at (4900 - 2940 + 6) / 10 = 196.6.
    body = command("M", 5, 0) + command("D", 5, 5) + command("M", 0, 3) + command("D", 10, 3) + command("T")
    img = render(tool, work, "EXPORT", body, ["export"], (989, 491))
    checks.expect(view_box(os.path.join(work, "EXPORT.svg")) == (0, -6, 9886, 4912), "the export's box")
    cols = [x for x in range(989) if img[100][x] < DARK]
    rows = [y for y in range(491) if img[y][300] < DARK]
    checks.expect(cols and min(cols) >= 497 and max(cols) <= 499, f"x = 5 in columns {cols}")
    checks.expect(rows and min(rows) >= 195 and max(rows) <= 198, f"y = 3 in rows {rows}")
    # The thin (dotted) pen of the export is a pixel wide at the picture's size too: a tube
    # circle of radius 2 (some 1200 pixels round) shows as a ring of dark dots, not a faint one.
    body = (command("M") + command("D", 10, 0) + command("D", 10, 5) + command("L", 2) + command("C", 5, 2.5) +
            arc(-2, 0, 360) + command("T"))
    img = render(tool, work, "THIN", body, ["export"], (989, 491))
    dark = sum(1 for row in img[50:440] for v in row[300:700] if v < DARK)
    checks.expect(dark > 300, f"the thin pen's ring shows {dark} dark pixels")

    outlines_and_texts(tool, work, checks)

    screen_page(tool, work, checks)
    printed_sheets(tool, work, checks)

    for f in checks.failures:
        print("FAILED:", f)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
