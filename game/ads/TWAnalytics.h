#pragma once
// Screen reports to the game's analytics service (engine/analytics) under normalised event names.
// Until an instance exists, Instance() is null and the game's wrapper logs "No Analytics".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace qm {

class TWAnalytics : public Component {
public:
    // The first instance created wins; reads null once its object is destroyed.
    static TWAnalytics* Instance();

    // Normalises the name, logs it and records it as an event without parameters.
    virtual void LogScreen(const std::string& str);

    // Leading full stops, digits and spaces go; spaces become "_"; every run of characters other
    // than ASCII letters, digits and "_" becomes one "_" ("3D Shop-View!" -> "D_Shop_View_").
    static std::string Filter(const std::string& str);

    // Brings the analytics service up. Without its files (a read-only data folder) the game
    // runs on and events are still handed to it; it keeps what it can.
    void InitCrashlytics();

    // Push messaging has no desktop counterpart: these only log, and nothing calls them here.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& sender);

protected:
    void awake() override;
    void start() override;

private:
    Routine StartUp();
};

}  // namespace qm
