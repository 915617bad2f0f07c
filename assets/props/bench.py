"""A park bench: wooden slats on two cast iron frames, 1.6 m long, its origin on the ground under
the middle of the seat's front edge... centred; the back rest is at +Y (the game's -Z)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
wood = c.material((0.55, 0.36, 0.2))
wood2 = c.material((0.5, 0.32, 0.18))
iron = c.material((0.1, 0.11, 0.1))

for x in (-0.68, 0.68):
    c.box((0.05, 0.05, 0.45), (x, -0.18, 0.225), iron)  # front leg
    c.box((0.05, 0.05, 0.85), (x, 0.2, 0.425), iron, rot=(-10, 0, 0))  # back leg and rest support
    c.box((0.05, 0.46, 0.05), (x, 0.0, 0.42), iron)  # seat rail
    c.box((0.05, 0.36, 0.04), (x, -0.04, 0.66), iron)  # arm rest
for i in range(4):
    c.box((1.6, 0.08, 0.03), (0, -0.16 + i * 0.1, 0.46), wood if i % 2 else wood2, bevel=0.008)
for i in range(3):
    c.box((1.6, 0.025, 0.08), (0, 0.26 + i * 0.017, 0.6 + i * 0.11), wood2 if i % 2 else wood, rot=(-10, 0, 0),
          bevel=0.008)
c.finish("bench", texture=128, ao_distance=0.2)
