// The shop's modelled props: every model the scenes name is shipped in content/models and reads
// as a small model, nothing is shipped that no scene names, and a headless run reads none of them
// until a frame is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/PropsBuilder.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {
namespace {

std::set<std::string> shippedModels() {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(ContentFolder::file("models")))
        if (e.path().extension() == ".glb") names.insert(e.path().stem().string());
    return names;
}

TEST_F(ShopTest, EveryModelTheScenesNameIsShippedSmallAndReadOnlyWhenDrawn) {
    ScriptedPlayer& p = play();
    p.wait(2);  // the street has come next to the shop; cars and customers are on their way
    std::set<std::string> named;
    for (MeshRenderer* r : engine->findObjectsOfType<MeshRenderer>(true))
        if (!r->model.empty()) named.insert(r->model);
    for (const char* prop : {PropModel::kTill, PropModel::kCardTerminal, PropModel::kShoppingBag,
                             PropModel::kCeilingLight, PropModel::kPottedPlant, PropModel::kLampPost,
                             PropModel::kBench, PropModel::kStreetBin, PropModel::kCars[0]})
        EXPECT_TRUE(named.count(prop)) << prop << " is not placed";
    RenderSystem& rs = engine->service<RenderSystem>();
    EXPECT_EQ(rs.models().filesRead(), 0) << "a headless run reads no model";
    EXPECT_EQ(named, shippedModels()) << "every named model shipped, nothing shipped unnamed";

    for (const std::string& name : named) {
        std::string err;
        ModelPtr m = ModelLibrary::load(ModelLibrary::pathOf(name), &err);
        ASSERT_NE(m, nullptr) << err;
        EXPECT_GE(m->triangleCount(), 100u) << name;
        EXPECT_LE(m->triangleCount(), 5000u) << name;
        for (const ModelPart& part : m->parts) {
            if (const TexturePtr& t = part.material->texture) {
                EXPECT_LE(std::max(t->width(), t->height()), 256) << name;
            }
        }
    }

    LogCapture log;
    RenderFrame frame;
    rs.buildFrame(frame);
    EXPECT_GT(rs.models().filesRead(), 0) << "drawing reads the models in view";
    EXPECT_EQ(log.count("magenta"), 0) << "no model is drawn as its stand-in";
}

}  // namespace
}  // namespace qm::testing
