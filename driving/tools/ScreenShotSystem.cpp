// The photo routine over two frames and the share routine after the loading box has shown.
#include "driving/tools/ScreenShotSystem.h"

#include <exception>

#include "core/GameManager.h"
#include "core/Texts.h"
#include "driving/tools/PhotoCompose.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/ImageLibrary.h"
#include "menus/AllertUI.h"

void ScreenShotSystem::Awake() {
    Instance = this;
    // The photo camera draws only while a photo is being taken.
    gameObject().SetActive(false);
}

void ScreenShotSystem::OnDisable() {
    // Leaving the level mid-share stops the routine; the loading box must not stay up.
    if (_isProsseingShare) EndShare();
}

void ScreenShotSystem::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void ScreenShotSystem::TakePhoto(engine::Transform& target) {
    gameObject().SetActive(true);
    StartCoroutine(PhotoRoutine(&target.gameObject()));
}

void ScreenShotSystem::Share() {
    if (_isProsseingShare || !_texture) return;
    _isProsseingShare = true;
    StartCoroutine(ShareRoutine());
}

engine::Routine ScreenShotSystem::PhotoRoutine(engine::Ref<engine::GameObject> target) {
    _camera->SetTargetTexture(std::make_shared<engine::render::RenderTexture>(_width, _height));
    // The previous photo left the camera off.
    _camera->SetEnabled(true);
    co_await engine::NextFrame{};
    if (target) {
        const engine::Vector3 at = target->transform().position();
        transform().SetPosition({at.x, at.y, kCameraZ});
    }
    co_await engine::NextFrame{};
    // The texture keeps the last picture the camera drew once the camera stops drawing.
    _texture = _camera->targetTexture();
    _photo = std::shared_ptr<const engine::render::Image>(_texture, &_texture->pixels());
    _textureId = engine::render::ImageLibrary::RegisterTexture(_photo);
    _camera->SetEnabled(false);
    Trace("ScreenShotSystem: photo taken");
}

engine::Routine ScreenShotSystem::ShareRoutine() {
    AllertUI::ShowMiniLoading(Texts::Get("please_wait"));
    // Lets the box appear before the composing holds up the frame.
    co_await engine::RealSeconds{kShareWaitSeconds};
    const std::filesystem::path file = SaveFramedPhoto();
    if (file.empty()) {
        EndShare();
        co_return;
    }
    const GameManager* root = GameManager::Instance.Get();
    engine::platform::Services::ShareSheet().Share(
        {file, _shareSubject, _shareMessage, root ? root->GetUpdatePageUrl() : std::string()},
        [](const engine::platform::ShareOutcome& outcome) {
            engine::Log::Info("Share result: " + outcome.result +
                              ", selected app: " + outcome.target);
            AllertUI::HideMiniLoading();
        });
    _isProsseingShare = false;
}

std::filesystem::path ScreenShotSystem::SaveFramedPhoto() const {
    const std::filesystem::path file = engine().dataFolder() / _screenshotName;
    try {
        const engine::render::Image photo = PhotoCompose::Opaque(_texture->pixels());
        PhotoCompose::Compose(_width, _height, {&photo, mockuT2d.get()}).SavePng(file);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The photo could not be saved: ") + e.what());
        return {};
    }
    Trace("ScreenShotSystem: photo saved");
    return file;
}

void ScreenShotSystem::EndShare() {
    _isProsseingShare = false;
    AllertUI::HideMiniLoading();
}

void ScreenShotSystem::Trace(std::string_view step) const {
    if (canLog) engine::Log::Info(step);
}
