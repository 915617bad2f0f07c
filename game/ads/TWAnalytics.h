#pragma once
// The analytics service's event-logging contract. Its body (name normalisation, the analytics
// SDK) arrives with the analytics work; until an instance exists, Instance() is null and the
// game's wrapper logs "No Analytics".
#include <string>

#include "engine/core/Component.h"

namespace qm {

class TWAnalytics : public Component {
public:
    // The first instance created wins; reads null once its object is destroyed.
    static TWAnalytics* Instance();

    // Records `str` as an event without parameters.
    virtual void LogScreen(const std::string& str) {}

protected:
    void awake() override;
};

}  // namespace qm
