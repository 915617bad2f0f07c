#pragma once
// Keeps its object alive across scene changes.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

class DontDestroyResources : public qm::Component {
protected:
    void awake() override { engine().markPersistent(gameObject()); }
};
