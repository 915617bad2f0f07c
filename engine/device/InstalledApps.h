#pragma once
// The installed-package query the cross-promotion asks ("is this app on the device?"). A desktop
// has no such apps: none is installed unless "installed_packages.txt" in the data folder lists
// its package identifier (one per line, '#' starts a comment). Any failure reads as not
// installed.
#include <string>

#include "engine/core/System.h"

namespace qm {

class Engine;

class InstalledApps : public System {
public:
    explicit InstalledApps(Engine&) {}

    bool isInstalled(const std::string& packageId) const;

    static constexpr const char* kListFile = "installed_packages.txt";
};

}  // namespace qm
