// The save layer's generic operations, the saved-value cipher and the wipe.
#include <gmock/gmock.h>

#include "core/AesExample.h"
#include "core/DataManager.h"
#include "engine/storage/Preferences.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;

class DataManagerTest : public test_support::HeadlessEngineTest {
protected:
    // Direct access to the store beneath DataManager. Tests use it to see the raw stored text and
    // to plant values that DataManager itself would not write.
    engine::Preferences& prefs() { return engine().preferences(); }
};

TEST_F(DataManagerTest, StoredFormOfAnEncryptedValueIsFixed) {
    // Saved games depend on these exact bytes: the key part, the IV and the envelope.
    DataManager::SaveStringData("Qe4@tV8&iC1(sJ7f", "100", true);
    // "100" is three bytes and fills one padded AES block, hence 16 numbers in Items. The storage
    // key takes part in the cipher key, so the same value under another name would give other
    // bytes.
    EXPECT_EQ(prefs().GetString("Qe4@tV8&iC1(sJ7f"),
              R"({"Items":[62,160,44,149,173,165,125,181,45,19,187,141,200,46,131,89]})");
    // A storage key with non-ASCII letters counts each of them as '?' in the cipher key.
    DataManager::SaveStringData("Xé4*bH8!tü3&kP7w", "سلام", true);
    // The four letters take eight bytes in UTF-8, which still fit one 16-byte block.
    EXPECT_EQ(prefs().GetString("Xé4*bH8!tü3&kP7w"),
              R"({"Items":[152,59,47,121,44,31,117,136,203,222,68,73,191,243,68,143]})");
    // Reading back proves that the '?' replacement touches the cipher key alone. The value keeps
    // its non-ASCII letters.
    EXPECT_EQ(DataManager::LoadStringData("Xé4*bH8!tü3&kP7w", true, ""), "سلام");
}

TEST_F(DataManagerTest, CipherLengthRuleAndDeterminism) {
    // Padding adds at least one byte: 15 bytes grow to 16, while 16 bytes already fill a block and
    // need a second one, giving 32.
    EXPECT_EQ(AesExample::Encrypt(std::string(15, 'a'), "k").size(), 16u);
    EXPECT_EQ(AesExample::Encrypt(std::string(16, 'a'), "k").size(), 32u);
    // Equal inputs give equal bytes, so no random part enters the encryption. The fixed stored
    // forms in the test above depend on that.
    EXPECT_EQ(AesExample::Encrypt("same", "key one"), AesExample::Encrypt("same", "key one"));
    EXPECT_NE(AesExample::Encrypt("same", "key one"), AesExample::Encrypt("same", "key two"));
    // Sixteen bytes are present before any key text is added: 16 + 0 = 16 and 16 + 8 = 24 are both
    // valid AES key lengths and need no filling.
    EXPECT_EQ(AesExample::BuildAesKey("").size(), 16u);
    EXPECT_EQ(AesExample::BuildAesKey("12345678").size(), 24u);
    EXPECT_EQ(AesExample::BuildAesKey("abc").size(), 32u);  // 19 bytes: zero-padded to 32
    EXPECT_EQ(AesExample::BuildAesKey("abc")[31], 0);
    // The key text starts at index 16 with 'X', so index 17 is the accented letter. Its two UTF-8
    // bytes count as one character and become one '?'.
    EXPECT_EQ(AesExample::BuildAesKey("Xé4*bH8!tü3&kP7w")[17], '?');
}

TEST_F(DataManagerTest, EncryptedRoundTripsOfEveryKind) {
    DataManager::SaveIntData("i", -42, true);
    // In single precision 0.3f * 100 is slightly above 30, about 30.000002. The product is used
    // here to show that the stored text is rounded to "30".
    DataManager::SaveFloatData("f", 0.3f * 100, true);
    DataManager::SaveStringData("s", "جاده خاکی ۱۲۳", true);
    DataManager::SaveCustomeArrayData(std::vector<int>{1, 2, 3}, "a", true);
    DataManager::SaveCustomeData(9, "c", true);
    EXPECT_EQ(DataManager::LoadIntData("i", true, 0), -42);
    EXPECT_FLOAT_EQ(DataManager::LoadFloatData("f", true), 30.0f);
    // Undoes the layers by hand: the raw envelope gives the byte list, and decrypting it with the
    // storage key "f" gives the text that was really saved.
    EXPECT_EQ(AesExample::Decrypt(*JsonHelper::FromJsonArray<std::uint8_t>(prefs().GetString("f")), "f"), "30");
    EXPECT_EQ(DataManager::LoadStringData("s", true, ""), "جاده خاکی ۱۲۳");
    EXPECT_THAT(DataManager::LoadCustomeArrayData<int>("a", true), testing::Optional(testing::ElementsAre(1, 2, 3)));
    EXPECT_EQ(DataManager::LoadCustomeData<int>("c", true), 9);
    // Read as plain, an encrypted value is its envelope text.
    EXPECT_THAT(DataManager::LoadStringData("s", false, ""), testing::StartsWith(R"({"Items":[)"));
}

TEST_F(DataManagerTest, MissingAndEmptyValuesGiveTheirDefaults) {
    // These three are present but unusual: an empty text, an integer that is neither 0 nor 1, and
    // an envelope without its Items.
    prefs().SetString("empty", "");
    prefs().SetInt("two", 2);
    prefs().SetString("noItems", "{}");
    EXPECT_EQ(DataManager::LoadIntData("missing", true, 7), 7);
    // An empty stored text counts as missing before any decryption is tried, so the caller gets
    // the default 7 and not the handling of damaged data.
    EXPECT_EQ(DataManager::LoadIntData("empty", true, 7), 7);
    EXPECT_EQ(DataManager::LoadIntData("missing", false, 7), 7);
    // A stored 2 loads as false, so a bool is not simply "anything but zero".
    EXPECT_FALSE(DataManager::LoadBoolData("two"));
    EXPECT_FALSE(DataManager::LoadBoolData("missing"));
    EXPECT_EQ(DataManager::LoadStringData("empty", false, "d"), "d");
    EXPECT_EQ(DataManager::LoadStringData("empty", true, "d"), "d");
    EXPECT_FLOAT_EQ(DataManager::LoadFloatData("missing", false), 0.0f);
    // A missing list loads as an empty list, while a stored object without Items loads as nullopt.
    // Callers can tell the two apart.
    EXPECT_THAT(DataManager::LoadCustomeArrayData<int>("missing", false), testing::Optional(testing::IsEmpty()));
    EXPECT_EQ(DataManager::LoadCustomeArrayData<int>("noItems", false), std::nullopt);
    EXPECT_EQ(DataManager::LoadCustomeData<int>("missing", true), std::nullopt);
}

TEST_F(DataManagerTest, EveryWriteIsSavedAtOnceAndClearingAMissingKeySavesNothing) {
    DataManager::SaveBoolData("b", true);
    EXPECT_EQ(prefs().SaveCount(), 1u);
    // The count is taken again so that the next checks measure the effect of the clears alone.
    const std::size_t before = prefs().SaveCount();
    DataManager::ClearData("missing");
    EXPECT_EQ(prefs().SaveCount(), before);
    DataManager::ClearData("b");
    EXPECT_EQ(prefs().SaveCount(), before + 1);
    EXPECT_FALSE(DataManager::HasData("b"));
}

TEST_F(DataManagerTest, EmptyTextIsNeverStoredEncrypted) {
    try {
        DataManager::SaveStringData("s", "", true);
        // FAIL ends the test here if nothing was thrown. Without it, a save that accepted empty
        // text would skip the check of the message.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "plainText");
    }
    // The exception has to come before the write, so no key with a useless value is left behind.
    EXPECT_FALSE(DataManager::HasData("s"));
}

struct DamagedCase {
    // Becomes the end of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::string stored;
    bool wipes;  // false: a parse failure reaches the caller, nothing is wiped
};

class DamagedValueTest : public DataManagerTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedValueTest, DecryptFailureWipesAndQuitsParseFailureReachesTheCaller) {
    // A healthy value under an unrelated key acts as a witness: its loss shows that the whole
    // store was wiped and not just the damaged entry.
    DataManager::SaveIntData("other", 5, false);
    prefs().SetString("v", GetParam().stored);
    if (GetParam().wipes) {
        // The load still returns normally after the wipe, so the caller carries on with its
        // default until the requested quit takes effect.
        EXPECT_EQ(DataManager::LoadIntData("v", true, 7), 7);  // the missing-value result
        EXPECT_FALSE(DataManager::HasData("other"));
        EXPECT_TRUE(engine().quitRequested());
    } else {
        // Text that can't be parsed into an envelope fails before decryption, so the wipe is not
        // reached and the player's other data stays.
        EXPECT_THROW(DataManager::LoadIntData("v", true, 7), engine::json::JsonError);
        EXPECT_TRUE(DataManager::HasData("other"));
        EXPECT_FALSE(engine().quitRequested());
    }
}

// The first four cases parse but can't be decrypted: no bytes, no Items, 15 bytes where a block
// needs 16, and a block made with a key other than "v". The last two fail in parsing; BareArray is
// valid JSON, but a list where an object is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedValueTest,
    testing::Values(DamagedCase{"NoBytes", R"({"Items":[]})", true},
                    DamagedCase{"NoItems", "{}", true},
                    DamagedCase{"NotABlock", R"({"Items":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]})", true},
                    DamagedCase{"WrongKey", JsonHelper::ToJson(AesExample::Encrypt("12", "another key")), true},
                    DamagedCase{"NotJson", "garbage", false},
                    DamagedCase{"BareArray", "[62,160]", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataManagerTest, WipeDeletesEveryItemOnDisk) {
    // The wipe is called through Instance, so a DataManager component must exist first. The static
    // save calls need none.
    engine().CreateObject("save layer").AddComponent<DataManager>();
    DataManager::SaveIntData("a", 1, false);
    DataManager::SaveStringData("EventRulesSeen_'7'", "x", false);
    DataManager::Instance->ClearAllLocalData();
    // Restarting before the checks makes them test what outlasts a run, not what the current run
    // holds in memory.
    Restart();
    EXPECT_FALSE(DataManager::HasData("a"));
    EXPECT_FALSE(DataManager::HasData("EventRulesSeen_'7'"));
}

TEST_F(DataManagerTest, SafeParsingLogsTheFailureAndReturns) {
    // The exception must not leave this call. The label given first appears in brackets in the
    // error, which tells the reader which data failed to parse.
    DataManager::SafeParsingInTryCatchMode("car prices", [] { throw std::runtime_error("bad price"); });
    EXPECT_THAT(log_.Of(engine::LogType::Error), testing::ElementsAre("[car prices] failed: bad price"));
}

TEST_F(DataManagerTest, FirstInstanceStaysRegisteredAndLogsOnlyWhenAsked) {
    auto& first = engine().CreateObject("a").AddComponent<DataManager>();
    // A second component must not take over the registration, or the canLog flag set on the first
    // would no longer count.
    engine().CreateObject("b").AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance.Get(), &first);
    // canLog is still off here, so this message is dropped. The final check expects exactly one
    // line and would fail if "quiet" had been kept or delayed.
    DataManager::Log("quiet");
    first.canLog = true;
    DataManager::Log("Has mission level data");
    EXPECT_THAT(log_.Of(engine::LogType::Log), testing::ElementsAre("Data Log : Has mission level data"));
}

}  // namespace
