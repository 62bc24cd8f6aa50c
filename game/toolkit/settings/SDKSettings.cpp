/*
 * Loads and caches the toolkit's settings record and looks up service keys in its encrypted list.
 * The record sits in a slot of ToolkitSlots, filled on first use and emptied by SetInstance. A key
 * lookup decrypts the text field, parses the JSON and builds a map, wiping the plaintext and the
 * map's values on the way. Failures end in an empty result and a log line instead of an exception.
 */
#include "game/toolkit/settings/SDKSettings.h"

#include <openssl/crypto.h>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/data/Reflector.h"
#include "engine/runtime/Resources.h"
#include "game/toolkit/core/ToolkitSlots.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/Encryption.h"
#include "game/toolkit/settings/Keys.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

// Wipes a text that held decrypted keys before its memory is reused.
void Forget(std::string& text) {
    // The wipe must come before clear(), which only resets the length and would leave the
    // characters in the buffer.
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

}  // namespace

std::shared_ptr<SDKSettings> SDKSettings::Instance() {
    // The slot is taken by reference, so both the loaded record and the fallback below stay cached
    // until a release.
    auto& slot = ToolkitSlots::Get().Settings;
    if (slot) return slot;
    if (engine::Engine* engine = Sdk::ToolkitHost::engine()) {
        slot = engine->resources().Load<SDKSettings>(Path);
    }
    if (!slot) {
        if (Sdk::ToolkitHost::FirstReport("settings-without-engine")) {
            engine::Debug::LogError(
                "Toolkit settings {}: there is no engine to load them from; the toolkit uses "
                "its built-in defaults and has no service keys",
                Path);
        }
        slot = std::make_shared<SDKSettings>();
    }
    return slot;
}

void SDKSettings::SetInstance(std::shared_ptr<SDKSettings> value) {
    // Code that still holds the shared pointer keeps the old record; only the next Instance() call
    // loads again.
    if (!value) ToolkitSlots::Get().Settings.reset();
}

void SDKSettings::Reflect(engine::Reflector& r) {
    r.Field("_textKeys", _textKeys);
    r.Field("_adsSettings", _adsSettings);
    r.Field("_userConcentSettings", _userConcentSettings);
    r.Field("_subscriptionSettings", _subscriptionSettings);
    r.Field("_rateUsSettings", _rateUsSettings);
}

void SDKSettings::ReportBrokenKeyList(const std::string& problem) const {
    // One tag covers every cause, so after the first report a different fault in the list is not
    // logged.
    if (!Sdk::ToolkitHost::FirstReport("broken-key-list")) return;
    std::string file = std::string(Path);
    if (engine::Engine* engine = Sdk::ToolkitHost::engine())
        file = engine->resources().FileOf(Path).string();
    engine::Debug::LogError(
        "Toolkit settings {}: field _textKeys: {}; expected the Base64 text of the AES-256-CBC "
        "encrypted key list made with this build's key (tools/keylist). Every service key reads "
        "as empty, so the ad, analytics and attribution services will not start",
        file, problem);
}

std::map<std::string, std::string> SDKSettings::Decrypt() const {
    std::map<std::string, std::string> result;
    std::string problem;
    std::optional<std::string> plainText = Encryption::AESDecryption(_textKeys, &problem);
    if (!plainText) {
        ReportBrokenKeyList(_textKeys.empty() ? "it is empty" : problem);
        return result;
    }
    std::optional<Keys> keys = Keys::Parse(*plainText, &problem);
    // Wiped before the parse result is checked, so the failure path leaves no plaintext here
    // either.
    Forget(*plainText);
    if (!keys) {
        ReportBrokenKeyList(problem);
        return result;
    }
    for (const KeyNamePair& pair : keys->keys) {
        // emplace leaves an existing entry alone: for the names A, B, A the third is refused and A
        // keeps its first value. The report tag includes the name, so each repeated name gets its
        // own line.
        if (!result.emplace(pair.keyName(), pair.key()).second &&
            Sdk::ToolkitHost::FirstReport("duplicate-key:" + pair.keyName())) {
            engine::Debug::LogError(
                "Toolkit settings {}: field _textKeys: the key name \"{}\" is in the key list "
                "more than once; the first one is used",
                Path, pair.keyName());
        }
    }
    return result;
}

std::string SDKSettings::GetKey(const std::string& keyName) const {
    // The decrypted list lives as long as this lookup: the one key asked for goes to the
    // caller, and every value is wiped before its memory is given back.
    std::map<std::string, std::string> keys = Decrypt();
    std::string found;
    const bool known = keys.contains(keyName);
    // The copy must be taken before the loop below, which empties every value in the map.
    if (known) found = keys[keyName];
    for (auto& [name, value] : keys) Forget(value);
    if (known) return found;
    // Reached only for a name not in the map; a listed key with an empty value returns above
    // without this message.
    OrlixGamesLoger::DebugError("No such key name as = " + keyName);
    return {};
}

}  // namespace Orlix::OrlixToolKit::Runtime
