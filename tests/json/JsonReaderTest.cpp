/*
 * Checks that JSON members of different types read back as text, that text converts to integers
 * with a fallback, and that broken documents fail to parse and report an error.
 */
#include <gtest/gtest.h>

#include "engine/json/JsonReader.h"

using qm::JsonReader;

TEST(JsonReader, MembersReadAsText) {
    auto doc = JsonReader::parse(R"({"Android":[{"ad_miss_count":3,"Ads_Percentage":"50","Disable_Ads":true,
        "AppLovinRVId":null,"rate":1.5,"big":18446744073709551615,"nested":{"a":1}}]})");
    ASSERT_TRUE(doc);
    const auto* entries = JsonReader::array(*doc, "Android");
    ASSERT_TRUE(entries);
    const auto& e = (*entries)[0];
    // An empty `want` means the member has no text: null, absent and object values all read that
    // way. The big number is 2^64 - 1, which a double would round, so its digits must survive
    // unchanged.
    struct Case {
        const char* key;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"ad_miss_count", "3"},   {"Ads_Percentage", "50"},        {"Disable_Ads", "true"},
        {"rate", "1.5"},          {"big", "18446744073709551615"}, {"AppLovinRVId", std::nullopt},
        {"absent", std::nullopt}, {"nested", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonReader::text(e, c.key), c.want) << c.key;
    EXPECT_EQ(JsonReader::textOr(e, "absent", "kept"), "kept");
    EXPECT_EQ(JsonReader::array(*doc, "iOS"), nullptr);
    EXPECT_EQ(JsonReader::text(*entries, "x"), std::nullopt) << "an array has no members";
}

TEST(JsonReader, IntegerTextAndBrokenDocuments) {
    EXPECT_EQ(JsonReader::toInt(std::string("12")), 12);
    EXPECT_EQ(JsonReader::toInt(std::string(" -4 ")), -4);
    EXPECT_EQ(JsonReader::toInt(std::string("x")), 0);
    // A fraction is not cut down to 3, and a value beyond the 32-bit range is neither clamped nor
    // wrapped: both give 0.
    EXPECT_EQ(JsonReader::toInt(std::string("3.5")), 0);
    EXPECT_EQ(JsonReader::toInt(std::string("99999999999")), 0);
    EXPECT_EQ(JsonReader::toInt(std::nullopt, 7), 7);

    std::string error;
    EXPECT_FALSE(JsonReader::parse("{\"Android\": [", &error));
    EXPECT_NE(error.find("not a JSON document"), std::string::npos);
    EXPECT_FALSE(JsonReader::parse("", &error));
    // The bytes FF and FE never occur in valid UTF-8.
    EXPECT_FALSE(JsonReader::parse(std::string("\xff\xfe{}", 4), &error));
}
