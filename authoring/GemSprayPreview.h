#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Authoring {

class LevelDocument;

// What a chest's ThrowGems does, shown without playing the level: the chest, its gems and
// every solid piece around are copied into an engine of their own with physics, the chest
// throws its gems, and the run is watched for a moment. It tells where each gem lies then,
// and, where GL is at hand, writes a strip of pictures of the spray.
class GemSprayPreview {
public:
    static constexpr float Seconds = 1.5f;
    static constexpr int Pictures = 4;

    explicit GemSprayPreview(LevelDocument& document) : _document(document) {}
    // Empty when the run was made, else why not. `lines` receives what it found.
    std::string Run(engine::GameObject& chest, const std::filesystem::path& picture,
                    std::vector<std::string>& lines);

private:
    LevelDocument& _document;
};

}  // namespace Authoring
