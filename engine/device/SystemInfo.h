#pragma once
// Facts about the machine: system memory size in megabytes, from the operating system.
// Tests and tools may override it to try other devices (the graphics preset follows it).
#include <optional>

#include "engine/core/System.h"

namespace qm {

class Engine;

class SystemInfo : public System {
public:
    explicit SystemInfo(Engine&) {}

    int systemMemorySize() const;  // MB
    void overrideSystemMemorySize(std::optional<int> mb) { memoryOverride_ = mb; }

    // Total physical memory as the OS reports it, in MB; 0 when it cannot tell.
    static int readSystemMemoryMB();

private:
    std::optional<int> memoryOverride_;
};

}  // namespace qm
