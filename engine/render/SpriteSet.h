#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The pictures UI images name. Built-in shapes are drawn exactly at any size:
//   ""             a plain rectangle
//   "Rounded"      a rectangle with rounded corners (radius a quarter of the shorter side),
//   "Rounded:R"    ... with a corner radius of R canvas units
//   "Pill"         fully rounded ends
//   "Circle"       the ellipse inside the rectangle
//   "Ring", "Ring:T"  the ellipse's outline, T canvas units thick (default a tenth)
//   "Triangle"     pointing up
//   "Star"         five points
//   "Arrow"        pointing up
// Any other name is a picture: assets/sprites/<name>.png.
class SpriteSet {
public:
    enum class Shape { Rect, Rounded, Pill, Circle, Ring, Triangle, Star, Arrow, Picture };

    struct Sprite {
        Shape Kind = Shape::Rect;
        float Parameter = -1.0f;  // radius or thickness in canvas units; < 0: the default
        unsigned Texture = 0;     // pictures
        int Width = 0;
        int Height = 0;
    };

    explicit SpriteSet(std::filesystem::path directory);
    ~SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

    // Loads pictures on first use (a GL context must be current). A name that is neither a
    // shape nor a readable picture logs one warning and draws as a plain rectangle.
    const Sprite& Get(const std::string& name);
    // Loads one picture of the folder that nothing has asked for yet, if any is left. Called
    // once a frame, it has every picture ready within the first frames, so that a panel shown
    // for the first time (the shop's item icons) does not stall its frame decoding and
    // uploading them, and the start does not wait for all of them at once.
    void LoadAheadOne();

    // The built-in shape a name stands for, if it is one.
    static std::optional<Sprite> ParseShape(const std::string& name);

private:
    std::filesystem::path _directory;
    std::unordered_map<std::string, Sprite> _sprites;
    std::vector<std::string> _ahead;  // pictures of the folder, for LoadAheadOne
};

}  // namespace engine
