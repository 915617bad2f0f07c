// The JSON form of a save (the inspector's and the authored default data's).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "game/data/GameDataJson.h"
#include "tests/data/SaveFixtures.h"

namespace {

TEST(GameDataJson, SavesRoundTripThroughJson) {
    for (GameData d : {fixtures::midGameSave(), fixtures::cornerCaseSave(), GameData()}) {
        std::string text = GameDataJson::write(d);
        GameData back;
        std::string error;
        ASSERT_TRUE(GameDataJson::read(text, back, error)) << error;
        EXPECT_EQ(GameDataJson::write(back), text);
    }
}

// A save may hold text that is not UTF-8 (the file format does not check): JSON gets the
// replacement character, as the .NET reader would decode it, and stays valid.
TEST(GameDataJson, TextThatIsNotUtf8BecomesReplacementCharacters) {
    GameData d;
    for (const char* bad : {"Frost\xf8\xfe~", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "ok \xe2\x82\xac"}) {
        d.shopName = bad;
        GameData back;
        std::string error;
        ASSERT_TRUE(GameDataJson::read(GameDataJson::write(d), back, error)) << error;
        EXPECT_EQ(back.shopName->find('\xf8'), std::string::npos);
    }
    d.shopName = "ok \xe2\x82\xac";
    EXPECT_NE(GameDataJson::write(d).find("\"ok \xe2\x82\xac\""), std::string::npos)
        << "valid text is kept as is";
}

TEST(GameDataJson, AbsentValuesAreNullAndEnumerationsIntegers) {
    GameData d;
    d.specialCards = List<ProductType>{ProductType::Frostbite};
    std::string text = GameDataJson::write(d);
    EXPECT_NE(text.find("\"shopName\": null"), std::string::npos);
    EXPECT_NE(text.find("\"game_Progress\": null"), std::string::npos);
    EXPECT_NE(text.find("\"shelf_Data\": []"), std::string::npos);
    EXPECT_NE(text.find("\"specialCards\": [\n    26\n  ]"), std::string::npos);
}

TEST(GameDataJson, FloatsAreWrittenInShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{0.1f, "0.1"}, Case{100.0f, "100"}, Case{1873.35f, "1873.35"}, Case{-0.0f, "-0.0"},
                   Case{1e-10f, "1e-10"}, Case{3.4028235e38f, "3.4028235e+38"},
                   Case{std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
                   Case{-std::numeric_limits<float>::infinity(), "\"-Infinity\""}}) {
        GameData d;
        d.Cash = c.value;
        std::string text = GameDataJson::write(d);
        EXPECT_NE(text.find(std::string("\"Cash\": ") + c.text + ","), std::string::npos) << c.text;
    }
    // Any float survives the text form bit for bit.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, 4);
        if (std::isnan(f)) continue;
        GameData d;
        d.mouseValue = f;
        GameData back;
        std::string error;
        ASSERT_TRUE(GameDataJson::read(GameDataJson::write(d), back, error)) << error;
        uint32_t got;
        std::memcpy(&got, &back.mouseValue, 4);
        ASSERT_EQ(got, bits);
    }
}

TEST(GameDataJson, ReadingNamesThePathOfTheFirstProblem) {
    std::string good = GameDataJson::write(fixtures::midGameSave());
    struct Case {
        std::string from, to, message;
    };
    for (const Case& c :
         {Case{"\"name\": \"FURNITURE\"", "\"name\": 5",
               "$.products_Data[0].name: expected a string or null"},
          Case{"\"counter\": 123", "\"counter\": 3000000000", "$.counter: expected a 32-bit integer"},
          Case{"\"storeLevel\": 5", "\"storeLevel\": 5, \"extra\": 1",
               "$.game_Progress: unknown key \"extra\""},
          Case{"\"mouseValue\": 2.35", "\"mouseValu\": 2.35", "unknown key \"mouseValu\""},
          Case{"\"rack_ID\": 0,", "", "$.shelf_Data[0].racks[0].rack_ID: missing"},
          Case{"\"Cash\": 1873.35", "\"Cash\": 1e39", "$.Cash: number out of range for a float"},
          Case{"\"Cash\": 1873.35", "\"Cash\": 1e999", "number overflow"}}) {
        std::string text = good;
        size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        GameData d;
        std::string error;
        EXPECT_FALSE(GameDataJson::read(text, d, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    GameData d;
    std::string error;
    EXPECT_FALSE(GameDataJson::read("{\"Cash\": ", d, error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

}  // namespace
