// The key list, at each of its steps: Base64 decoding and decryption take any text without
// reading past it, encrypting and decrypting gives the text back, and a key list that
// parses, written out, parses to the same keys. No problem text ever quotes the input.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/toolkit/settings/Encryption.h"
#include "game/toolkit/settings/Keys.h"

using Orlix::OrlixToolKit::Runtime::Encryption;
using Orlix::OrlixToolKit::Runtime::Keys;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;

    // The shipped form: Base64 of the cipher text.
    if (auto plain = Encryption::AESDecryption(text, &problem)) Keys::Parse(*plain, &problem);

    // The plaintext form, as a decryption would yield it.
    if (auto keys = Keys::Parse(text, &problem)) {
        const auto again = Keys::Parse(keys->ToJson(), &problem);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->keys.size() == keys->keys.size());
        for (std::size_t i = 0; i < keys->keys.size(); ++i) {
            FUZZ_CHECK(again->keys[i].keyName() == keys->keys[i].keyName());
            FUZZ_CHECK(again->keys[i].key() == keys->keys[i].key());
        }
    } else if (text.size() > 48) {
        // Longer than any of the fixed problem texts, so found there only if quoted.
        FUZZ_CHECK(problem.find(text) == std::string::npos);
    }

    // Bytes above 127 decrypt as '?', so only ASCII text comes back whole.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 128;
    if (ascii)
        FUZZ_CHECK(Encryption::AESDecryption(Encryption::AESEncryption(text)) == std::string(text));
    return 0;
}
