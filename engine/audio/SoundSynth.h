#pragma once
// The game's sounds, synthesised at start: short, soft and distinct from each other.
#include "engine/audio/AudioClip.h"

namespace qm {

class SoundSynth {
public:
    static constexpr int kRate = 44100;

    static AudioClipPtr click();              // button press
    static AudioClipPtr deliveryChime();      // a delivery has arrived
    static AudioClipPtr clockTick();          // one second of the countdown: tick and silence, loops
    static AudioClipPtr swoosh(int variant);  // 1 or 2
    static AudioClipPtr cash();               // register: two bright dings over a rattle
    static AudioClipPtr music();              // a calm 8-second loop
};

}  // namespace qm
