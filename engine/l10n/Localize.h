#pragma once
// Keeps the ui::Text on its object showing the translation of `term`, now and after every
// language switch. Scene builders add it to labels whose wording is fixed content.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace qm {

class Localize : public Component {
public:
    std::string term;

    void setTerm(std::string t);
    void refresh();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Event<>::ListenerId listener_ = 0;
};

}  // namespace qm
