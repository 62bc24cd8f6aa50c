// Authored data records (the level list, the character and shop catalogue, the camera, the
// toolkit's settings and its local services): any text gives a record, and a record written
// out and read back writes out the same.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/data/Json.h"
#include "engine/data/PrefsStore.h"
#include "engine/data/Reflector.h"
#include "fuzz/FuzzCheck.h"
#include "game/flow/static_data/GameStaticData.h"
#include "game/player/camera/CameraStaticData.h"
#include "game/shop/PlayerStaticData.h"
#include "game/toolkit/sdk/LocalSdkSettings.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace {

// Records name assets by path and hold no object references; a context without them is
// enough to read and write one.
class RecordOnlyContext final : public engine::ReflectContext {
public:
    engine::Engine& engine() override {
        static engine::Engine instance;
        return instance;
    }
    engine::Object* ReadRef(const engine::Json&) override { return nullptr; }
    engine::Json WriteRef(engine::Object*) override { return nullptr; }
};

template <class T>
engine::Json RoundTrip(engine::Json node) {
    RecordOnlyContext context;
    T record;
    engine::Reflector reader(true, node, context);
    record.Reflect(reader);
    engine::Json written = engine::Json::object();
    engine::Reflector writer(false, written, context);
    record.Reflect(writer);
    return written;
}

template <class T>
void Check(const engine::Json& node) {
    const engine::Json first = RoundTrip<T>(node);
    FUZZ_CHECK(RoundTrip<T>(first) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetQuiet(true);
    if (size == 0) return 0;
    // The first byte picks the record; the rest is its file.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto node = engine::ParseJson(text);
    if (!node) return 0;
    switch (data[0] % 5) {
        case 0:
            Check<StaticData::GameStaticData>(*node);
            break;
        case 1:
            Check<StaticData::PlayerStaticData>(*node);
            break;
        case 2:
            Check<StaticData::CameraStaticData>(*node);
            break;
        case 3:
            Check<Orlix::OrlixToolKit::Runtime::SDKSettings>(*node);
            break;
        default:
            Check<Orlix::OrlixToolKit::Runtime::Sdk::LocalSdkSettings>(*node);
            break;
    }
    return 0;
}
