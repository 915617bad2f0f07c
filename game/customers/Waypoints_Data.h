#pragma once
// What a customer does at one stop of its walk: an event on arrival, a wait, an event after it.
// Entry i of a customer's list belongs to its i-th stop (0 the entrance, 1 the shelf, 2 the queue).
#include <string>

#include "engine/core/Event.h"

namespace qm {

struct Waypoints_Data {
    std::string action_Name;        // label of the stop; nothing reads it
    float delay_Before_Action = 0;  // game seconds between the two events
    Event<> action_Before_Delay;
    Event<> action_After_Delay;
};

}  // namespace qm
