#pragma once
// The change on the counter: each note or coin the player gives is thrown from the till onto
// one of the stack points in turn, landing on top of what lies there; the last one can be
// taken back, and the lot is cleared with the payment.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace qm {

class CurrencyAnimate : public Component {
public:
    std::vector<ObjectTemplate> Currency;  // notes
    std::vector<ObjectTemplate> coins;
    std::vector<Ref<GameObject>> RandomPoints;  // stack points on the counter
    Ref<GameObject> StartPoint;                 // where thrown money starts
    float UpVal = 0.004f;                       // metres per object already on a stack point
    float Duration = 0.4f;                      // seconds
    Ease EaseType = Ease::OutQuad;

    int currencyCounter = 0, coinCounter = 0;  // thrown for this payment
    std::vector<float> givenMoneyList;
    std::vector<Ref<GameObject>> currencyObj;

    static constexpr int kMaxThrown = 100;  // notes, and coins, per payment
    static constexpr float kTakeBackSeconds = 0.25f;

    void CurrencyThrow();
    void Coins_Throw();
    // Takes the last note or coin back to the till; false when nothing was given.
    bool Remove_Currently_Add_Amount();
    void clear();

private:
    void Throw(const std::vector<ObjectTemplate>& from, bool turn);
    int index = 0;  // the next stack point
};

}  // namespace qm
