// soundgen: writes the game's sound effects as WAV files, or checks that the files on disk
// are what the recipes make.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "SoundRecipes.h"
#include "engine/audio/WavFile.h"

namespace {

// Both writing and checking go through here, so a check compares with the same samples a write
// would store.
engine::PcmData Render(const soundgen::Recipe& recipe) {
    return engine::WavFile::FromFloats(recipe.Make(), 1, soundgen::SampleRate);
}

// Compiler and library differences may move a sample by a step; more is a real change.
bool Matches(const engine::PcmData& expected, const engine::PcmData& actual) {
    // The size test also keeps the index below within both sample arrays.
    if (expected.Channels != actual.Channels || expected.SampleRate != actual.SampleRate ||
        expected.Samples.size() != actual.Samples.size())
        return false;
    for (std::size_t i = 0; i < expected.Samples.size(); ++i)
        if (std::abs(expected.Samples[i] - actual.Samples[i]) > 2) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound effects (44.1 kHz mono WAV) into a folder."};
    std::filesystem::path out = std::filesystem::path(SR_ASSETS_DIR) / "sounds";
    std::filesystem::path check;
    bool list = false;
    app.add_option("-o,--out", out, "folder to write the WAV files to")->capture_default_str();
    app.add_option("--check", check,
                   "compare the files in this folder with the recipes; exit 1 on a difference");
    app.add_flag("--list", list, "list the effects and exit");
    CLI11_PARSE(app, argc, argv);

    const auto& recipes = soundgen::Recipes();
    // Listing wins over --check, and --check wins over writing, so neither mode creates files and
    // --out has no effect in them.
    if (list) {
        for (const auto& r : recipes)
            std::printf("%-12s %s\n", r.Name.c_str(), r.Description.c_str());
        return 0;
    }
    if (!check.empty()) {
        // Counts and goes on, so one run names every stale file. An unreadable file counts as
        // stale too. Only files named by a recipe are looked at; others in the folder go
        // unnoticed.
        int stale = 0;
        for (const auto& r : recipes) {
            const auto file = check / (r.Name + ".wav");
            std::string error;
            auto onDisk = engine::WavFile::Read(file, &error);
            if (!onDisk) {
                std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
                ++stale;
            } else if (!Matches(*onDisk, Render(r))) {
                std::fprintf(stderr, "%s differs from its recipe: run soundgen to regenerate\n",
                             file.string().c_str());
                ++stale;
            }
        }
        if (stale) return 1;
        std::printf("%zu sound files match their recipes\n", recipes.size());
        return 0;
    }
    for (const auto& r : recipes) {
        const auto file = out / (r.Name + ".wav");
        const auto pcm = Render(r);
        // Stops at the first file that cannot be written; those written before it stay in the
        // folder.
        if (!engine::WavFile::Write(file, pcm)) return 1;
        std::printf("%-12s %.2f s  %s\n", file.filename().string().c_str(), pcm.Seconds(),
                    r.Description.c_str());
    }
    return 0;
}
