/*
 * Exercises the path of the SDK keys from encrypted text to lookup, and the rule that their values
 * stay out of the logs. Most cases build a key list, turn it into JSON, encrypt that and hand it
 * to the settings record as its key text; GetKey then decrypts the text, and the test compares the
 * value with what was logged. Masking of messages and the AES helper are also tested on their own,
 * without the game fixture. Error counts are per run, so a test with several broken texts restarts
 * between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/settings/Encryption.h"
#include "game/toolkit/settings/Keys.h"
#include "game/toolkit/settings/SDKSettings.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::Encryption;
using Runtime::KeyNamePair;
using Runtime::Keys;
using Runtime::OrlixGamesLoger;
using Runtime::SDKSettings;

// One test wants a value for each of these names from the shipped record, another wants each to
// read empty from a broken list. A name added here must therefore also be in the shipped record.
const std::vector<std::string> KeyNames{"MAX_SdkKey",    "MAX_InterKey", "MAX_RewardedKey",
                                        "MAX_BannerKey", "GA_GameKey",   "GA_SecretKey",
                                        "AF_SdkKey"};

// Encrypts with the default key and iv, which the settings use to decrypt. The pairs keep their
// order and duplicates on the way into the list, and the test of a repeated name depends on that.
std::string Encrypted(std::vector<KeyNamePair> pairs) {
    Keys keys;
    keys.keys = std::move(pairs);
    return Encryption::AESEncryption(keys.ToJson());
}

class SDKSettingsTest : public ToolkitTest {
protected:
    // Expects the encrypted text, not JSON. Lookups go through the returned reference.
    SDKSettings& WithTextKeys(std::string textKeys) { return UseTextKeys(std::move(textKeys)); }
};

TEST_F(SDKSettingsTest, TheShippedRecordHoldsEveryKeyTheToolkitAsksFor) {
    SDKSettings& settings = *SDKSettings::Instance();
    for (const std::string& name : KeyNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(settings.GetKey(name).empty());
    }
    // A failed lookup is reported as an error, so quiet logs back up the non-empty values above.
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(GameLogCount(engine::LogLevel::Error, ""), 0);
}

TEST_F(SDKSettingsTest, TheShippedTuningIsRead) {
    SDKSettings& settings = *SDKSettings::Instance();
    EXPECT_TRUE(settings.adsSettings().isEnabled);
    EXPECT_EQ(settings.adsSettings().interstitialCD_aInter, 30);
    EXPECT_EQ(settings.subscriptionSettings().showSubscriptionEvery, 5);
    EXPECT_EQ(settings.rateUsSettings().shouldShowRateUsEveryNLevels, 6);
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" check; any other text gives npos.
    EXPECT_EQ(settings.userConcentSettings().privacyPolicyLink().rfind("https://", 0), 0u);
}

TEST_F(SDKSettingsTest, AnUnknownNameGivesTheEmptyTextAndOneMessage) {
    SDKSettings& settings = WithTextKeys(Encrypted({{"GA_GameKey", "game-key-value"}}));
    // The list itself is valid here and merely lacks this name, which is why the message names the
    // key and not a broken list.
    EXPECT_EQ(settings.GetKey("GA_SecretKey"), "");
    EXPECT_EQ(Errors(), std::vector<std::string>{"No such key name as = GA_SecretKey"});
}

TEST_F(SDKSettingsTest, EachLookupDecryptsAgainAndFindsTheSameValue) {
    SDKSettings& settings = WithTextKeys(Encrypted({{"AF_SdkKey", "attribution-key"}}));
    EXPECT_EQ(settings.GetKey("AF_SdkKey"), "attribution-key");
    EXPECT_EQ(settings.GetKey("AF_SdkKey"), "attribution-key");
}

TEST_F(SDKSettingsTest, BytesAbove127DecodeAsQuestionMarks) {
    const std::string plain = "{\"keys\": [{\"_keyName\": \"K\", \"_key\": \"a\xC3\xA9z\"}]}";
    SDKSettings& settings = WithTextKeys(Encryption::AESEncryption(plain));
    EXPECT_EQ(settings.GetKey("K"), "a??z");
}

TEST_F(SDKSettingsTest, AReleasedRecordLoadsAgainAndStillHasItsKeys) {
    // Held as a copy, since the record it came from is released on the next line.
    const std::string before = SDKSettings::Instance()->GetKey("MAX_SdkKey");
    SDKSettings::SetInstance(nullptr);
    EXPECT_EQ(SDKSettings::Instance()->GetKey("MAX_SdkKey"), before);
    // Any value but none is ignored.
    auto other = std::make_shared<SDKSettings>();
    SDKSettings::SetInstance(other);
    EXPECT_NE(SDKSettings::Instance(), other);
}

TEST_F(SDKSettingsTest, ABrokenKeyListReadsEmptyWithOneClearErrorPerRun) {
    Keys keys;
    keys.keys = {{"MAX_SdkKey", "the-plain-key-value"}};
    const std::string json = keys.ToJson();
    // A wrong key shows up here through failed decryption. Other plain text or another key could
    // by chance pass the padding check and end in a later case's message.
    std::string wrongKey =
        Encryption::AESEncryption(json, "WRONGKEY0000000000000000000000AB", Encryption::iv());
    struct Case {
        const char* name;
        std::string textKeys;
        const char* problem;
    };
    // Ordered by the stage that rejects the text: each one passes the checks before its own.
    // "QUJD", for example, is good Base64 but decodes to the 3 bytes "ABC", short of a 16-byte
    // block. The last three are encrypted with the right key, so they fail only on their content.
    const Case cases[] = {
        {"empty", "", "it is empty"},
        {"not Base64", "this is *not* base64!", "not Base64"},
        {"not whole blocks", "QUJD", "whole AES blocks"},
        {"wrong key", wrongKey, "does not decrypt"},
        {"not JSON", Encryption::AESEncryption("the-plain-key-value and no json"), "not JSON"},
        {"not a key list", Encryption::AESEncryption("{\"other\": [\"the-plain-key-value\"]}"),
         "no \"keys\" array"},
        {"entry without a value",
         Encryption::AESEncryption("{\"keys\": [{\"_keyName\": \"MAX_SdkKey\"}]}"),
         "keys[0] has no text \"_key\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new run the errors of earlier cases would add up and break the counts of
        // exactly one below.
        Restart();
        SDKSettings& settings = WithTextKeys(c.textKeys);
        // Seven lookups against the same broken text, yet the counts below allow a single report.
        for (const std::string& name : KeyNames) EXPECT_EQ(settings.GetKey(name), "");
        EXPECT_EQ(GameLogCount(engine::LogLevel::Error, "field _textKeys"), 1);
        EXPECT_EQ(GameLogCount(engine::LogLevel::Error, c.problem), 1);
        EXPECT_EQ(GameLogCount(engine::LogLevel::Error, "OrlixGames/SdkKeySettings"), 1);
        // Several of the texts contain this value, so an error that quoted the decrypted content
        // would be caught here.
        EXPECT_EQ(WholeLog().find("the-plain-key-value"), std::string::npos);
    }
}

TEST_F(SDKSettingsTest, ADuplicatedNameKeepsTheFirstValueAndSaysSoOnce) {
    SDKSettings& settings =
        WithTextKeys(Encrypted({{"GA_GameKey", "first"}, {"GA_GameKey", "second"}}));
    EXPECT_EQ(settings.GetKey("GA_GameKey"), "first");
    // The second lookup shows that the duplicate is not reported again each time the list is read.
    EXPECT_EQ(settings.GetKey("GA_GameKey"), "first");
    EXPECT_EQ(
        GameLogCount(engine::LogLevel::Error, "\"GA_GameKey\" is in the key list more than once"),
        1);
    EXPECT_EQ(WholeLog().find("second"), std::string::npos);
}

TEST_F(SDKSettingsTest, RoutedMessagesNeverShowAKeyValue) {
    SDKSettings& settings = WithTextKeys(Encrypted({{"GA_GameKey", "ga-game-key-1234"}}));
    const std::string key = settings.GetKey("GA_GameKey");
    OrlixGamesLoger::DebugLog("[SDK] GameAnalytics initialized with GameKey=" + key);
    // Two keys joined without a gap make one unbroken run, so a single mask covers both. The mask
    // has eight stars whatever the length of the key.
    OrlixGamesLoger::DebugError("twice: " + key + key);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"[SDK] GameAnalytics initialized with GameKey=********"});
    EXPECT_EQ(Errors(), std::vector<std::string>{"twice: ********"});
    EXPECT_EQ(WholeLog().find(key), std::string::npos);
}

// Masking knows keys by their label or their shape, so no decrypted key is kept to mask by.
TEST(OrlixGamesLogerTest, MasksKeysByTheirLabelOrShape) {
    // A label such as "GameKey=" or "ad unit =" masks even a short value, up to the comma if there
    // is one. Without a label the shape decides: the 24-character run with digits is masked, while
    // the 31-character name without digits stays, so length alone is not enough.
    struct Case {
        const char* text;
        const char* masked;
    } cases[] = {
        {"GameKey=abc", "GameKey=********"},
        {"Initialize Inter with ad unit = 1a2b", "Initialize Inter with ad unit = ********"},
        {"MAX_SdkKey: short, next", "MAX_SdkKey: ********, next"},
        {"sdk 0123456789abcdefghij0123 started", "sdk ******** started"},
        // Names, placements and counts stay readable.
        {"No such key name as = GA_SecretKey", "No such key name as = GA_SecretKey"},
        {"Show Rewarded with placement id = multiplay_gems",
         "Show Rewarded with placement id = multiplay_gems"},
        {"inters_cd = 60", "inters_cd = 60"},
        {"values = key = a value = 1", "values = key = a value = 1"},
        {"a_very_long_name_without_digits", "a_very_long_name_without_digits"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OrlixGamesLoger::MaskSecrets(c.text), c.masked) << c.text;
}

TEST(EncryptionTest, RoundTripsAndRefusesAnotherKey) {
    const std::string plain = "{\"keys\": []}";
    const std::string cipherText = Encryption::AESEncryption(plain);
    ASSERT_FALSE(cipherText.empty());
    EXPECT_EQ(Encryption::AESDecryption(cipherText), plain);
    // Base64 written over several lines reads the same.
    std::string wrapped = cipherText.substr(0, 10) + "\n" + cipherText.substr(10) + "\n";
    EXPECT_EQ(Encryption::AESDecryption(wrapped), plain);
    std::string problem;
    // The result is an optional: it is empty when decryption fails, and that differs from the
    // plain text just as wrong bytes do, so the check below covers both outcomes.
    const auto other = Encryption::AESDecryption(cipherText, "ANOTHERKEY0000000000000000000000",
                                                 Encryption::iv(), &problem);
    // Another key fails the padding check or yields bytes that are not the plaintext.
    EXPECT_NE(other, std::optional<std::string>(plain));
}

TEST(EncryptionTest, TheBuildSettingsHaveTheFormOfAnAesKeyAndIv) {
    // 32 bytes make an AES-256 key, and the iv must be as long as one AES block, 16 bytes.
    EXPECT_EQ(Encryption::key().size(), 32u);
    EXPECT_EQ(Encryption::iv().size(), 16u);
}

}  // namespace
}  // namespace toolkittest
