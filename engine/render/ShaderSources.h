#pragma once

#include <string>

// The GLSL sources of the renderer's programs (OpenGL 3.3 core).
namespace engine::ShaderSources {

extern const char* const LitVertex;
extern const char* const LitFragment;
// The switches of one variant of the lit shader, as #define lines.
std::string LitDefines(int pattern, bool unlit, bool specular, bool shadows, int shadowTaps,
                       bool fog, bool flatNormals);
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
// The switches of one kind of particle system (see ParticleFragment), as #define lines.
std::string ParticleDefines(int sprite, bool additive, bool fog);
extern const char* const UiVertex;
extern const char* const UiFragment;
// The switches of one kind of UI quad (see UiFragment), as #define lines.
std::string UiDefines(int mode, int shape, int fill, bool masked);

}  // namespace engine::ShaderSources
