"""A street litter bin: a slatted green drum on a post with a domed lid, 95 cm high, its origin on
the pavement."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
green = c.material((0.12, 0.32, 0.22))
dark = c.material((0.07, 0.09, 0.08))
band = c.material((0.7, 0.62, 0.3))

c.cylinder(0.045, 0.35, (0, 0, 0.175), dark, segments=8)
c.cylinder(0.2, 0.55, (0, 0, 0.62), green, segments=16, radius2=0.22)
for i in range(12):  # the drum's slats
    a = i * math.pi / 6
    c.box((0.03, 0.02, 0.5), (math.cos(a) * 0.215, math.sin(a) * 0.215, 0.62), dark, rot=(0, 0, math.degrees(a)))
c.cylinder(0.225, 0.04, (0, 0, 0.88), band, segments=16)
c.sphere(0.22, (0, 0, 0.9), dark, scale=(1, 1, 0.35), segments=12)
c.finish("street_bin", texture=64, ao_distance=0.15)
