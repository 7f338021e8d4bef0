// The support page: the player's identity as tags, written into a page of the data folder with
// hostile text kept inert, and opened through the link opener.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "backend/GoftinoWebView.h"
#include "engine/platform/LinkOpener.h"
#include "engine/storage/DataFolder.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using backend_tests::BackendTest;
using ::testing::HasSubstr;
using ::testing::Not;

/// A device whose model and region carry text that would break naive JSON or HTML.
class HostileDevice final : public engine::platform::DeviceInfo {
public:
    std::string UniqueId() override { return "device-1"; }
    std::string Model() override { return "Pixel \"7\" </script><script>alert(1)</script>"; }
    std::string AppVersion() override { return "1.2.3"; }
    std::string EngineVersion() override { return "0.1.0"; }
    std::string OperatingSystem() override { return "Linux\\6.1\n\"x\": 1"; }
    std::string RegionName() override { return {}; }
};

class SupportPageTest : public BackendTest {
protected:
    SupportPageTest() {
        auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
        opened = links.get();
        engine::platform::Services::SetLinks(std::move(links));
    }
    engine::platform::RecordingLinkOpener* opened = nullptr;
};

TEST_F(SupportPageTest, TheTagsNameThePlayerAndTheDeviceAndLeaveOutWhatIsMissing) {
    Boot();
    root().Gems = 120;
    root().Coins = 3400;
    EXPECT_THAT(GoftinoWebView::BuildTags(),
                ::testing::ElementsAre("User_Ban : False", "User_id : 0", "Email : -",
                                       "Login_phone : -", "User_switchs : 0",
                                       "App_version : 1.2.3", "Device : Linux x86_64",
                                       "gems : 120", "coins : 3400"));
    engine().Destroy(root());
    engine().AdvanceFrames(1);
    const auto tags = GoftinoWebView::BuildTags();
    EXPECT_THAT(tags, Not(::testing::Contains(HasSubstr("gems"))));
    EXPECT_THAT(tags, Not(::testing::Contains(HasSubstr("User_Ban"))));
}

TEST_F(SupportPageTest, HostileEmailAndDeviceTextStayInsideTheIdentityString) {
    engine::platform::Services::SetDevice(std::make_unique<HostileDevice>());
    Boot();
    account_->userAccount.email = "a\"b\\c@</script>.ir";
    account_->userAccount.phoneNumber = "09120001122";
    GoftinoWebView::Instance->OpenSupportPage();

    ASSERT_EQ(opened->Pages().size(), 1u);
    const auto page = engine::ReadFile(opened->Pages()[0]);
    ASSERT_TRUE(page);
    const auto begin = page->find("<script type=\"application/json\" id=\"visitor\">");
    ASSERT_NE(begin, std::string::npos);
    const auto start = page->find('>', begin) + 1;
    const auto end = page->find("</script>", start);
    std::string embedded = page->substr(start, end - start);
    // Nothing of the player's text can end the data block early.
    EXPECT_EQ(embedded.find('<'), std::string::npos);
    const auto identity = nlohmann::json::parse(embedded);
    EXPECT_EQ(identity.size(), 6u);
    EXPECT_EQ(identity["forceUpdate"], true);
    EXPECT_EQ(identity["name"], "");
    const std::string tags = identity["tags"];
    EXPECT_THAT(tags, HasSubstr("Email : a\"b\\c@</script>.ir,"));
    EXPECT_THAT(tags, HasSubstr("Device : Pixel \"7\" </script><script>alert(1)</script>,"));
    EXPECT_THAT(tags, HasSubstr("OS : Linux\\6.1\n\"x\": 1,"));
    EXPECT_THAT(tags, HasSubstr("Jadde_version : 0.1.0"));
    EXPECT_THAT(tags, Not(HasSubstr("Region")));

    // The identity itself: eight CR LF lines, the members in order.
    const std::string json = GoftinoWebView::BuildUserJson({"a", "b"});
    EXPECT_EQ(json,
              "\r\n{\r\n    \"name\": \"\",\r\n    \"email\": \"\",\r\n    \"phone\": \"\",\r\n"
              "    \"avatar\": \"\",\r\n    \"tags\": \"a,b\",\r\n    \"forceUpdate\": true\r\n}");
    // The player's own file: nobody else may read it.
    struct stat status {};
    ASSERT_EQ(::stat(opened->Pages()[0].c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The log line keeps the e-mail and phone out.
    for (const auto& line : log_.lines()) {
        EXPECT_THAT(line.message, Not(HasSubstr("09120001122")));
        EXPECT_THAT(line.message, Not(HasSubstr("c@")));
    }
}

}  // namespace
