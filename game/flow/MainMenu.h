#pragma once
// The main menu "MainMenu": play (continue or anew), new game, continue, rate, more games,
// privacy, the sound switch, the coin button, settings and the ad buttons. The links are the
// settings "MoreGamesUrl" and "PrivacyUrl", opened through the device's address opener.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class MainMenu : public Component {
public:
    static MainMenu* Instance();

    Ref<ui::Text> cashText;
    std::vector<Ref<GameObject>> soundOnOff;  // [0] shown while sound plays, [1] while paused
    bool soundPauseToggle = false;
    Ref<GameObject> promptPanel;  // continue or start anew
    Ref<ui::Button> loadBtn;      // continue

    void Play();
    void NewGame();
    void LoadGame();
    void RateUs();
    void MoreGames();
    void Privacy();
    void SoundOnOff();
    void AddCoins();
    void Settings();
    void PlayOnShot(const AudioClipPtr& clip);
    void ShowAds();
    void ShowRewardedAds();

    static constexpr float kCoinReward = 100;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void Click();
    void ShowCash();
    static Ref<MainMenu> instance_;
};

}  // namespace qm
