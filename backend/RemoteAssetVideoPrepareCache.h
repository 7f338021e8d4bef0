// Videos prepared ahead so a banner shown on several screens starts at once: a few silent,
// looping players kept per source, each drawing into its own texture. At most two idle ones
// stay (the least recently used goes first), one is prepared at a time, and all of them stop
// while a full-screen video plays. A persistent object made on first use; main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::video {
class VideoPlayer;
}

class RemoteAssetVideoPrepareCache : public engine::Component {
public:
    static constexpr int MaxCachedEntries = 2;
    static constexpr int MaxConcurrentPrepares = 1;
    /// Takes a texture id; 0 means the video could not be prepared.
    using TextureCallback = std::function<void(std::uint64_t)>;

    struct Entry {
        std::string Key;
        /// As first given; what is prepared.
        std::string SourcePath;
        engine::Ref<engine::GameObject> Go;
        engine::Ref<engine::video::VideoPlayer> Player;
        /// Surfaces showing or waiting for it; never below 0.
        int RefCount = 0;
        /// Real seconds since start of the last use.
        double LastUsed = 0;
        bool Ready = false;
        bool Preparing = false;
        std::vector<TextureCallback> Waiters;

        /// The texture the player draws into (0 before the first preparation).
        std::uint64_t Rt() const;
    };

    static RemoteAssetVideoPrepareCache& Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    /// Makes sure the video is being prepared; takes no reference.
    void Prefetch(std::string_view pathOrUrl);
    /// Takes a reference; calls back with the texture once ready, or with 0 on failure.
    void Retain(std::string_view pathOrUrl, TextureCallback onReady);
    /// Gives a reference back and evicts idle entries beyond the limit.
    void Release(std::string_view pathOrUrl);
    /// The texture of a ready entry, which is then made to play and marked used.
    std::optional<std::uint64_t> TryGetReady(std::string_view pathOrUrl);
    /// Makes a ready entry play.
    void Resume(std::string_view pathOrUrl);
    void ResumeAll();
    /// Nested: only the outermost resume starts the decoders again.
    void SuspendDecoders();
    void ResumeDecoders();

    /// The entry of a source, or null.
    const Entry* Find(std::string_view pathOrUrl) const;
    std::size_t EntryCount() const { return _entries.size(); }

    static std::string NormalizeKey(std::string_view pathOrUrl);
    static std::string Short(std::string_view key);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    using EntryPtr = std::shared_ptr<Entry>;

    EntryPtr FindEntry(std::string_view key) const;
    EntryPtr FindOrCreate(std::string_view pathOrUrl, const std::string& key);
    EntryPtr CreateEntry(const std::string& key, std::string_view pathOrUrl);
    void EnsurePlaying(Entry& entry);
    void EnqueuePrepare(Entry& entry);
    void PumpQueue();
    engine::Routine PrepareRoutine(EntryPtr entry);
    bool PrepareOnce(Entry& entry, const std::string& url);
    void FinishPrepare(const EntryPtr& entry, std::string_view reason);
    static void NotifyWaiters(Entry& entry, std::uint64_t texture);
    void EvictIdleLru();
    void DestroyEntry(const EntryPtr& entry, bool removeFromMap);
    bool Suspended() const { return _decoderSuspendDepth > 0; }
    static double Now();

    static inline engine::Ref<RemoteAssetVideoPrepareCache> _instance;
    /// In the order they were made, so ties in last use go to the oldest.
    std::vector<EntryPtr> _entries;
    std::deque<std::string> _prepareQueue;
    int _decoderSuspendDepth = 0;
    int _activePrepares = 0;
    engine::Ref<engine::GameObject> _playerRoot;
};
