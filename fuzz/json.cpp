// The JSON entry point every reader uses: it never throws, refuses nesting beyond its limit,
// and what it accepts dumps to text that parses back to the same value.

#include "engine/data/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"

namespace {

int Depth(const engine::Json& value) {
    int deepest = 0;
    if (value.is_structured())
        for (const auto& child : value) deepest = std::max(deepest, Depth(child));
    return deepest + (value.is_structured() ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = engine::ParseJson(text, &error);
    if (!parsed) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);  // the place comes first
        FUZZ_CHECK(error.size() < 400);            // no token is quoted whole
        return 0;
    }
    FUZZ_CHECK(Depth(*parsed) <= engine::MaxJsonDepth);
    const std::string dumped = parsed->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    const auto again = engine::ParseJson(dumped, &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *parsed);
    return 0;
}
