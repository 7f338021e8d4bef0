// Videos of the remote asset cache, headless on the virtual clock: the address forms and what
// may play, the prepare cache's references, eviction order, one preparation at a time and its
// nested suspension, and the video banner over a static image.
#include <gmock/gmock.h>

#include <filesystem>

#include "backend/RemoteAssetVideoPlayer.h"
#include "backend/RemoteAssetVideoPrepareCache.h"
#include "backend/RemoteAssetVideoUrls.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TestClip.h"

namespace {

namespace fs = std::filesystem;
using Cache = RemoteAssetVideoPrepareCache;
using Urls = RemoteAssetVideoUrls;

TEST(RemoteAssetVideoUrlsTest, LocalFilesHaveTwoFormsAndRemoteUrlsNone) {
    EXPECT_EQ(Urls::ToVideoUrl("file:///data/v.mp4"), "/data/v.mp4");
    EXPECT_EQ(Urls::BuildAlternateUrl("/data/v.mp4"), "file:///data/v.mp4");
    EXPECT_EQ(Urls::BuildAlternateUrl("file:///data/v.mp4"), "/data/v.mp4");
    EXPECT_EQ(Urls::BuildAlternateUrl("C:\\v.mp4"), "file:///C:/v.mp4");
    // The scheme is matched without regard to case, and an empty result means that there is no
    // second form to try.
    EXPECT_EQ(Urls::BuildAlternateUrl("HTTPS://host/v.mp4"), "");
    EXPECT_EQ(Urls::ToVideoUrl("https://host/v.mp4"), "https://host/v.mp4");
    // A bare name is resolved against the working directory, while the empty address below stays
    // empty instead of turning into that directory.
    EXPECT_EQ(Urls::ToVideoUrl("v.mp4"), (fs::current_path() / "v.mp4").string());
    EXPECT_EQ(Urls::ToVideoUrl(""), "");
}

// The helpers put their files in remote_assets under the test's data folder, because a video
// outside that folder is refused before any preparation.
class RemoteAssetVideoTest : public test_support::HeadlessEngineTest {
protected:
    fs::path Folder() const { return dataDir_.path() / "remote_assets"; }
    /// A clip in the asset cache.
    std::string Clip(const std::string& name) {
        fs::create_directories(Folder());
        const fs::path file = Folder() / name;
        // The clip is written once per name, so asking for the same clip again does not replace a
        // file that a player may have open.
        if (!fs::exists(file)) test_support::WriteTestClip(file, 6, 10);
        return file.string();
    }
    // The file exists in the right folder under a video name, so it gets as far as preparation and
    // fails there, not at the address check.
    std::string Damaged(const std::string& name) {
        fs::create_directories(Folder());
        engine::WriteFileAtomic(Folder() / name, "not a video");
        return (Folder() / name).string();
    }
    // Looks before each advance, so an entry that is already ready costs no frames. A path with no
    // entry counts as not ready, which also covers an entry evicted meanwhile.
    bool ReadyWithin(const std::string& path, int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            if (const Cache::Entry* entry = Cache::Instance().Find(path); entry && entry->Ready) return true;
            engine().AdvanceFrames(1);
        }
        return false;
    }
    /// A banner: an interface object with its static image, under a canvas.
    engine::GameObject& Banner(const char* name) {
        auto& canvas = engine().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& banner = engine().CreateObject(name, &canvas.transform());
        banner.AddComponent<engine::ui::RectTransform>();
        banner.AddComponent<engine::ui::Image>().SetSprite("banner");
        return banner;
    }
};

TEST_F(RemoteAssetVideoTest, OnlyFilesInsideTheAssetCachePlay) {
    const std::string clip = Clip("a_1.mp4");
    EXPECT_EQ(Urls::PlayableFile(clip), fs::path(clip));
    EXPECT_EQ(Urls::PlayableFile("file://" + clip), fs::path(clip));
    // The second address begins with the cache folder's own text but climbs out of it through
    // "..", so comparing prefixes alone would let it pass.
    for (const std::string& refused :
         {std::string("/etc/passwd"), (Folder() / ".." / "a_1.mp4").string(),
          std::string("https://127.0.0.1/v.mp4"), std::string("jar:file:/x!/v.mp4"), std::string("")})
        EXPECT_FALSE(Urls::PlayableFile(refused)) << refused;
}

TEST_F(RemoteAssetVideoTest, ARetainedReadyEntryAnswersAtOnceAndReleasesNeverGoBelowZero) {
    const std::string clip = Clip("a_1.mp4");
    Cache::Instance().Prefetch(clip);
    ASSERT_TRUE(ReadyWithin(clip));
    std::uint64_t texture = 0;
    // No frame runs between this call and the check below, so for a ready entry the callback must
    // run inside Retain itself.
    Cache::Instance().Retain(clip, [&](std::uint64_t t) { texture = t; });
    EXPECT_NE(texture, 0u);
    // The count is 1 and not 2 because Prefetch creates an entry without taking a reference.
    EXPECT_EQ(Cache::Instance().Find(clip)->RefCount, 1);
    EXPECT_TRUE(Cache::Instance().Find(clip)->Player->isPlaying());
    Cache::Instance().Release(clip);
    // This release has no matching Retain. The count must stop at 0, since at -1 the next Retain
    // would leave a video in use looking idle.
    Cache::Instance().Release(clip);
    EXPECT_EQ(Cache::Instance().Find(clip)->RefCount, 0);
    EXPECT_EQ(Cache::Instance().Find(Folder().string() + "\\a_1.mp4"), Cache::Instance().Find(clip))
        << "either separator names one entry";
}

TEST_F(RemoteAssetVideoTest, OnePreparesAtATimeAndTheLeastRecentlyUsedIdleEntryGoes) {
    const std::string a = Clip("a_1.mp4"), b = Clip("b_1.mp4"), c = Clip("c_1.mp4");
    Cache& cache = Cache::Instance();
    cache.Prefetch(a);
    ASSERT_TRUE(ReadyWithin(a));
    // Frames pass between uses so that the entries get different times of use on the virtual
    // clock; otherwise the eviction order would be a tie.
    engine().AdvanceFrames(3);
    cache.Prefetch(b);
    ASSERT_TRUE(ReadyWithin(b));
    engine().AdvanceFrames(3);
    // TryGetReady counts as a use. The order from oldest is now b, a, so b is the one to go when c
    // arrives, although a was added first.
    ASSERT_TRUE(cache.TryGetReady(a)) << "a is now used later than b";
    cache.Prefetch(c);
    EXPECT_EQ(cache.EntryCount(), 3u) << "the third is added before anything goes";
    ASSERT_TRUE(ReadyWithin(c));
    EXPECT_EQ(cache.EntryCount(), 2u);
    EXPECT_TRUE(cache.Find(a));
    EXPECT_FALSE(cache.Find(b));

    const std::string d = Clip("d_1.mp4"), e = Clip("e_1.mp4");
    // Holding a takes it out of the candidates for eviction before d and e add pressure on the
    // cache.
    cache.Retain(a, [](std::uint64_t) {});
    cache.Prefetch(d);
    cache.Prefetch(e);
    int mostPreparing = 0;
    for (int frame = 0; frame < 30; ++frame) {
        int preparing = 0;
        // Entries are looked up anew in every frame, because c, d or e may be evicted during the
        // loop and a kept pointer could dangle.
        for (const std::string& path : {a, c, d, e})
            if (const Cache::Entry* entry = cache.Find(path)) preparing += entry->Preparing;
        mostPreparing = std::max(mostPreparing, preparing);
        engine().AdvanceFrames(1);
    }
    // Exactly 1 proves two things: some preparation was seen, and d and e did not overlap although
    // they were requested together.
    EXPECT_EQ(mostPreparing, 1);
    EXPECT_TRUE(cache.Find(a)) << "a retained entry is never evicted";
}

TEST_F(RemoteAssetVideoTest, NestedSuspensionsResumeOnlyAtTheOutermost) {
    const std::string clip = Clip("a_1.mp4");
    Cache& cache = Cache::Instance();
    cache.Retain(clip, [](std::uint64_t) {});
    ASSERT_TRUE(ReadyWithin(clip));
    cache.SuspendDecoders();
    cache.SuspendDecoders();
    cache.ResumeDecoders();
    // Two suspensions and one resume leave a depth of one. The frames give a decoder that
    // restarted too early time to show itself.
    engine().AdvanceFrames(10);
    EXPECT_FALSE(cache.Find(clip)->Player->isPlaying());
    cache.ResumeDecoders();
    // The outermost resume does not simply continue playing: the entry is no longer ready and has
    // to be prepared again. As it is still retained, it then plays without a new Retain.
    EXPECT_FALSE(cache.Find(clip)->Ready);
    ASSERT_TRUE(ReadyWithin(clip));
    EXPECT_TRUE(cache.Find(clip)->Player->isPlaying());
}

TEST_F(RemoteAssetVideoTest, AVideoThatCannotBePreparedFailsItsWaitersAndGoesWhenNobodyHoldsIt) {
    const std::string broken = Damaged("x_1.mp4");
    std::vector<std::uint64_t> told;
    Cache::Instance().Retain(broken, [&](std::uint64_t t) { told.push_back(t); });
    Cache::Instance().Prefetch(Damaged("y_1.mp4"));
    engine().AdvanceFrames(10);
    // The waiter is called exactly once, with texture 0 as the sign of failure, so callbacks must
    // check for 0 before using the texture.
    EXPECT_THAT(told, testing::ElementsAre(0u));
    // After a failure the reference count decides: x has one reference and stays until its holder
    // releases it, while y was just prefetched and is removed.
    EXPECT_TRUE(Cache::Instance().Find(broken)) << "still held";
    EXPECT_FALSE(Cache::Instance().Find((Folder() / "y_1.mp4").string())) << "held by nobody";
}

TEST_F(RemoteAssetVideoTest, ABannerRequestedWhileHiddenStartsWhenShownAndPlaysTheCachesTexture) {
    const std::string clip = Clip("a_1.mp4");
    engine::GameObject& banner = Banner("Banner");
    banner.SetActive(false);
    RemoteAssetVideoPlayer* player = RemoteAssetVideoPlayer::PlayOn(&banner, clip, true);
    ASSERT_TRUE(player);
    ASSERT_TRUE(ReadyWithin(clip)) << "prefetched while hidden";
    banner.SetActive(true);
    engine().AdvanceFrames(3);
    EXPECT_TRUE(player->playing());
    EXPECT_TRUE(player->usingCacheTexture());
    auto* surface = banner.transform().Find(RemoteAssetVideoPlayer::SurfaceName);
    ASSERT_TRUE(surface);
    const auto* raw = surface->gameObject().GetComponent<engine::ui::RawImage>();
    EXPECT_EQ(raw->texture(), *Cache::Instance().TryGetReady(clip));
    EXPECT_FALSE(banner.GetComponent<engine::ui::Image>()->enabled()) << "the video covers it";

    // Asking for the clip that is already playing must be harmless, since callers may repeat the
    // request.
    player->Play(clip, true);
    EXPECT_EQ(raw->texture(), *Cache::Instance().TryGetReady(clip)) << "nothing restarts";
    RemoteAssetVideoPlayer::StopOn(&banner);
    EXPECT_TRUE(banner.GetComponent<engine::ui::Image>()->enabled());
    // The surface object is deactivated and not destroyed, so the pointer found earlier is still
    // valid here.
    EXPECT_FALSE(surface->gameObject().activeSelf());
}

TEST_F(RemoteAssetVideoTest, ADamagedLocalVideoIsTriedTwiceThenTheStaticImageComesBack) {
    const std::string broken = Damaged("x_1.mp4");
    engine::GameObject& banner = Banner("Banner");
    RemoteAssetVideoPlayer* player = RemoteAssetVideoPlayer::PlayOn(&banner, broken, true);
    engine().AdvanceFrames(30);
    EXPECT_FALSE(player->playing());
    EXPECT_TRUE(banner.GetComponent<engine::ui::Image>()->enabled());
    // Two owners try two address forms each, 2 x 2 = 4. A retry added to either the player or the
    // cache changes this number.
    EXPECT_EQ(log_.Of(engine::LogType::Error).size(), 4u)
        << "the banner's path and file:// forms and the cache's two: one error line each";
}

TEST_F(RemoteAssetVideoTest, AStopDuringPreparationWinsOverTheLatePreparation) {
    const std::string clip = Clip("a_1.mp4");
    engine::GameObject& banner = Banner("Banner");
    RemoteAssetVideoPlayer* player = RemoteAssetVideoPlayer::PlayOn(&banner, clip, true);
    // No frame has run since PlayOn, so the stop arrives while the preparation is still pending.
    // Its later completion must not start the video or hide the static image again.
    RemoteAssetVideoPlayer::StopOn(&banner);
    engine().AdvanceFrames(10);
    EXPECT_FALSE(player->playing());
    EXPECT_TRUE(banner.GetComponent<engine::ui::Image>()->enabled());
    EXPECT_TRUE(ReadyWithin(clip)) << "the cache goes on preparing it for next time";
}

TEST_F(RemoteAssetVideoTest, AGroupResumeRestartsOnlyShownPlayersAndForgetsDestroyedOnes) {
    const std::string clip = Clip("a_1.mp4");
    engine::GameObject& shown = Banner("Shown");
    engine::GameObject& hidden = Banner("Hidden");
    engine::GameObject& gone = Banner("Gone");
    auto* shownPlayer = RemoteAssetVideoPlayer::PlayOn(&shown, clip, true);
    auto* hiddenPlayer = RemoteAssetVideoPlayer::PlayOn(&hidden, clip, true);
    RemoteAssetVideoPlayer::PlayOn(&gone, clip, true);
    engine().AdvanceFrames(10);
    ASSERT_TRUE(shownPlayer->playing() && hiddenPlayer->playing());

    RemoteAssetVideoPlayer::SuspendLocalDecoders();
    EXPECT_FALSE(shownPlayer->playing());
    // Both changes happen between suspend and resume, so the resume has to judge each player by
    // its state at that moment, not by the state recorded when it was suspended.
    hidden.SetActive(false);
    engine().Destroy(gone);
    // The frame lets the destruction be carried out before the resume walks the players; a pointer
    // kept to the third one would then dangle.
    engine().AdvanceFrames(1);
    RemoteAssetVideoPlayer::ResumeLocalDecoders();
    engine().AdvanceFrames(5);
    EXPECT_TRUE(shownPlayer->playing());
    EXPECT_FALSE(hiddenPlayer->playing());
}

}  // namespace
