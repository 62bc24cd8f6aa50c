// The level funnel: reads the analytics event log of a data folder (real play or a soak)
// and writes, per level, starts, completions, fails, the median played time and the
// advertisements shown — as a text table and as one picture.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "game/toolkit/sdk/AnalyticsStore.h"
#include "tools/funnel/lib/FunnelChart.h"
#include "tools/funnel/lib/LevelFunnel.h"

namespace {

// The level list names each position; a missing or broken list leaves positions unnamed.
std::vector<std::string> LevelNames(const std::filesystem::path& assets) {
    // Failing to get names is not fatal: each failure prints a message and returns an empty list,
    // after which BuildFunnel labels the rows "#1", "#2" and so on.
    const std::filesystem::path file = assets / "StaticData" / "GameStaticData.json";
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "funnel: %s could not be read; levels are shown by position\n",
                     file.c_str());
        return {};
    }
    // Broken JSON, a missing "Levels" key and a value that is not a list of strings all throw, so
    // one handler covers the three.
    try {
        const nlohmann::json data = nlohmann::json::parse(in);
        return data.at("Levels").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "funnel: %s, field \"Levels\": expected a list of scene names (%s)\n",
                     file.c_str(), e.what());
        return {};
    }
}

// The log's folder and name, enough to tell two charts apart without a long path.
std::string Source(const std::filesystem::path& file) {
    // For "runs/soak/analytics.sqlite" this gives "soak/analytics.sqlite"; a bare file name has no
    // folder and is returned as it is.
    const std::filesystem::path folder = file.parent_path().filename();
    return folder.empty() ? file.filename().string() : (folder / file.filename()).string();
}

}  // namespace

// Exits with 2 when no usable log is given, with 1 when an output cannot be written and with 0 on
// success. Command-line errors leave earlier, through CLI11_PARSE, with that library's own code.
int main(int argc, char** argv) {
    CLI::App app{
        "Level funnel: starts, completions, fails, median time and ads per level, from the "
        "analytics log of a data folder"};
    std::string dataDir;
    std::string store;
    std::string assets = SR_ASSETS_DIR;
    std::string png = "funnel.png";
    std::string text;
    auto* dirOption = app.add_option("--data-dir", dataDir,
                                     "The game's data folder (its analytics.sqlite is read)");
    // Giving both --store and --data-dir is a parse error, so the choice of file below never has
    // to weigh one against the other.
    app.add_option("--store", store, "The analytics log itself")->excludes(dirOption);
    app.add_option("--assets", assets, "The assets folder, for the level names")
        ->capture_default_str();
    app.add_option("--png", png, "Where the picture goes")->capture_default_str();
    app.add_option("--text", text, "Also write the table to this file (it is always printed)");
    CLI11_PARSE(app, argc, argv);

    // CLI11 does not require either option, so the case of neither is caught here.
    if (store.empty() && dataDir.empty()) {
        std::fprintf(stderr, "funnel: give --data-dir DIR or --store FILE\n");
        return 2;
    }
    const std::filesystem::path file = store.empty()
                                           ? std::filesystem::path(dataDir) / "analytics.sqlite"
                                           : std::filesystem::path(store);
    // With an error_code the check does not throw; a path that cannot be examined counts as no
    // log. It comes before the store is opened, so a mistyped path gets a plain message.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        std::fprintf(stderr, "funnel: there is no analytics log at %s\n", file.c_str());
        return 2;
    }
    engine::Debug::SetQuiet(true);
    Orlix::OrlixToolKit::Runtime::Sdk::AnalyticsStore log(file);
    // Checked before ReadAll, so a file the store could not take as its log ends in an error and
    // not in a funnel of zeros.
    if (!log.IsPersistent()) {
        std::fprintf(stderr, "funnel: %s is not an analytics log that can be read\n", file.c_str());
        return 2;
    }
    const std::vector<Tools::FunnelRow> rows =
        Tools::BuildFunnel(log.ReadAll(), LevelNames(assets));
    const std::string table = Tools::FormatFunnel(rows);
    // The table alone goes to stdout and the messages to stderr, so the output can be piped or
    // redirected without them.
    std::fputs(table.c_str(), stdout);
    if (!text.empty()) {
        std::ofstream out(text, std::ios::trunc);
        out << table;
        // The flush pushes buffered text out before the stream is tested. A file that could not be
        // opened also shows up here, as the stream stays in its failed state.
        if (!out.flush()) {
            std::fprintf(stderr, "funnel: %s could not be written\n", text.c_str());
            return 1;
        }
    }
    // The picture is written last, so a failure here still leaves the table printed and the text
    // file written.
    if (!Tools::DrawFunnel(rows, "Level funnel: " + Source(file)).WritePng(png)) {
        std::fprintf(stderr, "funnel: %s could not be written\n", png.c_str());
        return 1;
    }
    std::fprintf(stderr, "funnel: %zu levels; picture in %s\n", rows.size(), png.c_str());
    return 0;
}
