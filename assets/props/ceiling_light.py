"""A pendant light fitting: a ceiling rose, a rod and a conical enamel shade closed below by a
glowing diffuser. The origin is where it meets the ceiling; it hangs 35 cm down."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
enamel = c.material((0.12, 0.3, 0.26))
brass = c.material((0.72, 0.58, 0.3))
glow = c.material((1.0, 0.97, 0.86), emit=(0.95, 0.9, 0.75))

c.cylinder(0.07, 0.025, (0, 0, -0.0125), brass, segments=16)
c.cylinder(0.008, 0.2, (0, 0, -0.12), brass, segments=8)
c.cylinder(0.05, 0.05, (0, 0, -0.24), brass, segments=12)
c.cylinder(0.24, 0.12, (0, 0, -0.31), enamel, segments=24, radius2=0.06)
c.cylinder(0.235, 0.01, (0, 0, -0.372), glow, segments=24, keep=True)
c.finish("ceiling_light", texture=64, ao_distance=0.1, ground_z=-3.0)
