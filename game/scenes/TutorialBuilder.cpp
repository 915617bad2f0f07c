#include "game/scenes/TutorialBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/InputNames.h"
#include "engine/input/TouchControl.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "game/cards/CardOpenManager.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/customers/AI_Manager.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/DeviceTerm.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/TutorialSteps.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/StoreBuilder.h"
#include "game/stock/Mac.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ProductArt.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/Shelf_Main.h"
#include "game/stock/StockCommon.h"
#include "game/story/TaskManager.h"
#include "game/story/Tutorial.h"
#include "game/story/TutorialContent.h"
#include "game/story/TutorialHandler.h"
#include "game/upkeep/CountdownTimer.h"
#include "game/upkeep/ElectricBox.h"
#include "game/upkeep/ElectricSwitch.h"

namespace qm {

namespace {

bool tutorialRunning() {
    return !PrefKeys::tutorialDone();
}

// The price tags of the shelves placed during the tutorial answer only from the pricing step on:
// until the tutorial switches this group on, every tag's collider is kept off (shelves bought in
// the store add their tags while the tutorial runs).
class TutorialPriceTags : public Component {
public:
    Ref<SendCollider> gate;

protected:
    void update() override {
        SendCollider* g = gate.get();
        if (!g || g->IsOn() || !tutorialRunning()) return;
        Switch(false);
    }

public:
    static void Switch(bool on) {
        ProductManager* pm = ProductManager::Instance();
        if (!pm) return;
        for (const Ref<Shelf_Main>& sr : pm->shelf_Main) {
            Shelf_Main* shelf = sr.get();
            if (!shelf) continue;
            for (const Ref<Rack>& rr : shelf->racks) {
                Rack* rack = rr.get();
                PriceTag* tag = rack ? rack->priceTag.get() : nullptr;
                if (!tag) continue;
                for (Collider* c : tag->gameObject().getComponents<Collider>()) c->setEnabled(on);
            }
        }
    }
};

// The customers of the serving steps. The spawner stays idle until the tutorial ends; each serving
// step sends one character of the cast in and fixes how the next customer pays. One who does not
// reach the till (turned away, recycled by the watchdog) is replaced once nobody is out there.
class TutorialCustomers : public Component {
public:
    static constexpr float kResendSeconds = 2.0f;

    int Wanted() const { return wanted_; }  // -1 none, 0 cash, 1 card
    void Want(bool card) {
        PaymentReturnManager* pay = PaymentReturnManager::Instance();
        if (pay) {
            if (wanted_ < 0) sceneShare_ = pay->cardShare;
            pay->cardShare = card ? 1.0f : 0.0f;
        }
        wanted_ = card ? 1 : 0;
        Send();
    }
    void Stop() {
        if (wanted_ < 0) return;
        if (PaymentReturnManager* pay = PaymentReturnManager::Instance()) pay->cardShare = sceneShare_;
        wanted_ = -1;
    }

protected:
    void update() override {
        if (wanted_ < 0) return;
        // However the tutorial ended (its closing step, or steps skipped on the way), the
        // checkout's own mix of cash and card comes back with its end.
        if (!tutorialRunning()) {
            Stop();
            return;
        }
        idle_ = AnyoneOut() ? 0.0f : idle_ + engine().time().deltaTime;
        if (idle_ >= kResendSeconds) Send();
    }

private:
    static bool AnyoneOut() {
        AI_Manager* m = AI_Manager::Instance();
        if (!m) return false;
        for (const Ref<GameObject>& r : m->totalNPC)
            if (GameObject* c = r.get(); c && c->activeSelf()) return true;
        return false;
    }
    void Send() {
        idle_ = 0;
        AI_Manager* m = AI_Manager::Instance();
        if (!m) return;
        std::erase_if(m->npcs, [](const Ref<GameObject>& r) { return !r; });
        for (size_t tries = 0; tries < m->npcs.size(); ++tries) {
            if (m->npc_Counter < 0 || m->npc_Counter >= int(m->npcs.size())) m->npc_Counter = 0;
            GameObject* c = m->npcs[size_t(m->npc_Counter)].get();
            m->npc_Counter = (m->npc_Counter + 1) % int(m->npcs.size());
            if (c && !c->activeSelf()) {
                c->setActive(true);
                return;
            }
        }
    }
    int wanted_ = -1;
    float sceneShare_ = PaymentReturnManager::kCardShare;
    float idle_ = 0;
};

// The hint panel keeps clear of the counter's money and keypad while they are shown: above the
// change panel, left of the card terminal. Over the store and the pack view it goes to the top,
// since both have their own prompts and buttons along the bottom.
class TutorialHintPlace : public Component {
public:
    glm::vec2 home{0, 0}, size{0, 0};
    static constexpr float kAboveChange = 290, kLeftOfTerminal = -165;
    // Over the store's header (its title strip; the cash shows again beside the tabs), clear of
    // its rows and tabs.
    static constexpr glm::vec2 kOverStoreHeader{0, -30}, kOverStoreSize{1040, 84};

protected:
    void lateUpdate() override {
        ui::Element& e = ui::Element::of(gameObject());
        UIManager* ui = UIManager::Instance();
        CardOpenManager* cards = CardOpenManager::Instance();
        if ((ui && shown(ui->store_Panel)) || (cards && cards->IsViewOpen())) {
            if (e.anchorMin != kTop) e.place(kTop, kOverStoreHeader, kOverStoreSize);
            return;
        }
        if (e.anchorMin != kBottomHome) e.place(kBottomHome, home, size);
        glm::vec2 want = home;
        if (PaymentReturnManager* pay = PaymentReturnManager::Instance()) {
            if (shown(pay->cashPanel)) want.y = kAboveChange;
            if (shown(pay->atm_Panel)) want.x = kLeftOfTerminal;
        }
        if (e.anchoredPosition() != want) e.setAnchoredPosition(want);
    }

private:
    static constexpr glm::vec2 kBottomHome{0.5f, 0};
    static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

// Whether the shop holds every card shelf the store sells it (the row's Buy is locked).
bool CardShelvesBoughtOut() {
    const GameData* d = LiveGame::Data();
    if (!d || !d->products_Data) return false;
    for (const Products_Data& g : *d->products_Data)
        if (g.single_Product_Data)
            for (const Single_Product_Data& r : *g.single_Product_Data)
                if (r.productType == ProductType::FURNITURE_1)
                    return r.max_Product_Buy > 0 && r.numberOfProducts_Bought >= r.max_Product_Buy;
    return false;
}

// A rack of a shelf (not a card table) holding packs, for the pack step.
Rack* RackWithPacks() {
    ProductManager* pm = ProductManager::Instance();
    if (!pm) return nullptr;
    for (const Ref<Shelf_Main>& sr : pm->shelf_Main)
        if (Shelf_Main* shelf = sr.get())
            for (const Ref<Rack>& rr : shelf->racks)
                if (Rack* r = rr.get(); r && !r->OnCardTable() && r->current_Hold_Item &&
                                        !r->Items().empty() &&
                                        ProductArt::IsPack(r->current_Hold_Item->ProductType))
                    return r;
    return nullptr;
}

const glm::vec4 kHintColour = HudStyle::kPanel;

// A slowly turning green marker where the step wants the player.
GameObject& marker(Scene& s, const std::string& name, glm::vec3 at) {
    GameObject& m = s.createObject(name);
    m.transform().localPosition = at;
    auto mat = Material::unlit({0.25f, 0.95f, 0.45f, 0.9f});
    m.addComponent<MeshRenderer>(Mesh::cylinder(0.35f, 0.04f), mat);
    GameObject& pole = s.createObject(name + "Pole", &m.transform());
    pole.transform().localPosition = {0, 0.6f, 0};
    pole.addComponent<MeshRenderer>(Mesh::cylinder(0.05f, 1.2f), mat);
    m.setActive(false);
    return m;
}

}  // namespace

void TutorialBuilder::Build(Scene& s, GameObject& hudCanvas, GameObject& managers) {
    auto& handler = managers.addComponent<TutorialHandler>();
    Ref<TutorialHandler> h = &handler;

    // The hint panel low in the middle (clear of the store's tabs and rows and of the action
    // buttons on the right), with OK for the steps that only explain.
    auto& panel =
        HudBuilder::Box(hudCanvas, "TutorialPanel", {0.5f, 0}, {-120, 24}, {1100, 130}, kHintColour);
    // Read over the store and the HUD, never in the way of their buttons.
    panel.raycastTarget = false;
    auto& place = panel.gameObject().addComponent<TutorialHintPlace>();
    place.home = {-120, 24};
    place.size = {1100, 130};
    handler.tutorialPanel = &panel.gameObject();
    ui::Text& text =
        HudBuilder::TermLabel(panel.gameObject(), "TutorialText", {0, 0.5f}, {30, 0}, {880, 120}, "", 34);
    text.alignment = ui::TextAlign::MiddleLeft;
    text.raycastTarget = false;
    handler.tutorialText = &text;
    ui::Button& ok =
        HudBuilder::Button(panel.gameObject(), "TutorialOkBtn", {1, 0.5f}, {-16, 0}, {160, 96}, "OK", HudStyle::kConfirm);
    ok.gameObject().setActive(false);
    panel.gameObject().setActive(false);
    Ref<GameObject> okRef = &ok.gameObject();
    handler.tutorialOkButton = okRef;

    // The look-around spotlight: a hint over the look pad, lifted onto a dimmed overlay; the
    // joystick waits until the player has looked around.
    GameObject& spotCanvas = HudBuilder::Canvas(s, "TutorialSpotlightCanvas", 20, false);
    GameObject& hints = HudBuilder::Node(spotCanvas, "TutorialHints", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& lookHint =
        HudBuilder::Panel(hints, "LookPadHint", {0.5f, 0.5f}, {200, -40}, {760, 200}, {1, 1, 1, 0.12f});
    lookHint.raycastTarget = false;
    auto& lookText = HudBuilder::TermLabel(lookHint.gameObject(), "LookPadHintText", {0.5f, 0.5f}, {0, 0},
                                           {740, 180}, kLookTouchTerm, 48);
    lookText.raycastTarget = false;
    // A left drag that starts on the computer or a box uses it instead: on a mouse the right
    // button is the way to look that never does.
    auto& lookTerm = lookText.gameObject().addComponent<DeviceTerm>();
    lookTerm.touchTerm = kLookTouchTerm;
    lookTerm.mouseTerm = kLookMouseTerm;
    hints.setActive(false);
    GameObject& spotObj = HudBuilder::Node(spotCanvas, "TutorialSpotlight", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& overlay = HudBuilder::FullScreen(spotCanvas, "SpotlightOverlay", {0, 0, 0, 0.55f});
    overlay.raycastTarget = false;  // the drag must reach the look pad beneath
    overlay.gameObject().setActive(false);
    auto& spot = spotObj.addComponent<Tutorial>();
    spot.tutorialObject = &lookHint.gameObject();
    spot.overlay = &overlay.gameObject();
    // Any look drag of a real length ends it, whichever way it turns (about 70 px of finger).
    spot.DragAxes = {input::kLookX, input::kLookY};
    spot.DragDistance = TutorialBuilder::kLookStepDegrees;
    spot.TutorialOffTime = 0.5f;
    if (GameObject* rig = s.find("Player/InputRig"))
        if (auto* stick = rig->getComponentInChildren<TouchJoystick>(true))
            spot.OtherControls.push_back(stick);
    // The computer, first in the switch-on order, is on from the start (SortTheList).
    spot.OnEventDone.bindPersistent([h] {
        if (TutorialHandler* t = h.get()) t->ShowTutorialUntil("look");
    });
    Ref<Tutorial> spotRef = &spot;

    // The objects that take part, in their switch-on order: the computer, the price tags, the door
    // sign, the counter (which registers itself), the shop-name sign.
    if (GameObject* computer = s.find("Computer")) {
        computer->addComponent<SendCollider>().colliderIndex = TutorialSteps::kComputer;
        if (Mac* mac = computer->getComponent<Mac>())
            mac->tutorialEvent.bindPersistent([h] {
                if (TutorialHandler* t = h.get()) t->ShowTutorialUntil("computer");
            });
    }
    GameObject& tags = s.createObject("TutorialPriceTags");
    auto& tagGate = tags.addComponent<SendCollider>();
    tagGate.colliderIndex = TutorialSteps::kPriceTags;
    tagGate.switchedOn.bindPersistent([] { TutorialPriceTags::Switch(true); });
    tags.addComponent<TutorialPriceTags>().gate = &tagGate;
    // Turning the sign by the door to "Open" opens the shop: the customers of the serving steps
    // walk in only then (the sign's own tutorial branch moves the steps on).
    if (GameObject* sign = s.find("DoorSign"))
        sign->addComponent<SendCollider>().colliderIndex = TutorialSteps::kDoor;

    // The shop-name sign is used once during the tutorial and hands on to the next object when
    // its view closes: it waits behind the counter so that it cannot switch on a later step's object.
    if (GameObject* board = s.find("Shop/ShopNameBoard"))
        board->addComponent<SendCollider>().colliderIndex = TutorialSteps::kShopSign;

    // The clothing machine opens the store as the computer does: during the tutorial it would be a
    // second way in that no step expects, so it waits for the end (the closing step switches every
    // object on).
    if (GameObject* machine = s.find("Shop/ClothMachine"))
        machine->addComponent<SendCollider>().colliderIndex = TutorialSteps::kClothMachine;
    // The power box and the light switch are the shop's own at any time (the shipped steps ask for
    // neither, as the shop is lit by day); a step that asks for one finishes when it is used.
    auto stepOnUse = [h](Event<>& used, TutorialSteps::Done what) {
        used.bindPersistent([h, what] {
            if (TutorialHandler* t = h.get()) t->StepDone(what);
        });
    };
    if (GameObject* box = s.find("ElectricBox"))
        if (auto* e = box->getComponent<ElectricBox>())
            stepOnUse(e->tutorialEvent, TutorialSteps::Done::PowerBoxUsed);
    if (GameObject* sw = s.find("LightSwitch"))
        if (auto* e = sw->getComponent<ElectricSwitch>())
            stepOnUse(e->tutorialEvent, TutorialSteps::Done::LightSwitched);

    // The serving steps: a customer walks in for each and pays the way the step teaches; a settled
    // sale of that kind moves the tutorial on.
    auto& serving = managers.addComponent<TutorialCustomers>();
    Ref<TutorialCustomers> servingRef = &serving;
    handler.saleSettled.bindPersistent([h, servingRef](bool byCard) {
        TutorialHandler* t = h.get();
        TutorialCustomers* c = servingRef.get();
        if (!t || !c || c->Wanted() != (byCard ? 1 : 0)) return;
        c->Stop();
        if (t->ShowTutorialUntil(byCard ? "cardSale" : "cashSale") && byCard) t->Activate_Objects_Collider();
    });

    // Buying in the store: the shelf once it stands, the packs once the order waits for delivery.
    auto onBuy = [&s](const char* product, auto fn) {
        if (GameObject* b = s.find(StoreBuilder::RowButtonName(product, "Buy")))
            if (auto* btn = b->getComponent<ui::Button>()) btn->onClick.bindPersistent(fn);
    };
    // The row's own purchase listens after the scene's bindings: the result is read a frame later.
    onBuy("FURNITURE_1", [h] {
        if (TutorialHandler* t = h.get())
            t->invokeAfter(0, [h] {
                ProductManager* pm = ProductManager::Instance();
                if (TutorialHandler* t2 = h.get(); t2 && pm && !pm->shelf_Main.empty())
                    t2->ShowTutorialUntil("shelfBought");
            });
    });
    onBuy("CARD_PACK_1", [h] {
        if (TutorialHandler* t = h.get())
            t->invokeAfter(0, [h] {
                CountdownTimer* ct = CountdownTimer::Instance();
                if (TutorialHandler* t2 = h.get(); t2 && ct && ct->isPurchased)
                    t2->ShowTutorialUntil("packsBought");
            });
    });
    if (CountdownTimer* ct = managers.getComponent<CountdownTimer>())
        ct->timerCompletedAction.bindPersistent([h] {
            if (TutorialHandler* t = h.get()) t->ShowTutorialUntil("delivered");
        });

    // The markers shown with their steps.
    if (GameObject* spawn = s.find("BoxSpawnPosition")) {
        glm::vec3 p = spawn->transform().localPosition;
        marker(s, "TutorialMarker_Delivery", {p.x, 0.02f, p.z});
    }
    if (GameObject* sign = s.find("DoorSign")) {
        glm::vec3 p = sign->transform().position();
        marker(s, "TutorialMarker_Door", {p.x, 0.02f, p.z - 0.6f});
    }
    Ref<GameObject> packMarker = &marker(s, "TutorialMarker_Pack", {0, 0.02f, 0});

    // The special card shop waits for its step.
    Ref<GameObject> specialRef = s.find("HUD/Controls/SpecialCardsBtn");
    if (GameObject* b = specialRef.get(); b && tutorialRunning()) b->setActive(false);

    // The steps: content terms, their markers and start actions.
    const auto steps = TutorialContent::Load(TutorialContent::DefaultPath());
    auto shownMarker = std::make_shared<Ref<GameObject>>();
    handler.tutorial_Data.resize(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const TutorialStepContent& c = steps[i];
        Tutorial_Data& d = handler.tutorial_Data[i];
        d.str = c.str;
        d.until = c.until;
        if (!c.trigger.empty()) d.tutorialTrigger = s.find(c.trigger);
        const bool confirm = c.confirm;
        Ref<GameObject> trigger = d.tutorialTrigger;
        d.currentTutorialStartEvent.bindPersistent([okRef, confirm, trigger, shownMarker] {
            if (GameObject* o = okRef.get()) o->setActive(confirm);
            // A step's marker goes when the next step starts.
            if (GameObject* old = shownMarker->get(); old && old != trigger.get()) old->setActive(false);
            *shownMarker = trigger;
        });
        if (c.until == "shelfBought")
            // A shop that already holds every card shelf it may buy (bought before the step came)
            // has what the step asks for: its Buy is locked, so waiting for it would be for good.
            d.currentTutorialStartEvent.bindPersistent([h] {
                if (TutorialHandler* t = h.get())
                    t->invokeAfter(0, [h] {
                        if (TutorialHandler* t2 = h.get(); t2 && CardShelvesBoughtOut()) t2->ShowTutorialUntil("shelfBought");
                    });
            });
        for (const std::string& action : c.start) {
            if (action == "lookSpotlight") {
                d.currentTutorialStartEvent.bindPersistent([spotRef] {
                    if (Tutorial* t = spotRef.get()) t->ShowTutorial();
                });
            } else if (action == "releasePlayer") {
                d.currentTutorialStartEvent.bindPersistent([] {
                    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
                    stock::PlayerCanMove(true);
                });
            } else if (action == "cashCustomer" || action == "cardCustomer") {
                const bool card = action == "cardCustomer";
                d.currentTutorialStartEvent.bindPersistent([servingRef, card] {
                    if (TutorialCustomers* c = servingRef.get()) c->Want(card);
                });
            } else if (action == "packToOpen") {
                // The marker stands before a rack that still holds packs. No customer comes until
                // the tutorial ends, so the packs there wait for the player.
                d.currentTutorialStartEvent.bindPersistent([packMarker] {
                    GameObject* m = packMarker.get();
                    Rack* rack = RackWithPacks();
                    if (!m || !rack) return;
                    glm::vec3 front = rack->transform().parent()->transformPoint({0, 0, -1.0f});
                    m->transform().setPosition({front.x, 0.02f, front.z});
                });
            } else if (action == "specialCards") {
                d.currentTutorialStartEvent.bindPersistent([specialRef] {
                    if (GameObject* b = specialRef.get()) b->setActive(true);
                });
            } else if (action == "finish") {
                d.currentTutorialStartEvent.bindPersistent([h, spotRef, specialRef] {
                    TutorialHandler* t = h.get();
                    if (!t) return;
                    t->Stored_Collider();
                    TutorialPriceTags::Switch(true);
                    if (Tutorial* sp = spotRef.get()) sp->EndTutorial();
                    t->EndTutorial();
                    if (GameObject* b = specialRef.get()) b->setActive(true);
                    if (UIManager* ui = UIManager::Instance()) {
                        if (GameObject* b = ui->storeBtn.get()) b->setActive(true);
                        ui->ActionBtnStatus();
                    }
                    stock::PlayerCanMove(true);
                    if (TaskManager* tm = TaskManager::Instance()) tm->StartTask();
                    t->tutorialEndedEvent.invoke();
                    // From here the spawner sends the customers.
                    if (AI_Manager* m = AI_Manager::Instance()) m->TutorialNotEnded();
                });
            } else {
                Log::error("story",
                           "tutorial step " + std::to_string(i) + ": unknown start action " + action);
            }
        }
    }
    ok.onClick.bindPersistent([h] {
        TutorialHandler* t = h.get();
        if (!t) return;
        // OK on the closing step only puts the panel away.
        if (!t->ShowTutorialAfter(t->CurrentStep()))
            if (GameObject* p = t->tutorialPanel.get()) p->setActive(false);
    });
    handler.tutorialStartEvent.bindPersistent([h] {
        if (TutorialHandler* t = h.get()) {
            t->SortTheList();
            t->ShowTutorial();
        }
    });
}

}  // namespace qm
