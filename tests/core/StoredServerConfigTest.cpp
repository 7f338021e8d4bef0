// The kept server configuration: missing, readable and unreadable items, and one bad reply item.
#include <gmock/gmock.h>

#include <functional>

#include "core/DataManager.h"
#include "engine/storage/Preferences.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;
using testing::IsEmpty;
using testing::Optional;

class StoredServerConfigTest : public test_support::HeadlessEngineTest {
protected:
    // The initialiser runs after the base class is constructed, so engine() is ready by then. The
    // component belongs to the engine's object; the fixture only refers to it.
    DataManager& save = engine().CreateObject("save").AddComponent<DataManager>();
};

// With nothing stored, the list getters return an empty list and not nullopt, which they keep for
// stored text that cannot be read. The shop enabling record differs: for it, nullopt means that
// none is stored. The numbers fall back to 10.
TEST_F(StoredServerConfigTest, FirstStartHasNothingAndGivesTheDefaults) {
    EXPECT_FALSE(save.ChechHasCarAmountData());
    EXPECT_FALSE(save.CheckHasGemAmountForRenameConfig());
    EXPECT_THAT(save.GetCarAmountData(), Optional(IsEmpty()));
    EXPECT_THAT(save.GetWheelRingsAmountData(), Optional(IsEmpty()));
    EXPECT_THAT(save.GetAdventureOpenDistanceConfigsData(), Optional(IsEmpty()));
    EXPECT_EQ(save.GetAdventureOpenSwitchConfig(), 10);
    EXPECT_EQ(save.GetTimeOfCoolDownWOFConfig(), 10);
    EXPECT_EQ(save.GetGemAmountForRenameConfig(), 10);
    EXPECT_THAT(save.LoadShopItemsData(), IsEmpty());
    EXPECT_EQ(save.GetSavedShopEnableSystem(), std::nullopt);
}

TEST_F(StoredServerConfigTest, ListsAndNumbersReadBack) {
    save.SaveCarAmountWithJsonArrayString(R"({"Items":[{"id":3,"amounts":[100,200]}]})");
    save.SaveWheelRingAmountConfigWithJsonArrayString(R"({"Items":[{"id":1,"amount":9}]})");
    // Zero is stored on purpose: it must read back as 0 and not as the default 10, so a stored
    // zero stays distinct from a missing value.
    save.SaveGemAmountForRenameConfig(0);
    save.SaveShopItems(R"({"Items":[{"productID":"gems_1","isEnable":1,"gemAmount":50}]})");
    Shop::ShopEnablingData enabling;
    enabling.v = "1.2";
    enabling.enable = 1;
    save.SaveShopEnableSystem(enabling);

    const auto amounts = save.GetCarAmountData();
    ASSERT_THAT(amounts, Optional(testing::SizeIs(1)));
    EXPECT_EQ((*amounts)[0].id, 3);
    EXPECT_THAT((*amounts)[0].amounts, testing::ElementsAre(100, 200));
    EXPECT_EQ(save.GetWheelRingsAmountData()->at(0).amount, 9);
    EXPECT_EQ(save.GetGemAmountForRenameConfig(), 0);
    EXPECT_EQ(save.LoadShopItemsData().at(0).gemAmount, 50);
    EXPECT_EQ(save.GetSavedShopEnableSystem()->v, "1.2");
}

// Stored text that gives no list, and whether reading it must also log an error.
struct UnreadableCase {
    const char* name;
    const char* stored;
    bool logsError;
};

class UnreadableConfigTest : public StoredServerConfigTest,
                             public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableConfigTest, ReadsAsNoneWithItsErrorLineWhenTheMappingFails) {
    save.SaveCarAmountWithJsonArrayString(GetParam().stored);
    EXPECT_EQ(save.GetCarAmountData(), std::nullopt);
    // Errors are collected after the read, because it is the getter that reports them. The count
    // is asserted before the first line is used, and only the start of that line is compared,
    // leaving the detail after it free.
    const auto errors = log_.Of(engine::LogType::Error);
    if (!GetParam().logsError) {
        EXPECT_THAT(errors, IsEmpty());
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::StartsWith("Error to pars car amoumt saved data "));
}

// "{}" is a valid object that merely lacks Items, so it reads as none in silence. The bare array
// is valid JSON but has no object around the list, and the last text is not JSON at all; both log
// an error.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableConfigTest,
                         testing::Values(UnreadableCase{"ObjectWithoutItems", "{}", false},
                                         UnreadableCase{"BareArray", R"([{"id":3}])", true},
                                         UnreadableCase{"NotJson", "car prices", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StoredServerConfigTest, RemovingTheShopEnablingRecordSavesAtOnce) {
    // An empty record is saved first so that there is something to remove. The save count is taken
    // after that, so the expected increase of one belongs to the removal alone.
    save.SaveShopEnableSystem({});
    const std::size_t saves = engine().preferences().SaveCount();
    save.RemoveShopEnableConfigFromPrefs();
    EXPECT_FALSE(save.CheckIsHasShopEnableSystemData());
    EXPECT_EQ(engine().preferences().SaveCount(), saves + 1);
}

TEST_F(StoredServerConfigTest, OneBadItemOfAReplyIsLoggedAndTheOthersAreStored) {
    // The failing item sits in the middle, so the first shows that earlier results are kept and
    // the last that the loop goes on after a failure.
    const std::vector<std::pair<const char*, std::function<void()>>> reply = {
        {"car_amounts", [&] { save.SaveCarAmountWithJsonArrayString(R"({"Items":[]})"); }},
        {"car_values", [&] { save.SaveCarVariablesConfigsWithJsonArrayString(""); }},
        {"event_open_switch", [&] { save.SaveEventOpenSwitchNeedConfig(4); }},
    };
    // The guards are nested: the inner one catches the failure of a single item, and the outer one
    // would catch what escapes the loop. The single log line checked below names car_values and
    // not other_configs_root, so the failure went no further than its own item.
    DataManager::SafeParsingInTryCatchMode("other_configs_root", [&] {
        for (const auto& [name, store] : reply) DataManager::SafeParsingInTryCatchMode(name, store);
    });
    EXPECT_THAT(log_.Of(engine::LogType::Error),
                testing::ElementsAre("[car_values] failed: plainText"));
    EXPECT_TRUE(save.ChechHasCarAmountData());
    EXPECT_FALSE(save.ChechHasCarVariablesConfigsData());
    EXPECT_EQ(save.GetEventOpenSwitchNeedConfig(), 4);
}

}  // namespace
