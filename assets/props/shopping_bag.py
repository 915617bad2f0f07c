"""A kraft paper shopping bag with a folded rim and two rope handles: 22 x 12 cm, 28 cm high
with the handles, centred on its middle like the box it replaces."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
kraft = c.material((0.66, 0.48, 0.3))
fold = c.material((0.58, 0.41, 0.25))
rope = c.material((0.92, 0.9, 0.84))
print_ = c.material((0.2, 0.3, 0.55))

c.box((0.22, 0.12, 0.22), (0, 0, -0.03), kraft, bevel=0.004)
c.box((0.224, 0.124, 0.025), (0, 0, 0.07), fold)  # the folded rim
c.box((0.09, 0.002, 0.07), (0, -0.061, -0.04), print_)  # the shop's mark on the front
c.box((0.09, 0.002, 0.07), (0, 0.061, -0.04), print_)
for y in (-0.05, 0.05):
    for x in (-0.05, 0.05):
        c.box((0.008, 0.008, 0.06), (x, y, 0.11), rope, rot=(0, 15 if x < 0 else -15, 0))
    c.box((0.09, 0.008, 0.008), (0, y, 0.14), rope)
c.finish("shopping_bag", texture=64, ao_distance=0.05, ground_z=-0.14)
