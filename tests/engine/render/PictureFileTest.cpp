// Pictures from PNG files and bytes: one is loaded by its data path and drawn; damaged, oversized,
// missing and escaping ones are refused with one line and leave the name as it was. Downloaded
// PNG and JPEG bytes decode the same way.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>

#include "engine/render/ImageLibrary.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Writes a blue 40 x 40 PNG into a temporary data folder, then offers it, damaged variants and a
// JPEG to the image library by path and as bytes. A refusal has to show as a false or null result
// and exactly one error line, and where a name is involved it keeps what it had. The fixture's log
// capture spans the whole test, while those created inside loops count the lines of a single case.
class PictureFileTest : public RenderFixture {
protected:
    PictureFileTest() {
        fs::create_directories(data() / "pictures");
        Image square(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) square.SetPixel(x, y, kBlue.ToSdl());
        square.SavePng(data() / "pictures" / "square.png");
    }

    fs::path data() const { return folder_.path() / "data"; }
    std::string PngBytes() const { return *ReadFile(data() / "pictures" / "square.png"); }
    // A view without a copy, so the string has to outlive it. Passing a temporary is fine within
    // one call expression, as the temporary lives until that expression ends.
    static std::span<const std::byte> Bytes(const std::string& text) {
        return std::as_bytes(std::span(text.data(), text.size()));
    }

    test_support::TempDir folder_;
    test_support::LogCapture log_;
};

TEST_F(PictureFileTest, PngLoadedByItsDataPathIsDrawn) {
    ASSERT_TRUE(ImageLibrary::LoadPng("square", data(), "pictures/square.png"));
    const auto picture = ImageLibrary::Find("square");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 40);
    auto& sprite = engine().CreateObject("Picture").AddComponent<SpriteRenderer>();
    sprite.SetSprite(std::make_shared<const Sprite>(picture));
    EXPECT_TRUE(Same(Frame(100, 50), kBlue.ToSdl()));
    // The picture covers columns 80 to 119 around the centre, so column 70 shows the background.
    EXPECT_TRUE(Same(Frame(100 - 30, 50), {0, 0, 0, 255})) << "only the picture's 40 pixels";
    EXPECT_TRUE(log_.Of(LogType::Error).empty());
}

TEST_F(PictureFileTest, BadBytesAreRefusedWithOneLineAndTheNameKeepsItsPicture) {
    const std::string png = PngBytes();
    std::string oversized = png;
    // The width sits at byte 16 of a PNG, highest byte first, and 0x1388 is 5000. The header's
    // checksum no longer fits, yet the expected line names the size, so the size has to be judged
    // before the full decode. The explicit length keeps the leading zero bytes in the string.
    oversized.replace(16, 4, std::string("\x00\x00\x13\x88", 4));  // 5000 pixels wide
    const struct {
        const char* what;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"truncated", png.substr(0, png.size() / 2), "remote.png: a damaged PNG file ("},
        {"not a PNG", "GIF89a and then some more bytes here", "remote.png: not a PNG file;"},
        {"empty", "", "remote.png: not a PNG file;"},
        {"oversized", oversized,
         "remote.png: a picture of 5000x40 pixels, more than the 4096x4096 allowed; the picture "
         "\"badge\" is not loaded"},
    };
    const auto kept = std::make_shared<const Image>(2, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Registered again for each case, so one that did replace the picture would not spoil the
        // cases after it.
        ImageLibrary::Register("badge", kept);
        test_support::LogCapture log;
        EXPECT_FALSE(ImageLibrary::RegisterPng("badge", Bytes(c.bytes), "remote.png"));
        EXPECT_EQ(ImageLibrary::Find("badge"), kept);
        ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
        EXPECT_NE(log.Of(LogType::Error)[0].find(c.line), std::string::npos)
            << log.Of(LogType::Error)[0];
    }
    // The same name does accept good bytes: its width goes from 2 to 40.
    EXPECT_TRUE(ImageLibrary::RegisterPng("badge", Bytes(png), "remote.png"))
        << "bytes from memory";
    EXPECT_EQ(ImageLibrary::Find("badge")->width(), 40);
}

TEST_F(PictureFileTest, PathsOutsideTheDataFolderAndMissingFilesAreRefused) {
    fs::create_directories(folder_.path() / "elsewhere");
    // A valid PNG, so a refusal cannot come from its contents.
    fs::copy_file(data() / "pictures" / "square.png", folder_.path() / "elsewhere" / "secret.png");
    // The link lies inside the data folder but points out of it. Its path has no parent step, so a
    // check of the text alone would let it through.
    fs::create_directory_symlink(folder_.path() / "elsewhere", data() / "link");
    for (const fs::path& path : {fs::path("../elsewhere/secret.png"), fs::path("link/secret.png"),
                                folder_.path() / "elsewhere" / "secret.png",
                                fs::path("pictures/absent.png"), fs::path("")}) {
        SCOPED_TRACE(path.string());
        test_support::LogCapture log;
        EXPECT_FALSE(ImageLibrary::LoadPng("secret", data(), path));
        EXPECT_EQ(ImageLibrary::Find("secret"), nullptr);
        EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
    }
    // These lines were logged inside the loop; the fixture's capture has to receive them even
    // while an inner one is active.
    EXPECT_TRUE(log_.Contains(LogType::Error, "pictures/absent.png: missing or unreadable"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "the path leads outside the data folder"));
}

TEST_F(PictureFileTest, DownloadedPngAndJpegBytesDecodeAndOthersAreRefusedByTheirHeader) {
    const fs::path jpegFile = folder_.path() / "square.jpg";
    {
        Image square(30, 20);
        // SDL_image returns 0 on success; going on without the file would make the read below
        // dereference nothing.
        ASSERT_EQ(IMG_SaveJPG(square.surface(), jpegFile.c_str(), 90), 0);
    }
    const std::string jpeg = *ReadFile(jpegFile);
    ASSERT_TRUE(ImageLibrary::DecodePicture(Bytes(jpeg), "remote.jpg"));
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(ImageLibrary::DecodePicture(Bytes(jpeg), "remote.jpg")->width(), 30);
    EXPECT_EQ(ImageLibrary::DecodePicture(Bytes(PngBytes()), "remote.png")->height(), 40);

    // Start of image, then a start-of-frame segment claiming 8192 rows of 16 pixels.
    const std::string tall("\xFF\xD8\xFF\xC0\x00\x11\x08\x20\x00\x00\x10\x03", 12);
    // The first has no picture data at all, so its size has to be refused from the header. The
    // last is a real JPEG cut after 40 bytes, for which one error line is enough and no wording is
    // checked.
    for (const std::string& bad : {tall, std::string("GIF89a and more"), jpeg.substr(0, 40)}) {
        test_support::LogCapture log;
        EXPECT_FALSE(ImageLibrary::DecodePicture(Bytes(bad), "remote.jpg"));
        ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
    }
    EXPECT_TRUE(log_.Contains(LogType::Error, "remote.jpg: a picture of 16x8192 pixels, more than"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "remote.jpg: neither a PNG nor a JPEG file"));
}

}  // namespace
}  // namespace engine::render
