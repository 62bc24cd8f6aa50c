#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Game {

// The scene the engine opens first.
inline const std::string StartScene = "Init";
// The template whose installer is the composition root.
inline const std::string ProjectContextTemplate = "ProjectContext";

// Prepares an engine to run the game: the project context, then the start scene (or
// `firstScene`, whose GameRunner sends the game on to the start scene).
void StartGame(engine::Engine& engine, const std::string& firstScene = StartScene);

}  // namespace Game
