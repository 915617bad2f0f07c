"""A leafy plant in a terracotta pot, about 1.1 m tall, its origin on the floor under the pot."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
pot = c.material((0.68, 0.36, 0.24))
rim = c.material((0.62, 0.32, 0.21))
soil = c.material((0.2, 0.14, 0.1))
stem = c.material((0.28, 0.42, 0.18))
leaves = [c.material((0.18, 0.45, 0.2)), c.material((0.24, 0.55, 0.22)), c.material((0.14, 0.38, 0.17))]

c.cylinder(0.16, 0.34, (0, 0, 0.17), pot, segments=16, radius2=0.2)
c.cylinder(0.215, 0.05, (0, 0, 0.345), rim, segments=16)
c.cylinder(0.19, 0.02, (0, 0, 0.36), soil, segments=16)
# Leaves on stems in a spiral, each a flattened ellipsoid tipped outwards.
for i in range(11):
    a = i * 2.4  # golden-angle spiral, radians
    h = 0.55 + 0.05 * (i % 4) + 0.03 * i
    r = 0.12 + 0.02 * (i % 3)
    tilt = 35 + 6 * (i % 3)
    c.cylinder(0.008, h - 0.36, (math.cos(a) * r * 0.5, math.sin(a) * r * 0.5, (h + 0.36) / 2), stem,
               segments=5, rot=(math.degrees(math.sin(a)) * -0.3, math.degrees(math.cos(a)) * 0.3, 0))
    leaf = c.sphere(0.14, (math.cos(a) * (r + 0.1), math.sin(a) * (r + 0.1), h), leaves[i % 3],
                    scale=(1.0, 0.45, 0.08), segments=6)
    leaf.rotation_euler = (0, math.radians(-tilt), a)
c.finish("potted_plant", texture=128, ao_distance=0.2)
