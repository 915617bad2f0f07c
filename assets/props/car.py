"""A small hatchback in four paints (car_red, car_white, car_blue, car_grey): 1.8 m wide, 4.1 m
long, its origin on the road under its middle, its front towards -Y (the game's +Z)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

PAINTS = {
    "car_red": (0.72, 0.12, 0.1),
    "car_white": (0.88, 0.88, 0.86),
    "car_blue": (0.14, 0.28, 0.58),
    "car_grey": (0.3, 0.31, 0.33),
}

for name, paint_rgb in PAINTS.items():
    c.reset()
    paint = c.material(paint_rgb, rough=0.35)
    glass = c.material((0.12, 0.16, 0.2))
    tyre = c.material((0.05, 0.05, 0.05))
    rim = c.material((0.7, 0.7, 0.72))
    chrome = c.material((0.55, 0.56, 0.58))
    lamp = c.material((1.0, 0.95, 0.8), emit=(0.6, 0.58, 0.5))
    tail = c.material((0.7, 0.05, 0.05), emit=(0.3, 0.02, 0.02))

    c.box((1.78, 4.05, 0.55), (0, 0, 0.62), paint, bevel=0.1)  # lower body
    c.box((1.6, 2.2, 0.5), (0, 0.35, 1.1), paint, bevel=0.12)  # cabin
    c.box((1.5, 0.05, 0.4), (0, -0.77, 1.12), glass, rot=(-35, 0, 0))  # windscreen
    c.box((1.5, 0.05, 0.36), (0, 1.46, 1.12), glass, rot=(20, 0, 0))  # rear window
    for x in (-0.805, 0.805):
        c.box((0.02, 0.85, 0.34), (x, -0.05, 1.13), glass)  # front side windows
        c.box((0.02, 0.75, 0.34), (x, 0.9, 1.13), glass)  # rear side windows
    c.box((1.6, 0.08, 0.12), (0, -2.03, 0.45), chrome, bevel=0.02)  # bumpers
    c.box((1.6, 0.08, 0.12), (0, 2.03, 0.45), chrome, bevel=0.02)
    for x in (-0.62, 0.62):
        c.box((0.3, 0.04, 0.12), (x, -2.02, 0.72), lamp, keep=True)
        c.box((0.28, 0.04, 0.12), (x, 2.02, 0.74), tail, keep=True)
    for x in (-0.8, 0.8):
        for y in (-1.3, 1.3):
            c.cylinder(0.33, 0.22, (x, y, 0.33), tyre, rot=(0, 90, 0), segments=16)
            c.cylinder(0.2, 0.23, (x, y, 0.33), rim, rot=(0, 90, 0), segments=10)
    c.finish(name, texture=256, ao_distance=0.5)
