// A cargo bar riding loose in the car's bed: its weight, its knock and fall sounds, and the loss
// of the run when it touches the ground.
#pragma once

#include <vector>

#include "core/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

class Bar : public engine::Component {
public:
    /// Squared relative speed of a knock above which it is heard, (units a second)².
    static constexpr float kLoudKnock = 10.0f;

    /// Hide the bar's own picture once it is lost (its pieces show instead).
    bool _hideMainObjectOnFail = false;
    /// Lost pieces leave the bar and fall on their own.
    bool _UnChildBrokenObjectsWhenFail = true;
    /// The pieces stay out of the simulation until the bar is lost.
    bool _EnableBrokenObjectsPhysicsAfterFail = true;
    /// Pieces shown when the bar is lost; inactive until then.
    std::vector<engine::Ref<engine::GameObject>> _brokenObjects;
    /// Decorations of the whole bar (straps, labels), gone once it is lost.
    std::vector<engine::Ref<engine::GameObject>> _hideObjectsWhenFail;
    /// The bar's mass, kg; also the load the freight controller loses with it.
    float BarWeight = 1.0f;
    bool _isFailed = false;
    Audio _failSound;
    Audio _collisionSound;
    /// Knocks are heard; when false they stay silent until the first hard knock of the run.
    bool _canPlayCollisionSoundInBeforeRunGame = true;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::Rigidbody2D>> _brokenObjectsWithPhysic;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Fail();
    void Knock();
    void Play(const Audio& sound);
};
