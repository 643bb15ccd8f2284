#!/usr/bin/env python3
"""Writes the 3-D window's model of the Pellix module: liti8.x (DirectX text mesh) and its
four textures (24-bit BMP), into the directory given as the only argument.

The model is drawn in the 3-D window's own axes (left-handed: x right, y up, z forward, into
the screen), so the module lies in its file orientation when roll, pitch and heading are 0:
board level, its front (the body's x axis, where the module points) away from the viewer,
its right side (body y) to the right, its underside (body z) down.

Parts, one material each:
  board      green circuit board; on top, the letters "X" and "Y" beside their arrows, the
             name, traces and four mounting holes
  chip       the sensor chip in the middle of the board, pin-1 dot at its front left corner
  connector  the pin header at the back edge, facing the viewer at rest
  axis       three arrows: red X forward, green Y right, blue Z down (the body axes)

Every face is unlit, so each side of a part takes its own shade from the texture: top
brightest, then right, front, left, back, bottom darkest. That keeps edges readable.
The whole model stays within 0.95 of the origin: the camera sits 4 units away and the far
plane is 5 units from it, so anything further than 1 unit from the origin would be clipped
at some attitude.

Standard library only; the output is the same on every run.
"""
import math
import os
import struct
import sys


# ---------------------------------------------------------------- pictures


class Picture:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if 0 <= x < self.w and 0 <= y < self.h and (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = colour

    def text(self, x, y, s, scale, colour):
        for ch in s:
            rows = GLYPHS[ch]
            for gy, bits in enumerate(rows):
                for gx, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                                  y + (gy + 1) * scale, colour)
            x += 6 * scale

    def save_bmp(self, path):
        assert self.w % 4 == 0  # rows need no padding
        data = bytearray()
        for y in range(self.h - 1, -1, -1):  # BMP rows run bottom-up
            for r, g, b in self.px[y]:
                data += bytes((b, g, r))
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data),
                           2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)


# 5 x 7 capitals for the silkscreen and the chip marking
GLYPHS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def shade(colour, f):
    return tuple(min(255, int(round(c * f))) for c in colour)


# The side faces of a part are flat shades of its colour, one block each in a strip along the
# bottom of its texture (SIDE_ROWS high); the rest of the texture is the picture on its top.
SIDE_ROWS = 64
SIDES = ["up", "right", "front", "left", "back", "bottom"]
SIDE_SHADE = {"up": 1.0, "right": 0.85, "front": 0.75, "left": 0.65, "back": 0.55,
              "bottom": 0.4}


def side_of(direction):
    """The shade block of a face looking along `direction`: by its largest component."""
    k = max(range(3), key=lambda j: abs(direction[j]))
    return [("left", "right"), ("bottom", "up"), ("back", "front")][k][direction[k] > 0]


class Texture:
    """A picture with the texture-space rectangles of one part's faces."""

    def __init__(self, w, h, top, column0=0, width=None):
        self.pic = Picture(w, h)
        self.top = top  # pixel rectangle shown on the top face
        self.column0, self.width = column0, width or w

    def side(self, name):
        i = SIDES.index(name)
        bw = self.width // len(SIDES)
        x0 = self.column0 + i * bw
        return (x0, self.pic.h - SIDE_ROWS, x0 + bw, self.pic.h)

    def paint_sides(self, base, contrast=1.0):
        for name in SIDES:
            f = 1 - (1 - SIDE_SHADE[name]) * contrast
            self.pic.rect(*self.side(name), shade(base, f))

    def column(self, column0, width, top):
        """A view of the same picture for a part that uses one column of it."""
        t = Texture.__new__(Texture)
        t.pic, t.top, t.column0, t.width = self.pic, top, column0, width
        return t


# The pictures keep the proportions of the faces they cover, so the marks are not stretched.
def board_texture():
    # Top face 0.9 wide (x) by 1.6 deep (z): 252 x 448 pixels.
    t = Texture(256, 512, (2, 0, 254, 448))
    pic = t.pic
    green = (28, 128, 56)
    pic.rect(0, 0, 256, 448, green)
    trace = (60, 170, 80)
    # Traces between the chip and the pin header at the back (the bottom of the picture).
    for i in range(6):
        x = 98 + i * 12
        pic.rect(x, 330, x + 3, 392, trace)
    for i in range(4):
        y = 190 + i * 14
        pic.rect(24, y, 72, y + 3, trace)
        pic.rect(184, y, 232, y + 3, trace)
    # Mounting holes: copper ring, dark centre.
    for cx, cy in ((18, 18), (237, 18), (18, 429), (237, 429)):
        pic.disc(cx, cy, 11, (200, 170, 90))
        pic.disc(cx, cy, 6, (12, 30, 16))
    white = (235, 235, 235)
    # The axis letters beside the arrows standing on the board: X at the front, left of the
    # forward arrow; Y at the right edge, behind the right arrow. The name between the chip
    # and the pin header, where neither hides it from a viewer behind the module.
    pic.text(70, 40, "X", 6, white)
    pic.text(200, 246, "Y", 6, white)
    pic.text(56, 292, "PELLIX", 4, white)
    t.paint_sides((40, 150, 70))
    return t


def chip_texture():
    # Top face 0.32 square: the middle 192 x 192 of a 256 x 256 picture.
    t = Texture(256, 256, (32, 0, 224, 192))
    pic = t.pic
    pic.rect(32, 0, 224, 192, (38, 38, 42))
    # Silver leads along the left and right edges of the top.
    for i in range(8):
        y = 12 + i * 22
        pic.rect(32, y, 44, y + 10, (190, 190, 196))
        pic.rect(212, y, 224, y + 10, (190, 190, 196))
    pic.disc(62, 26, 9, (225, 225, 225))  # pin 1: front left
    pic.text(84, 78, "IMU", 5, (215, 215, 215))
    t.paint_sides((70, 70, 78))
    return t


def connector_texture():
    # Top face 0.6 wide by 0.16 deep: 256 x 68 pixels.
    t = Texture(256, 128, (0, 0, 256, 68))
    pic = t.pic
    pic.rect(0, 0, 256, 68, (22, 22, 22))
    gold = (230, 190, 70)
    for row in range(2):
        for i in range(8):
            x = 12 + i * 30
            y = 10 + row * 30
            pic.rect(x, y, x + 16, y + 16, gold)
    t.paint_sides((60, 60, 60))
    # The back of the header, towards the viewer at rest, shows the pin ends.
    x0, y0, x1, y1 = t.side("back")
    for i in range(4):
        x = x0 + 3 + i * 10
        pic.rect(x, y0 + 26, x + 5, y0 + 38, gold)
    return t


AXIS_COLOURS = {"X": (240, 40, 40), "Y": (60, 235, 60), "Z": (50, 90, 255)}
AXIS_WIDTH = 84  # one column of the texture per arrow


def axis_texture():
    t = Texture(256, 128, (0, 0, 0, 0))
    for i, colour in enumerate(AXIS_COLOURS.values()):
        c0 = i * AXIS_WIDTH
        t.pic.rect(c0, 0, c0 + AXIS_WIDTH, 128 - SIDE_ROWS, colour)
        # Thin arrows need little shading, and kept bright they never pass for the board.
        t.column(c0, AXIS_WIDTH, None).paint_sides(colour, contrast=0.4)
    return t


def axis_column(t, name):
    c0 = list(AXIS_COLOURS).index(name) * AXIS_WIDTH
    return t.column(c0, AXIS_WIDTH, (c0, 0, c0 + AXIS_WIDTH, 128 - SIDE_ROWS))


# ---------------------------------------------------------------- geometry


class Mesh:
    def __init__(self):
        self.vertices = []  # (x, y, z, u, v)
        self.faces = []     # (i0, i1, i2, material)

    def triangle(self, corners, uvs, material, outward):
        """Adds a triangle whose front (clockwise, seen from outside) faces `outward`."""
        a, b, c = corners
        e1 = [b[k] - a[k] for k in range(3)]
        e2 = [c[k] - a[k] for k in range(3)]
        n = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
             e1[0] * e2[1] - e1[1] * e2[0])
        # Left-handed axes, clockwise front faces: cross(b - a, c - a) points outwards.
        if sum(n[k] * outward[k] for k in range(3)) < 0:
            corners = (a, c, b)
            uvs = (uvs[0], uvs[2], uvs[1])
        base = len(self.vertices)
        for p, t in zip(corners, uvs):
            self.vertices.append((p[0], p[1], p[2], t[0], t[1]))
        self.faces.append((base, base + 1, base + 2, material))

    def quad(self, corners, uvs, material, outward):
        self.triangle(corners[:3], uvs[:3], material, outward)
        self.triangle((corners[0], corners[2], corners[3]), (uvs[0], uvs[2], uvs[3]),
                      material, outward)


def uv_rect(tex, px_rect, inset=2):
    """Texture coordinates of a pixel rectangle (u right, v down), inset against bleeding."""
    x0, y0, x1, y1 = px_rect
    w, h = tex.pic.w, tex.pic.h
    return ((x0 + inset) / w, (y0 + inset) / h, (x1 - inset) / w, (y1 - inset) / h)


def box(mesh, lo, hi, material, tex):
    """An axis-aligned box. The top face shows tex.top with the front (+z) at the picture's
    top and the right (+x) at its right; every other face shows its flat side block."""
    x0, y0, z0 = lo
    x1, y1, z1 = hi
    u0, v0, u1, v1 = uv_rect(tex, tex.top)
    mesh.quad([(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)],
              [(u0, v0), (u1, v0), (u1, v1), (u0, v1)], material, (0, 1, 0))

    def flat(name, corners, outward):
        a0, b0, a1, b1 = uv_rect(tex, tex.side(name))
        mesh.quad(corners, [(a0, b0), (a1, b0), (a1, b1), (a0, b1)], material, outward)

    flat("bottom", [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0))
    flat("right", [(x1, y1, z0), (x1, y1, z1), (x1, y0, z1), (x1, y0, z0)], (1, 0, 0))
    flat("left", [(x0, y1, z1), (x0, y1, z0), (x0, y0, z0), (x0, y0, z1)], (-1, 0, 0))
    flat("front", [(x1, y1, z1), (x0, y1, z1), (x0, y0, z1), (x1, y0, z1)], (0, 0, 1))
    flat("back", [(x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)], (0, 0, -1))


def pyramid(mesh, base_centre, axis, half, length, material, tex):
    """An arrow head: square base of half-width `half` around base_centre, apex `length`
    further along `axis` (a unit coordinate axis)."""
    k = [i for i in range(3) if axis[i] != 0][0]
    others = [i for i in range(3) if i != k]
    apex = list(base_centre)
    apex[k] += axis[k] * length
    corners = []
    for s1, s2 in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        p = list(base_centre)
        p[others[0]] += s1 * half
        p[others[1]] += s2 * half
        corners.append(tuple(p))
    back = tuple(-a for a in axis)
    a0, b0, a1, b1 = uv_rect(tex, tex.side(side_of(back)))
    mesh.quad(corners, [(a0, b0), (a1, b0), (a1, b1), (a0, b1)], material, back)
    for i in range(4):
        p, q = corners[i], corners[(i + 1) % 4]
        outward = [(p[j] + q[j]) / 2 - base_centre[j] for j in range(3)]
        a0, b0, a1, b1 = uv_rect(tex, tex.side(side_of(outward)))
        mesh.triangle((p, q, tuple(apex)), [(a0, b1), (a1, b1), ((a0 + a1) / 2, b0)],
                      material, tuple(outward))


BOARD, CHIP, CONNECTOR, AXIS = range(4)


def build(textures):
    board, chip, connector, axes = textures
    mesh = Mesh()
    # Board: 37 x 21 mm to scale, 0.1 thick.
    bx, bz, bt = 0.45, 0.80, 0.05
    box(mesh, (-bx, -bt, -bz), (bx, bt, bz), BOARD, board)
    # Sensor chip in the middle.
    box(mesh, (-0.16, bt, -0.16), (0.16, bt + 0.07, 0.16), CHIP, chip)
    # Pin header along the back edge.
    box(mesh, (-0.30, bt, -0.78), (0.30, bt + 0.16, -0.62), CONNECTOR, connector)

    r = 0.035  # half-width of an arrow's shaft
    x, y, z = (axis_column(axes, n) for n in "XYZ")
    box(mesh, (-r, bt, 0.18), (r, bt + 2 * r, 0.72), AXIS, x)
    pyramid(mesh, (0.0, bt + r, 0.72), (0, 0, 1), 0.08, 0.2, AXIS, x)
    box(mesh, (bx, -r, -r), (0.70, r, r), AXIS, y)
    pyramid(mesh, (0.70, 0.0, 0.0), (1, 0, 0), 0.08, 0.2, AXIS, y)
    box(mesh, (-r, -0.62, -r), (r, -bt, r), AXIS, z)
    pyramid(mesh, (0.0, -0.62, 0.0), (0, -1, 0), 0.08, 0.2, AXIS, z)

    for vx, vy, vz, _, _ in mesh.vertices:
        assert math.sqrt(vx * vx + vy * vy + vz * vz) < 0.95, (vx, vy, vz)
    return mesh


MATERIALS = [
    ("board", "pellix_board.bmp", board_texture),
    ("chip", "pellix_chip.bmp", chip_texture),
    ("connector", "pellix_connector.bmp", connector_texture),
    ("axis", "pellix_axes.bmp", axis_texture),
]


def x_file(mesh):
    out = ["xof 0303txt 0032", ""]
    for name, texture, _ in MATERIALS:
        # Diffuse white: the texture gives each part its colours.
        out += [f"Material {name} {{", " 1.000000;1.000000;1.000000;1.000000;;", " 0.000000;",
                " 0.000000;0.000000;0.000000;;", " 0.000000;0.000000;0.000000;;",
                f' TextureFilename {{ "{texture}"; }}', "}", ""]
    out += ["Frame Pellix {", " FrameTransformMatrix {",
            "  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;", " }",
            " Mesh module {", f"  {len(mesh.vertices)};"]
    out += [f"  {x:.6f};{y:.6f};{z:.6f};" + ("," if i + 1 < len(mesh.vertices) else ";")
            for i, (x, y, z, _, _) in enumerate(mesh.vertices)]
    out += [f"  {len(mesh.faces)};"]
    out += [f"  3;{a},{b},{c};" + ("," if i + 1 < len(mesh.faces) else ";")
            for i, (a, b, c, _) in enumerate(mesh.faces)]
    out += ["  MeshMaterialList {", f"   {len(MATERIALS)};", f"   {len(mesh.faces)};"]
    out += [f"   {m}" + ("," if i + 1 < len(mesh.faces) else ";")
            for i, (_, _, _, m) in enumerate(mesh.faces)]
    out += [f"   {{{name}}}" for name, _, _ in MATERIALS]
    out += ["  }", "  MeshTextureCoords {", f"   {len(mesh.vertices)};"]
    out += [f"   {u:.6f};{v:.6f};" + ("," if i + 1 < len(mesh.vertices) else ";")
            for i, (_, _, _, u, v) in enumerate(mesh.vertices)]
    out += ["  }", " }", "}", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_model.py <output directory>")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    textures = [paint() for _, _, paint in MATERIALS]
    for (_, name, _), t in zip(MATERIALS, textures):
        t.pic.save_bmp(os.path.join(out, name))
    with open(os.path.join(out, "liti8.x"), "w") as f:
        f.write(x_file(build(textures)))


if __name__ == "__main__":
    main()
