#pragma once
// Marks a carryable item with an action of its own (cards on racks); nothing calls it yet.

namespace qm {

class IPickable {
public:
    virtual ~IPickable() = default;
    virtual void IAction() = 0;
};

}  // namespace qm
