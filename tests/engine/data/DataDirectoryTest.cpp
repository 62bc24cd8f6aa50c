/*
 * Runs DefaultDataDirectory under different values of XDG_DATA_HOME and HOME and compares the
 * folder it picks. The fixture saves both variables before a test and restores them afterwards,
 * because the environment is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/data/DataDirectory.h"

namespace engine {
namespace {

// Puts the environment back as it was, whatever a case changed.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _xdg = Read("XDG_DATA_HOME");
        _home = Read("HOME");
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", _xdg);
        Restore("HOME", _home);
    }

    // Null removes the variable, which is a different state from setting it to an empty text.
    static void Set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }

private:
    // The value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv. An empty optional records that the variable was unset, so Restore can unset it
    // again.
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        Set(name, value ? value->c_str() : nullptr);
    }

    std::optional<std::string> _xdg;
    std::optional<std::string> _home;
};

TEST_F(DataDirectoryTest, FollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/size-runner"},
        {"relative/data", "/home/p", "/home/p/.local/share/size-runner"},  // XDG says ignore it
        {"", "/home/p", "/home/p/.local/share/size-runner"},
        {nullptr, "/home/p", "/home/p/.local/share/size-runner"},
        {"/xdg/data", nullptr, "/xdg/data/size-runner"},
        {nullptr, nullptr, "./data"},
        {nullptr, "", "./data"},
    };
    // Each row sets both variables, so nothing carries over from the row before. The folder has to
    // be worked out anew on each call.
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.Xdg);
        Set("HOME", c.Home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.Expected))
            << "XDG_DATA_HOME=" << (c.Xdg ? c.Xdg : "(unset)")
            << " HOME=" << (c.Home ? c.Home : "(unset)");
    }
}

}  // namespace
}  // namespace engine
