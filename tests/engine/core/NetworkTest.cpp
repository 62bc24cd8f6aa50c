/*
 * Checks how Network decides reachability from a probe and a clock that the fixture hands it as
 * lambdas over its own fields. A test flips the online flag or moves the time, then reads the
 * probe count to tell a fresh reading from a cached one. An override answers without probing. The
 * last case drops both lambdas and compares against a direct reading of the machine.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Network.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A probe that counts its readings and a clock the test moves by hand.
class NetworkTest : public ::testing::Test {
protected:
    Network MakeNetwork() {
        return Network(
            [this] {
                ++_probes;
                return _online;
            },
            [this] { return _now; });
    }

    int _probes = 0;
    bool _online = true;
    std::chrono::steady_clock::time_point _now{};
};

TEST_F(NetworkTest, OverrideWinsOverTheInterfaces) {
    Network network = MakeNetwork();
    _online = false;
    network.SetOverride(true);
    EXPECT_TRUE(network.IsReachable());
    EXPECT_EQ(network.Override(), std::optional<bool>(true));

    _online = true;
    network.SetOverride(false);
    EXPECT_FALSE(network.IsReachable());
    EXPECT_EQ(_probes, 0);

    network.SetOverride(std::nullopt);
    EXPECT_EQ(network.Override(), std::nullopt);
    EXPECT_TRUE(network.IsReachable());
}

TEST_F(NetworkTest, ReadingIsCachedForUnderOneSecond) {
    Network network = MakeNetwork();
    for (int frame = 0; frame < 60; ++frame) EXPECT_TRUE(network.IsReachable());
    EXPECT_EQ(_probes, 1);

    _online = false;
    // 999 ms is still under the limit, so the old true comes back. The 1 ms added below makes the
    // age exactly 1000 ms, which already counts as expired.
    _now += 999ms;
    EXPECT_TRUE(network.IsReachable()) << "a reading younger than a second is reused";
    EXPECT_EQ(_probes, 1);

    _now += 1ms;
    EXPECT_FALSE(network.IsReachable());
    EXPECT_EQ(_probes, 2);
}

TEST_F(NetworkTest, ClearingTheOverrideStillHonoursTheCache) {
    Network network = MakeNetwork();
    EXPECT_TRUE(network.IsReachable());
    network.SetOverride(false);
    EXPECT_FALSE(network.IsReachable());
    network.SetOverride(std::nullopt);
    EXPECT_TRUE(network.IsReachable());
    EXPECT_EQ(_probes, 1);
}

TEST(NetworkInterfacesTest, ReadingTheMachinesInterfacesWorks) {
    Network network;
    const bool direct = Network::ReadInterfaces();
    EXPECT_EQ(network.IsReachable(), direct);
}

}  // namespace
}  // namespace engine
