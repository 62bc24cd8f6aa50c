#include "engine/core/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {
struct Tables {
    std::unordered_map<std::type_index, int> ids;
    int nextQuery = 0;
};
Tables& TheTables() {
    static Tables tables;
    return tables;
}
}  // namespace

int ComponentTypes::IdOf(const std::type_info& type) {
    auto& ids = TheTables().ids;
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<int>(ids.size()));
    return it->second;
}

int ComponentTypes::NextQueryId() {
    return TheTables().nextQuery++;
}

}  // namespace engine
