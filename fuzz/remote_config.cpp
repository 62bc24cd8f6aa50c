// The remote configuration file: any text is either refused with a line naming the file, or
// read into values that, written out as a configuration again, read back the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "fuzz/FuzzCheck.h"
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"

using Orlix::OrlixToolKit::Runtime::Sdk::LocalAnalyticsSdk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = LocalAnalyticsSdk::ParseRemoteConfig(text, "remote_config.json");
    if (!config) return 0;
    engine::Json configs = engine::Json::object();
    for (const auto& [key, value] : config->values) configs[key] = value;
    engine::Json root{{"configs", configs}};
    if (config->abTestingId) root["abTestingId"] = *config->abTestingId;
    if (config->abTestingVariantId) root["abTestingVariantId"] = *config->abTestingVariantId;
    const auto again = LocalAnalyticsSdk::ParseRemoteConfig(root.dump(), "again.json");
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->values == config->values);
    FUZZ_CHECK(again->abTestingId == config->abTestingId);
    FUZZ_CHECK(again->abTestingVariantId == config->abTestingVariantId);
    return 0;
}
