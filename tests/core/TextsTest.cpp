// The text table: a key the code declares must be in the file, and a bad file leaves the texts
// loaded before in place.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "core/Texts.h"
#include "engine/data/DataFileReader.h"
#include "tests/support/JsonEdits.h"

namespace {

using engine::data::DataFileError;

/// The shipped table with `edit` applied, as text.
std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json table =
        test_support::ReadJson(std::filesystem::path(JADDE_DATA_DIR) / "texts" / "fa.json");
    edit(table);
    return table.dump();
}

std::string Rejection(const std::string& text) {
    return test_support::RejectionOf<DataFileError>([&] { Texts::LoadFromText(text, "fa.json"); });
}

TEST(TextsTest, AKeyTheCodeDeclaresButTheTableLacksIsNamed) {
    EXPECT_EQ(Rejection(Edited([](auto& table) { table.erase("loss_head"); })),
              "fa.json: /loss_head: missing");
}

TEST(TextsTest, AnEmptyTextIsRefused) {
    EXPECT_EQ(Rejection(Edited([](auto& table) { table["home"] = ""; })),
              "fa.json: /home: expected a non-empty text");
}

TEST(TextsTest, ARefusedTableLeavesTheLoadedTextsInPlace) {
    const std::string before = Texts::Get("home");
    Rejection(Edited([](auto& table) { table["hme"] = "x"; }));
    EXPECT_EQ(Texts::Get("home"), before);
}

}  // namespace
