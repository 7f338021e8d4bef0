// Confetti bits: spawned above the top edge, falling on real time so a paused menu still
// celebrates.
#include "menus/FallingConfetti.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "menus/MenuTemplates.h"

namespace {

using engine::render::Color;

/// The taxi's yellow, the title's gold, and the town's signs.
constexpr std::array kColours = {
    Color::FromBytes(0xF2, 0xC2, 0x30), Color::FromBytes(0xFF, 0xD6, 0x6B),
    Color::FromBytes(0xE0, 0x50, 0x3A), Color::FromBytes(0x6B, 0xAA, 0x4A),
    Color::FromBytes(0x7E, 0xC8, 0xF0), Color::FromBytes(0xF0, 0x8A, 0xB4),
};
/// A bit's size, canvas units.
constexpr engine::Vector2 kPieceSize{12, 20};
/// How far above the top edge the bits start, in screen heights: the burst arrives as a shower,
/// not a line.
constexpr float kMaxHeadStart = 0.4f;
constexpr float kFlutterRate = 3.0f;  // radians a second

}  // namespace

void FallingConfetti::Start() {
    _pieces.reserve(static_cast<std::size_t>(pieceCount));
    for (int i = 0; i < pieceCount; ++i) SpawnPiece(i);
}

void FallingConfetti::SpawnPiece(int index) {
    const engine::Vector2 screen = engine::ui::Screen::size();
    auto between = [this](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(_random);
    };
    engine::GameObject& bit =
        engine().CreateObject("confetti [" + std::to_string(index) + "]", &transform());
    auto& rect = bit.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(kPieceSize);
    auto& image = bit.AddComponent<engine::ui::Image>();
    image.SetColor(kColours[static_cast<std::size_t>(index) % kColours.size()]);
    image.SetRaycastTarget(false);  // taps go through to the dialog under it
    Piece piece{&rect,
                {between(0, screen.x), screen.y * (1 + between(0.03f, kMaxHeadStart))},
                between(0.35f, 0.55f),
                between(10, 40),
                between(0, 2 * std::numbers::pi_v<float>),
                between(-360, 360)};
    bit.transform().SetPosition({piece.position.x, piece.position.y, 0});
    bit.transform().SetLocalRotation(between(0, 360));
    _pieces.push_back(piece);
}

void FallingConfetti::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    _age += dt;
    if (_age >= lifetime) {
        engine().Destroy(gameObject());
        return;
    }
    const float height = engine::ui::Screen::size().y;
    for (Piece& piece : _pieces) {
        if (!piece.rect) continue;
        piece.position.y -= piece.fallSpeed * height * dt;
        piece.phase += kFlutterRate * dt;
        engine::Transform& t = piece.rect->transform();
        t.SetPosition({piece.position.x + piece.flutter * std::sin(piece.phase), piece.position.y,
                       0});
        t.SetLocalRotation(t.localRotation() + piece.spin * dt);
    }
}

// A root covering its canvas; the pieces are made at the burst.
void BuildFallingConfetti(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<FallingConfetti>();
}
