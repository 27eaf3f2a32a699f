/*
 * Keeps one configuration for the whole run and fills it from config.json through Resources.
 * FromJson is all or nothing: the first absent or malformed field ends the reading, so values from
 * the file are not mixed with built-in ones. Current loads on first use, and a SetCurrent made
 * before that keeps it from reading the file at all.
 */
#include "services/GameConfig.h"

#include <cctype>

#include "platform/assets/JsonFields.h"
#include "platform/assets/Resources.h"
#include "platform/device/WebBrowser.h"
#include "platform/scene/Log.h"

namespace {
// A function-local static is built on the first call, so it is ready even for code that runs while
// other static objects are being set up. An empty slot means that nothing has been loaded or set
// yet.
std::optional<GameConfig>& CurrentSlot() {
    static std::optional<GameConfig> current;
    return current;
}

// Reads into a local first, so *out keeps its old value on failure. The error pointer may be null.
bool ReadGuid(const nlohmann::json& object, const std::string& prefix, const std::string& name, std::string* out,
              std::string* error) {
    std::string value;
    if (!JsonFields::String(object, prefix, name, &value, error)) return false;
    if (!GameConfig::IsGuid(value)) {
        if (error) *error = JsonFields::Join(prefix, name) + ": not an identifier of 8-4-4-4-12 hexadecimal digits";
        return false;
    }
    *out = value;
    return true;
}

bool ReadAddress(const nlohmann::json& object, const std::string& prefix, const std::string& name, std::string* out,
                 std::string* error) {
    std::string value;
    if (!JsonFields::String(object, prefix, name, &value, error)) return false;
    if (!WebBrowser::IsWebAddress(value)) {
        if (error) *error = JsonFields::Join(prefix, name) + ": not an http or https address";
        return false;
    }
    *out = value;
    return true;
}
}  // namespace

GameConfig& GameConfig::Current() {
    std::optional<GameConfig>& current = CurrentSlot();
    if (!current) current = Load();
    return *current;
}

// A reference taken earlier from Current() stays valid and sees the new values, because the stored
// object is assigned to and not replaced.
void GameConfig::SetCurrent(const GameConfig& config) { CurrentSlot() = config; }

// Returns a copy, so a later change to the current configuration, such as SetStore, does not reach
// the asset held by Resources.
GameConfig GameConfig::Load() {
    // Resources logs a missing or malformed file once, naming the file and the field.
    if (const GameConfig* loaded = Resources::Load<GameConfig>("config")) return *loaded;
    Log::Info("the built-in configuration is used");
    return GameConfig{};
}

std::optional<GameConfig> GameConfig::FromJson(const nlohmann::json& json, std::string* error) {
    GameConfig c;
    const nlohmann::json* ads = JsonFields::Member(json, "", "advertising", error);
    if (!ads) return std::nullopt;
    if (!ReadGuid(*ads, "advertising", "appId", &c.appId, error) ||
        !ReadGuid(*ads, "advertising", "rewardedAdId", &c.rewardedAdId, error) ||
        !ReadGuid(*ads, "advertising", "interstitialAdId", &c.interstitialAdId, error) ||
        !ReadGuid(*ads, "advertising", "bannerAdId", &c.bannerAdId, error))
        return std::nullopt;
    std::string store;
    if (!JsonFields::String(json, "", "store", &store, error)) return std::nullopt;
    if (!c.SetStore(store)) {
        if (error) *error = "store: \"" + store + "\" is neither \"bazaar\" nor \"myket\"";
        return std::nullopt;
    }
    const nlohmann::json* links = JsonFields::Member(json, "", "links", error);
    if (!links) return std::nullopt;
    if (!ReadAddress(*links, "links", "bazaarPage", &c.bazaarPage, error) ||
        !ReadAddress(*links, "links", "myketPage", &c.myketPage, error) ||
        !ReadAddress(*links, "links", "socialPage", &c.socialPage, error))
        return std::nullopt;
    return c;
}

std::optional<GameConfig::StoreType> GameConfig::ParseStoreType(std::string_view name) {
    if (name == "bazaar") return StoreType::Bazaar;
    if (name == "myket") return StoreType::Myket;
    return std::nullopt;
}

bool GameConfig::SetStore(std::string_view name) {
    const auto type = ParseStoreType(name);
    if (!type) return false;
    store = *type;
    return true;
}

bool GameConfig::IsGuid(std::string_view text) {
    // Five groups of 8 + 4 + 4 + 4 + 12 = 32 digits and four dashes make 36.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A dash follows each group but the last: at 8, then 8 + 5 = 13, 13 + 5 = 18 and 18 + 5 =
        // 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}
