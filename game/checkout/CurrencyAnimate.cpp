/*
 * Throws copies of the note and coin templates from the start point onto the counter's stack
 * points, and flies the last one back on request. CurrencyThrow and Coins_Throw play the sound and
 * apply the limit, then share Throw, which records each new object in currencyObj. The amounts in
 * givenMoneyList are pushed by PaymentReturnManager::AssignCurrencyData. Taking money back pops
 * the end of both lists, and clear() empties everything for the next payment.
 */
#include "game/checkout/CurrencyAnimate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/MusicManager.h"

namespace qm {

namespace {
// A thrown note lies at a random turn about the vertical, keeping the start point's tilt.
glm::vec3 randomTurn(const Transform& start) {
    const glm::quat q = start.rotation();
    return {q.x, float(Random::range(-125, -44)), q.z};
}
}  // namespace

// Every note and coin handed over is heard, also past the few that are drawn.
void CurrencyAnimate::CurrencyThrow() {
    MusicManager::Sound(&MusicManager::note);
    // The limit counts throws since the last clear(); taking a note back does not lower the
    // counter.
    if (currencyCounter >= kMaxThrown) return;
    currencyCounter += 1;
    Throw(Currency, true);
}

void CurrencyAnimate::Coins_Throw() {
    MusicManager::Sound(&MusicManager::coin);
    if (coinCounter >= kMaxThrown) return;
    coinCounter += 1;
    Throw(coins, false);
}

void CurrencyAnimate::Throw(const std::vector<ObjectTemplate>& from, bool turn) {
    GameObject* start = StartPoint.get();
    if (from.empty() || RandomPoints.empty() || !start) return;
    // Wrapping happens before use, so three points are filled in the order 0, 1, 2, 0.
    if (index >= int(RandomPoints.size())) index = 0;
    const ObjectTemplate& tpl = from[size_t(Random::range(0, int(from.size())))];
    GameObject* obj = engine().instantiate(tpl);
    if (!obj) return;
    currencyObj.push_back(obj);
    auto& tw = engine().service<Tweens>();
    obj->transform().setPosition(start->transform().position());
    obj->transform().setRotation(start->transform().rotation());
    if (turn) tw.rotateTo(obj->transform(), randomTurn(start->transform()), Duration).setEase(EaseType);
    GameObject* point = RandomPoints[size_t(index)].get();
    if (point) {
        // An object becomes a child of its point only once it lands, so this counts what already
        // lies there: with 3 children and UpVal 0.004 the next one lands 0.012 above the point.
        const int below = point->transform().childCount();
        const glm::vec3 to = point->transform().position() + glm::vec3(0, UpVal * float(below), 0);
        // Either object can be destroyed during the flight, so the callback holds references and
        // checks both.
        Ref<GameObject> objRef = obj, pointRef = point;
        tw.moveTo(obj->transform(), to, Duration).setEase(EaseType).onComplete([objRef, pointRef] {
            if (GameObject* o = objRef.get())
                if (GameObject* p = pointRef.get()) o->transform().setParent(&p->transform(), true);
        });
    }
    index += 1;
}

bool CurrencyAnimate::Remove_Currently_Add_Amount() {
    if (currencyObj.empty() || givenMoneyList.empty()) return false;
    // Copied before the pop, because the callbacks below still need the object after the list has
    // dropped it.
    Ref<GameObject> last = currencyObj.back();
    GameObject* start = StartPoint.get();
    currencyObj.pop_back();
    givenMoneyList.pop_back();
    GameObject* obj = last.get();
    if (!obj) return true;
    auto& tw = engine().service<Tweens>();
    // A throw still in flight would pull against the way back, and its completion would parent the
    // object to the stack point again.
    tw.kill(*obj);
    if (!start) {
        obj->setActive(false);
        engine().destroy(obj);
        return true;
    }
    tw.rotateTo(obj->transform(), randomTurn(start->transform()), kTakeBackSeconds).setEase(EaseType);
    tw.moveTo(obj->transform(), start->transform().position(), kTakeBackSeconds)
        .onStart([last] {
            if (GameObject* o = last.get()) o->transform().setParent(nullptr, true);
        })
        .onComplete([last] {
            if (GameObject* o = last.get()) {
                o->setActive(false);
                Engine::current().destroy(o);
            }
        });
    return true;
}

void CurrencyAnimate::clear() {
    currencyCounter = coinCounter = index = 0;
    givenMoneyList.clear();
    for (const Ref<GameObject>& o : currencyObj)
        if (GameObject* g = o.get()) {
            engine().service<Tweens>().kill(*g);
            engine().destroy(g);
        }
    currencyObj.clear();
    // Whatever is still parented to a stack point goes too, so the next payment's stacks start at
    // height zero.
    for (const Ref<GameObject>& p : RandomPoints)
        if (GameObject* point = p.get())
            for (Transform* c : point->transform().children()) engine().destroy(&c->gameObject());
}

}  // namespace qm
