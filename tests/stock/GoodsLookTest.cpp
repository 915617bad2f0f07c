// How the goods look: every pack and booster box printed in colours of its own, their meshes
// sound, one mesh and one print per product wherever a unit shows (rack, delivery box, counter),
// so a full shop stays a few instanced batches, the delivery boxes' labels, and price tags that
// keep their figures on the tag.
#include <cmath>
#include <map>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "game/cards/CardArt.h"
#include "game/checkout/PaymentManager.h"
#include "game/data/ItemLibrary.h"
#include "game/stock/ProductArt.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

std::vector<ItemScriptable*> goods(bool packs) {
    std::vector<ItemScriptable*> out;
    for (ItemScriptable* def : ItemLibrary::shared().ofMainType(ProductMainType::CARDS))
        if (packs ? ProductArt::IsPack(def->ProductType) : ProductArt::IsBox(def->ProductType))
            out.push_back(def);
    return out;
}

glm::vec3 meanColour(const Texture& t) {
    glm::dvec3 sum(0);
    for (Rgba8 p : t.pixels()) sum += glm::dvec3(p.r, p.g, p.b);
    return glm::vec3(sum / double(t.pixels().size()) / 255.0);
}

TEST(ProductPrint, EveryPackAndEveryBoxIsPrintedInColoursOfItsOwn) {
    for (bool packs : {true, false}) {
        const std::vector<ItemScriptable*> all = goods(packs);
        ASSERT_EQ(all.size(), 7u);
        for (size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i]->itemName);
            TexturePtr face = ProductArt::FaceOf(*all[i]);
            ASSERT_NE(face, nullptr);
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(glm::distance(meanColour(*face), meanColour(*ProductArt::FaceOf(*all[j]))), 0.08f)
                    << "looks like " << all[j]->itemName << " from across the shop";
            // The panels show the front alone, upright, not the sheet the mesh is mapped onto.
            ui::SpritePtr sprite = ProductArt::SpriteOf(*all[i]);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->width(), face->width());
            EXPECT_EQ(sprite->height(), face->height());
            EXPECT_EQ(face->height() > face->width(), packs)
                << "a pack stands taller than wide, a box's front lies wider";
        }
    }
}

// A unit's mesh must close round its collider with every face turned outwards: a face turned in
// is culled from outside, a NaN vertex (a root of a negative sine) drops its whole row.
TEST(ProductShape, PackAndBoxMeshesFitTheirCollidersWithEveryFaceOutwards) {
    for (ProductType t : {ProductType::CARD_PACK_1, ProductType::CARD_BOX_1}) {
        SCOPED_TRACE(productTypeName(t));
        MeshPtr m = ProductArt::MeshOf(t);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m, ProductArt::MeshOf(t == ProductType::CARD_PACK_1 ? ProductType::CARD_PACK_7
                                                                      : ProductType::CARD_BOX_7))
            << "one mesh for every product of the kind";
        const glm::vec3 half = ProductArt::Size(t) * 0.5f + glm::vec3(1e-4f);
        for (const Vertex& v : m->vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z + v.normal.x + v.normal.y +
                                      v.normal.z));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(v.position), half))) << "outside the collider";
        }
        double area = 0;
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const Vertex& a = m->vertices[m->indices[i]];
            const Vertex& b = m->vertices[m->indices[i + 1]];
            const Vertex& c = m->vertices[m->indices[i + 2]];
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            area += glm::length(n) / 2;
            if (glm::length(n) < 1e-9f) continue;
            EXPECT_GT(glm::dot(n, centre), 0)
                << "a face turned inwards at " << centre.x << "," << centre.y << "," << centre.z;
            EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << "winding against its normals";
        }
        const glm::vec3 s = ProductArt::Size(t);
        EXPECT_GT(area, 0.9 * 2 * double(s.x * s.y)) << "front and back are there";
    }
}

class GoodsLookTest : public StockTest {
protected:
    MeshRenderer& look(GameObject& o) { return *o.getComponent<MeshRenderer>(); }
};

// Two shelves stocked with six products and delivery boxes of three more: each unit shows its own
// product's mesh and print, on the racks, in the boxes and on the counter, and the frame draws all
// the packs of a product as one batch.
TEST_F(GoodsLookTest, EveryUnitShowsItsProductsMeshAndPrintAndTheShopBatchesThem) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedFurniture(ProductType::FURNITURE_1, 1);
    const ProductType onRacks[] = {ProductType::CARD_PACK_1, ProductType::CARD_PACK_3,
                                   ProductType::CARD_BOX_1,  ProductType::CARD_BOX_4,
                                   ProductType::CARD_PACK_7, ProductType::CARD_PACK_3};
    for (int i = 0; i < 6; ++i)
        (*save.file->shelf_Data)[size_t(i / 4)].racks->push_back(Racks_Data{onRacks[i], i % 4, 8 - i, 3});
    seedBox(ProductType::CARD_PACK_5, 12, 0.5f, 2.5f);
    seedBox(ProductType::CARD_BOX_6, 8, -0.5f, 2.5f);
    seedBox(ProductType::CARD_PACK_1, 5, 1.5f, 2.5f);
    play();

    std::map<ProductType, int> packsShown;
    auto check = [&](Item& it) {
        const ItemScriptable& def = *it.item;
        SCOPED_TRACE(def.itemName);
        EXPECT_EQ(look(it.gameObject()).mesh, ProductArt::MeshOf(def.ProductType));
        EXPECT_EQ(look(it.gameObject()).material->texture, ProductArt::TextureOf(def));
        if (ProductArt::IsPack(def.ProductType) && it.gameObject().activeInHierarchy())
            ++packsShown[def.ProductType];
    };
    for (int shelf = 0; shelf < 2; ++shelf)
        for (int r = 0; r < 4; ++r)
            for (Item* it : rack("Shelf_" + std::to_string(shelf) + "/Rack_" + std::to_string(r)).Items())
                check(*it);
    for (int id = 0; id < 3; ++id) {
        ItemInBox& b = box("ItemBox_" + std::to_string(id));
        for (const Ref<GameObject>& o : b.totalItemsInBox) check(*o->getComponent<Item>());
        // Both long sides carry the product's label.
        const ItemScriptable& def = *ItemLibrary::shared().find(b.productType);
        const int units = int(b.totalItemsInBox.size());
        int labels = 0;
        for (Transform* c : b.transform().children())
            if (c->gameObject().name == "Label") {
                EXPECT_EQ(look(c->gameObject()).material->texture, ProductArt::LabelOf(def, units))
                    << def.itemName;
                ++labels;
            }
        EXPECT_EQ(labels, 2);
    }
    EXPECT_NE(ProductArt::LabelOf(*ItemLibrary::shared().find(ProductType::CARD_PACK_1), 12),
              ProductArt::LabelOf(*ItemLibrary::shared().find(ProductType::CARD_PACK_5), 12));

    // Every pack in the shop is an instance of the one pack mesh (the sun's shadow draws them all),
    // and what the camera sees of them is one batch per product's print.
    player->frames(2);
    RenderFrame frame;
    engine->service<RenderSystem>().buildFrame(frame);
    const MeshPtr packMesh = ProductArt::MeshOf(ProductType::CARD_PACK_1);
    size_t packCasters = 0, shown = 0;
    for (const DrawBatch& b : frame.shadowBatches)
        if (b.mesh == packMesh) packCasters += b.instances.size();
    for (auto [type, n] : packsShown) shown += size_t(n);
    EXPECT_EQ(packCasters, shown);
    std::set<TexturePtr> prints;
    size_t packBatches = 0;
    for (const DrawBatch& b : frame.batches)
        if (b.mesh == packMesh) ++packBatches, prints.insert(b.texture);
    EXPECT_GT(packBatches, 0u) << "the packs are in view";
    EXPECT_EQ(packBatches, prints.size()) << "a product's packs split over several batches";

    // The counter lays out the same units: each product's mesh and print, a special card its face.
    for (const ItemDisplayedOnTable& e : PaymentManager::Instance()->totalItemsPurchase_able) {
        const ItemScriptable& def = *ItemLibrary::shared().find(e.productType);
        SCOPED_TRACE(def.itemName);
        GameObject* unit = engine->instantiate(e.itemOnTable);
        ASSERT_NE(unit, nullptr);
        MeshRenderer& shown = look(unit->transform().find("Look")->gameObject());
        if (ProductArt::Series(e.productType) >= 0) {
            EXPECT_EQ(shown.mesh, ProductArt::MeshOf(e.productType));
            EXPECT_EQ(shown.material->texture, ProductArt::TextureOf(def));
        } else {
            EXPECT_EQ(shown.material->texture, CardArt::FaceOf(def));
        }
    }
}

TEST_F(GoodsLookTest, APriceTagKeepsEveryPriceOnTheTag) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    (*save.file->shelf_Data)[0].racks->push_back(Racks_Data{ProductType::CARD_PACK_1, 1, 4, 4.5f});
    *save.live = *save.file;
    play();
    PriceTag& tag = *rack("Shelf_0/Rack_1").priceTag;
    WorldText& text = *tag.tagText;
    if (text.layout().glyphs.empty()) GTEST_SKIP() << "no font installed";
    auto width = [&] { return (text.layout().max.x - text.layout().min.x) * text.fontSize; };
    EXPECT_EQ(text.text, "$4.50");
    EXPECT_FLOAT_EQ(text.fontSize, PriceTag::kTextSize) << "a short price at full size";
    for (float price : {9999.99f, 10000.0f, 123.45f}) {
        tag.ShowPrice(price);
        SCOPED_TRACE(text.text);
        EXPECT_LE(width(), 0.15f) << "past the tag's edges";
        EXPECT_GT(text.fontSize, PriceTag::kTextSize * 0.5f);
    }
    tag.ShowPrice(2);
    EXPECT_EQ(text.text, "$2.00");
    EXPECT_FLOAT_EQ(text.fontSize, PriceTag::kTextSize) << "back to full size";
}

}  // namespace
}  // namespace qm::testing
