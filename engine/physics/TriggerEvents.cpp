#include "engine/physics/TriggerEvents.h"

#include "engine/core/GameObject.h"

namespace qm {

bool TriggerEvents::CheckTags(const GameObject& other, std::string_view tag) {
    return other.compareTag(tag);
}

void TriggerEvents::onTriggerEnter(GameObject& other) {
    auto tags = TriggerTags;  // a listener may edit the list
    for (const std::string& tag : tags)
        if (CheckTags(other, tag)) enterEvent.invoke();
}

void TriggerEvents::onTriggerExit(GameObject& other) {
    auto tags = TriggerTags;
    for (const std::string& tag : tags)
        if (CheckTags(other, tag)) exitEvent.invoke();
}

}  // namespace qm
