#pragma once
// A fresh engine of the game, as every run makes one (again after each restart): its scenes and
// the data start-up hook registered.
#include <memory>

namespace qm {
class Engine;
}

std::unique_ptr<qm::Engine> makeGameEngine(bool headless);
