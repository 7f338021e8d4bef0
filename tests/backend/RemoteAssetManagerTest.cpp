// The remote asset service against the simulated assets on the local test backend: names and
// kinds, hostile names, the cache across a restart, downloads and their waiters, the write and
// stale-file rules, damaged files, size and scheme limits, and the clean-up after a sync.
#include <gmock/gmock.h>

#include <filesystem>

#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "backend/RemoteAssetManager.h"
#include "engine/render/Image.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "tests/backend/BackendTestFixture.h"
#include "tests/support/SimulatedAssets.h"

namespace backend_tests {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test_support::SimulatedAssets;

// Cache file names need a hash of exactly 64 hex digits. These give two distinct ones for entries
// whose content does not matter to the test.
const std::string kHexA(64, 'a');
const std::string kHexB(64, 'b');

TEST(RemoteAssetNames, ExtensionsKindsAndCacheFileNames) {
    struct ExtCase {
        const char* ext;
        const char* normal;
    };
    // Blanks and a leading dot are stripped, letters are lowered, "jpeg" becomes "jpg", and an
    // empty extension counts as "png".
    for (const ExtCase& c : {ExtCase{" JPEG ", "jpg"}, ExtCase{".PNG", "png"}, ExtCase{"", "png"},
                             ExtCase{"jpeg", "jpg"}, ExtCase{"Mp4", "mp4"}})
        EXPECT_EQ(RemoteAssetManager::NormalizeExt(c.ext), c.normal) << c.ext;

    // A recognised kind wins over the extension, so "image" with "mp4" stays an image. An empty or
    // unknown kind such as "banner" is decided by the extension instead.
    EXPECT_EQ(RemoteAssetManager::ParseKind(" Video ", "png"), RemoteAssetKind::Video);
    EXPECT_EQ(RemoteAssetManager::ParseKind("", "webm"), RemoteAssetKind::Video);
    EXPECT_EQ(RemoteAssetManager::ParseKind("banner", "mov"), RemoteAssetKind::Video);
    EXPECT_EQ(RemoteAssetManager::ParseKind("image", "mp4"), RemoteAssetKind::Image);
    EXPECT_EQ(RemoteAssetManager::ParseKind("", "png"), RemoteAssetKind::Image);

    std::string id, hash;
    // The id may itself contain underscores, so the hash is what follows the last one: "car_red_"
    // plus 64 digits gives the id "car_red".
    EXPECT_TRUE(RemoteAssetManager::TryParseCacheFileName("car_red_" + kHexA + ".png", id, hash));
    EXPECT_EQ(id, "car_red");
    EXPECT_EQ(hash, kHexA);
    // Refused in turn: a name without a hash, an empty id, 63 digits, 64 digits followed by a
    // letter that is not hex, and an empty hash.
    for (const std::string& name : {std::string("placements.json"), "_" + kHexA + ".png",
                                    "a_" + std::string(63, 'a') + ".png", "a_" + kHexA + "g.png",
                                    std::string("a_.png")})
        EXPECT_FALSE(RemoteAssetManager::TryParseCacheFileName(name, id, hash)) << name;
}

// Drives the asset service without booting the whole game. Start() prepares settings and HTTP,
// ApplyConfig() plays the part of a sync, and the waiting helpers run frames until a callback or a
// file arrives. The service comes to life with the first use of Assets(), so files a test puts
// into Folder() before that are what it finds at its start.
class RemoteAssetTest : public BackendTest {
protected:
    RemoteAssetTest() { Start(); }

    // Has to run again after each Restart(). The extra certificate file lets HTTPS to the local
    // backend succeed, and both settings are in place before the HTTP module is installed.
    void Start() {
        auto& settings = engine::Settings::Current();
        settings.Set("net.extra_ca_file", TrustedCertificates().caFile().string());
        settings.Set("backend.host", fake_.Host());
        engine::net::Http::Install(engine());
    }
    RemoteAssetManager& Assets() { return RemoteAssetManager::Instance(); }
    fs::path Folder() { return dataDir_.path() / "remote_assets"; }

    /// Applies a configuration reply with the simulated assets as the game's sync does.
    void ApplyConfig(const std::function<void(Json&)>& edit = {}) {
        // The edit runs after the simulated assets are attached, so a test can replace their
        // placements. Entries and placements are applied before the clean-up, which would
        // otherwise judge the files by the previous sync's lists.
        Json reply = SuccessReply();
        assets_.AttachTo(reply);
        if (edit) edit(reply);
        Assets().MergeManifest(reply["assets"]);
        Assets().ApplyAssetPlacementsFromResponse(reply);
        Assets().GarbageCollectAfterSuccessfulConfigSync(reply);
    }
    // Waits for the background download that a sync starts; false means the file did not turn up
    // before the frames ran out.
    bool Cached(const char* id) {
        return test_support::RunFramesUntil(engine(), [&] { return Assets().GetCachedPath(id).has_value(); });
    }
    /// EnsureAvailable's answer.
    std::optional<bool> Fetch(const std::string& id) {
        // The answer is shared with the callback because a late one may arrive after this function
        // has given up and returned. An empty result means no answer at all, which is different
        // from a failed download.
        auto answer = std::make_shared<std::optional<bool>>();
        Assets().EnsureAvailable(id, [answer](bool ok) { *answer = ok; });
        test_support::RunFramesUntil(engine(), [&] { return answer->has_value(); });
        return *answer;
    }
    RemoteAssetManager::Sprite Sprite(const std::string& id) {
        // The outer optional tells whether an answer came, the inner pointer whether there is a
        // picture. Both "no answer" and "no picture" are returned as null.
        auto answer = std::make_shared<std::optional<RemoteAssetManager::Sprite>>();
        Assets().GetSprite(id, [answer](RemoteAssetManager::Sprite s) { *answer = std::move(s); });
        test_support::RunFramesUntil(engine(), [&] { return answer->has_value(); });
        return answer->value_or(nullptr);
    }
    // Merges a single entry with no placements and no clean-up, so nothing else in a sync can
    // remove or hide it.
    void MergeOne(Json entry) { Assets().MergeManifest(Json::array({std::move(entry)})); }

    SimulatedAssets assets_{backend_};
};

TEST_F(RemoteAssetTest, ASyncDownloadsOneAtATimeAndTheCacheServesAColdStartWithoutNetwork) {
    assets_.AddStandardSet();
    ApplyConfig();
    // Sampled on each frame while three assets are missing; a final 1 proves that the downloads
    // were queued one behind the other.
    std::size_t mostAtOnce = 0;
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
        mostAtOnce = std::max(mostAtOnce, engine::net::Http::Current().PendingCount());
        return Assets().GetCachedPath("sky") && Assets().GetCachedPath("home") &&
               Assets().GetCachedPath("clip");
    }));
    EXPECT_EQ(mostAtOnce, 1u);
    EXPECT_EQ(*Assets().GetCachedPath("sky"), Folder() / ("sky_" + assets_.HashOf("sky") + ".png"));
    EXPECT_TRUE(Assets().IsVideoAsset("clip"));
    const std::string written = engine::ReadFile(Folder() / "placements.json").value();
    EXPECT_THAT(written, testing::HasSubstr(R"("splash":{"asset_id":"sky"})"));

    // No configuration is applied after this restart, so placements, kinds and pictures can only
    // come from the folder on disk.
    Restart();
    Start();
    const int fetched = assets_.Fetches("sky") + assets_.Fetches("home") + assets_.Fetches("clip");
    EXPECT_EQ(Assets().DescribePlacementState("splash"), "remote:sky");
    EXPECT_EQ(Assets().DescribePlacementState("home_video"), "remote:clip");
    EXPECT_EQ(Assets().DescribePlacementState("elsewhere"), "default");
    EXPECT_TRUE(Assets().IsVideoAsset("clip")) << "seed entries come back with their kind";
    const auto sprite = Sprite("home");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width(), 552);
    // Gives an unwanted background download time to show before the fetch counts are compared.
    engine().AdvanceFrames(10);
    EXPECT_EQ(assets_.Fetches("sky") + assets_.Fetches("home") + assets_.Fetches("clip"), fetched);
}

TEST_F(RemoteAssetTest, NamesThatAreNoPlainFileInsideTheCacheAreRefusedFromTheServerAndTheFile) {
    // The explicit length 5 keeps the NUL byte and the "x" behind it; without it the string would
    // end at "nul" and test nothing special. The last name is one byte over the limit of 200.
    const std::string hostile[] = {"../up", "a/b", "a\\b", "..", ".", ".hidden",
                                   std::string("nul\0x", 5), std::string(201, 'i')};
    for (const std::string& id : hostile) MergeOne({{"id", id}, {"hash", kHexA}});
    // These three have acceptable ids, so the refusal comes from the other parts of the file name:
    // a hash that is not 64 hex digits, a path inside the hash, and an extension that is not
    // allowed.
    MergeOne({{"id", "ok"}, {"hash", "a_b"}});
    MergeOne({{"id", "ok2"}, {"hash", "../" + kHexA}});
    MergeOne({{"id", "ok3"}, {"hash", kHexA}, {"ext", "sh"}});
    MergeOne({{"id", std::string(200, 'i')}, {"url", "https://127.0.0.1:1/x"}});
    for (const std::string& id : hostile) EXPECT_FALSE(Assets().FindEntry(id)) << id;
    for (const char* id : {"ok", "ok2", "ok3"}) EXPECT_FALSE(Assets().FindEntry(id)) << id;
    EXPECT_TRUE(Assets().FindEntry(std::string(200, 'i'))) << "200 bytes is the longest name";

    // The file of placements is read back through the same checks.
    Json seeds = Json::array({{{"id", "../../evil"}, {"hash", kHexA}}, {{"id", "fine"}, {"hash", kHexA}}});
    // Written straight to disk, past the checks on server data, to show that loading applies them
    // as well.
    engine::WriteFileAtomic(Folder() / "placements.json",
                            Json{{"placements", {{"splash", "../../evil"}}}, {"seed_assets", seeds}}.dump());
    Restart();
    Start();
    EXPECT_FALSE(Assets().FindEntry("../../evil"));
    EXPECT_TRUE(Assets().FindEntry("fine"));
    // A placement may name anything, because it is only looked up. With no entry and no cached
    // path behind it, the name never leads to a file.
    EXPECT_EQ(Assets().DescribePlacementState("splash"), "remote:../../evil") << "a name only";
    EXPECT_FALSE(Assets().GetCachedPath("../../evil"));
}

TEST_F(RemoteAssetTest, WaitersAreToldOnceInOrderByOneDownloadAndUnknownIdsFailAtOnce) {
    // The delay keeps the download running while both waiters join it; an instant reply could
    // finish before the second call.
    assets_.Add({.id = "slow", .bytes = SimulatedAssets::PictureBytes(8, 8, 0, 0xFFFFFF), .delaySeconds = 0.3});
    assets_.Place("p", "slow");
    ApplyConfig();  // the background download starts
    std::vector<std::string> told;
    Assets().EnsureAvailable("slow", [&](bool ok) { told.push_back(ok ? "first ok" : "first fail"); });
    Assets().EnsureAvailable("slow", [&](bool ok) { told.push_back(ok ? "second ok" : "second fail"); });
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return told.size() == 2; }));
    // A few more frames would reveal a waiter being told twice.
    engine().AdvanceFrames(5);
    EXPECT_THAT(told, testing::ElementsAre("first ok", "second ok"));
    EXPECT_EQ(assets_.Fetches("slow"), 1);

    bool answered = false, result = true;
    // No frames run between this call and the checks, so the callback must come before
    // EnsureAvailable returns.
    Assets().EnsureAvailable("never-listed", [&](bool ok) { answered = true, result = ok; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(result);
}

TEST_F(RemoteAssetTest, ANewHashReplacesOnlyItsOwnFileAndAFailedWriteKeepsTheOldOne) {
    fs::create_directories(Folder());
    const std::string oldHash = kHexA;
    // One id is the beginning of the other. Matching old files by the prefix "car_" alone would
    // also delete the file of "car_red", so the stale-file rule has to compare the parsed id.
    for (const std::string& name : {"car_" + oldHash + ".png", "car_red_" + oldHash + ".png"})
        engine::WriteFileAtomic(Folder() / name, "old");
    const std::string bytes = SimulatedAssets::PictureBytes(8, 8, 0, 0xFF);
    assets_.Add({.id = "car", .bytes = bytes});
    const fs::path newFile = Folder() / ("car_" + assets_.HashOf("car") + ".png");

    // A folder in the new file's place makes the write fail: the old copy must stay.
    fs::create_directory(newFile);
    // Both ids are placed, because the clean-up at the end of the sync removes cached files that
    // nothing lists.
    ApplyConfig([](Json& reply) {
        reply["asset_placements"] = {{"garage", {{"asset_id", "car"}}}, {"other", {{"asset_id", "car_red"}}}};
    });
    EXPECT_EQ(Fetch("car"), false);
    EXPECT_TRUE(fs::exists(Folder() / ("car_" + oldHash + ".png")));
    // Temporary files begin with a dot, so any such name left here means the failed write did not
    // tidy up.
    for (const auto& item : fs::directory_iterator(Folder()))
        EXPECT_FALSE(item.path().filename().string().starts_with(".")) << "no temporary file left";

    fs::remove(newFile);
    // An earlier failure does not block the id: the next request downloads again, and only after
    // the new file is written does the old one go.
    EXPECT_EQ(Fetch("car"), true);
    EXPECT_EQ(engine::ReadFile(newFile), bytes);
    EXPECT_FALSE(fs::exists(Folder() / ("car_" + oldHash + ".png"))) << "its own old file goes";
    EXPECT_TRUE(fs::exists(Folder() / ("car_red_" + oldHash + ".png"))) << "another id's file stays";
}

TEST_F(RemoteAssetTest, LeftoverTemporaryFilesAreRemovedAtStart) {
    fs::create_directories(Folder());
    // A leftover from an interrupted write: a dot, the final file name and a random ending. Both
    // files must exist before the service starts.
    engine::WriteFileAtomic(Folder() / (".car_" + kHexA + ".png.Xy12Ab"), "half");
    engine::WriteFileAtomic(Folder() / ("car_" + kHexA + ".png"), "whole");
    // This first use creates the service, and its start removes the leftover while keeping the
    // finished file.
    Assets();
    EXPECT_FALSE(fs::exists(Folder() / (".car_" + kHexA + ".png.Xy12Ab")));
    EXPECT_TRUE(fs::exists(Folder() / ("car_" + kHexA + ".png")));
}

TEST_F(RemoteAssetTest, ADamagedCachedPictureIsReplacedByOneFreshDownloadPerSession) {
    assets_.Add({.id = "pic", .bytes = SimulatedAssets::PictureBytes(12, 6, 0, 0xFF)});
    ApplyConfig([](Json& reply) { reply["asset_placements"] = {{"p", {{"asset_id", "pic"}}}}; });
    ASSERT_TRUE(Cached("pic"));
    const fs::path file = *Assets().GetCachedPath("pic");
    // The name still matches the entry, so the file counts as cached until decoding fails. That
    // failure causes the second fetch, and the caller receives the fresh picture of width 12.
    engine::WriteFileAtomic(file, "truncated");
    const auto sprite = Sprite("pic");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width(), 12);
    EXPECT_EQ(assets_.Fetches("pic"), 2);

    // A server that keeps sending damaged bytes gets one more chance only.
    assets_.Add({.id = "bad", .bytes = "not a picture", .hash = kHexB});
    ApplyConfig([](Json& reply) { reply["asset_placements"] = {{"p", {{"asset_id", "bad"}}}}; });
    ASSERT_TRUE(Cached("bad"));
    // The sync made the first fetch and this call makes the second. The two calls after it must
    // fail without asking the server again, which keeps the count at 2.
    EXPECT_FALSE(Sprite("bad"));
    EXPECT_FALSE(Sprite("bad"));
    EXPECT_FALSE(Sprite("bad"));
    EXPECT_EQ(assets_.Fetches("bad"), 2);
    EXPECT_FALSE(Assets().GetCachedPath("bad")) << "the damaged file does not count as cached";
}

TEST_F(RemoteAssetTest, DownloadsStopAtTheAnnouncedSizeAndATenthOrTheSettingWithoutOne) {
    struct SizeCase {
        const char* id;
        std::size_t bytes;
        // The size the manifest states; 0 means that none is known and the setting applies.
        std::optional<std::int64_t> announced;
        bool ok;
    };
    engine::Settings::Current().Set("remote_assets.max_image_bytes", 2000);
    // An announced 1000 bytes allows a tenth more, so 1100 pass and 1101 fail. Without a size the
    // setting of 2000 is the limit: 2000 pass and 2001 fail.
    for (const SizeCase& c : {SizeCase{"within", 1100, 1000, true}, SizeCase{"over", 1101, 1000, false},
                              SizeCase{"unsized_small", 2000, 0, true},
                              SizeCase{"unsized_big", 2001, 0, false}})
    {
        assets_.Add({.id = c.id, .bytes = std::string(c.bytes, 'x'), .announcedSize = c.announced});
        assets_.Place(c.id, c.id);
    }
    ApplyConfig();
    // Only the id and the expected result matter in this second list; the zeros are not read.
    for (const SizeCase& c : {SizeCase{"within", 0, 0, true}, SizeCase{"over", 0, 0, false},
                              SizeCase{"unsized_small", 0, 0, true}, SizeCase{"unsized_big", 0, 0, false}})
        EXPECT_EQ(Fetch(c.id), c.ok) << c.id;
}

TEST_F(RemoteAssetTest, OnlyHttpsIsFetchedForTheFirstUrlAndEveryRedirect) {
    assets_.Add({.id = "pic", .bytes = SimulatedAssets::PictureBytes(4, 4, 0, 0xFF), .ownUrl = false});
    // The location is captured by value because the route is used long after this call has
    // returned.
    const auto redirect = [&](const char* path, std::string location) {
        backend_.Route(path, [location](const test_support::ReceivedRequest&) {
            auto reply = test_support::TextReply(302, "");
            reply.headers = {{"Location", location}};
            return reply;
        });
    };
    // Points back at the test's own server over plain HTTP, so a redirect that was followed would
    // show up among its requests as "/x".
    redirect("/to-plain", "http://127.0.0.1:" + std::to_string(backend_.port()) + "/x");
    redirect("/to-file", "file:///etc/passwd");
    const std::string hash = assets_.HashOf("pic");
    for (const std::string& url : {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"),
                                   std::string("http://127.0.0.1:1/x"), backend_.Url("/to-plain"),
                                   backend_.Url("/to-file")}) {
        // Without an empty folder the copy from the previous round would answer, and the new URL
        // would not be tried.
        fs::remove_all(Folder());
        const int before = assets_.Fetches("pic");
        MergeOne({{"id", "pic"}, {"hash", hash}, {"url", url}});
        EXPECT_EQ(Fetch("pic"), true) << url << " falls back to the asset script";
        // Exactly one more fetch shows that the picture came from the asset script and that the
        // refused URL delivered nothing.
        EXPECT_EQ(assets_.Fetches("pic"), before + 1) << url;
        EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                                  "primary url failed for asset pic; falling back to asset.php"));
    }
    for (const auto& request : backend_.Requests()) EXPECT_NE(request.path, "/x") << "never reached";
}

TEST_F(RemoteAssetTest, AssetUrlsAreLoggedWithoutTheirQuery) {
    MergeOne({{"id", "gone"}, {"hash", kHexA}, {"url", backend_.Url("/missing?sig=SECRET#frag")}});
    // Both ways fail: the URL answers 404 and the asset script has nothing under this id.
    EXPECT_EQ(Fetch("gone"), false);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "from " + backend_.Url("/missing") + " (HTTP 404)"));
    // Looks through each logged line, not just the expected warning, since a query can carry a
    // signature.
    for (const auto& line : log_.lines()) EXPECT_THAT(line.message, testing::Not(testing::HasSubstr("SECRET")));
}

TEST_F(RemoteAssetTest, TheCleanUpDropsUnlistedFilesButAPictureOnScreenStays) {
    assets_.AddStandardSet();
    ApplyConfig();
    ASSERT_TRUE(Cached("sky") && Cached("home"));
    fs::create_directories(Folder());
    // This name has the form of a cache file but its id is listed nowhere, so the clean-up takes
    // it. The notes below do not have that form and must be left alone.
    engine::WriteFileAtomic(Folder() / ("12_" + kHexA + ".png"), "x");
    engine::WriteFileAtomic(Folder() / "notes.txt", "keep");
    auto& shown = engine().CreateObject("Shown").AddComponent<engine::ui::Image>();
    Assets().ApplyToImage("sky", &shown);
    ASSERT_TRUE(shown.picture());

    assets_.Drop("sky");
    // The second sync no longer lists the sky, so its entry and its file go, while the picture
    // already handed to the image must stay usable.
    ApplyConfig();
    EXPECT_FALSE(Assets().FindEntry("sky"));
    EXPECT_FALSE(fs::exists(Folder() / ("sky_" + assets_.HashOf("sky") + ".png")));
    EXPECT_FALSE(fs::exists(Folder() / ("12_" + kHexA + ".png")));
    EXPECT_TRUE(fs::exists(Folder() / "notes.txt"));
    EXPECT_TRUE(fs::exists(Folder() / "placements.json"));
    EXPECT_TRUE(Assets().GetCachedPath("home")) << "still placed";
    ASSERT_TRUE(shown.picture()) << "the screen keeps what it shows";
    EXPECT_EQ(shown.picture()->width(), 640);
}

TEST_F(RemoteAssetTest, TheCleanUpKeepsTheFilesOfTheHouseAdCampaignsInForce) {
    auto policy = std::make_shared<Ads::Domain::AdPlatformConfig>();
    Ads::Domain::NativeCampaignConfig native;
    native.BannerAssetId = "13";
    policy->NativeCampaignPools["native_menu"].push_back(native);
    Ads::Domain::RewardedCampaignConfig rewarded;
    rewarded.VideoAssetId = "14";
    rewarded.ImageAssetId = "";
    policy->RewardedCampaignPools["rewarded_default"].push_back(rewarded);
    // The campaigns name their assets in the ad configuration and not in the sync's reply, so they
    // have to be in force before the clean-up runs. "12" is the counter-example that no campaign
    // uses.
    Ads::Infrastructure::DefaultAdConfigStore::Instance().Replace(policy);
    fs::create_directories(Folder());
    for (const char* id : {"12", "13", "14"})
        engine::WriteFileAtomic(Folder() / (std::string(id) + "_" + kHexA + ".png"), "x");
    ApplyConfig();
    EXPECT_FALSE(fs::exists(Folder() / ("12_" + kHexA + ".png")));
    EXPECT_TRUE(fs::exists(Folder() / ("13_" + kHexA + ".png"))) << "a native campaign's banner";
    EXPECT_TRUE(fs::exists(Folder() / ("14_" + kHexA + ".png"))) << "a rewarded campaign's video";
}

TEST_F(RemoteAssetTest, ARepliesWithoutPlacementsClearsThemAndAStringFormOnlyCountsInTheFile) {
    int changes = 0;
    auto subscription = Assets().PlacementsChanged.Subscribe([&] { ++changes; });
    // A key that is present but holds no usable id gives "cleared"; a key missing from the reply
    // gives "default". The two states differ, as the next reply shows.
    Assets().ApplyAssetPlacementsFromResponse(Json{{"asset_placements", {{"splash", "abc"}, {"x", {{"asset_id", ""}}}}}});
    EXPECT_EQ(Assets().DescribePlacementState("splash"), "cleared") << "a plain string is no placement";
    EXPECT_EQ(Assets().DescribePlacementState("x"), "cleared");
    Assets().ApplyAssetPlacementsFromResponse(SuccessReply());
    EXPECT_EQ(Assets().DescribePlacementState("splash"), "default");
    // One notification for each reply applied, the one that empties the list included.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(engine::ReadFile(Folder() / "placements.json"), R"({"placements":{},"seed_assets":[]})");

    // The same plain string that a server reply may not use is accepted when it is read from the
    // saved file.
    engine::WriteFileAtomic(Folder() / "placements.json", R"({"placements":{"splash":"abc"}})");
    Restart();
    Start();
    EXPECT_EQ(Assets().DescribePlacementState("splash"), "remote:abc");
}

TEST_F(RemoteAssetTest, WaitingForAnAssetEndsAfterItsTimeOnRealTimeEvenAtTimeScaleZero) {
    // The reply takes 30 s, far beyond the 6 s wait, so only the time limit can end the coroutine.
    assets_.Add({.id = "slow", .bytes = "x", .delaySeconds = 30});
    Json reply;
    assets_.AttachTo(reply);
    Assets().MergeManifestEntry(reply["assets"][0], false);
    engine::Time::SetTimeScale(0);
    auto& owner = engine().CreateObject("Waiter").AddComponent<engine::ui::Image>();
    const auto wait = owner.StartCoroutine(Assets().WaitForAsset("slow", 6));
    // After 5.5 s the wait still runs, and at 6.5 s it has ended. With the time scale at 0, game
    // time stands still, so a limit counted in game time would never be reached.
    engine().Advance(5.5);
    EXPECT_TRUE(wait.IsRunning());
    engine().Advance(1);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_FALSE(Assets().GetCachedPath("slow"));
}

}  // namespace
}  // namespace backend_tests
