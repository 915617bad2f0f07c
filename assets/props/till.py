"""The shop's till on the counter: drawer, sloped keypad, receipt printer and a display on a post.
Its front (the cashier's side) is -Y; 45 cm wide, 40 cm deep, its body 24 cm high."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
body = c.material((0.16, 0.17, 0.19))
trim = c.material((0.55, 0.57, 0.6))
key = c.material((0.82, 0.82, 0.8))
green = c.material((0.25, 0.7, 0.35))
red = c.material((0.8, 0.22, 0.18))
paper = c.material((0.95, 0.94, 0.9))

c.box((0.45, 0.40, 0.09), (0, 0, 0.045), body, bevel=0.008)
c.box((0.38, 0.01, 0.05), (0, -0.2, 0.045), trim, bevel=0.003)  # the drawer's face
c.box((0.08, 0.012, 0.012), (0, -0.207, 0.05), key)  # its handle
c.box((0.42, 0.24, 0.08), (0, 0.07, 0.13), body, bevel=0.008)
c.box((0.30, 0.20, 0.03), (-0.04, -0.07, 0.14), trim, rot=(-14, 0, 0), bevel=0.004)
for row in range(4):
    for col in range(4):
        mat = green if (row, col) == (0, 3) else red if (row, col) == (1, 3) else key
        y = -0.13 + row * 0.04
        c.box((0.045, 0.03, 0.014), (-0.13 + col * 0.06, y, 0.16 + (y + 0.07) * 0.25), mat, rot=(-14, 0, 0))
c.box((0.1, 0.14, 0.09), (0.16, 0.07, 0.21), body, bevel=0.006)  # receipt printer
c.box((0.07, 0.01, 0.04), (0.16, 0.0, 0.24), paper, rot=(20, 0, 0))
c.cylinder(0.018, 0.12, (0.0, 0.14, 0.23), trim, segments=10)
c.box((0.22, 0.04, 0.12), (0.0, 0.14, 0.33), body, rot=(-12, 0, 0), bevel=0.006)
c.box((0.19, 0.005, 0.09), (0.0, 0.118, 0.335), c.material((0.05, 0.12, 0.1), emit=(0.05, 0.25, 0.18)),
      rot=(-12, 0, 0), keep=True)
c.finish("till", texture=128, ao_distance=0.08)
