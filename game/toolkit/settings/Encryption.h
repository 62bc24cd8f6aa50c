#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orlix::OrlixToolKit::Runtime {

// AES-256-CBC with PKCS#7 padding over Base64 text: the form of the shipped key list. The key
// (32 upper-case letters or digits) and IV (16 digits) are settings of the build; their ASCII
// bytes are the AES key and IV.
class Encryption {
public:
    static std::string key();
    static std::string iv();

    // The plaintext of a Base64 ciphertext, bytes above 127 read as '?'. Nothing when the
    // text is not Base64, does not decrypt (wrong key, bad padding); `problem` says which.
    static std::optional<std::string> AESDecryption(std::string_view inputData,
                                                    std::string* problem = nullptr);
    static std::optional<std::string> AESDecryption(std::string_view inputData,
                                                    std::string_view key, std::string_view iv,
                                                    std::string* problem = nullptr);

    // The Base64 ciphertext of `plainText` (one line), for the tool that writes key lists.
    static std::string AESEncryption(std::string_view plainText);
    static std::string AESEncryption(std::string_view plainText, std::string_view key,
                                     std::string_view iv);
};

}  // namespace Orlix::OrlixToolKit::Runtime
