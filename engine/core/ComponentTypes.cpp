/*
 * Gives each component class a small integer id and keeps, by that id, which frame and contact
 * hooks the class overrides. A class with nothing recorded counts as overriding them all, so its
 * hooks are called needlessly rather than missed.
 */
#include "engine/core/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {
struct Tables {
    std::unordered_map<std::type_index, int> ids;
    int nextQuery = 0;
    std::vector<std::uint8_t> frameHooks;    // by class id
    std::vector<std::uint8_t> contactHooks;  // by class id
};
// Built on first call, so it can be used while other static objects are still being initialised.
Tables& TheTables() {
    static Tables tables;
    return tables;
}
}  // namespace

int ComponentTypes::IdOf(const std::type_info& type) {
    auto& ids = TheTables().ids;
    // The size before insertion becomes the id, giving 0, 1, 2 and so on; a known type keeps its
    // own.
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<int>(ids.size()));
    return it->second;
}

void ComponentTypes::RecordHooks(int typeId, std::uint8_t frameHooks, std::uint8_t contactHooks) {
    auto& frame = TheTables().frameHooks;
    // Ids skipped by the growth get the full set: recording id 5 first leaves 0 to 4 at
    // AllFrameHooks.
    if (static_cast<std::size_t>(typeId) >= frame.size()) frame.resize(typeId + 1, AllFrameHooks);
    frame[typeId] = frameHooks;
    auto& contact = TheTables().contactHooks;
    if (static_cast<std::size_t>(typeId) >= contact.size())
        contact.resize(typeId + 1, AllContactHooks);
    contact[typeId] = contactHooks;
}

std::uint8_t ComponentTypes::FrameHooks(int typeId) {
    const auto& table = TheTables().frameHooks;
    // Covers -1, the id of a component not yet on an object.
    if (typeId < 0 || static_cast<std::size_t>(typeId) >= table.size()) return AllFrameHooks;
    return table[typeId];
}

std::uint8_t ComponentTypes::ContactHooks(int typeId) {
    const auto& table = TheTables().contactHooks;
    if (typeId < 0 || static_cast<std::size_t>(typeId) >= table.size()) return AllContactHooks;
    return table[typeId];
}

int ComponentTypes::NextQueryId() {
    return TheTables().nextQuery++;
}

}  // namespace engine
