/*
 * Turns the key list's Base64 text into plaintext and back with OpenSSL. Decryption strips white
 * space, decodes the Base64, runs AES and copies the result into a string with non-ASCII bytes
 * replaced; encryption runs AES and then Base64. The short overloads pass the build's key and IV
 * to the long ones, which do the work. Decryption reports failure through an empty optional and a
 * reason, encryption through an empty string.
 */
#include "game/toolkit/settings/Encryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

#if !defined(ORLIX_KEYLIST_AES_KEY) || !defined(ORLIX_KEYLIST_AES_IV)
#error "The key list's AES key and IV are build settings: see cmake/Toolkit.cmake"
#endif

namespace Orlix::OrlixToolKit::Runtime {

namespace {

constexpr std::size_t KeyBytes = 32;
constexpr std::size_t IvBytes = 16;

struct FreeCipher {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct FreeEncode {
    void operator()(EVP_ENCODE_CTX* context) const { EVP_ENCODE_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, FreeCipher>;
using EncodeContext = std::unique_ptr<EVP_ENCODE_CTX, FreeEncode>;

// A byte buffer that forgets its contents when it goes: it may hold service keys.
struct SecretBytes {
    std::vector<unsigned char> Bytes;
    explicit SecretBytes(std::size_t size) : Bytes(size) {}
    // Freeing a vector leaves its old bytes in memory, so they are overwritten first, on early
    // returns too.
    ~SecretBytes() {
        if (!Bytes.empty()) OPENSSL_cleanse(Bytes.data(), Bytes.size());
    }
    // Copying is barred so that no second buffer of plaintext comes into being unnoticed.
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
};

// Lets a caller set the reason and return in one statement; a null `problem` means the reason is
// not wanted.
std::optional<std::string> Fail(std::string* problem, const char* what) {
    if (problem != nullptr) *problem = what;
    return std::nullopt;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsWhiteSpace(c)) compact.push_back(c);
    // Padded Base64 comes in groups of four characters, so any other length is cut off or
    // malformed.
    if (compact.empty() || compact.size() % 4 != 0) return std::nullopt;
    EncodeContext context(EVP_ENCODE_CTX_new());
    if (!context) return std::nullopt;
    // Four characters give at most three bytes: 24 characters reserve 24 / 4 * 3 + 3 = 21 bytes,
    // enough for the 16 they carry when they end in "==".
    std::vector<unsigned char> bytes(compact.size() / 4 * 3 + 3);
    EVP_DecodeInit(context.get());
    int written = 0;
    // Only a negative result is an error: OpenSSL returns 0 when it has met the closing padding
    // and 1 when more input could follow.
    if (EVP_DecodeUpdate(context.get(), bytes.data(), &written,
                         reinterpret_cast<const unsigned char*>(compact.data()),
                         static_cast<int>(compact.size())) < 0)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecodeFinal(context.get(), bytes.data() + written, &tail) < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(written + tail));
    return bytes;
}

std::string EncodeBase64(const unsigned char* data, std::size_t size) {
    // Each started group of three bytes takes four characters, and EVP_EncodeBlock adds a
    // terminating NUL: 16 bytes need 4 * 6 + 1 = 25. The returned length leaves the NUL out, so
    // the resize drops it.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data,
                                       static_cast<int>(size));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::string Encryption::key() {
    return ORLIX_KEYLIST_AES_KEY;
}

std::string Encryption::iv() {
    return ORLIX_KEYLIST_AES_IV;
}

std::optional<std::string> Encryption::AESDecryption(std::string_view inputData,
                                                     std::string* problem) {
    return AESDecryption(inputData, key(), iv(), problem);
}

std::optional<std::string> Encryption::AESDecryption(std::string_view inputData,
                                                     std::string_view key, std::string_view iv,
                                                     std::string* problem) {
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them whatever the views hold, so
    // the lengths must be checked before the setup call.
    if (key.size() != KeyBytes || iv.size() != IvBytes)
        return Fail(problem, "the build's AES key or IV has the wrong length");
    std::optional<std::vector<unsigned char>> cipherText = DecodeBase64(inputData);
    if (!cipherText) return Fail(problem, "the text is not Base64");
    if (cipherText->empty() || cipherText->size() % 16 != 0)
        return Fail(problem, "the decoded bytes are not whole AES blocks");
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return Fail(problem, "no memory for the AES decryptor");
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1)
        return Fail(problem, "the AES decryptor could not be set up");
    // The spare block is room OpenSSL may use beyond the input size while decrypting.
    SecretBytes plain(cipherText->size() + 16);
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), plain.Bytes.data(), &written, cipherText->data(),
                          static_cast<int>(cipherText->size())) != 1)
        return Fail(problem, "the text does not decrypt");
    // With padding on, the update step holds back the last block and this call checks and strips
    // its padding. A wrong key nearly always fails here; garbage that happens to pass is left for
    // Keys::Parse to reject.
    int tail = 0;
    if (EVP_DecryptFinal_ex(context.get(), plain.Bytes.data() + written, &tail) != 1)
        return Fail(problem, "the text does not decrypt with the build's key (bad padding)");
    // This copy is not wiped here, so the caller must do it, as SDKSettings::Decrypt does.
    std::string text(static_cast<std::size_t>(written + tail), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = plain.Bytes[i];
        text[i] = byte > 127 ? '?' : static_cast<char>(byte);
    }
    return text;
}

std::string Encryption::AESEncryption(std::string_view plainText) {
    return AESEncryption(plainText, key(), iv());
}

// An empty result can only mean failure: padding makes even an empty plaintext one full block,
// which is 24 Base64 characters.
std::string Encryption::AESEncryption(std::string_view plainText, std::string_view key,
                                      std::string_view iv) {
    if (key.size() != KeyBytes || iv.size() != IvBytes) return {};
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return {};
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1)
        return {};
    // Padding adds 1 to 16 bytes: 20 bytes of text become 32, and 16 also become 32, so one extra
    // block is enough.
    std::vector<unsigned char> cipherText(plainText.size() + 16);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), cipherText.data(), &written,
                          reinterpret_cast<const unsigned char*>(plainText.data()),
                          static_cast<int>(plainText.size())) != 1)
        return {};
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), cipherText.data() + written, &tail) != 1) return {};
    return EncodeBase64(cipherText.data(), static_cast<std::size_t>(written + tail));
}

}  // namespace Orlix::OrlixToolKit::Runtime
