#pragma once

namespace engine {

// Keeps the process's standard error quiet while it lives. Platform libraries print their
// own complaints while they probe for a display or a sound device; the game reports the
// outcome once, in its own words.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

}  // namespace engine
