// The saved "Progress" record: whatever the store holds, reading it never fails, and a record
// that reads, written back and read again, reads the same.

#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "fuzz/FuzzCheck.h"
#include "game/flow/data/DataExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Data::ReadReport report;
    auto progress = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text, &report);
    FUZZ_CHECK(report.unreadable == (progress == nullptr));
    if (!progress) return 0;
    const std::string written = Data::DataExtensions::ToJson(*progress);
    Data::ReadReport again;
    auto reread = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(written, &again);
    FUZZ_CHECK(reread != nullptr);
    FUZZ_CHECK(again.problems.empty());
    FUZZ_CHECK(Data::DataExtensions::ToJson(*reread) == written);
    return 0;
}
