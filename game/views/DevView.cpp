#include "game/views/DevView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/cards/CardOpenManager.h"
#include "game/checkout/PC.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/data/DefaultData.h"
#include "game/data/PrefKeys.h"
#include "game/data/SaveLoadData.h"
#include "game/stock/Item.h"
#include "game/stock/Mac.h"

namespace qm {

namespace {
// Above every close view's virtual camera, so a posed view wins over what the game shows.
constexpr int kViewCameraPriority = 1000;
// Game seconds for the scene to come up (the environment, the first customers on the street).
constexpr double kSceneSettleSeconds = 3;
// Game seconds a posed view is held before the picture: the brain's blend to it is 0.6 s.
constexpr double kPoseSettleSeconds = 1.5;
constexpr double kSkipSeconds = 1.5;

int seated() {
    int n = 0;
    if (AI_Manager* m = AI_Manager::Instance())
        for (const Ref<GameObject>& c : m->totalNPC)
            if (c && c->activeInHierarchy())
                if (auto* ai = c->getComponent<AiControllerWaypoints>(); ai && ai->anim && ai->anim->getBool("Sit"))
                    ++n;
    return n;
}
// Presses a HUD button as the player would, if it is on screen; true when it was.
bool pressShown(Engine& engine, const char* name) {
    GameObject* o = engine.find(name);
    auto* b = o && o->activeInHierarchy() ? o->getComponent<ui::Button>() : nullptr;
    return b && ui::click(*b);
}
}  // namespace

const std::vector<std::string>& DevView::Names() {
    static const std::vector<std::string> names = {"street", "door",       "inside",       "shelves",
                                                   "counter", "card-table", "pack-opening", "store",
                                                   "ledger"};
    return names;
}

bool DevView::Known(std::string_view name) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

std::string DevView::UnknownMessage(std::string_view name) {
    std::string known;
    for (const std::string& n : Names()) known += (known.empty() ? "" : ", ") + n;
    return "no view named '" + std::string(name) + "' (the views: " + known + ")";
}

GameData DevView::PreparedShop() {
    GameData g = DefaultData::shared().Get_Default_Data();
    g.shop_Status = true;
    // Two shelves of four racks, each rack a different product, so the shelves show their range.
    const ProductType stock[2][4] = {
        {ProductType::CARD_PACK_1, ProductType::CARD_PACK_2, ProductType::CARD_PACK_3, ProductType::CARD_PACK_4},
        {ProductType::CARD_BOX_1, ProductType::CARD_BOX_2, ProductType::CARD_PACK_5, ProductType::CARD_PACK_6}};
    for (int shelf : {0, 1}) {
        List<Racks_Data> racks;
        for (int r = 0; r < 4; ++r) racks.push_back({stock[shelf][r], r, 8, 3.0f});
        g.shelf_Data->push_back(Shelf_Data{shelf, ProductType::FURNITURE_1, racks});
    }
    g.shelf_Data->push_back(Shelf_Data{2, ProductType::CARD_TABLE_1, List<Racks_Data>{}});
    g.shelf_Data->push_back(Shelf_Data{3, ProductType::CARD_TABLE_1, List<Racks_Data>{}});
    for (Products_Data& grp : *g.products_Data)
        for (Single_Product_Data& r : *grp.single_Product_Data)
            if (r.productType == ProductType::FURNITURE_1 || r.productType == ProductType::CARD_TABLE_1)
                r.numberOfProducts_Bought = r.placed_Objects = 2;
    return g;
}

bool DevView::PrepareDataFolder() {
    if (SaveLoadData::FileCheck()) return true;
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    if (!SaveLoadData::SaveData(PreparedShop())) return false;
    SaveLoadData::flush();
    return true;
}

void DevView::pose(glm::vec3 eye, glm::vec3 target) {
    if (!camera_) {
        GameObject& cam = engine().persistentScene().createObject("DevViewCamera");
        GameObject& aim = engine().persistentScene().createObject("DevViewTarget");
        auto& v = cam.addComponent<VirtualCamera>();
        v.priority = kViewCameraPriority;
        v.lookAt = &aim;
        camera_ = &cam;
    }
    camera_->transform().localPosition = eye;
    camera_->getComponent<VirtualCamera>()->lookAt->transform().localPosition = target;
}

bool DevView::settled(double seconds) {
    const double now = engine().time().time;
    if (stepStart_ < 0) stepStart_ = now;
    return now - stepStart_ >= seconds;
}

void DevView::update() {
    if (ready_ || !failure_.empty()) return;
    const double now = engine().time().time;
    if (start_ < 0) start_ = now;
    if (now - start_ > kLimitSeconds) {
        failure_ = "view '" + view + "' did not reach its state within " +
                   std::to_string(int(kLimitSeconds)) + " game seconds";
        return;
    }
    if (!AI_Manager::Instance() || !CardOpenManager::Instance()) return;  // the shop is still coming up
    // A cut-scene, conversation or popup at the shop's start is put aside, as a returning player would.
    // The skip takes a moment (a fade), so it is pressed again only after one.
    if (now - lastSkip_ >= kSkipSeconds)
        for (const char* skip : {"TimelineSkipBtn", "ShopDialoguePanelSkipBtn", "DialoguePanelSkipBtn",
                                 "PopupBtn_1"})  // the last: a rate-us popup's "Later"
            if (pressShown(engine(), skip)) lastSkip_ = now, stepStart_ = -1;
    if (step_ == 0) {
        if (settled(kSceneSettleSeconds)) next();
        return;
    }
    // Poses in the shop's frame: the shop spans x -5..5, z -4..4, the door in the middle of the
    // front wall (z = 4), the street beyond it, the shelves along the left wall, the counter by
    // the right wall, the card tables in the back right corner.
    auto posed = [&](glm::vec3 eye, glm::vec3 target) {
        if (!camera_) pose(eye, target);
        if (settled(kPoseSettleSeconds)) ready_ = true;
    };
    if (view == "street") return posed({-1.0f, 2.0f, 14.0f}, {0, 1.8f, 4});
    if (view == "door") return posed({-1.1f, 1.65f, 7.8f}, {0.2f, 1.2f, 4.0f});
    if (view == "inside") return posed({0, 1.6f, 3.4f}, {0.6f, 0.9f, -3});
    if (view == "shelves") return posed({-2.6f, 1.5f, -1.75f}, {-4.75f, 1.0f, -1.75f});
    if (view == "card-table") {
        // The autoplay serves the customers; the served ones who stay sit down to play.
        // The picture waits for a moment the autoplay is not at the counter, whose panels would
        // cover it.
        if (step_ == 1 && seated() >= 2) next();
        if (step_ < 2) return;
        if (!camera_) pose({2.3f, 2.9f, 0.4f}, {3.15f, 0.5f, -2.5f});
        GameObject* counterPanel = engine().find("HUD/CounterFocusPanel");
        if (counterPanel && counterPanel->activeInHierarchy()) counterSeen_ = now;
        // The HUD fades back in after the counter view: a second for it.
        if (settled(kPoseSettleSeconds) && now - counterSeen_ >= 1.0 && seated() >= 2) ready_ = true;
        return;
    }
    if (view == "counter") {
        PaymentManager* pm = PaymentManager::Instance();
        if (step_ == 1 && pm && !pm->displayedItemOnTable.empty() && AI_Manager::Instance()->current_Customer) {
            if (GameObject* pc = engine().find("CounterPC"))
                if (PC* p = pc->getComponent<PC>()) p->IAction();
            next();
        }
        if (step_ == 2 && settled(kPoseSettleSeconds)) ready_ = true;
        return;
    }
    if (view == "store") {
        if (step_ == 1) {
            if (GameObject* computer = engine().find("Computer"))
                if (Mac* mac = computer->getComponent<Mac>()) mac->IAction();
            next();
        }
        // The cards tab: the products' own pictures.
        if (step_ == 2 && settled(0.5) && pressShown(engine(), "CardsTabBtn")) next();
        if (step_ == 3 && settled(kPoseSettleSeconds)) ready_ = true;
        return;
    }
    if (view == "ledger") {  // the shop's books over whatever history the folder's ledger holds
        if (step_ == 1 && pressShown(engine(), "LedgerBtn")) next();
        if (step_ == 2 && settled(kPoseSettleSeconds)) ready_ = true;
        return;
    }
    if (view == "pack-opening") {
        CardOpenManager* cards = CardOpenManager::Instance();
        switch (step_) {
            case 1:  // a pack off the first shelf, in hand
                if (GameObject* pack = engine().find("Shelf_0/Rack_1/Item_2"))
                    if (Item* item = pack->getComponent<Item>()) item->Pick_Single_Card();
                if (cards->isSingleCardPicked) next();
                return;
            case 2:  // OPEN PACK, as the player presses it
                if (pressShown(engine(), "HUD/Controls/OpenCardBtn")) next();
                return;
            case 3:  // the pack slides in
                if (cards->IsViewOpen() && settled(CardOpenManager::kPackSlideSeconds + 0.3)) next();
                return;
            case 4:  // four taps tear it open
                if (settled(0.3)) {
                    cards->TapOnCard();
                    stepStart_ = -1;
                    if (++taps_ == 4) next();
                }
                return;
            case 5:  // the first card turned over
                if (settled(1.0)) cards->TapOnBackCard(), next();
                return;
            default:
                if (settled(0.6)) ready_ = true;
                return;
        }
    }
}

}  // namespace qm
