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

    // The shop's sound effects, quieter than the interface's and each its own shape.
    static AudioClipPtr footstep(int variant);  // 0 or 1, left and right: a soft heel on tiles
    static AudioClipPtr doorOpen();             // latch and a short creak
    static AudioClipPtr doorClose();            // a wooden thud and the latch
    static AudioClipPtr boxPickUp();            // cardboard scuff
    static AudioClipPtr boxPutDown();           // a dull cardboard thud
    static AudioClipPtr packPlaced();           // a foil pack's crinkle on a shelf
    static AudioClipPtr coin();                 // two metal clinks
    static AudioClipPtr note();                 // a paper flick
    static AudioClipPtr packTear();             // foil ripped open
    static AudioClipPtr cardReveal();           // a card turned: swish and a glint
    static AudioClipPtr levelUp();              // a rising arpeggio to a chord
    static AudioClipPtr ambience();             // a quiet room tone, 6 s, loops without a seam
};

}  // namespace qm
