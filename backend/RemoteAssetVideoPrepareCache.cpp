// The prepared players: entries by source, their preparation one at a time, references,
// least-recently-used eviction and the nested suspension of every decoder.
#include "backend/RemoteAssetVideoPrepareCache.h"

#include <algorithm>

#include "backend/RemoteAssetVideoUrls.h"
#include "core/DebugCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Keeps a small set of muted, looping decoders and hands their textures to whoever asks. A path is
// turned into a key, the key finds or makes an entry, and an unready entry's key joins
// _prepareQueue. PumpQueue starts PrepareRoutine for as many as the limit allows, and when a
// routine ends it answers the entry's waiters, frees its slot in _activePrepares and pumps again.
// Reference counts and the Preparing flag protect entries from eviction. A positive
// _decoderSuspendDepth blocks new preparation until the matching resumes have come.
void Silence(engine::video::VideoPlayer& player) { player.SetDirectAudioMute(true); }

}  // namespace

// Also 0 once the player is gone, so callers test the id along with Ready.
std::uint64_t RemoteAssetVideoPrepareCache::Entry::Rt() const {
    return Player ? Player->texture() : 0;
}

RemoteAssetVideoPrepareCache& RemoteAssetVideoPrepareCache::Instance() {
    if (!_instance) {
        auto& engine = engine::Engine::Current();
        auto& object = engine.CreateObject("RemoteAssetVideoPrepareCache");
        engine.DontDestroyOnLoad(object);
        // Awake stores _instance while the component is being added; the dereference below relies
        // on that.
        object.AddComponent<RemoteAssetVideoPrepareCache>();
    }
    return *_instance;
}

void RemoteAssetVideoPrepareCache::Awake() {
    // A second copy removes itself and returns before making a player root, leaving the first in
    // charge.
    if (_instance && _instance.Get() != this) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    _instance = this;
    _playerRoot = &engine::Engine::Current().CreateObject("PreparedPlayers", &transform());
}

void RemoteAssetVideoPrepareCache::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the real instance.
    if (_instance.Get() == this) _instance = nullptr;
    // The players' objects go with this object's tree.
    _entries.clear();
}

void RemoteAssetVideoPrepareCache::OnApplicationPause(bool paused) {
    if (!paused) ResumeAll();
}

void RemoteAssetVideoPrepareCache::OnApplicationFocus(bool focused) {
    if (focused) ResumeAll();
}

double RemoteAssetVideoPrepareCache::Now() { return engine::Time::realtimeSinceStartup(); }

// Gives one key to the spellings of a source that differ in slash direction. An empty result means
// there is no usable URL, and callers then make no entry.
std::string RemoteAssetVideoPrepareCache::NormalizeKey(std::string_view pathOrUrl) {
    std::string key = RemoteAssetVideoUrls::ToVideoUrl(pathOrUrl);
    std::ranges::replace(key, '\\', '/');
    return key;
}

// Keeps the end, which tells files apart best: a key of 60 bytes becomes the ellipsis and its last
// 48.
std::string RemoteAssetVideoPrepareCache::Short(std::string_view key) {
    if (key.empty()) return "?";
    if (key.size() <= 48) return std::string(key);
    return "…" + std::string(key.substr(key.size() - 48));
}

// --- Entries -----------------------------------------------------------------------------------

RemoteAssetVideoPrepareCache::EntryPtr RemoteAssetVideoPrepareCache::FindEntry(std::string_view key) const {
    const auto it = std::ranges::find_if(_entries, [key](const EntryPtr& e) { return e->Key == key; });
    return it == _entries.end() ? nullptr : *it;
}

// The pointer is borrowed: it holds while the cache keeps the entry, so it should not be stored
// across calls that may evict.
const RemoteAssetVideoPrepareCache::Entry* RemoteAssetVideoPrepareCache::Find(
    std::string_view pathOrUrl) const {
    return FindEntry(NormalizeKey(pathOrUrl)).get();
}

RemoteAssetVideoPrepareCache::EntryPtr RemoteAssetVideoPrepareCache::CreateEntry(
    const std::string& key, std::string_view pathOrUrl) {
    auto& engine = engine::Engine::Current();
    if (!_playerRoot) _playerRoot = &engine.CreateObject("PreparedPlayers", &transform());
    auto entry = std::make_shared<Entry>();
    entry->Key = key;
    entry->SourcePath = std::string(pathOrUrl);
    // Numbered by the current count, so a name can come back after an eviction; entries are found
    // by key, not by this name.
    entry->Go = &engine.CreateObject("VP_" + std::to_string(_entries.size()), &_playerRoot->transform());
    auto& player = entry->Go->AddComponent<engine::video::VideoPlayer>();
    player.isLooping = true;
    Silence(player);
    entry->Player = &player;
    entry->LastUsed = Now();
    return entry;
}

RemoteAssetVideoPrepareCache::EntryPtr RemoteAssetVideoPrepareCache::FindOrCreate(
    std::string_view pathOrUrl, const std::string& key) {
    if (EntryPtr entry = FindEntry(key)) {
        entry->LastUsed = Now();
        return entry;
    }
    // Runs before the new entry exists, so the newcomer cannot be the one evicted. With two
    // entries nothing goes and the new one makes three; the surplus is trimmed at the next
    // release, finished preparation or new source.
    EvictIdleLru();
    EntryPtr entry = CreateEntry(key, pathOrUrl);
    _entries.push_back(entry);
    return entry;
}

void RemoteAssetVideoPrepareCache::Prefetch(std::string_view pathOrUrl) {
    const std::string key = NormalizeKey(pathOrUrl);
    if (key.empty()) return;
    // Must be asked before FindOrCreate, after which the key is known in any case.
    const bool known = FindEntry(key) != nullptr;
    EntryPtr entry = FindOrCreate(pathOrUrl, key);
    if (!known) DebugCanvas::AddNv("PrepCache Prefetch key=" + Short(key));
    EnqueuePrepare(*entry);
}

// Without a callback nothing happens, and an unusable path answers 0 without a reference.
// Otherwise the reference is taken at once, even if the preparation fails later, so the caller
// still owes a Release. For a ready entry the callback runs before this returns.
void RemoteAssetVideoPrepareCache::Retain(std::string_view pathOrUrl, TextureCallback onReady) {
    if (!onReady) return;
    const std::string key = NormalizeKey(pathOrUrl);
    if (key.empty()) return onReady(0);
    EntryPtr entry = FindOrCreate(pathOrUrl, key);
    ++entry->RefCount;
    entry->LastUsed = Now();
    if (entry->Ready && entry->Rt() != 0) {
        EnsurePlaying(*entry);
        DebugCanvas::AddNv("PrepCache Retain HIT key=" + Short(key));
        return onReady(entry->Rt());
    }
    // The waiter is stored before the preparation is requested, so its outcome cannot pass it by.
    entry->Waiters.push_back(std::move(onReady));
    EnqueuePrepare(*entry);
    DebugCanvas::AddNv("PrepCache Retain WAIT key=" + Short(key) + " refs=" +
                       std::to_string(entry->RefCount) +
                       " preparing=" + (entry->Preparing ? "True" : "False"));
}

void RemoteAssetVideoPrepareCache::Release(std::string_view pathOrUrl) {
    EntryPtr entry = FindEntry(NormalizeKey(pathOrUrl));
    if (!entry) return;
    // A surplus release stops at 0 instead of making a later Retain count from below it.
    entry->RefCount = std::max(0, entry->RefCount - 1);
    entry->LastUsed = Now();
    EvictIdleLru();
}

// Takes no reference: a caller that goes on showing the texture must also call Retain, or the
// entry may be evicted.
std::optional<std::uint64_t> RemoteAssetVideoPrepareCache::TryGetReady(std::string_view pathOrUrl) {
    EntryPtr entry = FindEntry(NormalizeKey(pathOrUrl));
    if (!entry || !entry->Ready || entry->Rt() == 0) return std::nullopt;
    EnsurePlaying(*entry);
    entry->LastUsed = Now();
    return entry->Rt();
}

void RemoteAssetVideoPrepareCache::Resume(std::string_view pathOrUrl) {
    if (EntryPtr entry = FindEntry(NormalizeKey(pathOrUrl))) EnsurePlaying(*entry);
}

void RemoteAssetVideoPrepareCache::ResumeAll() {
    // Returning to the application during a suspension must not start the decoders under it.
    if (Suspended()) return;
    for (const EntryPtr& entry : _entries) {
        if (!entry->Ready || entry->Rt() == 0) continue;
        entry->LastUsed = Now();
        EnsurePlaying(*entry);
    }
    DebugCanvas::AddNv("PrepCache ResumeAll count=" + std::to_string(_entries.size()));
}

void RemoteAssetVideoPrepareCache::EnsurePlaying(Entry& entry) {
    if (!entry.Player || !entry.Ready) return;
    // Comes before the playing test, so that a decoder already running is muted again too.
    Silence(*entry.Player);
    if (entry.Player->isPlaying()) return;
    if (entry.Player->isPrepared())
        entry.Player->Play();
    else if (!entry.Preparing)
        EnqueuePrepare(entry);
}

// --- Preparing ---------------------------------------------------------------------------------

void RemoteAssetVideoPrepareCache::EnqueuePrepare(Entry& entry) {
    if (entry.Ready || entry.Preparing || Suspended()) return;
    // A key waits in the queue once, however many requests name it.
    if (std::ranges::find(_prepareQueue, entry.Key) == _prepareQueue.end())
        _prepareQueue.push_back(entry.Key);
    PumpQueue();
}

// With a limit of one and A, B and C queued, A starts and the others wait; the end of A calls this
// again and starts B.
void RemoteAssetVideoPrepareCache::PumpQueue() {
    if (Suspended()) return;
    while (_activePrepares < MaxConcurrentPrepares && !_prepareQueue.empty()) {
        const std::string key = _prepareQueue.front();
        _prepareQueue.pop_front();
        // The queue holds keys, not entries, because an entry may have been evicted while it
        // waited. Such keys are dropped and the next is tried.
        EntryPtr entry = FindEntry(key);
        if (!entry || entry->Ready || entry->Preparing) continue;
        // Set before the routine first runs, so that further requests do not start a second one
        // and eviction passes the entry over.
        entry->Preparing = true;
        ++_activePrepares;
        StartCoroutine(PrepareRoutine(entry));
    }
}

// Holds a shared pointer, so the entry outlives its removal from the list. State is tested again
// after each wait, since a suspension or destruction may have come in between. Every way out
// returns the slot once, here or in FinishPrepare.
engine::Routine RemoteAssetVideoPrepareCache::PrepareRoutine(EntryPtr entry) {
    co_await engine::NextFrame{};
    if (Suspended()) co_return FinishPrepare(entry, "suspended");
    if (!entry->Player || !entry->Go) co_return FinishPrepare(entry, "destroyed");
    const std::string url = RemoteAssetVideoUrls::ToVideoUrl(entry->SourcePath);
    if (url.empty()) co_return FinishPrepare(entry, "bad url");

    bool prepared = PrepareOnce(*entry, url);
    const std::string alternate = RemoteAssetVideoUrls::BuildAlternateUrl(url);
    if (!prepared && !alternate.empty() && alternate != url) {
        co_await engine::NextFrame{};
        // One further try with the other address form, a frame later, when the player may already
        // be gone.
        prepared = entry->Player && !Suspended() && PrepareOnce(*entry, alternate);
    }
    if (!prepared || !entry->Player) co_return FinishPrepare(entry, "prepare failed");
    if (Suspended()) co_return FinishPrepare(entry, "suspended");

    entry->Player->isLooping = true;
    Silence(*entry->Player);
    entry->Player->Play();
    // The decoder plays for two frames before its texture is given to anyone.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (!entry->Player || Suspended()) co_return FinishPrepare(entry, "suspended");

    // Flags and slot are settled before the waiters run, so one that calls Retain again gets the
    // texture directly.
    entry->Ready = true;
    entry->Preparing = false;
    _activePrepares = std::max(0, _activePrepares - 1);
    const auto picture = engine::render::ImageLibrary::FindTexture(entry->Rt());
    const int w = picture ? std::max(picture->width(), 16) : 16;
    const int h = picture ? std::max(picture->height(), 16) : 16;
    DebugCanvas::AddNv("PrepCache READY " + std::to_string(w) + "x" + std::to_string(h) +
                       " key=" + Short(entry->Key));
    NotifyWaiters(*entry, entry->Rt());
    // After the waiters, who may have taken references that keep this entry. If it is idle and
    // least recently used, it can itself be evicted here.
    EvictIdleLru();
    PumpQueue();
}

bool RemoteAssetVideoPrepareCache::PrepareOnce(Entry& entry, const std::string& url) {
    if (!entry.Player) return false;
    engine::video::VideoPlayer& player = *entry.Player;
    player.Stop();
    const auto file = RemoteAssetVideoUrls::PlayableFile(url);
    std::string message = "refused source";
    if (file) {
        player.url = *file;
        player.isLooping = true;
        Silence(player);
        auto errors = player.errorReceived.Subscribe([&message](const std::string& m) { message = m; });
        if (player.Prepare()) return true;
    }
    DebugCanvas::AddNv("PrepCache prepare fail err=" + message + " elapsed=0.0 url=" + url);
    return false;
}

// An entry with references stays, unready, and a later Prefetch or Retain queues it again. An idle
// one is removed.
void RemoteAssetVideoPrepareCache::FinishPrepare(const EntryPtr& entry, std::string_view reason) {
    entry->Ready = false;
    entry->Preparing = false;
    _activePrepares = std::max(0, _activePrepares - 1);
    DebugCanvas::AddNv("PrepCache FAIL " + std::string(reason) + " key=" + Short(entry->Key));
    // Must precede DestroyEntry, which discards waiters without calling them.
    NotifyWaiters(*entry, 0);
    if (entry->RefCount <= 0) DestroyEntry(entry, true);
    PumpQueue();
}

void RemoteAssetVideoPrepareCache::NotifyWaiters(Entry& entry, std::uint64_t texture) {
    if (entry.Waiters.empty()) return;
    // Taken out of the entry first, because a waiter may call Retain and add to the list being
    // walked.
    const std::vector<TextureCallback> waiters = std::move(entry.Waiters);
    entry.Waiters.clear();
    for (const TextureCallback& waiter : waiters) {
        if (!waiter) continue;
        // An exception from one waiter is logged and the remaining ones are still called.
        try {
            waiter(texture);
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("PrepCache waiter: ") + e.what());
        }
    }
}

// --- Eviction and suspension -------------------------------------------------------------------

void RemoteAssetVideoPrepareCache::EvictIdleLru() {
    while (static_cast<int>(_entries.size()) > MaxCachedEntries) {
        EntryPtr oldest;
        for (const EntryPtr& entry : _entries)
            if (entry->RefCount <= 0 && !entry->Preparing &&
                (!oldest || entry->LastUsed < oldest->LastUsed))
                oldest = entry;
        // The rest are referenced or being prepared, so the cache stays above its limit for now.
        if (!oldest) return;
        DebugCanvas::AddNv("PrepCache LRU evict key=" + Short(oldest->Key));
        DestroyEntry(oldest, true);
    }
}

// The caller must pass a pointer of its own, not an element of _entries, since the erase would
// destroy that element while it is still used below.
void RemoteAssetVideoPrepareCache::DestroyEntry(const EntryPtr& entry, bool removeFromMap) {
    if (removeFromMap) std::erase(_entries, entry);
    entry->Waiters.clear();
    if (entry->Player) entry->Player->Stop();
    if (entry->Go) engine::Engine::Current().Destroy(*entry->Go);
    // A routine that still holds the entry sees the empty references and ends as a failure.
    entry->Player = nullptr;
    entry->Go = nullptr;
}

void RemoteAssetVideoPrepareCache::SuspendDecoders() {
    // Just the first of nested calls stops the decoders; the others raise the depth.
    if (++_decoderSuspendDepth != 1) return;
    _prepareQueue.clear();
    for (const EntryPtr& entry : _entries) {
        if (!entry->Player) continue;
        // A routine under way keeps its slot until it ends, so _activePrepares is not touched.
        // Ready is left as it was, because ResumeDecoders reads it.
        entry->Preparing = false;
        entry->Player->Stop();
        entry->Player->url.clear();
    }
    DebugCanvas::AddNv("PrepCache SuspendDecoders count=" + std::to_string(_entries.size()));
}

void RemoteAssetVideoPrepareCache::ResumeDecoders() {
    // A resume without a suspension is ignored. From depth 2 the first call returns at 1 and the
    // second goes on at 0.
    if (_decoderSuspendDepth <= 0 || --_decoderSuspendDepth > 0) return;
    for (const EntryPtr& entry : _entries) {
        // Idle entries that had not become ready are left out; a new request can queue them.
        if (entry->SourcePath.empty() || (entry->RefCount <= 0 && !entry->Ready)) continue;
        // The suspension cleared the decoder's source, so it must be prepared anew, and
        // EnqueuePrepare turns away entries still marked ready.
        entry->Ready = false;
        entry->Preparing = false;
        EnqueuePrepare(*entry);
    }
    DebugCanvas::AddNv("PrepCache ResumeDecoders count=" + std::to_string(_entries.size()));
}
