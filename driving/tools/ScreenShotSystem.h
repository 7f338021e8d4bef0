// The end-of-level photo: a second camera draws the driver into a texture the stop panel shows,
// and the share button saves it in a frame and hands it to the share sheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/Texts.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

class ScreenShotSystem : public engine::Component {
public:
    static inline engine::Ref<ScreenShotSystem> Instance;

    /// The z of the photo camera: close enough to fill the picture with the driver.
    static constexpr float kCameraZ = -7.0f;
    /// Real seconds the loading box shows before the composing blocks the frame.
    static constexpr double kShareWaitSeconds = 1.0;

    /// Writes the photo's and the share's steps to the log.
    bool canLog = false;
    /// The photo camera, on this object.
    engine::Ref<engine::render::Camera> _camera;
    /// The photo's size in pixels.
    int _width = 1024;
    int _height = 1024;
    /// The frame laid over the photo when sharing; none shares the bare photo.
    std::shared_ptr<const engine::render::Image> mockuT2d;
    std::string _screenshotName = "CameraScreenShot.png";
    std::string _shareSubject = Texts::Get("share_subject");
    std::string _shareMessage = Texts::Get("share_message");

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Wakes the camera and takes the photo of `target` over the next two frames.
    virtual void TakePhoto(engine::Transform& target);
    /// The image library number of the photo; 0 before one is taken.
    std::uint64_t texture() const { return _textureId; }
    /// Saves the framed photo and opens the share sheet; nothing before the first photo or while
    /// a share is being prepared.
    void Share();
    /// A share is between the press and the opening of the sheet.
    bool isProsseingShare() const { return _isProsseingShare; }

private:
    engine::Routine PhotoRoutine(engine::Ref<engine::GameObject> target);
    engine::Routine ShareRoutine();
    /// Writes the framed photo into the data folder; its path, or empty after logging why not.
    std::filesystem::path SaveFramedPhoto() const;
    /// Ends the share being prepared: the loading box goes and the button works again.
    void EndShare();
    void Trace(std::string_view step) const;

    std::shared_ptr<engine::render::RenderTexture> _texture;
    /// The photo as a picture the library can hand out; shares its life with `_texture`.
    std::shared_ptr<const engine::render::Image> _photo;
    std::uint64_t _textureId = 0;
    bool _isProsseingShare = false;
};
