/*
 * Builds what opening card packs and owning special cards needs: a 3D stage with its own camera, a
 * canvas over it, a shop list in the HUD and a catalogue of card prefabs. CardOpenManager is the
 * hub: the build functions store their objects in its fields, and the buttons call back into it
 * through Refs. Build gathers the card definitions first, because the catalogue, the rack items
 * and the shop rows are made from that one list in the same order. The stage, its canvas and the
 * shop start hidden, so nothing shows until the manager acts.
 */
#include "game/scenes/CardsBuilder.h"

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/cards/BackCard.h"
#include "game/cards/CardArt.h"
#include "game/cards/CardOpenManager.h"
#include "game/cards/PickedSpecialCard.h"
#include "game/cards/RevealCardUIMain.h"
#include "game/cards/RevealedCard.h"
#include "game/cards/RevealedCardUI.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/HudShortcuts.h"
#include "game/gameplay/Texts.h"
#include "game/interaction/Items_Manager.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"
#include "game/stock/Item.h"
#include "game/stock/ProductArt.h"
#include "game/stock/ProductManager.h"

namespace qm {

namespace {

const glm::vec4 kCardsPanelColour = HudStyle::kPanel;
const glm::vec4 kGold = HudStyle::kAccent;

// The view's stage: far above the shop, where nothing of it reaches (no light, shadow or aim).
constexpr glm::vec3 kStageOrigin{0, 40, 0};
// Larger than life for the close view. Its 5:7 shape (0.25 / 0.35 = 0.714) nearly matches the 192
// by 268 face image (0.716), so the print is hardly distorted.
constexpr glm::vec2 kViewCard{0.25f, 0.35f};    // a card in the view, metres
constexpr glm::vec2 kRackCard = CardArt::kCardSize;
constexpr float kFacePixels = 192;              // width of the generated face

// Walks the enum from Embermole to Hydroshell, so a card type has to lie between those two to be
// picked up. Types without a definition in the library are left out, hence an index into the
// result is not an offset into the enum. The pointers belong to the shared library and must not be
// freed here.
std::vector<ItemScriptable*> creatures() {
    std::vector<ItemScriptable*> out;
    for (int t = int(ProductType::Embermole); t <= int(ProductType::Hydroshell); ++t)
        if (ItemScriptable* def = ItemLibrary::shared().find(ProductType(t))) out.push_back(def);
    return out;
}

// The position is relative to the parent, so whole groups can be moved or turned through their
// root.
GameObject& child(GameObject& parent, const std::string& name, glm::vec3 pos) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().localPosition = pos;
    return o;
}

// Name and description of a card `size` wide, laid over the generated face's banner and text box
// (the face's pixel rows 198 and 237 of 268).
struct CardTexts {
    WorldText* name;
    WorldText* description;
};
// Converts the face's pixel rows, counted from the top edge, into local heights around the card's
// centre. For a width of 0.25, px = 0.25 / 192 = 0.0013, so the name sits at 0.175 - 198 * px =
// -0.083 and the description at 0.175 - 237 * px = -0.134. Text sizes scale by the same px and so
// fit any card size. The callers pass a negative towardViewer, because a face is seen from its -Z
// side.
CardTexts cardTexts(GameObject& face, glm::vec2 size, float towardViewer) {
    const float px = size.x / kFacePixels;
    const float top = size.y / 2;
    GameObject& n = child(face, "CardNameText", {0, top - 198 * px, towardViewer});
    auto& name = n.addComponent<WorldText>("", 24 * px, glm::vec4(0.1f, 0.08f, 0.05f, 1));
    GameObject& d = child(face, "CardDescriptionText", {0, top - 237 * px, towardViewer});
    auto& desc = d.addComponent<WorldText>("", 12.5f * px, glm::vec4(0.15f, 0.12f, 0.1f, 1));
    return {&name, &desc};
}

MaterialPtr rackFace(const ItemScriptable& def) {
    static std::map<ProductType, MaterialPtr> cache;
    // operator[] adds an empty pointer for a new type, which the next line fills. Cards of one
    // type therefore share a material, and changing it on one card would change them all.
    auto& m = cache[def.ProductType];
    if (!m) m = Material::lit({1, 1, 1, 1}, CardArt::FaceOf(def));
    return m;
}

// A special card as it is held and as it lies on a card table: its face on its -Z side (up when
// laid in a table slot), the shared back behind, its name and description on the face.
void buildSpecialCard(GameObject& root, ItemScriptable* def) {
    root.addComponent<MeshRenderer>(Mesh::quad(kRackCard), rackFace(*def));
    // Turned half round so that its visible side points the other way, and set 0.4 mm behind the
    // face to keep the two quads from occupying the same plane.
    GameObject& back = child(root, "Back", {0, 0, 0.0004f});
    back.transform().setLocalEulerAngles({0, 180, 0});
    back.addComponent<MeshRenderer>(Mesh::quad(kRackCard),
                                    Material::lit({1, 1, 1, 1}, ProceduralTextures::cardBack()));
    // A thin box of 4 mm rather than a flat shape. As a trigger it can be hit by queries without
    // pushing other bodies about.
    auto& c = root.addComponent<BoxCollider>();
    c.setSize({kRackCard.x, kRackCard.y, 0.004f});
    c.setIsTrigger(true);
    root.layer = Item::kOnRackLayer;
    auto& texts = root.addComponent<PickedSpecialCard>();
    CardTexts t = cardTexts(root, kRackCard, -0.0004f);
    texts.cardNameText = t.name;
    texts.card_DescriptionText = t.description;
    // These texts are final, so they are set while building; the cards on the stage start blank,
    // since their creature is not known yet. The description is translated before it is wrapped,
    // as the line breaks depend on the translated wording.
    t.name->text = Texts::Translate(def->itemName);
    t.description->text = CardArt::Wrap(Texts::Translate(def->itemDescription), 22);
    auto& item = root.addComponent<Item>();
    item.item = def;
}

// Soft dark backdrop for the view.
TexturePtr backdrop() {
    // Made on the first call and shared afterwards, so rebuilding the scene does not generate the
    // texture again.
    static TexturePtr t = [] {
        auto tex = std::make_shared<Texture>(64, 64);
        tex->verticalGradient({0, 0}, {64, 64}, {0.16f, 0.12f, 0.3f, 1}, {0.05f, 0.05f, 0.1f, 1});
        tex->noise(0.03f, 4, 7);
        return tex;
    }();
    return t;
}

// An empty marker: the object has no mesh, and its transform is what the manager reads as a
// position.
GameObject& point(GameObject& stage, const std::string& name, glm::vec3 at) {
    return child(stage, name, at);
}

// Lays everything out in the stage's own space, with the camera at its origin and the props at
// positive z. A smaller z is nearer to the viewer, and moving kStageOrigin moves the whole scene.
void buildStage(Scene& s, CardOpenManager& m) {
    GameObject& stage = s.createObject("CardOpenStage");
    stage.transform().localPosition = kStageOrigin;
    m.cardOpenStage = &stage;

    GameObject& camObj = child(stage, "CardOpenCamera", {0, 0, 0});
    camObj.tag = "MainCamera";
    auto& cam = camObj.addComponent<Camera>();
    cam.clearWithSky = false;
    cam.backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    // Off from the start, so that it does not compete with the shop's camera until the view is
    // opened.
    cam.setEnabled(false);
    m.viewCamera = &cam;

    GameObject& back = child(stage, "Backdrop", {0, 0, 3});
    back.addComponent<MeshRenderer>(Mesh::quad({8, 5}), Material::unlit({1, 1, 1, 1}, backdrop()))
        .castShadows = false;

    // The pack: slides up into view, is shaken and torn, then drops away below.
    m.cardPackBeforeOpen = &point(stage, "CardPackBeforeOpen", {0, 0.02f, 1.0f});
    m.cardPackTweenTargetAfterOpen = &point(stage, "CardPackTweenTargetAfterOpen", {0, -0.95f, 1.1f});
    // Starts at the same place it drops to after opening, below the picture, so it has to be moved
    // to CardPackBeforeOpen before it is seen.
    GameObject& pack = child(stage, "CardPackMesh", {0, -0.95f, 1.1f});
    // The held pack's own shape and print (its material is handed over), held up close.
    pack.addComponent<MeshRenderer>(ProductArt::MeshOf(ProductType::CARD_PACK_1),
                                    Material::unlit({1, 1, 1, 1}));
    // Scales the pack to a height of 0.45 m whatever its real size: a pack 0.15 high gets a factor
    // of 3. The product's height must not be zero.
    pack.transform().localScale = glm::vec3(0.45f / ProductArt::Size(ProductType::CARD_PACK_1).y);
    m.cardPackMesh = &pack;

    // The face-down stack.
    m.backMeshDefaultPos = &point(stage, "BackMeshDefaultPos", {0, 0.05f, 1.0f});
    GameObject& stack = child(stage, "CardBackMesh", {0, 0.05f, 1.0f});
    stack.addComponent<MeshRenderer>(Mesh::box({kViewCard.x, kViewCard.y, 0.04f}),
                                     Material::unlit({0.12f, 0.1f, 0.28f, 1}));
    // The block is 0.04 deep, so its front lies at z = -0.02. The printed quad at -0.0205 is half
    // a millimetre in front of that, otherwise the two surfaces would flicker.
    GameObject& top = child(stack, "StackTop", {0, 0, -0.0205f});
    top.addComponent<MeshRenderer>(Mesh::quad(kViewCard),
                                   Material::unlit({1, 1, 1, 1}, ProceduralTextures::cardBack()));
    auto& sc = stack.addComponent<BoxCollider>();
    sc.setSize({kViewCard.x, kViewCard.y, 0.04f});
    sc.setIsTrigger(true);
    stack.addComponent<BackCard>();
    stack.setActive(false);
    m.cardBackMesh = &stack;

    // The cards: turned over in front of the stack, put aside to its right, laid out in a row.
    m.revealedCardDefaultPos = &point(stage, "RevealedCardDefaultPos", {0, 0.05f, 0.975f});
    m.revealedCardTweenTargetAfterTap =
        &point(stage, "RevealedCardTweenTargetAfterTap", {0.72f, 0.05f, 1.0f});
    // Shared by the backs and also used as the faces' first material, so a face shows no creature
    // before it is given one.
    auto backMat = Material::unlit({1, 1, 1, 1}, ProceduralTextures::cardBack());
    for (int i = 0; i < CardsBuilder::kCardsPerPack; ++i) {
        // Centres the row on x = 0 for any number of cards. With five, the positions would be
        // -0.76, -0.38, 0, 0.38 and 0.76; a step of 0.38 leaves 0.13 between cards 0.25 wide.
        const float x = (float(i) - float(CardsBuilder::kCardsPerPack - 1) / 2) * 0.38f;
        // Target i belongs to card i: both lists are filled in the same pass and have to keep the
        // same length and order.
        m.displayCardsTargets.push_back(
            &point(stage, "DisplayCardsTarget_" + std::to_string(i), {x, 0.1f, 1.0f}));
        GameObject& card = child(stage, "RevealedCard_" + std::to_string(i), {0, 0.05f, 0.975f});
        GameObject& b = child(card, "Back", {0, 0, 0});
        b.addComponent<MeshRenderer>(Mesh::quad(kViewCard), backMat);
        // The face looks the other way until the card turns; later cards lie a hair nearer, so
        // the pile put aside shows the newest on top.
        GameObject& face = child(card, "Face", {0, 0, 0.002f + 0.003f * float(i)});
        face.transform().setLocalEulerAngles({0, 180, 0});
        auto& r = face.addComponent<MeshRenderer>(Mesh::quad(kViewCard), backMat);
        // Sits on the card's root rather than on the face, so one box takes taps whichever side is
        // up.
        auto& c = card.addComponent<BoxCollider>();
        c.setSize({kViewCard.x, kViewCard.y, 0.01f});
        c.setIsTrigger(true);
        auto& rc = card.addComponent<RevealedCard>();
        rc.face = &r;
        // Children of the face, so they turn with it; -0.001 in the face's own space lifts them
        // off its printed side.
        CardTexts t = cardTexts(face, kViewCard, -0.001f);
        rc.cardNameText = t.name;
        rc.card_DescriptionText = t.description;
        card.setActive(false);
        m.revealedCard.push_back(&rc);
    }
    // Hides the stage as a whole, but the stack and the cards were also switched off one by one.
    // Showing the stage brings up the pack alone, and the others need their own call.
    stage.setActive(false);
}

// Builds the flat overlay of the view, one group per phase: tap hint, stack hint, price and total.
// The tap panel is the one group left active, so it is what appears first when the canvas is
// switched on.
void buildViewCanvas(Scene& s, CardOpenManager& m) {
    GameObject& canvas = HudBuilder::Canvas(s, "CardOpenCanvas", 5, false);
    Ref<CardOpenManager> mgr = &m;

    // The tap area over the closed pack: the whole screen, faintly shaded, with its hint.
    auto& tapImg = HudBuilder::FullScreen(canvas, "CardPackTapPanel", {0, 0, 0, 0.2f});
    GameObject& tap = tapImg.gameObject();
    auto& tapBtn = tap.addComponent<ui::Button>();
    tapBtn.onClick.bindPersistent([mgr] {
        if (CardOpenManager* c = mgr.get()) c->TapOnCard();
    });
    // The hint is a child of the tap panel, so the group covers both at once.
    m.cardPackTapGroup = &tap.addComponent<ui::CanvasGroup>();
    HudBuilder::TermLabel(tap, "CardPackTapPanelText", kBottom, {0, 90}, {1200, 70},
                          "Tap the pack to open it", 48, kGold);
    m.cardPackTapPanel = &tap;

    // Shown with the stack: a strip under the hint. Nothing here catches a click, so taps reach
    // the stack and the cards.
    auto& strip = HudBuilder::Panel(canvas, "BackMeshPanel", kBottom, {0, 60}, {1300, 110}, {0, 0, 0, 0.35f});
    HudStyle::Tile(strip);
    strip.raycastTarget = false;
    strip.gameObject().setActive(false);
    m.backMeshPanel = &strip.gameObject();
    // A sibling of the strip and not its child, so the strip and its text must be shown and hidden
    // separately.
    auto& hint = HudBuilder::TermLabel(canvas, "RevealCardText", kBottom, {0, 80}, {1260, 70},
                                       "Tap the stack to turn a card over, then tap the card", 40, kGold);
    hint.gameObject().setActive(false);
    m.revealCardText = &hint.gameObject();

    // The caption is a child of the price label and appears and disappears with it.
    auto& price = HudBuilder::Label(canvas, "SingleCardPriceText", kTop, {0, -210}, {400, 90}, "", 72, kGold);
    HudBuilder::TermLabel(price.gameObject(), "CardValueText", kTop, {0, 50}, {400, 50}, "Card value", 34);
    price.gameObject().setActive(false);
    m.singleCardPriceText = &price;

    auto& total = HudBuilder::Box(canvas, "TotalTextParent", kBottom, {0, 50}, {760, 240}, kCardsPanelColour);
    GameObject& tp = total.gameObject();
    HudBuilder::TermLabel(tp, "TotalTitleText", kTop, {-150, -20}, {400, 70}, "Total value", 40);
    m.totalText = &HudBuilder::Label(tp, "TotalText", kTop, {170, -14}, {300, 80}, "$0.00", 64, kGold);
    HudStyle::Title(*m.totalText.get());
    auto& ok = HudBuilder::Button(tp, "CardOpenOkBtn", kBottom, {0, 24}, {300, 96}, "OK", HudStyle::kConfirm);
    ok.onClick.bindPersistent([mgr] {
        if (CardOpenManager* c = mgr.get()) c->OK();
    });
    tp.setActive(false);
    m.totalTextParent = &tp;

    canvas.setActive(false);
    m.cardOpenCanvas = &canvas;
}

// Makes one hidden row per definition and passes the rows to RevealCardUIMain in the order of
// cards. The box is built even for an empty list, and its "no cards" text is left active.
void buildShop(GameObject& hud, CardOpenManager& m, const std::vector<ItemScriptable*>& cards) {
    Ref<CardOpenManager> mgr = &m;
    GameObject& shade = HudBuilder::FullScreen(hud, "SpecialCardShop", HudStyle::kShade).gameObject();
    auto& boxImg =
        HudBuilder::Box(shade, "SpecialCardBox", kCentre, {0, 0}, {1560, 1000}, HudStyle::kPanelOpaque);
    GameObject& box = boxImg.gameObject();
    HudStyle::Title(HudBuilder::TermLabel(box, "SpecialCardTitle", kTop, {0, -24}, {900, 70}, "SPECIAL CARDS", 52));
    HudBuilder::Button(box, "SpecialCardCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X", HudStyle::kClose)
        .onClick.bindPersistent([mgr] {
            if (CardOpenManager* c = mgr.get()) c->CloseSpecialCardShop();
        });
    HudBuilder::TermLabel(box, "MarketPriceHeader", kTopLeft, {1120, -100}, {220, 40}, "Market Price", 28,
                          HudStyle::kMuted);
    GameObject& list = HudBuilder::Node(box, "RevealCardUIMain", kTopLeft, {30, -140}, {1500, 850});
    auto& main = list.addComponent<RevealCardUIMain>();
    constexpr float kRow = 84;
    // The same constant places the rows below and tells the list component how far apart they are,
    // so the two cannot disagree. Rows are 84 - 6 = 78 high; row 3 starts at -252, and ten rows
    // take 840 of the 850 available.
    main.rowStep = kRow;
    for (size_t i = 0; i < cards.size(); ++i) {
        ItemScriptable* def = cards[i];
        auto& rowImg =
            HudBuilder::Panel(list, std::string("SpecialRow_") + productTypeName(def->ProductType), kTopLeft,
                              {0, -float(i) * kRow}, {1500, kRow - 6}, HudStyle::kTile);
        HudStyle::Tile(rowImg);
        GameObject& row = rowImg.gameObject();
        auto& icon = HudBuilder::Panel(row, "Icon", kTopLeft, {10, -3}, {52, 72}, {1, 1, 1, 1});
        icon.sprite = CardArt::SpriteOf(*def);
        // The sprite keeps its own proportions inside the 52 by 72 frame instead of being
        // stretched to it.
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        auto& r = row.addComponent<RevealedCardUI>();
        r.itemScriptable = def;
        // The columns of a row differ in x, width, size and colour; height and vertical offset are
        // fixed here so that their texts line up.
        auto label = [&](const char* name, float x, float w, float size, glm::vec4 colour) -> ui::Text& {
            auto& t = HudBuilder::Label(row, name, kTopLeft, {x, -4}, {w, kRow - 14}, "", size, colour);
            t.alignment = ui::TextAlign::MiddleLeft;
            return t;
        };
        r.cardNameText = &label("CardNameText", 80, 270, 36, HudStyle::kText);
        HudStyle::Title(*r.cardNameText.get());
        r.cardDescriptionText = &label("CardDescriptionText", 360, 620, 26, HudStyle::kMuted);
        r.cardCounterText = &label("CardCounterText", 1000, 110, 38, kGold);
        r.priceText = &label("PriceText", 1120, 180, 38, HudStyle::kCash);
        // Named after the product type, which gives each row's button a distinct name. The button
        // goes to RevealedCardUI through pickBtn, and no click is bound in this function.
        r.pickBtn = &HudBuilder::Button(row, std::string(productTypeName(def->ProductType)) + "_PickBtn",
                                        kTopLeft, {1320, -6}, {160, kRow - 18}, "PICK", HudStyle::kConfirm);
        row.setActive(false);
        main.revealedCardUI.push_back(&r);
    }
    auto& empty = HudBuilder::TermLabel(box, "NoSpecialCardsText", kCentre, {0, 0}, {1300, 90},
                                        "No special cards yet. Open card packs to collect them.", 40);
    main.emptyText = &empty.gameObject();
    shade.setActive(false);
    m.specialCardShop = &shade;

    // Hangs under the HUD next to the shop, not inside it, so it can be seen while the shop is
    // closed. Its X hides just this box and does not need the manager.
    auto& warn = HudBuilder::Box(hud, "SpecialCardWarningPanel", kCentre, {0, 0}, {860, 340}, kCardsPanelColour);
    GameObject& w = warn.gameObject();
    HudBuilder::TermLabel(w, "SpecialCardWarningText", kCentre, {0, 10}, {780, 160},
                          "No card table has room for a card", 44);
    Ref<GameObject> wRef = &w;
    HudBuilder::Button(w, "SpecialCardWarningCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X", HudStyle::kClose)
        .onClick.bindPersistent([wRef] {
            if (GameObject* o = wRef.get()) o->setActive(false);
        });
    w.setActive(false);
    m.warningPanel = &w;
}

}  // namespace

// Expects the managers object to carry ProductManager, Items_Manager and HudShortcuts already.
// Each is looked up and may be missing, in which case its part of the wiring is skipped and the
// rest is still built.
void CardsBuilder::Build(Scene& s, GameObject& hud, GameObject& managers) {
    auto& m = managers.addComponent<CardOpenManager>();
    ProductManager* pm = managers.getComponent<ProductManager>();
    const std::vector<ItemScriptable*> cards = creatures();

    // The catalogue, and the same 3D card as the rack item that restores placed cards.
    for (ItemScriptable* def : cards) {
        RevealedCards_Data e;
        e.itemScriptable = def;
        // The prefab is a name plus a function that builds the card on demand. It captures the
        // bare definition pointer, so the library's entries have to outlive the prefab.
        e.revealCardPrefab = {std::string("SpecialCard_") + productTypeName(def->ProductType),
                              [def](GameObject& root) { buildSpecialCard(root, def); }};
        // Unlit for the stage, which no light reaches; the cards in the shop use the lit material
        // from rackFace.
        e.specialCardMat = Material::unlit({1, 1, 1, 1}, CardArt::FaceOf(*def));
        if (pm) {
            Box b;
            b.productType = def->ProductType;
            // Copied before e is moved into the catalogue further down; after that move e's prefab
            // can no longer be relied on.
            b.itemPrefab = e.revealCardPrefab;
            pm->item_Box_Data.push_back(std::move(b));
        }
        m.revealedCards_Data.push_back(std::move(e));
    }

    buildStage(s, m);
    buildViewCanvas(s, m);
    buildShop(hud, m, cards);

    // Held in front of the camera, left of the crosshair (the right is the buttons'), face on.
    if (GameObject* cam = s.find("MainCamera")) {
        // A child of the camera, so a picked card follows the view without being updated. The
        // offset is 13 cm to the left, 9 cm down and 32 cm ahead.
        GameObject& hold = s.createObject("revealedCardPickPos", &cam->transform());
        hold.transform().localPosition = {-0.13f, -0.09f, 0.32f};
        m.revealedCardPickPos = &hold;
    }

    Ref<CardOpenManager> mgr = &m;
    Items_Manager* im = managers.getComponent<Items_Manager>();
    if (im)
        if (ui::Button* open = im->openCardBtn.get())
            open->onClick.bindPersistent([mgr] {
                if (CardOpenManager* c = mgr.get()) c->CardOpen();
            });
    if (GameObject* controls = s.find("HUD/Controls")) {
        auto& shopBtn = HudBuilder::Button(*controls, "SpecialCardsBtn", kTopRight, {-300, -20}, {280, 90},
                                           "SPECIAL CARDS");
        shopBtn.onClick.bindPersistent([mgr] {
            if (CardOpenManager* c = mgr.get()) c->OpenSpecialCardShop();
        });
        auto& cancel = HudBuilder::Button(*controls, "CancelCardBtn", kBottomRight, {-320, 160}, {260, 110},
                                          "CANCEL", {0.7f, 0.25f, 0.2f, 0.9f});
        cancel.onClick.bindPersistent([mgr] {
            if (CardOpenManager* c = mgr.get()) c->CancelCard();
        });
        // Hidden at first, as there is nothing to cancel before a card is picked; the manager gets
        // the handle to show it.
        cancel.gameObject().setActive(false);
        m.cancelBtn = &cancel;
    }

    // Esc closes the shop and its warning before anything else.
    if (auto* keys = managers.getComponent<HudShortcuts>())
        for (HudShortcuts::Shortcut& sc : keys->shortcuts)
            if (sc.input == input::kPause)
                for (const char* name : {"HUD/SpecialCardWarningPanel/SpecialCardWarningCloseBtn",
                                         "HUD/SpecialCardShop/SpecialCardBox/SpecialCardCloseBtn"})
                    if (GameObject* o = s.find(name))
                        sc.buttons.insert(sc.buttons.begin(), o->getComponent<ui::Button>());
}

}  // namespace qm
