#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reading the fields of a data asset without exceptions. Every reader names the field it failed on
// by its path in the file ("levelEnemies[1].levelEnemies[3].soldierType") and says what is wrong,
// so that whoever edits the file can find the mistake at once.
class JsonFields {
public:
    JsonFields() = delete;

    // "prefix.name", or "name" at the top of the file.
    static std::string Join(const std::string& prefix, const std::string& name);
    // "prefix[index]".
    static std::string Index(const std::string& prefix, std::size_t index);

    // The member `name` of the object `object` (whose own path is `prefix`), or nullptr with an
    // error when `object` is not an object or has no such member.
    static const nlohmann::json* Member(const nlohmann::json& object, const std::string& prefix,
                                        const std::string& name, std::string* error);
    // A whole number that fits 32 bits.
    static bool Int32(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                      std::int32_t* out, std::string* error);
    static bool String(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                       std::string* out, std::string* error);
    // An array of numbers, read as single-precision values.
    static bool FloatArray(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                           std::vector<float>* out, std::string* error);
    // An array (of anything); nullptr with an error otherwise.
    static const nlohmann::json* Array(const nlohmann::json& object, const std::string& prefix, const std::string& name,
                                       std::string* error);

    // The JSON type of a value in words, for messages ("a string", "an array").
    static const char* Describe(const nlohmann::json& value);

private:
    static bool Fail(std::string* error, const std::string& path, const std::string& what);
};
