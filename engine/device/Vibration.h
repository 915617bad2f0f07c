#pragma once
// Haptics. A phone vibrates; on desktop each request writes a log line and rumbles any game
// controller that the input layer has opened. Counts let tests see the refusals they cause.
#include "engine/core/System.h"

namespace qm {

class Engine;

class Vibration : public System {
public:
    explicit Vibration(Engine& engine) : engine_(engine) {}

    // Prepares the vibration plug-in (nothing to do on desktop but note it).
    void initialize();
    bool initialized() const { return initialized_; }
    // The platform's standard vibration (a refused key on the card terminal).
    void vibrate();
    // A short pulse (each accepted key).
    void vibratePop();

    int standardCount() const { return standard_; }
    int popCount() const { return pops_; }

private:
    void rumble(unsigned short strength, unsigned int ms);
    Engine& engine_;
    bool initialized_ = false;
    int standard_ = 0;
    int pops_ = 0;
};

}  // namespace qm
