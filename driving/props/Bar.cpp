// The cargo bar.
#include "driving/props/Bar.h"

#include "core/LayerSorting.h"
#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

// Runs a loose load that knocks against things until contact with the ground breaks it. Awake sets
// up the sound source and gathers the pieces' bodies, Start sets the mass, and each later
// collision goes to Fail for a ground layer or to Knock for a hard enough impact. _isFailed
// latches on the first ground contact, so the loss is counted once and later collisions are
// ignored.
void Bar::Awake() {
    _audioSource =
        &gameObject().AddComponent<engine::audio::AudioSource>(engine::audio::AudioSourceSettings{
            .clip = nullptr, .volume = 1.0f, .pitch = 1.0f, .loop = false, .playOnAwake = false});
    _spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
    // The pieces lie inside the bar until it breaks.
    if (auto* own = GetComponent<engine::Collider2D>()) {
        for (auto* other : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
            if (other != own) engine::Physics2D::IgnoreCollision(*own, *other);
    }
    for (const auto& piece : _brokenObjects) {
        if (!piece) continue;
        auto* body = piece->GetComponent<engine::Rigidbody2D>();
        if (!body) continue;
        // Pieces without a body are left out here, yet Fail still shows them, as it walks
        // _brokenObjects for that.
        _brokenObjectsWithPhysic.push_back(body);
        if (_EnableBrokenObjectsPhysicsAfterFail) body->SetSimulated(false);
    }
}

void Bar::Start() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetMass(BarWeight);
}

void Bar::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (_isFailed) return;
    if (DrivingLayers::IsGroundLayer(collision.otherLayer)) {
        Fail();
        return;
    }
    // Squares are compared, which saves a root: (3, 1) gives 10 and stays silent, (3, 2) gives 13
    // and counts as a knock.
    const engine::Vector2 v = collision.relativeVelocity;
    if (v.x * v.x + v.y * v.y > kLoudKnock) Knock();
}

void Bar::Fail() {
    _isFailed = true;
    Play(_failSound);
    // Under another handler, or none, the cast gives null and the bar breaks without a load being
    // lost.
    if (auto* freight = dynamic_cast<LevelHandlerFreight*>(LevelHandler::Instance.Get()))
        freight->FailLoad(BarWeight);
    for (const auto& decoration : _hideObjectsWhenFail) {
        if (!decoration) continue;
        decoration->SetActive(false);
        LayerSorting::RemoveBarFromCar(*decoration, 0);
    }
    if (_hideMainObjectOnFail && _spriteRenderer) _spriteRenderer->SetEnabled(false);
    LayerSorting::RemoveBarFromCar(gameObject(), 0);
    for (const auto& piece : _brokenObjects) {
        if (!piece) continue;
        // Without a parent the piece no longer follows the bar's transform.
        if (_UnChildBrokenObjectsWhenFail) piece->transform().SetParent(nullptr);
        piece->SetActive(true);
        LayerSorting::RemoveBarFromCar(*piece, 0);
    }
    if (_EnableBrokenObjectsPhysicsAfterFail)
        for (const auto& body : _brokenObjectsWithPhysic)
            if (body) body->SetSimulated(true);
    // Last, so that the lost bar from now on only falls onto the ground.
    gameObject().SetLayer(DrivingLayers::Layer(DrivingLayers::kFailObject));
}

void Bar::Knock() {
    // The knock that sets the flag is itself silent: the next loud one is the first to be heard.
    if (_canPlayCollisionSoundInBeforeRunGame) {
        Play(_collisionSound);
        return;
    }
    if (LevelHandler::Instance && LevelHandler::Instance->IsGamePlayRun)
        _canPlayCollisionSoundInBeforeRunGame = true;
}

void Bar::Play(const Audio& sound) {
    if (!_audioSource || !sound.clip) return;
    _audioSource->clip = sound.clip;
    _audioSource->SetVolume(sound.volume * AudioManager::SoundVolome());
    _audioSource->pitch = sound.pitch;
    _audioSource->Play();
}
