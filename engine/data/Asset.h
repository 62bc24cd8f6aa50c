#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Reflector;

// Something authored that many objects share: a data record, a clip, a material. It is
// known by its path under the assets folder.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetPath() const { return _assetPath; }
    void SetAssetPath(std::string path) { _assetPath = std::move(path); }

private:
    std::string _assetPath;
};

// An authored data record (JSON under assets/), loaded by path through Resources.
class Record : public Asset {
public:
    virtual void Reflect(Reflector&) {}
};

}  // namespace engine
