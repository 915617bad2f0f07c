// The same seed and the same play give the same shop: an order delivered after the same countdown,
// bodies where they were, the same save bytes.
// Catches hidden order dependence (unordered containers, uninitialised state, wall-clock reads).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/ScriptedPlayer.h"

namespace {
using namespace qm;
using qm::testing::ScriptedPlayer;

struct Outcome {
    glm::vec3 carriedBoxStart{0};
    std::vector<glm::vec3> positions;  // the boxes, then the player
    std::string saveBytes;
};

Outcome playOnce(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    DataFolder::setOverride(dir);
    Prefs::reload();
    Prefs::setInt("ToturialDone", 1);
    Random::seed(1234);
    Outcome out;
    {
        Engine engine;
        registerDataStartup(engine);
        registerGameplayScene(engine);
        engine.boot(kGameplaySceneName);
        ScriptedPlayer p(engine);
        p.frames(2);
        // Order two boxes of packs and wait out the countdown (its length is on the seeded random).
        EXPECT_TRUE(p.useComputer());
        EXPECT_TRUE(p.press("CardsTabBtn"));
        EXPECT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
        EXPECT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
        EXPECT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
        EXPECT_TRUE(p.press("StoreCloseBtn"));
        p.wait(30);
        if (GameObject* box = engine.find("ItemBox_1")) {
            out.carriedBoxStart = box->transform().position();
            // Out on the pavement, on the street side of the boxes.
            GameManager::Instance()->player->transform().setPosition(out.carriedBoxStart +
                                                                     glm::vec3(0, 0, 1.5f));
            EXPECT_TRUE(p.standBefore("ItemBox_1", 1.5f));
            EXPECT_TRUE(p.press("PickDropBtn"));
            p.walk({0.3f, -1});  // backing away from the shop window, the box in front
            p.wait(0.8f);
            p.walk({0, 0});
            EXPECT_TRUE(p.press("PickDropBtn"));
            p.wait(4.0f);  // the dropped box tumbles, settles and has its position saved
            for (const char* name : {"ItemBox_0", "ItemBox_1", "Player"})
                out.positions.push_back(engine.find(name)->transform().position());
        } else {
            ADD_FAILURE() << "the order was not delivered";
        }
        SaveLoadData::flush();
        EXPECT_TRUE(readWholeFile(SaveLoadData::filePath(), out.saveBytes));
    }
    DataFolder::clearOverride();
    Prefs::reload();
    std::filesystem::remove_all(dir);
    return out;
}

TEST(Determinism, SameSeedAndPlayGiveTheSameShopAndSaveBytes) {
    // A folder of this process's own, so that two runs at once never share a save.
    std::string tpl = (std::filesystem::temp_directory_path() / "qm-determinism-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tpl.data()), nullptr);
    const std::filesystem::path base = tpl;
    Outcome a = playOnce(base / "a");
    Outcome b = playOnce(base / "b");
    std::filesystem::remove_all(base);
    ASSERT_FALSE(a.saveBytes.empty()) << "the run wrote no save";
    EXPECT_EQ(a.saveBytes, b.saveBytes);
    ASSERT_EQ(a.positions.size(), b.positions.size());
    for (size_t i = 0; i < a.positions.size(); ++i)
        EXPECT_EQ(a.positions[i], b.positions[i]) << "object " << i << " ended elsewhere";
    EXPECT_GT(glm::length(a.positions[1] - a.carriedBoxStart), 0.5f) << "the carried box really moved";
}

}  // namespace
