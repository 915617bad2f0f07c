"""A street lamp: a dark green cast post on a fluted base, an arm and a lantern head, 4.2 m high,
its origin on the pavement; the arm reaches towards -Y (the game's +Z, over the road)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
iron = c.material((0.1, 0.2, 0.16))
dark = c.material((0.06, 0.08, 0.07))
glass = c.material((0.95, 0.92, 0.78), emit=(0.35, 0.32, 0.22))

c.cylinder(0.16, 0.5, (0, 0, 0.25), iron, segments=12, radius2=0.1, bevel=0.01)
c.cylinder(0.18, 0.06, (0, 0, 0.03), dark, segments=12)
c.cylinder(0.055, 3.6, (0, 0, 2.3), iron, segments=10, radius2=0.045)
c.cylinder(0.08, 0.08, (0, 0, 4.1), dark, segments=10)
c.box((0.05, 0.7, 0.05), (0, -0.35, 4.0), iron, bevel=0.01)
c.cylinder(0.03, 0.14, (0, -0.68, 3.92), dark, segments=8)
c.cylinder(0.13, 0.06, (0, -0.68, 3.84), dark, segments=6, radius2=0.05)
c.cylinder(0.1, 0.22, (0, -0.68, 3.7), glass, segments=6, radius2=0.13, keep=True)
c.cylinder(0.06, 0.03, (0, -0.68, 3.58), dark, segments=6)
c.finish("lamp_post", texture=128, ao_distance=0.3)
