// Background tiles.
#include "driving/level/Paralex.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

void Paralex::Start() {
    const auto found = engine().FindObjectsByName("Main Camera", false);
    if (!found.empty()) Cam = found.front();
    // Without a camera the tile stays where it was placed, and LateUpdate returns early too.
    if (!Cam) return;
    camera = Cam->GetComponent<engine::render::Camera>();
    startPos = Cam->transform().position().x;
    // A tile drawn by several shapes has no one sprite; its builder gives the width.
    if (const auto* look = GetComponent<engine::render::SpriteRenderer>(); look && look->sprite())
        spriteSize = look->sprite()->worldSize().x * transform().lossyScale().x;
    MoveTo(startPos);
}

void Paralex::LateUpdate() {
    if (!Cam || spriteSize <= 0.0f) return;
    distance = Cam->transform().position().x - startPos;
    // One step at most per frame: with width 10 and startPos 0, a camera at 10.5 moves the tile to
    // 10, while exactly 10 leaves it. A longer jump is caught up over several frames.
    if (distance > spriteSize)
        startPos += spriteSize;
    else if (distance < -spriteSize)
        startPos -= spriteSize;
    MoveTo(startPos);
}

// Changes x only; y and z keep their current values.
void Paralex::MoveTo(float x) {
    targetPos = transform().position();
    targetPos.x = x;
    transform().SetPosition(targetPos);
}
