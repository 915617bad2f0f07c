#pragma once
// Every stored preference key of the game: small integer flags kept in the engine's stored
// preferences (qm::Prefs), outside the save file. A missing key reads as 0.
#include "engine/core/Prefs.h"

namespace PrefKeys {
inline constexpr const char* TutorialDone = "ToturialDone";  // not 0 once the tutorial is completed
inline constexpr const char* Garbage = "Garbage";            // opening garbage-collection step done
inline constexpr const char* BuyShop = "BuyShop";            // shop bought in the opening story
inline constexpr const char* Intro = "Intro";                // intro sequence seen
inline constexpr const char* FirstNight = "FirstNight";      // the first evening's conversation seen
inline constexpr const char* Trash = "Trash";                // waste-collection task done
inline constexpr const char* OneTimeStartTask = "OneTimeStartTask";
inline constexpr const char* UnlockedLevel = "UnlockedLevel";        // highest unlocked level button
inline constexpr const char* Activity = "Activity";                  // activity the gameplay scene starts
inline constexpr const char* Language = "Language";                  // first-run language panel shown
inline constexpr const char* UiScale = "UiScale";                    // the UI's size in percent (75-150)
inline constexpr const char* FirstRun = "FirstRun";                  // graphics chosen automatically once
inline constexpr const char* Graphics_Setting = "Graphics_Setting";  // 0, 1, 2
inline constexpr const char* Show_Ads = "Show_Ads";                  // app-open ads may be shown
inline constexpr const char* CanShowRate = "CanShowRate";            // later rate requests show the prompt
inline constexpr const char* AmazonAds = "AmazonAds";                // 1 selects the Amazon store link
inline constexpr const char* IsRussia = "IsRussia";                  // region lookup said "Russia"

// True once the player has finished the tutorial: the one reading of "ToturialDone" (the game
// writes 1; any other value but 0, from a hand-edited or later file, also means done).
inline bool tutorialDone() {
    return qm::Prefs::getInt(TutorialDone) != 0;
}
}  // namespace PrefKeys
