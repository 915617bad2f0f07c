#pragma once
// The base of the game's trigger volumes: a list of tags and an enter and an exit event. Put it
// on an object with a trigger collider. When an object enters (leaves) the volume, each tag of
// TriggerTags that the object carries fires the enter (exit) event once — a tag listed twice
// fires twice. Derived triggers call this base first, then add their own behaviour:
//
//   void onTriggerEnter(GameObject& other) override {
//       TriggerEvents::onTriggerEnter(other);
//       for (auto& tag : TriggerTags) if (CheckTags(other, tag)) …
//   }
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace qm {

class TriggerEvents : public Component {
public:
    std::vector<std::string> TriggerTags{"Player"};
    Event<> enterEvent;
    Event<> exitEvent;

    static bool CheckTags(const GameObject& other, std::string_view tag);

    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;
};

}  // namespace qm
