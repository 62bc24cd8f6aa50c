#pragma once

#include <string>
#include <vector>

namespace soundgen {

constexpr int SampleRate = 44100;

// One effect: its file name (without .wav), what it is, and how to make it. Every recipe is
// deterministic: the same samples on every run.
struct Recipe {
    std::string Name;
    std::string Description;
    std::vector<float> (*Make)();
};

const std::vector<Recipe>& Recipes();

std::vector<float> BrickCrash();
std::vector<float> Hit();
std::vector<float> WindWhoosh();
std::vector<float> WinJingle();
std::vector<float> SizeBlip();
std::vector<float> ChestOpen();
std::vector<float> GiftPop();
std::vector<float> WaterSplash();

}  // namespace soundgen
