// The end-of-level photo: three frames from the call to a kept picture of the target, the stop
// panel showing it, and the share: loading box, framed PNG in the data folder, the share sheet.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "driving/car/Character.h"
#include "driving/tools/PhotoCompose.h"
#include "driving/tools/ScreenShotSystem.h"
#include "engine/platform/Services.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "menus/AllertUI.h"
#include "menus/MenuTemplates.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

using engine::platform::RecordingShareSheet;
using engine::platform::Services;
using engine::render::Image;

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

// Compares all four channels exactly, alpha included, because SDL_Color is a plain C struct
// without an equality operator.
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class PhotoTest : public DrivingTest {
protected:
    PhotoTest() {
        engine().AddModule(std::make_unique<engine::render::RenderModule>(target_));
        auto sheet = std::make_unique<RecordingShareSheet>();
        // The raw pointer is taken before the unique_ptr moves into Services, which owns the sheet
        // from then on. The local variable hides the member of the same name, hence `this->`.
        this->sheet = sheet.get();
        Services::SetShareSheet(std::move(sheet));
        RegisterMenuTemplates(engine().templates());
    }
    // The share sheet is set through static calls and would outlive the fixture, so the defaults
    // are put back for whichever test runs next.
    ~PhotoTest() override { Services::ResetToDefaults(); }

    /// A level with a red one-unit square at (20, 4), and the loading box's overlay.
    ScreenShotSystem& Level() {
        Drive(FlatTrack());
        engine().AdvanceFrames(1);
        auto& square = engine().CreateObject("Target");
        square.transform().SetPosition({20.0f, 4.0f, 0.0f});
        square.AddComponent<engine::render::SpriteRenderer>().SetSprite(
            engine::render::MakeSprite(engine::render::RoundedRectangle(
                100, 100, 0.0f, engine::render::Color::FromBytes(255, 0, 0))));
        this->square = &square;
        // BoxShows dereferences AllertUI::instance, so the overlay has to exist before a test asks
        // about the box.
        engine().DontDestroyOnLoad(engine().Instantiate(AllertUI::kTemplateName));
        return *ScreenShotSystem::Instance;
    }
    /// The level with the square's photo taken.
    ScreenShotSystem& Photographed() {
        // Two frames after TakePhoto are enough: the first moves the camera to the target, and
        // after the second the texture id is no longer 0.
        ScreenShotSystem& photo = Level();
        photo.TakePhoto(square->transform());
        engine().AdvanceFrames(2);
        return photo;
    }
    // Looks the picture up by its texture id, so it reads what was stored for that id. The result
    // can be null and is asserted before use.
    static std::shared_ptr<const Image> Picture(const ScreenShotSystem& photo) {
        return engine::render::ImageLibrary::FindTexture(photo.texture());
    }
    static bool BoxShows() { return AllertUI::instance->isShowingMiniLoading(); }
    // The path a share is expected to write. A test that wants the save to fail puts a directory
    // here first.
    std::filesystem::path SavedFile() const { return dataDir_.path() / "CameraScreenShot.png"; }

    engine::render::OffscreenTarget target_{160, 90};
    RecordingShareSheet* sheet = nullptr;
    engine::GameObject* square = nullptr;
};

TEST_F(PhotoTest, ThePhotoTakesThreeFramesAndKeepsThePictureCentredOnTheTarget) {
    ScreenShotSystem& photo = Level();
    EXPECT_FALSE(photo.gameObject().activeSelf()) << "the photo camera sleeps during the run";
    EXPECT_EQ(photo.texture(), 0u);

    photo.TakePhoto(square->transform());
    // TakePhoto itself wakes the sleeping camera; no frame has to pass for that.
    EXPECT_TRUE(photo._camera->isActiveAndEnabled());
    engine().AdvanceFrames(1);
    const engine::Vector3 at = photo.transform().position();
    EXPECT_FLOAT_EQ(at.x, 20.0f);
    EXPECT_FLOAT_EQ(at.y, 4.0f);
    // The target lies at z 0, so x and y follow it while z does not: the camera stands back from
    // the square to see it.
    EXPECT_FLOAT_EQ(at.z, -7.0f);
    EXPECT_EQ(photo.texture(), 0u);
    engine().AdvanceFrames(1);
    ASSERT_NE(photo.texture(), 0u);
    // The camera is switched off as soon as the picture exists, so later frames cannot draw over
    // it.
    EXPECT_FALSE(photo._camera->enabled());

    // A picture still being drawn from the old camera position would lose the square now: it moves
    // ten units, and the frame spans about eight (1024 px at about 126 px a unit).
    square->transform().SetPosition({30.0f, 4.0f, 0.0f});
    engine().AdvanceFrames(3);
    const auto picture = Picture(photo);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(picture->height(), 1024);
    EXPECT_TRUE(Same(picture->PixelAt(512, 512), kRed)) << "kept after the target moved";
    // Row 300 is 212 px from the centre row, well beyond the square's half width of about 63 px,
    // so red here would mean the picture is zoomed in too far.
    EXPECT_FALSE(Same(picture->PixelAt(512, 300), kRed)) << "the square is about 126 px wide";
    // The expected colour is that of a default LevelFile, so this holds as long as FlatTrack keeps
    // the default sky.
    EXPECT_TRUE(Same(picture->PixelAt(5, 5), LevelFile{}.sky.ToSdl())) << "the sky around it";
}

TEST_F(PhotoTest, TheFinishPanelShowsThePhotoOfTheDriver) {
    // The driver is chosen before Drive builds the level. The head is made a child of the root,
    // where GetChild(0) finds it further down.
    game->selectedDriverTemplate = {"Driver", [](engine::GameObject& root) {
                                        root.AddComponent<Character>();
                                        root.engine().CreateObject("Head", &root.transform());
                                    }};
    Drive(FlatTrack());
    engine().AdvanceFrames(1);
    ScreenShotSystem& photo = *ScreenShotSystem::Instance;
    level().EndLevel();
    engine().AdvanceFrames(1);
    // The head is read after the same frame that placed the camera, so both positions belong to
    // one moment even if the car still moves.
    const engine::Vector3 head = level().Driver->transform().GetChild(0).position();
    EXPECT_FLOAT_EQ(photo.transform().position().x, head.x);
    EXPECT_FLOAT_EQ(photo.transform().position().y, head.y);
    engine().Advance(2.1);
    ASSERT_NE(photo.texture(), 0u);
    const engine::ui::RawImage& shown = *UIManagerLevel::Instance->_screenShotRawImg;
    // Equal ids mean the panel shows the photo's own texture and not a copy of it.
    EXPECT_EQ(shown.texture(), photo.texture());
    EXPECT_EQ(shown.color(), engine::render::Color::White()) << "shown untinted";
}

TEST_F(PhotoTest, ShareSavesTheFramedPhotoOnceAndHandsItToTheSheet) {
    ScreenShotSystem& photo = Photographed();
    // A frame of one opaque blue pixel in a transparent 4 × 4.
    auto frame = std::make_shared<Image>(4, 4);
    frame->SetPixel(0, 0, kBlue);
    photo.mockuT2d = frame;

    photo.Share();
    EXPECT_TRUE(BoxShows());
    EXPECT_EQ(AllertUI::instance->_miniLoading_text->text(), "لطفا کمی صبر پیشه نمایید...");
    engine().Advance(0.5);
    // This press comes 0.5 s into the first share. The single request counted 0.6 s later shows
    // that it neither queues nor starts a second one.
    photo.Share();  // pressed again while preparing
    engine().Advance(0.6);
    ASSERT_EQ(sheet->Requests().size(), 1u);
    EXPECT_FALSE(photo.isProsseingShare()) << "cleared once the sheet opened";
    EXPECT_TRUE(BoxShows()) << "until the sheet reports back";

    const auto& request = sheet->Requests()[0];
    EXPECT_EQ(request.file, SavedFile());
    EXPECT_EQ(request.subject, "تارویک (بازی عشق و رانندگی)");
    EXPECT_EQ(request.text, "برای نصب روی لینک بزنید ");
    EXPECT_EQ(request.link, game->GetUpdatePageUrl());

    // Read back from disk, so the checks cover the file the sheet was given and not an image in
    // memory.
    const Image saved(IMG_Load(SavedFile().c_str()));
    EXPECT_EQ(saved.width(), 1024);
    EXPECT_EQ(saved.height(), 1024);
    EXPECT_TRUE(Same(saved.PixelAt(0, 0), kBlue)) << "the frame over the photo";
    EXPECT_TRUE(Same(saved.PixelAt(512, 512), kRed)) << "the photo where the frame is clear";
    EXPECT_EQ(saved.PixelAt(1, 1).a, 255) << "the photo is opaque";

    // Report plays the sheet's answer. The box waits for this call, not for a time, and closes on
    // it.
    ASSERT_TRUE(sheet->Report({"shared", "Telegram"}));
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Log, "Share result: shared, selected app: Telegram"));
    EXPECT_FALSE(BoxShows());

    photo.Share();  // a second share replaces the same file
    engine().Advance(1.1);
    ASSERT_EQ(sheet->Requests().size(), 2u);
    EXPECT_EQ(sheet->Requests()[1].file, SavedFile());
}

// With no photo the texture id is still 0 and Share has nothing to save. The wait of 1.1 s is as
// long as the share above needs to reach the sheet, so a late request would be seen too.
TEST_F(PhotoTest, ShareBeforeAnyPhotoDoesNothing) {
    ScreenShotSystem& photo = Level();
    photo.Share();
    engine().Advance(1.1);
    EXPECT_FALSE(BoxShows());
    EXPECT_TRUE(sheet->Requests().empty());
}

TEST_F(PhotoTest, AFailedSaveOrLeavingTheLevelHidesTheBoxAndFreesTheButton) {
    ScreenShotSystem& photo = Photographed();
    // A directory under the file's name makes opening it for writing fail, which leads the share
    // into its error path.
    std::filesystem::create_directory(SavedFile());  // nothing can be written there
    photo.Share();
    engine().Advance(1.1);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "The photo could not be saved: "));
    EXPECT_FALSE(BoxShows());
    EXPECT_FALSE(photo.isProsseingShare());

    // Accepted again because the failed save cleared the flag; a flag left set would block this
    // press.
    photo.Share();
    engine().Advance(0.5);
    // The box belongs to the overlay, which outlives this object, so it has to be hidden as the
    // object goes. `photo` dangles from here on, and the checks use the box and the sheet alone.
    engine().DestroyImmediate(photo.gameObject());  // the level unloads mid-share
    EXPECT_FALSE(BoxShows());
    EXPECT_TRUE(sheet->Requests().empty());
}

TEST(PhotoComposeTest, LayersReplacePixelsWithAnyAlphaAndKeepThemUnderAlphaZero) {
    Image layer(2, 1);
    layer.SetPixel(0, 0, {10, 20, 30, 3});  // about 0.01 of full alpha
    layer.SetPixel(1, 0, {40, 50, 60, 0});
    Image frame(1, 2);
    frame.SetPixel(0, 1, {70, 80, 90, 255});

    // Layers keep their own size and start at the top left of a transparent white ground, in list
    // order. At (0, 0) both layers have a pixel, but the frame's was never set and is clear, so
    // {10, 20, 30, 3} from the first layer stays.
    const Image composed = PhotoCompose::Compose(2, 2, {&layer, &frame});
    struct Case {
        int x, y;
        SDL_Color expected;
    };
    for (const Case& c : {Case{0, 0, {10, 20, 30, 3}},        // replaced, not blended
                          Case{1, 0, {255, 255, 255, 0}},     // alpha 0 keeps the ground
                          Case{0, 1, {70, 80, 90, 255}},      // the later layer on top
                          Case{1, 1, {255, 255, 255, 0}}}) {  // outside both layers
        EXPECT_TRUE(Same(composed.PixelAt(c.x, c.y), c.expected)) << c.x << "," << c.y;
    }
    // Opaque changes alpha alone: the colour stored under alpha 0 comes out as it was, here 40,
    // 50, 60.
    EXPECT_TRUE(Same(PhotoCompose::Opaque(layer).PixelAt(1, 0), {40, 50, 60, 255}));
}

}  // namespace
}  // namespace driving_test
