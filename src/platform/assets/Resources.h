#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

// Data assets by resource path: "Levels/7" is the JSON file <root>/Levels/7.json. Each asset is read
// once and kept; a file that cannot be used is remembered too, so that its error is logged once and
// the file is not read again. The asset class T supplies
//     static std::optional<T> FromJson(const nlohmann::json& json, std::string* error);
// which names the failing field by its path in the file; the loader puts the file's path in front.
// A class whose files are read by the thousand may also supply
//     static std::optional<T> FromPlainText(std::string_view text);
// which reads the plain form that the game's own tools write, straight from the text, and gives
// nothing for any other text, sound or not; FromJson then reads that one as usual.
// Nothing here throws: a failed load is a null result and an error text.
class Resources {
public:
    Resources() = delete;

    // The asset of class T at `path`, or null. The pointer stays valid until the cache is cleared
    // or the root changes.
    template <typename T>
    static const T* Load(const std::string& path, std::string* error = nullptr) {
        return LoadShared<T>(path, error).get();
    }
    // The same asset, sharing its ownership, for holders that may outlive a clearing of the cache.
    template <typename T>
    static std::shared_ptr<const T> LoadShared(const std::string& path, std::string* error = nullptr);

    // The folder that holds the assets. Setting it forgets every cached asset. Until it is set, the
    // folder that FindRoot finds for this process.
    static void SetRoot(const std::string& root);
    static const std::string& Root();
    // The file of a resource path under the root.
    static std::string FilePath(const std::string& path);
    // Forgets every loaded asset and every remembered failure.
    static void ClearCache();

    // Where a program finds its assets, in this order: the folder named by the environment variable
    // WARMERGE_ASSETS, the folder "assets" beside the executable, the source tree's assets, then the
    // installed assets. The empty text when none of them is a folder.
    static std::string FindRoot(const std::string& argv0);

private:
    struct Entry {
        std::shared_ptr<const void> asset;
        std::string error;
    };
    using Key = std::pair<std::type_index, std::string>;

    static const Entry* Cached(const Key& key);
    static const Entry& Remember(const Key& key, Entry entry);
    // Reads the whole file; on failure the error names the file.
    static bool ReadText(const std::string& file, std::string* out, std::string* error);
    // Parses a file's text; on failure the error names the file and where the JSON goes wrong.
    static bool ParseJson(const std::string& file, const std::string& text, nlohmann::json* out, std::string* error);
    static void Report(const std::string& error);

    static inline std::map<Key, Entry> _cache;
    static inline std::string _root;
    static inline bool _rootSet = false;
};

template <typename T>
std::shared_ptr<const T> Resources::LoadShared(const std::string& path, std::string* error) {
    const Key key{std::type_index(typeid(T)), path};
    const Entry* entry = Cached(key);
    if (!entry) {
        Entry made;
        const std::string file = FilePath(path);
        std::string text;
        std::string why;
        if (ReadText(file, &text, &why)) {
            std::optional<T> asset;
            if constexpr (requires { T::FromPlainText(std::string_view()); }) asset = T::FromPlainText(text);
            nlohmann::json json;
            if (!asset && ParseJson(file, text, &json, &why)) {
                asset = T::FromJson(json, &why);
                if (!asset) why = file + ": " + why;
            }
            if (asset) made.asset = std::make_shared<const T>(std::move(*asset));
        }
        if (!made.asset) {
            made.error = why;
            Report(why);
        }
        entry = &Remember(key, std::move(made));
    }
    if (!entry->asset && error) *error = entry->error;
    return std::static_pointer_cast<const T>(entry->asset);
}
