/*
 * Puts the whole checkout together in code: the counter computer, the path products take, the
 * money, the card terminal, the cashier's HUD panels and the customers' tappable cash and cards.
 * Build adds four components to the managers object, and the helpers then create scene objects and
 * store references to them in those components. The helpers run in a fixed order, because later
 * ones find the "Checkout" and "CounterPC" objects by name after buildCounter has made them.
 * Clicks and events reach the components through persistent bindings that hold a Ref and do
 * nothing once the target is gone.
 */
#include "game/scenes/CheckoutBuilder.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/cards/CardArt.h"
#include "game/checkout/ATM_Manager.h"
#include "game/checkout/CurrencyAnimate.h"
#include "game/checkout/ItemOnTable.h"
#include "game/checkout/PC.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/Counter_Trigger.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/PropsBuilder.h"
#include "game/stock/ProductArt.h"

namespace qm {

namespace {

// Where the checkout stands, in world metres. The counter top lies at y 1.04 between x 3.05
// (the customers' side) and 4.15 (the cashier's side); the till sits at z 0.83..1.28 and the
// customer being served stands in front of it (queue slot 0, x 2.45).
constexpr float kTopY = 1.042f;
constexpr glm::vec3 kHandOver{2.85f, 1.25f, 1.05f};  // the purchase in the customer's hands
// First waypoint of the product path: x 3.07 is 2 cm inside the customers' edge and y 1.2 is still
// above the top, so a product clears the rim before it comes down to kLanding.
constexpr glm::vec3 kCounterEdge{3.07f, 1.2f, 1.05f};
constexpr glm::vec3 kLanding{3.22f, kTopY, 1.05f};  // middle of the landing row
constexpr glm::vec3 kTill{3.3f, 1.1f, 1.3f};        // where given change starts: the register's drawer
// Where a card payment's card lies while the amount is keyed: on the counter in the close view's
// middle, clear of the panels (in the terminal's slot it was under the keypad).
constexpr glm::vec3 kCardRest{3.62f, kTopY + 0.002f, 0.98f};
// Two by two, 0.18 apart in x and 0.22 in z. A note is 0.14 by 0.07, so unturned notes on
// neighbouring points keep gaps of 0.04 and 0.15. The array may grow freely, since buildMoney
// loops over its size.
constexpr glm::vec3 kStacks[] = {
    {3.18f, kTopY, 0.32f}, {3.18f, kTopY, 0.54f}, {3.36f, kTopY, 0.32f}, {3.36f, kTopY, 0.54f}};
constexpr glm::vec3 kTerminal{3.86f, kTopY, 1.58f};
constexpr glm::vec3 kMonitor{3.78f, 1.2f, 0.45f};
// The eye stands 0.25 past the cashier's edge (x 4.15) and about a metre above the counter top,
// looking back towards the customers' side.
constexpr glm::vec3 kCloseEye{4.4f, 2.05f, 1.0f};
constexpr glm::vec3 kCloseLook{3.25f, 1.05f, 0.95f};

const glm::vec4 kPanel = HudStyle::kPanel;
const glm::vec4 kScreenGreen{0.55f, 1, 0.6f, 1};

// Sets the position after parenting, and in world space, so the constants above can be passed as
// they are whatever the parent; visual below takes an offset local to its parent instead.
GameObject& node(Scene& s, const std::string& name, glm::vec3 pos, Transform* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    o.transform().setPosition(pos);
    return o;
}

// The new object becomes a child of the given parent, so it moves, turns and hides along with it.
// Mesh and material are taken by value and moved on; a caller that needs one again keeps its own
// pointer, as the arrow's two parts do with their material.
GameObject& visual(Scene& s, const std::string& name, Transform& parent, glm::vec3 local, MeshPtr mesh,
                   MaterialPtr mat) {
    GameObject& o = s.createObject(name, &parent);
    o.transform().localPosition = local;
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

// Turns a member function into a callback for a button or event. The component is looked up
// through the Ref at each call, so a click that comes after the component is destroyed is ignored.
template <class C>
std::function<void()> call(C& comp, void (C::*fn)()) {
    Ref<C> r = &comp;
    return [r, fn] {
        if (C* c = r.get()) (c->*fn)();
    };
}

// A product's counter object: the unit standing (origin at its foot) as it stands on a rack (its
// mesh and print; a special card its face and back), a body the taps and the bag flight move,
// and its ItemOnTable.
ObjectTemplate counterProduct(ItemScriptable* def) {
    // The lambda runs when the template is instantiated, not here, and it keeps the bare def
    // pointer. The definition must therefore live as long as the template may be used.
    return {std::string("CounterProduct_") + productTypeName(def->ProductType), [def](GameObject& root) {
                // Whatever is neither pack nor box is treated as a special card. Furniture must be
                // kept out by the caller, as buildCounter does.
                const bool card =
                    !ProductArt::IsPack(def->ProductType) && !ProductArt::IsBox(def->ProductType);
                // The card's mesh is a flat quad, so the 0.004 depth serves the collider and not
                // the look.
                const glm::vec3 size =
                    card ? glm::vec3(CardArt::kCardSize, 0.004f) : ProductArt::Size(def->ProductType);
                MeshPtr mesh = card ? Mesh::quad(CardArt::kCardSize) : ProductArt::MeshOf(def->ProductType);
                MaterialPtr mat =
                    Material::lit({1, 1, 1, 1}, card ? CardArt::FaceOf(*def) : ProductArt::TextureOf(*def));
                // Raised by half its height, which puts the root's origin at the product's foot,
                // so the root can be placed straight on the counter top.
                GameObject& look = visual(root.scene(), "Look", root.transform(), {0, size.y / 2, 0},
                                          std::move(mesh), std::move(mat));
                look.transform().setLocalEulerAngles({0, -90, 0});  // the front faces the cashier
                if (card) {
                    // The back sits 0.4 mm behind the face and is turned round, so the two quads
                    // do not share a plane and each shows its print to its own side.
                    GameObject& back = visual(root.scene(), "Back", look.transform(), {0, 0, 0.0004f},
                                              Mesh::quad(CardArt::kCardSize),
                                              Material::lit({1, 1, 1, 1}, ProceduralTextures::cardBack()));
                    back.transform().setLocalEulerAngles({0, 180, 0});
                }
                auto& c = root.addComponent<BoxCollider>();
                // The collider is on the unturned root while the look is yawed by 90 degrees, so
                // the size's x and z change places. The extra 0.02 gives thin things a body that
                // can be hit: a card 0.004 deep gets 0.024.
                c.setSize({size.z + 0.02f, size.y, size.x});
                c.setCenter({0, size.y / 2, 0});
                auto& body = root.addComponent<Rigidbody>();
                // Kinematic and without gravity, the body stays where code puts it, and neither
                // falls nor gets pushed in the middle of a move.
                body.setIsKinematic(true);
                body.useGravity = false;
                root.addComponent<ItemOnTable>().item = def;
            }};
}

// The band is a darker strip resting on the note. The note's upper face is at 0.001 and the band
// spans 0.0010 to 0.0014, so it stands 0.4 mm proud and does not flicker against the paper. The
// colour factor leaves alpha at full.
ObjectTemplate note(int i, glm::vec4 colour) {
    return {"Note_" + std::to_string(i), [colour](GameObject& root) {
                root.addComponent<MeshRenderer>(Mesh::box({0.14f, 0.002f, 0.07f}), Material::lit(colour));
                visual(root.scene(), "Band", root.transform(), {0, 0.0012f, 0},
                       Mesh::box({0.03f, 0.0004f, 0.07f}),
                       Material::lit(colour * glm::vec4(0.7f, 0.7f, 0.7f, 1)));
            }};
}

ObjectTemplate coin(int i, glm::vec4 colour, float radius) {
    return {"Coin_" + std::to_string(i), [colour, radius](GameObject& root) {
                root.addComponent<MeshRenderer>(Mesh::cylinder(radius, 0.003f), Material::lit(colour));
            }};
}

// Plain pointers into one row of the counter screen; the scene owns the objects. The row itself is
// handed back so that the term and its value can be shown or hidden together.
struct Labels {
    ui::Text* term;
    ui::Text* value;
    GameObject* row;
};

// The y offset is negative going down from the panel's top edge. Callers step by 70 with rows 62
// high, which leaves 8 between them.
Labels screenRow(GameObject& panel, const std::string& name, const std::string& term, float y) {
    GameObject& row = HudBuilder::Node(panel, name + "Row", kTop, {0, y}, {500, 62});
    auto& t = HudBuilder::TermLabel(row, name + "Term", kLeft, {20, 0}, {250, 60}, term, 40);
    t.alignment = ui::TextAlign::MiddleLeft;
    auto& v = HudBuilder::Label(row, name + "Text", kRight, {-20, 0}, {240, 60}, "$0.00", 44, kScreenGreen);
    v.alignment = ui::TextAlign::MiddleRight;
    return {&t, &v, &row};
}

// Must run before the other helpers, as it creates the objects they look up. The game manager may
// be null; the arrow is then still built but handed to nobody.
void buildCounter(Scene& s, PaymentManager& pm, GameManager* gm) {
    GameObject& root = s.createObject("Checkout");
    Transform* r = &root.transform();

    // The counter computer: a screen on a stand facing the cashier, the close view's switch.
    GameObject& pc = node(s, "CounterPC", kMonitor, r);
    pc.transform().setEulerAngles({0, -90, 0});  // its -Z side, the screen, faces the cashier
    pc.addComponent<MeshRenderer>(Mesh::box({0.28f, 0.2f, 0.03f}),
                                  Material::emissive({0.08f, 0.1f, 0.12f, 1}, {0.05f, 0.2f, 0.35f}));
    pc.addComponent<BoxCollider>().setSize({0.28f, 0.2f, 0.04f});
    pc.addComponent<Outline>().setEnabled(false);
    visual(s, "Stand", pc.transform(), {0, -0.12f, 0.02f}, Mesh::box({0.05f, 0.08f, 0.05f}),
           Material::lit({0.15f, 0.15f, 0.15f, 1}));
    GameObject& screen = s.createObject("CounterPCScreen", &pc.transform());
    // The monitor is 0.03 deep, so its front face is at -0.015; the text floats 2 mm before it and
    // is not swallowed by the box.
    screen.transform().localPosition = {0, 0, -0.017f};
    pm.registerScreenText = &screen.addComponent<WorldText>("$0.00", 0.06f, kScreenGreen);
    auto& pcComp = pc.addComponent<PC>();

    // Close views: the counter top from above the cashier's shoulder (wide and tall screens).
    auto closeCam = [&](const std::string& name, float fov, glm::vec3 eye) -> GameObject& {
        GameObject& cam = node(s, name, eye, r);
        cam.transform().lookAt(kCloseLook);
        auto& vc = cam.addComponent<VirtualCamera>();
        vc.priority = 20;
        vc.fieldOfView = fov;
        // Both cameras start inactive, so neither can take the view until it is switched on
        // through the PC component that holds them.
        cam.setActive(false);
        return cam;
    };
    pcComp.ipad_vc = &closeCam("CounterCloseVcam", 55, kCloseEye);
    // The tall-screen view has a wider field, 68 against 55 degrees, and its eye is 0.1 further
    // back and 0.1 higher, while the look-at point stays the same.
    pcComp.iphoneX_vc = &closeCam("CounterCloseVcamTall", 68, kCloseEye + glm::vec3(0.1f, 0.1f, 0));

    // The path of products onto the counter and where they wait for the player.
    pm.products_Tween_Transform_To_Vector = {&node(s, "ProductPath_0", kCounterEdge, r),
                                             &node(s, "ProductPath_1", kLanding, r)};
    GameObject& products = node(s, "CounterProducts", kHandOver, r);
    // Parent for products that have left the counter, five metres below y 0 and so far under the
    // counter top.
    pm.outProductParent = &node(s, "SoldProducts", {0, -5, 0}, r);
    for (ItemScriptable* def : ItemLibrary::shared().all()) {
        const ProductType t = def->ProductType;
        // The test goes by enum order: a type that is to be sold here must be declared at or after
        // CARD_PACK_1, otherwise it gets no entry and no counter object.
        if (int(t) < int(ProductType::CARD_PACK_1)) continue;  // furniture is not sold over the counter
        // One entry per sellable type, with its own parent node at the hand-over point, the
        // template for its counter object and its quantity bound.
        ItemDisplayedOnTable e;
        e.productType = t;
        e.itemParent =
            &node(s, std::string("CounterProducts_") + productTypeName(t), kHandOver, &products.transform());
        e.itemOnTable = counterProduct(def);
        e.itemTotalQuantity = CheckoutBuilder::PurchaseBound(t);
        pm.totalItemsPurchase_able.push_back(std::move(e));
    }

    // The arrow over the landing row while products wait to be bagged.
    GameObject& arrow = node(s, "TableItemPointerArrow", kLanding + glm::vec3(0, 0.36f, 0), r);
    auto arrowMat = Material::emissive({1, 0.75f, 0.1f, 1}, {0.8f, 0.5f, 0.05f});
    visual(s, "Shaft", arrow.transform(), {0, 0.07f, 0}, Mesh::box({0.02f, 0.1f, 0.02f}), arrowMat);
    GameObject& head =
        visual(s, "Head", arrow.transform(), {0, 0, 0}, Mesh::box({0.05f, 0.05f, 0.05f}), arrowMat);
    // Turned by 45 degrees about two axes, the cube has a corner as its lowest point, which makes
    // the arrow's tip.
    head.transform().setLocalEulerAngles({45, 0, 45});
    arrow.setActive(false);
    if (gm) gm->tableItemPointerArrow = &arrow;
}

// Relies on buildCounter having made "Checkout", which it uses as the parent for the drawer and
// stack points.
void buildMoney(Scene& s, CurrencyAnimate& cash) {
    Transform* r = &s.find("Checkout")->transform();
    cash.StartPoint = &node(s, "TillDrawer", kTill, r);
    for (size_t i = 0; i < std::size(kStacks); ++i)
        cash.RandomPoints.push_back(&node(s, "MoneyStack_" + std::to_string(i), kStacks[i], r));
    // Five notes here and five coins below, the same split as the change buttons in MoneyButtons.
    const glm::vec4 notes[] = {{0.45f, 0.7f, 0.45f, 1},
                               {0.55f, 0.6f, 0.85f, 1},
                               {0.85f, 0.55f, 0.45f, 1},
                               {0.8f, 0.75f, 0.45f, 1},
                               {0.7f, 0.5f, 0.75f, 1}};
    for (int i = 0; i < 5; ++i) cash.Currency.push_back(note(i, notes[i]));
    // Radii are in metres, from 9 to 15.3 mm, and do not rise with the index: coin 2 is smaller
    // than coins 0 and 1.
    cash.coins = {coin(0, {0.75f, 0.45f, 0.25f, 1}, 0.0095f), coin(1, {0.78f, 0.78f, 0.8f, 1}, 0.0105f),
                  coin(2, {0.8f, 0.8f, 0.82f, 1}, 0.009f), coin(3, {0.82f, 0.82f, 0.85f, 1}, 0.012f),
                  coin(4, {0.85f, 0.72f, 0.3f, 1}, 0.0153f)};
}

void buildTerminal(Scene& s, ATM_Manager& atm) {
    Transform* r = &s.find("Checkout")->transform();
    GameObject& term = node(s, "CardTerminal", kTerminal, r);
    term.transform().setEulerAngles({0, -90, 0});
    GameObject& body = visual(s, "Body", term.transform(), {0, 0.02f, 0}, Mesh::box({0.09f, 0.04f, 0.17f}),
                              Material::lit({0.18f, 0.19f, 0.22f, 1}));
    body.transform().setLocalEulerAngles({-12, 0, 0});
    body.getComponent<MeshRenderer>()->model = PropModel::kCardTerminal;  // the box is its stand-in
    // The screen lies face up, read from the cashier's side.
    GameObject& screen = s.createObject("CardTerminalScreen", &term.transform());
    screen.transform().localPosition = {0, 0.052f, -0.04f};
    // The body is tilted by -12 degrees and a screen lying flat would be at 90, so 78 makes the
    // screen parallel to the sloping body.
    screen.transform().setLocalEulerAngles({78, 0, 0});
    // The text faces the screen's -Z side, so the glass sits 1 mm towards +Z, behind the
    // characters.
    visual(s, "Glass", screen.transform(), {0, 0, 0.001f}, Mesh::quad({0.075f, 0.045f}),
           Material::emissive({0.1f, 0.2f, 0.12f, 1}, {0.05f, 0.2f, 0.08f}));
    atm.atmCashText = &screen.addComponent<WorldText>("", 0.02f, kScreenGreen);
    // The terminal's own clear key.
    GameObject& clearKey = s.createObject("CardTerminalClearKey", &term.transform());
    clearKey.transform().localPosition = {0.025f, 0.05f, 0.045f};
    clearKey.addComponent<MeshRenderer>(Mesh::box({0.022f, 0.008f, 0.016f}),
                                        Material::lit({0.8f, 0.2f, 0.15f, 1}));
    // The touch box is larger than the visible key, 0.03 by 0.024 against 0.022 by 0.016, which
    // makes so small a key easier to hit.
    clearKey.addComponent<BoxCollider>().setSize({0.03f, 0.012f, 0.024f});
    auto& key = clearKey.addComponent<SpecialBtns>();
    key.specialEvent.bindPersistent(call(atm, &ATM_Manager::ClearATM));

    // The card's path: from the customer's hand, up over the counter, down flat before the cashier.
    atm.atmStart = &node(s, "AtmCardStart", {2.8f, 1.2f, 1.05f}, r);
    // The middle point is 0.2 straight above the resting place, so the last stretch is a vertical
    // drop. The card's long side lies along z; the yaw of 90 here swings it along x, and the end
    // point's 80 leaves it slightly askew.
    GameObject& mid = node(s, "AtmCardMiddle", kCardRest + glm::vec3(0.0f, 0.2f, 0), r);
    mid.transform().setEulerAngles({0, 90, 0});
    GameObject& end = node(s, "AtmCardEnd", kCardRest, r);
    end.transform().setEulerAngles({0, 80, 0});
    atm.atmMiddle = &mid;
    atm.atmEndPos = &end;
    GameObject& card = node(s, "AtmCard", {2.8f, 1.2f, 1.05f}, r);
    card.addComponent<MeshRenderer>(Mesh::box({0.054f, 0.002f, 0.086f}),
                                    Material::lit({0.2f, 0.35f, 0.75f, 1}));
    card.setActive(false);
    atm.card = &card;
}

// Makes one change button with two separate click bindings: the first reports the amount, the
// second plays the throw. Value and kind are copied into the lambdas, which therefore do not
// depend on the Money entry.
ui::Button& moneyButton(GameObject& parent, const CheckoutBuilder::Money& m, glm::vec2 pos,
                        PaymentReturnManager& pay, CurrencyAnimate& cash) {
    const glm::vec4 colour = m.coin ? HudStyle::kCoin : HudStyle::kNote;
    ui::Button& b =
        HudBuilder::Button(parent, CheckoutBuilder::MoneyButtonName(m), kTopLeft, pos, {190, 96}, "", colour);
    if (ui::Text* t = HudBuilder::LabelOf(b)) {
        char buf[16];
        // Coins show cents and notes do not: 0.25 gives "$0.25" and 20 gives "$20".
        std::snprintf(buf, sizeof buf, m.coin ? "$%.2f" : "$%.0f", double(m.value));
        t->text = buf;
        t->fontSize = 40;
    }
    Ref<PaymentReturnManager> payRef = &pay;
    Ref<CurrencyAnimate> cashRef = &cash;
    const float value = m.value;
    const bool isCoin = m.coin;
    b.onClick.bindPersistent([payRef, value] {
        if (PaymentReturnManager* p = payRef.get()) p->AssignCurrencyData(value);
    });
    b.onClick.bindPersistent([payRef, cashRef, isCoin] {
        PaymentReturnManager* p = payRef.get();
        CurrencyAnimate* c = cashRef.get();
        // The amount is passed on by the first binding in any case; this test holds back the
        // flying money alone.
        if (!p || !c || !p->CustomerAtCounter()) return;  // no customer: nothing is thrown
        if (isCoin)
            c->Coins_Throw();
        else
            c->CurrencyThrow();
    });
    return b;
}

// Fills the reference fields of the payment components with the widgets it makes. Panels and
// buttons that belong to a certain stage are created inactive here and stay hidden until those
// components turn them on.
void buildHud(GameObject& canvas, PaymentManager& pm, PaymentReturnManager& pay, ATM_Manager& atm,
              CurrencyAnimate& cash, PC& pc) {
    // Shown in the close view only: the counter screen, the prompt and the let-go button.
    GameObject& focus = HudBuilder::Node(canvas, "CounterFocusPanel", kCentre, {0, 0}, {1920, 1080});
    ui::Element::of(focus).stretch();
    pay.focusCashPanel = &focus;
    auto& screen = HudBuilder::Box(focus, "CounterScreenPanel", kTopRight, {-20, -110}, {520, 325}, kPanel);
    Labels total = screenRow(screen.gameObject(), "Total", "TOTAL", -40);
    Labels received = screenRow(screen.gameObject(), "Received", "RECEIVED", -110);
    Labels change = screenRow(screen.gameObject(), "Change", "CHANGE", -180);
    Labels given = screenRow(screen.gameObject(), "Given", "GIVEN", -250);
    pm.totalText = total.value;
    total.value->color = {1, 1, 1, 1};
    pm.receivedText = received.value;
    // The whole row is stored beside its value text, so the term can disappear together with the
    // number.
    pm.receivedTextParent = received.row;
    pm.changeText = change.value;
    pm.changeTextParent = change.row;
    pm.givenReturnToCustomerText = given.value;
    pm.currentText = &given.term->gameObject();
    pay.promptText = &HudBuilder::Label(focus, "CounterPromptText", kTop, {0, -140}, {1100, 50}, "", 34,
                                        HudStyle::kTotal);
    auto& passBtn = HudBuilder::Button(focus, "PassBtn", kBottomLeft, {20, 136}, {220, 96}, "LET GO",
                                       HudStyle::kClose);
    passBtn.onClick.bindPersistent(call(pay, &PaymentReturnManager::Pass));
    focus.setActive(false);

    // A child of the canvas and not of the focus panel, so it has its own visibility. It ends at
    // 20 + 96 = 116 from the bottom, and PassBtn starts at 136, so both fit one above the other.
    auto& close = HudBuilder::Button(canvas, "PCFocusCloseBtn", kBottomLeft, {20, 20}, {220, 96}, "BACK",
                                     HudStyle::kSecondary);
    close.onClick.bindPersistent(call(pc, &PC::IAction));
    close.gameObject().setActive(false);
    pay.PCFocusCloseBtn = &close;

    // Hint and the wrong-change message.
    auto& hint = HudBuilder::Box(canvas, "HintPanel", kTop, {0, -200}, {760, 80}, kPanel);
    pay.tutorialText = &HudBuilder::Label(hint.gameObject(), "HintText", kCentre, {0, 0}, {740, 70}, "", 38);
    hint.gameObject().setActive(false);
    pay.tutorialPanel = &hint.gameObject();
    auto& wrong = HudBuilder::TermLabel(canvas, "WrongReturnPrompt", kCentre, {0, 150}, {1000, 70},
                                        "Wrong amount! Count it again.", 46, {1, 0.3f, 0.25f, 1});
    wrong.gameObject().setActive(false);
    pay.wrongReturnPrompt = &wrong.gameObject();

    // The change: notes on the top row, coins below, then undo, start over and OK.
    auto& cashPanel = HudBuilder::Box(canvas, "ChangePanel", kBottom, {200, 20}, {1460, 250}, kPanel);
    // Separate counters for the two rows, each filled from the left.
    int notes = 0, coins = 0;
    for (const CheckoutBuilder::Money& m : CheckoutBuilder::MoneyButtons()) {
        // A reference, so the increment at the end of the loop advances the row the button went
        // into. The third note, $10, has i = 2 and lands at x 420, y -20; the third coin, $0.10,
        // lands at the same x in the row at -135.
        int& i = m.coin ? coins : notes;
        moneyButton(cashPanel.gameObject(), m, {20.0f + 200.0f * float(i), m.coin ? -135.0f : -20.0f}, pay,
                    cash);
        ++i;
    }
    auto& undo = HudBuilder::Button(cashPanel.gameObject(), "UndoBtn", kTopRight, {-230, -20}, {200, 96},
                                    "UNDO", HudStyle::kSecondary);
    undo.onClick.bindPersistent(call(pay, &PaymentReturnManager::Remove_Currently_Add_Amount));
    auto& reset = HudBuilder::Button(cashPanel.gameObject(), "ResetBtn", kTopRight, {-230, -135}, {200, 96},
                                     "RESET", HudStyle::kSecondary);
    reset.onClick.bindPersistent(call(pay, &PaymentReturnManager::ResetPayment));
    // The height of 211 covers both button rows: they run from 20 to 116 and from 135 to 231 below
    // the panel's top.
    auto& ok = HudBuilder::Button(cashPanel.gameObject(), "PaymentOkBtn", kTopRight, {-20, -20}, {190, 211},
                                  "OK", HudStyle::kTile);
    ok.onClick.bindPersistent(call(pay, &PaymentReturnManager::Ok));
    pay.okBtn = &ok.gameObject();
    pay.okay_Text = HudBuilder::LabelOf(ok);
    // The label is tested because a button may come without one. It starts in kRed, and the button
    // itself starts hidden.
    if (ui::Text* t = pay.okay_Text.get()) {
        t->color = PaymentReturnManager::kRed;
        t->fontSize = 56;
    }
    ok.gameObject().setActive(false);
    cashPanel.gameObject().setActive(false);
    pay.cashPanel = &cashPanel.gameObject();

    // The terminal's keypad.
    auto& atmPanel = HudBuilder::Box(canvas, "AtmPanel", kBottomRight, {-20, 20}, {540, 640}, kPanel);
    GameObject& keypad = atmPanel.gameObject();
    auto& shown = HudBuilder::Panel(keypad, "AtmDisplay", kTop, {0, -20}, {500, 110}, HudStyle::kScreen);
    HudStyle::Tile(shown);
    atm.inputText = &HudBuilder::Label(shown.gameObject(), "AtmInputText", kCentre, {0, 0}, {480, 100}, "",
                                       64, kScreenGreen);
    // Laid out three to a row in this order. The dot, index 9, opens the fourth row at x 30 and
    // the zero follows at 195; the free third cell, x 360 and y -435, is where the "<" button
    // goes.
    const char keys[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '0'};
    for (int i = 0; i < 11; ++i) {
        // The dot gets a spelled-out object name; digits use their own character, as in
        // "AtmKey_7".
        const std::string name = keys[i] == '.' ? "AtmKey_Dot" : std::string("AtmKey_") + keys[i];
        ui::Button& b = HudBuilder::Button(keypad, name, kTopLeft,
                                           {30.0f + 165.0f * float(i % 3), -135.0f - 100.0f * float(i / 3)},
                                           {150, 90}, "", HudStyle::kSecondary);
        if (ui::Text* t = HudBuilder::LabelOf(b)) {
            t->text = std::string(1, keys[i]);
            t->fontSize = 52;
        }
        // Bound with the scene, not when the key first starts: the keypad opens in the middle of a
        // frame and a click on the next one came before the key's start, and was lost.
        auto& key = b.gameObject().addComponent<ATMBtns>();
        key.number = keys[i];
        Ref<ATMBtns> keyRef = &key;
        b.onClick.bindPersistent([keyRef] {
            if (ATMBtns* k = keyRef.get()) k->ATM_Functional();
        });
    }
    auto& back = HudBuilder::Button(keypad, "AtmBackBtn", kTopLeft, {360, -435}, {150, 90}, "<",
                                    HudStyle::kSecondary);
    back.onClick.bindPersistent(call(atm, &ATM_Manager::Truncate_Str));
    auto& atmReset = HudBuilder::Button(keypad, "AtmResetBtn", kBottomLeft, {30, 20}, {230, 90}, "RESET",
                                        HudStyle::kSecondary);
    // RESET and OK go to the same PaymentReturnManager methods as the buttons of the change panel,
    // while "<" and the terminal's red key act on the ATM_Manager.
    atmReset.onClick.bindPersistent(call(pay, &PaymentReturnManager::ResetPayment));
    auto& atmOk = HudBuilder::Button(keypad, "AtmOkBtn", kBottomRight, {-30, 20}, {230, 90}, "OK",
                                     HudStyle::kTile);
    atmOk.onClick.bindPersistent(call(pay, &PaymentReturnManager::Ok));
    atm.okBtn = &atmOk.gameObject();
    atm.atm_Okay_Text = HudBuilder::LabelOf(atmOk);
    if (ui::Text* t = atm.atm_Okay_Text.get()) {
        t->color = PaymentReturnManager::kRed;
        t->fontSize = 52;
    }
    atmOk.gameObject().setActive(false);
    keypad.setActive(false);
    pay.atm_Panel = &keypad;
}

// The customers' money and cards become tappable, held out in front of them.
void wireCustomers(Scene& s, PaymentReturnManager& pay, PaymentManager& pm) {
    // Needs the customers to be listed in totalNPC already; one added later is not wired. Without
    // an AI_Manager nothing here is bound, the counter trigger included.
    AI_Manager* ai = nullptr;
    if (GameObject* managers = s.find("Managers")) ai = managers->getComponent<AI_Manager>();
    if (!ai) return;
    for (const Ref<GameObject>& c : ai->totalNPC) {
        AI_Check* check = c ? c->getComponent<AI_Check>() : nullptr;
        if (!check) continue;
        for (const Ref<GameObject>& held : {check->cashMesh, check->atmMesh}) {
            GameObject* o = held.get();
            // CashClick doubles as the mark of a finished object, so one met twice gets no second
            // collider or click component.
            if (!o || o->getComponent<CashClick>()) continue;
            o->layer = 0;  // the customer is unseen by the tap ray; what it holds out is not
            // A trigger volume: the tap ray finds it, but it is no obstacle. A solid one would be
            // baked into the walkable floor as it moved with the customer, cutting a hole where
            // the customer stands, and the crowd would shove the customer off to the nearest floor
            // again and again.
            if (!o->getComponent<BoxCollider>()) {
                auto& box = o->addComponent<BoxCollider>();
                box.setSize({0.16f, 0.1f, 0.12f});
                box.setIsTrigger(true);
            }
            o->addComponent<CashClick>();
        }
    }
    // Starts a sale: the trigger's customerAtCounter event makes the PaymentManager put the
    // purchase on the counter.
    if (GameObject* trigger = s.find("CounterTrigger"))
        if (auto* t = trigger->getComponent<Counter_Trigger>())
            t->customerAtCounter.bindPersistent(call(pm, &PaymentManager::GenerateItemsOnTable));
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// order is the button order from left to right within each row. The name is separate text because
// the float alone would not give "0.50".
const std::vector<CheckoutBuilder::Money>& CheckoutBuilder::MoneyButtons() {
    static const std::vector<Money> m = {{50, false, "50"},     {20, false, "20"},    {10, false, "10"},
                                         {5, false, "5"},       {1, false, "1"},      {0.5f, true, "0.50"},
                                         {0.25f, true, "0.25"}, {0.1f, true, "0.10"}, {0.05f, true, "0.05"},
                                         {0.01f, true, "0.01"}};
    return m;
}

// The amount's text becomes part of the object name: 20 gives "Note_20Btn" and 0.25 gives
// "Coin_0.25Btn".
std::string CheckoutBuilder::MoneyButtonName(const Money& m) {
    return std::string(m.coin ? "Coin_" : "Note_") + m.name + "Btn";
}

// For packs and boxes the result is one more than the largest purchase, so it must be read as an
// exclusive upper bound; for a special card it is the quantity itself.
int CheckoutBuilder::PurchaseBound(ProductType t) {
    if (ProductArt::IsPack(t)) return 4;  // 1 to 3 packs
    if (ProductArt::IsBox(t)) return 3;   // 1 or 2 boxes
    return 1;                             // one special card
}

// The managers object should already carry the GameManager and Progress_Manager, since each is
// looked up once here and its link is left out when it is absent.
void CheckoutBuilder::Build(Scene& s, GameObject& canvas, GameObject& managers) {
    auto& pm = managers.addComponent<PaymentManager>();
    auto& pay = managers.addComponent<PaymentReturnManager>();
    auto& atm = managers.addComponent<ATM_Manager>();
    auto& cash = managers.addComponent<CurrencyAnimate>();
    pay.currencyAnimate = &cash;
    GameManager* gm = managers.getComponent<GameManager>();
    buildCounter(s, pm, gm);
    buildMoney(s, cash);
    buildTerminal(s, atm);
    buildHud(canvas, pm, pay, atm, cash, *s.find("CounterPC")->getComponent<PC>());
    // Has to follow buildHud, which is where totalText gets its label; earlier there would be no
    // text to pass on.
    if (auto* progress = managers.getComponent<Progress_Manager>())
        progress->checkoutTotalText = pm.totalText;
    wireCustomers(s, pay, pm);
}

}  // namespace qm
