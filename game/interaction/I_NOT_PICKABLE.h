#pragma once
// An object that is used, not carried (door sign, computer, racks, price tags, ...). Components
// implement it next to Component; the aim logic finds it with getComponent<I_NOT_PICKABLE>().
#include <string>

namespace qm {

class RackBase;

class I_NOT_PICKABLE {
public:
    virtual ~I_NOT_PICKABLE() = default;
    // Aiming offers the action button only while this is true; a tap ignores it. Implementers
    // start with true (racks switch it off when they wake).
    bool CanInteract = true;
    virtual void IAction() = 0;
    // Price tags, the door sign and the counter computer are outlined when aimed at even
    // while the player carries nothing.
    virtual bool HighlightOnAim() const { return false; }
    // The term the action button shows while this is aimed at ("OPEN", "CLOSE"); empty gives
    // the plain "USE", so the button never shows up blank.
    virtual std::string ActionLabel() const { return {}; }
    // The rack this object stands on, if any. An item on a rack stands for its rack as a target:
    // the player putting things on a shelf aims at the items already there as often as at the
    // rack between them.
    virtual RackBase* StandsOn() const { return nullptr; }
};

}  // namespace qm
