#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Json.h"
#include "game/flow/data/PlayerProgress.h"

namespace Data {

// What reading a stored text found wrong with it; the record is still usable.
struct ReadReport {
    bool unreadable = false;            // not JSON, or not an object at the top
    std::vector<std::string> problems;  // fields that were missing or had the wrong form
};

// JSON form of the saved records: keys are the field names in declaration order, no white
// space. Reading is forgiving: a missing or malformed field takes the value a new record
// has, arrays are brought to their fixed length, and every such repair is reported.
class DataExtensions {
public:
    template <class T>
    static std::unique_ptr<T> ToDeserialized(const std::string& json, ReadReport* report = nullptr);

    static std::string ToJson(const PlayerProgress& progress);
    static engine::Json ToJsonValue(const PlayerProgress& progress);
    static engine::Json ToJsonValue(const ShopItem& item);

    static engine::Vector3 AddY(engine::Vector3 vector, float offset) {
        vector.y += offset;
        return vector;
    }
};

template <>
std::unique_ptr<PlayerProgress> DataExtensions::ToDeserialized<PlayerProgress>(
    const std::string& json, ReadReport* report);

}  // namespace Data
