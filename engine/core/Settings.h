#pragma once
// Addresses and identifiers of the services the game talks to, read from "settings.json" in the
// data folder: one JSON object of string members. Every key has a built-in default; a missing,
// unreadable, oversized or malformed file keeps all of them (one log line), and a member of the
// wrong type or shape (an address that is not http/https, an ad unit id that is not 16 hex
// digits) keeps that key's default (one line naming the key). Unknown members are ignored.
//
// Keys: "JsonLink", "PublicIpUrl", "GeoLookupUrl", "AdServerUrl", "AppLovinInterstitialId",
// "AppLovinRVId", "AppLovinBannerId", "ApplovinSdkKey", "Package", "StoreUrl", "DescriptorUrl",
// "AnalyticsUrl", "AnalyticsConsent" (a JSON true or false; absent until the player answers).
// "ApplovinSdkKey" is a secret: its value is never logged. The signing settings
// of the build tooling ("KeyPass", "KeyPath") are not read by the game at all.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Settings {
public:
    // The key's value: from the file when it gave a valid one, else the default; "" for a key
    // the game does not know.
    static std::string get(std::string_view key);
    // Reads the file again (tests write one into an overridden data folder, then reload).
    static void reload();
    // Replaces one value in memory until the next reload (tests, tools). Not validated.
    static void set(std::string_view key, std::string value);
    // Writes a true/false key into the file, keeping every other member as it stands (and in
    // memory). A file that exists but cannot be read whole is never overwritten: false, the value
    // then holds for this run only.
    static bool store(std::string_view key, bool value);

    static std::string defaultValue(std::string_view key);
    static const std::vector<std::string>& keys();
    static bool isSecret(std::string_view key);
    // Where the file is read from.
    static std::string filePath();
};

}  // namespace qm
