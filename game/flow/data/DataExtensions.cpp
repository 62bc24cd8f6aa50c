/*
 * Turns the player's progress into JSON text and back. Writing nests the records into objects and
 * dumps them. Reading starts from a new record and overwrites just the fields that pass their
 * checks, so a refused field keeps its starting value and leaves a line in the report. FieldReader
 * holds that report by reference, and its typed readers look their keys up through Member. Null
 * comes back only for text that does not parse to an object.
 */
#include "game/flow/data/DataExtensions.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/runtime/SceneManager.h"

namespace Data {

using engine::Json;

namespace {

// The level a new record starts with, and so also the fallback when the stored Level is missing or
// refused.
const char* const NewProgressLevel = "Level 1";

// A whole number an int holds. Numbers above 2^63 are kept unsigned by the parser: read as
// signed they would wrap (2^64 - 1 reads as -1) and pass a range check.
bool FitsInt(const Json& v) {
    // Unsigned values are settled here, before the signed read further down can wrap them.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto value = v.get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Reads typed members and reports what it refuses. `where` is the path put before the key, so
// messages carry the full field name. A refused value leaves `out` untouched; Slots, once it has
// an array, sets every slot. The report must outlive the reader.
class FieldReader {
public:
    explicit FieldReader(ReadReport& report) : _report(report) {}

    // The pointer leads into `object` and is valid only while that lives. A null result has
    // already been reported, so callers just return. A key stored as JSON null counts as present
    // and fails the caller's type check instead.
    const Json* Member(const Json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) {
            Problem(where + key + " is missing");
            return nullptr;
        }
        return &*it;
    }
    void Int(const Json& object, const char* key, int& out, const std::string& where) {
        const Json* v = Member(object, key, where);
        if (!v) return;
        if (!FitsInt(*v)) {
            Problem(where + key + " is not a 32-bit whole number");
            return;
        }
        out = v->get<int>();
    }
    void Bool(const Json& object, const char* key, bool& out, const std::string& where) {
        const Json* v = Member(object, key, where);
        if (!v) return;
        if (!v->is_boolean()) {
            Problem(where + key + " is not true or false");
            return;
        }
        out = v->get<bool>();
    }
    void String(const Json& object, const char* key, std::string& out, const std::string& where) {
        const Json* v = Member(object, key, where);
        if (!v) return;
        // The type is tested first, so the text is read only from a real string.
        if (!v->is_string() || !engine::SceneManager::IsSceneName(v->get<std::string>())) {
            Problem(where + key + " is not a scene name");
            return;
        }
        out = v->get<std::string>();
    }
    void Slots(const Json& object, const char* key, std::array<int, ShopItem::SlotCount>& out,
               const std::string& where) {
        const Json* v = Member(object, key, where);
        if (!v) return;
        if (!v->is_array()) {
            Problem(where + key + " is not an array");
            return;
        }
        // A wrong length is reported but does not stop the read: of 25 entries the first 20 are
        // kept, and with 18 the last two slots become 0.
        if (v->size() != out.size())
            Problem(where + key + " has " + std::to_string(v->size()) + " slots instead of " +
                    std::to_string(out.size()));
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i >= v->size()) {
                out[i] = 0;
                continue;
            }
            const Json& slot = (*v)[i];
            if (FitsInt(slot)) {
                out[i] = slot.get<int>();
            } else {
                // A bad entry costs only its own slot; the others are still read.
                Problem(where + key + "[" + std::to_string(i) + "] is not a whole number");
                out[i] = 0;
            }
        }
    }
    void Item(const Json& object, const char* key, ShopItem& out, const std::string& where) {
        const Json* v = Member(object, key, where);
        if (!v) return;
        if (!v->is_object()) {
            Problem(where + key + " is not an object");
            return;
        }
        // For the skin this is "GameData.Skin.", giving messages such as
        // "GameData.Skin.CurrentItem is missing". The three parts are checked separately, so one
        // bad part does not lose the others.
        std::string inner = where + key + ".";
        Int(*v, "CurrentItem", out.CurrentItem, inner);
        Slots(*v, "PurchasedItems", out.PurchasedItems, inner);
        Slots(*v, "RevisedItemAds", out.RevisedItemAds, inner);
    }

private:
    void Problem(std::string text) { _report.problems.push_back(std::move(text)); }
    ReadReport& _report;
};

}  // namespace

Json DataExtensions::ToJsonValue(const ShopItem& item) {
    Json j = Json::object();
    j["CurrentItem"] = item.CurrentItem;
    j["PurchasedItems"] = item.PurchasedItems;
    j["RevisedItemAds"] = item.RevisedItemAds;
    return j;
}

// The keys must match those ToDeserialized reads: one renamed here alone would be reported as
// missing and its value lost on the next load.
Json DataExtensions::ToJsonValue(const PlayerProgress& progress) {
    const GameData& data = progress.GameData;
    Json game = Json::object();
    game["Level"] = data.Level;
    game["LevelNumber"] = data.LevelNumber;
    game["GemsCount"] = data.GemsCount;
    game["Sound"] = data.Sound;
    game["Skin"] = ToJsonValue(data.Skin);
    game["Hat"] = ToJsonValue(data.Hat);
    Json root = Json::object();
    root["GameData"] = std::move(game);
    return root;
}

std::string DataExtensions::ToJson(const PlayerProgress& progress) {
    return ToJsonValue(progress).dump();
}

template <>
std::unique_ptr<PlayerProgress> DataExtensions::ToDeserialized<PlayerProgress>(
    const std::string& json, ReadReport* report) {
    ReadReport local;
    // Without a caller's report the findings go to a local one and are dropped.
    ReadReport& r = report ? *report : local;
    auto parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object()) {
        r.unreadable = true;
        return nullptr;
    }
    auto progress = std::make_unique<PlayerProgress>(NewProgressLevel);
    FieldReader read(r);
    const Json* game = read.Member(*parsed, "GameData", "");
    // Member has already reported the gap; the caller gets a complete new record, not null.
    if (!game) return progress;
    if (!game->is_object()) {
        r.problems.push_back("GameData is not an object");
        return progress;
    }
    GameData& data = progress->GameData;
    read.String(*game, "Level", data.Level, "GameData.");
    read.Int(*game, "LevelNumber", data.LevelNumber, "GameData.");
    read.Int(*game, "GemsCount", data.GemsCount, "GameData.");
    read.Bool(*game, "Sound", data.Sound, "GameData.");
    read.Item(*game, "Skin", data.Skin, "GameData.");
    read.Item(*game, "Hat", data.Hat, "GameData.");
    return progress;
}

}  // namespace Data
