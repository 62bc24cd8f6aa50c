// keylist: writes and checks the toolkit's encrypted service key list.
//
// The key list is JSON, {"keys": [{"_keyName": "MAX_SdkKey", "_key": "..."}, ...]}; the game
// ships it encrypted (AES-256-CBC, PKCS#7, Base64) in the "_textKeys" field of the settings
// record assets/OrlixGames/SdkKeySettings.json. The AES key and IV are this build's settings
// (cmake/Toolkit.cmake), so a record written by this tool opens in a game of the same build.
// No command prints a key value.

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "game/toolkit/settings/Encryption.h"
#include "game/toolkit/settings/Keys.h"

namespace {

using Orlix::OrlixToolKit::Runtime::Encryption;
using Orlix::OrlixToolKit::Runtime::Keys;

// The key names the toolkit asks for.
constexpr std::array<const char*, 7> RequiredNames{
    "MAX_SdkKey", "MAX_InterKey", "MAX_RewardedKey", "MAX_BannerKey",
    "GA_GameKey", "GA_SecretKey", "AF_SdkKey"};

// Reads in binary so the bytes arrive unchanged. An empty file gives an empty string, not nullopt,
// and is left for the parser or the decryption to judge. Failure is reported here, so callers just
// return.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "keylist: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Prints its own message for both an unreadable file and a malformed list; an empty result means
// the user has already been told.
std::optional<Keys> ReadKeyList(const std::string& path) {
    std::optional<std::string> text = ReadText(path);
    if (!text) return std::nullopt;
    std::string problem;
    std::optional<Keys> keys = Keys::Parse(*text, &problem);
    if (!keys) {
        std::fprintf(stderr,
                     "keylist: %s: %s; expected {\"keys\": [{\"_keyName\": ..., \"_key\": ...}]}\n",
                     path.c_str(), problem.c_str());
        return std::nullopt;
    }
    return keys;
}

// Names that occur more than once, which the game would not know how to choose between.
std::vector<std::string> Duplicates(const Keys& keys) {
    std::set<std::string> seen;
    std::vector<std::string> twice;
    // insert reports false when the name is already in the set, so every repeat adds an entry: A,
    // B, A, A gives A, A.
    for (const auto& pair : keys.keys)
        if (!seen.insert(pair.keyName()).second) twice.push_back(pair.keyName());
    return twice;
}

// The Base64 text in `path`: the "_textKeys" field of a settings record, or the whole file.
std::optional<std::string> ReadCipherText(const std::string& path) {
    std::optional<std::string> text = ReadText(path);
    if (!text) return std::nullopt;
    std::optional<engine::Json> json = engine::ParseJson(*text);
    // Base64 text is normally not JSON, but a text of digits alone would parse as a number, so the
    // test asks for an object. Once the file is an object, a missing or non-string field is an
    // error and never falls back to the whole file.
    if (json && json->is_object()) {
        auto field = json->find("_textKeys");
        if (field == json->end() || !field->is_string()) {
            std::fprintf(stderr,
                         "keylist: %s: field _textKeys: expected the Base64 key list text\n",
                         path.c_str());
            return std::nullopt;
        }
        return field->get<std::string>();
    }
    // Passed on untrimmed, including the newline that Encrypt puts after the text in an output
    // file.
    return text;
}

// Text made with another AES key or IV can be stopped at either step: the decryption may refuse
// it, or it may yield bytes that Parse refuses. Both report through the same problem string.
std::optional<Keys> OpenCipherText(const std::string& path) {
    std::optional<std::string> cipherText = ReadCipherText(path);
    if (!cipherText) return std::nullopt;
    std::string problem;
    std::optional<std::string> plainText = Encryption::AESDecryption(*cipherText, &problem);
    if (!plainText) {
        std::fprintf(stderr, "keylist: %s: %s\n", path.c_str(), problem.c_str());
        return std::nullopt;
    }
    std::optional<Keys> keys = Keys::Parse(*plainText, &problem);
    if (!keys) std::fprintf(stderr, "keylist: %s: %s\n", path.c_str(), problem.c_str());
    return keys;
}

// Checks and encrypts before touching any file, so a bad key list leaves the target as it was. The
// result goes to one place only: the record if given, otherwise the output file, otherwise stdout.
int Encrypt(const std::string& keysPath, const std::string& output, const std::string& record) {
    std::optional<Keys> keys = ReadKeyList(keysPath);
    if (!keys) return 1;
    if (const auto twice = Duplicates(*keys); !twice.empty()) {
        std::fprintf(stderr, "keylist: %s: the key name %s is there more than once\n",
                     keysPath.c_str(), twice.front().c_str());
        return 1;
    }
    // Unlike a repeated name, a missing one does not stop the work. The warning goes to stderr,
    // which keeps stdout down to the Base64 text when it is redirected.
    for (const char* name : RequiredNames) {
        bool found = false;
        for (const auto& pair : keys->keys) found = found || pair.keyName() == name;
        if (!found)
            std::fprintf(stderr, "keylist: warning: %s has no %s; the game reads it as empty\n",
                         keysPath.c_str(), name);
    }
    const std::string cipherText = Encryption::AESEncryption(keys->ToJson());
    // Empty can only mean failure: PKCS#7 always adds padding, so even empty input would make one
    // 16-byte block, or 24 Base64 characters.
    if (cipherText.empty()) {
        std::fprintf(stderr, "keylist: encryption failed\n");
        return 1;
    }
    if (!record.empty()) {
        // The whole record is read and written back with one field replaced, so its other fields
        // are kept. It has to be an object for the field to be set by name.
        std::optional<engine::Json> json = engine::ReadJsonFile(record);
        if (!json || !json->is_object()) {
            std::fprintf(stderr, "keylist: %s is not a settings record (a JSON object)\n",
                         record.c_str());
            return 1;
        }
        (*json)["_textKeys"] = cipherText;
        if (!engine::WriteJsonFile(record, *json)) {
            std::fprintf(stderr, "keylist: cannot write %s\n", record.c_str());
            return 1;
        }
        std::fprintf(stderr, "keylist: %zu keys encrypted into %s\n", keys->keys.size(),
                     record.c_str());
        return 0;
    }
    if (!output.empty()) {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out << cipherText << '\n';
        // A failed open ends up here too, since writing to a stream that is already in a failed
        // state leaves it failed.
        if (!out) {
            std::fprintf(stderr, "keylist: cannot write %s\n", output.c_str());
            return 1;
        }
        return 0;
    }
    std::printf("%s\n", cipherText.c_str());
    return 0;
}

int Check(const std::string& path) {
    std::optional<Keys> keys = OpenCipherText(path);
    if (!keys) return 1;
    bool ok = true;
    std::map<std::string, bool> filled;
    // emplace keeps the first value for a name, so for a repeated name the state printed below is
    // that of its first entry. Only whether the value is filled is stored, never the value.
    for (const auto& pair : keys->keys) filled.emplace(pair.keyName(), !pair.key().empty());
    for (const auto& twice : Duplicates(*keys)) {
        std::printf("  %-16s twice in the list\n", twice.c_str());
        ok = false;
    }
    for (const char* name : RequiredNames) {
        auto it = filled.find(name);
        const char* state = it == filled.end() ? "missing" : it->second ? "present" : "empty";
        // The end test must come before it->second, which would otherwise read past the map. One
        // missing or empty required name is enough to make the whole list incomplete.
        ok = ok && it != filled.end() && it->second;
        std::printf("  %-16s %s\n", name, state);
    }
    // Names outside the required list are shown for information, in alphabetical order because the
    // map is sorted, and do not affect the exit code.
    for (const auto& [name, value] : filled) {
        bool required = false;
        for (const char* known : RequiredNames) required = required || name == known;
        if (!required) std::printf("  %-16s present (not used by the toolkit)\n", name.c_str());
    }
    std::printf("%s: %s\n", path.c_str(), ok ? "ok" : "incomplete");
    return ok ? 0 : 1;
}

// Compares entry by entry in file order, so the same keys in another order count as different: A,
// B against B, A fails at entry 0.
int Verify(const std::string& keysPath, const std::string& path) {
    std::optional<Keys> expected = ReadKeyList(keysPath);
    std::optional<Keys> actual = OpenCipherText(path);
    // Both files are opened before this test, so one run reports the problems of both.
    if (!expected || !actual) return 1;
    // Equal sizes are also what makes indexing the second list in the loop below valid.
    if (expected->keys.size() != actual->keys.size()) {
        std::fprintf(stderr, "keylist: %s holds %zu keys, %s %zu\n", path.c_str(),
                     actual->keys.size(), keysPath.c_str(), expected->keys.size());
        return 1;
    }
    for (std::size_t i = 0; i < expected->keys.size(); ++i) {
        const auto& want = expected->keys[i];
        const auto& got = actual->keys[i];
        if (want.keyName() != got.keyName() || want.key() != got.key()) {
            // Names the entry by its index from 0 and its expected name, and leaves both values
            // out of the message.
            std::fprintf(stderr, "keylist: entry %zu (%s) differs\n", i, want.keyName().c_str());
            return 1;
        }
    }
    std::printf("%s holds the %zu keys of %s\n", path.c_str(), expected->keys.size(),
                keysPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "keylist: encrypts the toolkit's service key list with this build's AES key and IV, "
        "and checks a settings record without printing any key."};
    // Exactly one subcommand must be given, so one of the three parsed() tests below holds after a
    // successful parse and the last return is only a fallback.
    app.require_subcommand(1);

    std::string keysPath;
    std::string output;
    std::string record;
    CLI::App* encrypt =
        app.add_subcommand("encrypt", "Encrypt a key list JSON into Base64 (stdout by default)");
    encrypt->add_option("keys", keysPath, "Key list JSON: {\"keys\": [{\"_keyName\", \"_key\"}]}")
        ->required()
        ->check(CLI::ExistingFile);
    encrypt->add_option("-o,--output", output, "Write the Base64 text to this file");
    // The record must already exist, because Encrypt fills a field in it and does not create one.
    // The plain output file has no such check, as it may be new.
    encrypt
        ->add_option("--record", record,
                     "Store the Base64 text in the _textKeys field of this settings record")
        ->check(CLI::ExistingFile);

    std::string checkPath;
    CLI::App* check = app.add_subcommand(
        "check", "Decrypt a settings record (or a Base64 file) and list the key names it holds");
    check->add_option("file", checkPath, "Settings record JSON or Base64 text file")
        ->required()
        ->check(CLI::ExistingFile);

    std::string verifyKeys;
    std::string verifyPath;
    CLI::App* verify = app.add_subcommand(
        "verify", "Check that a settings record (or Base64 file) holds exactly a key list");
    verify->add_option("keys", verifyKeys, "Key list JSON")->required()->check(CLI::ExistingFile);
    verify->add_option("file", verifyPath, "Settings record JSON or Base64 text file")
        ->required()
        ->check(CLI::ExistingFile);

    // The options were bound to the variables above by reference and are filled here; the
    // ExistingFile checks also run now, so a wrong path ends the program before any command
    // starts.
    CLI11_PARSE(app, argc, argv);

    if (encrypt->parsed()) return Encrypt(keysPath, output, record);
    if (check->parsed()) return Check(checkPath);
    if (verify->parsed()) return Verify(verifyKeys, verifyPath);
    return 1;
}
