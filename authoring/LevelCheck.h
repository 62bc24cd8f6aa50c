#pragma once

#include <string>
#include <vector>

namespace Authoring {

class LevelDocument;

// One thing that would break the level in play, with where it is.
struct LevelProblem {
    std::string object;  // the object's path, or empty for the level as a whole
    std::string field;   // "Component.field", or empty
    std::string message;
};

// What `check` looks at: one finish, one level controller, the slider, the cameras and
// records that CameraControl needs, a road that reaches the finish, references that name
// something, and the level prizes of the catalogue.
class LevelCheck {
public:
    explicit LevelCheck(LevelDocument& document) : _document(document) {}
    std::vector<LevelProblem> Run();
    // Lines worth knowing that do not break play (a level the level list does not name).
    const std::vector<std::string>& notes() const { return _notes; }

    // "FILE: OBJECT: field F: message".
    std::string Format(const LevelProblem& problem) const;

private:
    void CheckFinish();
    void CheckController();
    void CheckSlider();
    void CheckCameras();
    void CheckPlayer();
    void CheckRoad();
    void CheckReferences();
    void CheckPrizes();
    void Add(std::string object, std::string field, std::string message);

    LevelDocument& _document;
    std::vector<LevelProblem> _problems;
    std::vector<std::string> _notes;
};

}  // namespace Authoring
