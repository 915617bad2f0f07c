"""The card terminal's body, lying on the counter: 9 cm wide, 17 cm long, 4 cm thick, centred on
its middle. The screen end (-Z in the game, +Y here) carries the card slot; the keypad is at the
other end, left of the red clear key the game adds itself."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import common as c  # noqa: E402

c.reset()
shell = c.material((0.17, 0.18, 0.21))
bezel = c.material((0.08, 0.08, 0.09))
key = c.material((0.75, 0.76, 0.78))
slot = c.material((0.02, 0.02, 0.02))

c.box((0.09, 0.17, 0.04), (0, 0, 0), shell, bevel=0.01)
c.box((0.08, 0.07, 0.004), (0, 0.04, 0.02), bezel)  # around the game's screen glass
c.box((0.06, 0.004, 0.006), (0, 0.085, 0.008), slot)  # card slot
for row in range(4):
    for col in range(2):
        c.box((0.016, 0.011, 0.005), (-0.03 + col * 0.021, -0.015 - row * 0.016, 0.021), key)
c.finish("card_terminal", texture=64, ao_distance=0.02, ground_z=-0.02)
