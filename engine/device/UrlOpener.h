#pragma once
// Opens an address in the user's browser or store app. Only http, https and store links
// (market://, amzn://) are accepted; store links become their web pages on desktop. The desktop
// opener (xdg-open) is started with an argument vector, never through a shell, and is not
// waited for. Headless runs only record and log the address unless an opener was set
// explicitly (tests point it at a script).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace qm {

class Engine;

class UrlOpener : public System {
public:
    explicit UrlOpener(Engine& engine) : engine_(engine) {}
    ~UrlOpener() override;

    // True when the address was accepted and handed to the opener.
    bool open(const std::string& url);

    // The address as it would be opened (store links mapped), or none when refused.
    static std::optional<std::string> normalise(const std::string& url);

    void setOpener(std::string program) { opener_ = std::move(program), explicitOpener_ = true; }
    const std::vector<std::string>& opened() const { return opened_; }

    void update(float dt) override;  // reaps finished openers

private:
    Engine& engine_;
    std::string opener_ = "xdg-open";
    bool explicitOpener_ = false;
    std::vector<std::string> opened_;
    std::vector<int> children_;
};

}  // namespace qm
