#pragma once

#include <filesystem>
#include <string>

namespace Authoring {

class LevelDocument;

// Pictures of a level without playing it: the whole level seen from straight above (the
// road runs up the picture, the finish at the top) and the view the player gets at the
// start, from the start camera at the slider's default value. Only what draws is copied
// into an engine of its own, so no game code runs. Needs a display or SDL's offscreen GL.
class LevelPreview {
public:
    explicit LevelPreview(LevelDocument& document) : _document(document) {}
    // Writes `file` (from above) and the start view beside it ("x.png" -> "x-start.png").
    // Empty when both were written, else why not.
    std::string Render(const std::filesystem::path& file, std::string* report = nullptr);

    static std::filesystem::path StartViewFile(const std::filesystem::path& file);

private:
    LevelDocument& _document;
};

}  // namespace Authoring
