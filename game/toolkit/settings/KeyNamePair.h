#pragma once

#include <string>
#include <utility>

namespace Orlix::OrlixToolKit::Runtime {

// One service key of the decrypted key list: the name callers ask for and its value.
class KeyNamePair {
public:
    KeyNamePair() = default;
    explicit KeyNamePair(std::string keyName) : _keyName(std::move(keyName)) {}
    // For the tool that writes key lists.
    KeyNamePair(std::string keyName, std::string key)
        : _keyName(std::move(keyName)), _key(std::move(key)) {}

    const std::string& keyName() const { return _keyName; }
    const std::string& key() const { return _key; }

private:
    std::string _keyName;
    std::string _key;
};

}  // namespace Orlix::OrlixToolKit::Runtime
