// The stored queue behind both reporters (player history, ad events): records kept as a JSON
// array in a plain preference item rewritten on every change, uploaded oldest first in batches
// through the backend client, with the upload timing and back-offs both share. A persistent host
// object ticks it every frame and forces an upload on pause and quit.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/ParseLimits.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"

/// What the host calls on its queue.
class UploadQueueTicks {
public:
    virtual ~UploadQueueTicks() = default;
    virtual void TickScheduledFlush() = 0;
    virtual void FlushForLifecycle() = 0;
};

/// The object that ticks a queue. It survives scene loads; the restart in place destroys it by
/// name and the queue makes a new one when it next schedules.
class UploadFlushHost : public engine::Component {
public:
    void Bind(UploadQueueTicks* owner) { _owner = owner; }
    void Update() override {
        if (_owner) _owner->TickScheduledFlush();
    }
    void OnApplicationPause(bool paused) override {
        if (paused && _owner) _owner->FlushForLifecycle();
    }
    void OnApplicationQuit() override {
        if (_owner) _owner->FlushForLifecycle();
    }

private:
    UploadQueueTicks* _owner = nullptr;
};

/// Record needs `EventId()`, a static `FromJson(element)` giving an optional record (none to
/// skip it, a throw for damage), and `ToJsonArray(records, limit)` found beside it.
template <class Record>
class UploadQueue : public UploadQueueTicks {
public:
    using Completion = AccountManager::BatchCompletion;
    using Sender = std::function<void(AccountManager&, const std::vector<Record>&, Completion)>;

    struct Limits {
        std::size_t maxQueue = 200;
        std::size_t maxBatchSize = 50;
        std::size_t flushThreshold = 50;
        /// Seconds of real time: the delay after a new record, the offline retry, the wait
        /// after a dropped batch.
        double flushIntervalSeconds = 60.0;
        /// Seconds of real time before another upload after a failed one.
        double networkRetrySeconds = 30.0;
        /// Seconds of real time without any upload after the server refused for rate.
        double rateLimitBackoffSeconds = 60.0;
    };

    UploadQueue(engine::Engine& engine, std::string prefsKey, std::string hostName, Limits limits,
                Sender send)
        : engine_(engine), prefsKey_(std::move(prefsKey)), hostName_(std::move(hostName)),
          limits_(limits), send_(std::move(send)) {
        Load();
    }
    ~UploadQueue() override { Shutdown(); }

    /// Queues a record, stores the queue and starts or schedules an upload; never throws.
    void Report(const Record& record) {
        if (shutDown_) return;
        try {
            _queue.push_back(record);
            while (_queue.size() > limits_.maxQueue) _queue.erase(_queue.begin());
            Store();
            if (_queue.size() >= limits_.flushThreshold)
                TryFlush(true);
            else
                ScheduleFlush(limits_.flushIntervalSeconds);
        } catch (const std::exception&) {
            // Recording never interrupts the game.
        }
    }

    /// A forced upload attempt.
    void Flush() {
        if (!shutDown_) TryFlush(true);
    }
    void FlushForLifecycle() override { Flush(); }

    void TickScheduledFlush() override {
        if (!_flushScheduled || _flushing || _queue.empty() || Now() < _flushDueRealtime) return;
        _flushScheduled = false;
        TryFlush(false);
    }

    /// After a logout or recovery: the records belong to the account that left, so the queue
    /// is dropped (the wipe already deleted its stored copy), the schedule cancelled and an
    /// answer still on its way ignored.
    void ResetForIdentityChange() {
        _queue.clear();
        _flushing = false;
        _flushScheduled = false;
        _backoffUntilRealtime = 0.0;
        identity_ = std::make_shared<bool>(true);
    }

    void Shutdown() {
        shutDown_ = true;
        if (_host) _host->Bind(nullptr);
    }

    const std::vector<Record>& Queue() const { return _queue; }
    /// A batch is on its way.
    bool Uploading() const { return _flushing; }

private:
    static double Now() { return engine::Time::realtimeSinceStartup(); }

    void Load() {
        auto& prefs = engine_.preferences();
        if (!prefs.HasKey(prefsKey_)) return;
        const auto parsed =
            engine::json::TryParseWithin<nlohmann::ordered_json>(prefs.GetString(prefsKey_));
        if (!parsed || !parsed->is_array()) return;
        try {
            for (const auto& element : *parsed)
                if (auto record = Record::FromJson(element)) _queue.push_back(*std::move(record));
        } catch (const std::exception&) {
            // A damaged element ends the reading; what was read before it stays queued.
        }
        if (_queue.empty()) return;
        // Due at once: the first tick after a host exists sends the records left from a last run.
        _flushScheduled = true;
        _flushDueRealtime = 0.0;
    }

    void Store() {
        auto& prefs = engine_.preferences();
        prefs.SetString(prefsKey_, ToJsonArray(_queue, limits_.maxQueue));
        prefs.Save();
    }

    void EnsureHost() {
        if (_host) return;
        engine::GameObject& object = engine_.CreateObject(hostName_);
        engine_.DontDestroyOnLoad(object);
        auto& host = object.AddComponent<UploadFlushHost>();
        host.Bind(this);
        _host = &host;
    }

    void ScheduleFlush(double delaySeconds) {
        if (_queue.empty() || shutDown_) return;
        EnsureHost();
        const double due = std::max(Now() + std::max(delaySeconds, 0.0), _backoffUntilRealtime);
        if (_flushScheduled && _flushDueRealtime <= due) return;
        _flushScheduled = true;
        _flushDueRealtime = due;
    }

    void TryFlush(bool forced) {
        if (_flushing || _queue.empty()) return;
        if (Now() < _backoffUntilRealtime) {
            ScheduleFlush(_backoffUntilRealtime - Now());
            return;
        }
        AccountManager* client = AccountManager::Instance.Get();
        if (!client || !client->IsConnectToNet()) {
            ScheduleFlush(limits_.flushIntervalSeconds);
            return;
        }
        if (forced) _flushScheduled = false;
        _flushing = true;
        const std::size_t count = std::min(limits_.maxBatchSize, _queue.size());
        std::vector<Record> batch(_queue.begin(), _queue.begin() + count);
        std::vector<std::string> ids;
        for (const auto& record : batch) ids.push_back(record.EventId());
        send_(*client, batch,
              [this, identity = std::weak_ptr<const bool>(identity_), ids = std::move(ids)](
                  bool success, bool rateLimited, bool dropBatch) {
                  if (identity.expired() || shutDown_) return;
                  OnBatchAnswered(ids, success, rateLimited, dropBatch);
              });
    }

    void OnBatchAnswered(const std::vector<std::string>& batchIds, bool success, bool rateLimited,
                         bool dropBatch) {
        _flushing = false;
        if (rateLimited) {
            _backoffUntilRealtime = Now() + limits_.rateLimitBackoffSeconds;
            ScheduleFlush(limits_.rateLimitBackoffSeconds);
            return;
        }
        if (!success && !dropBatch) {
            _backoffUntilRealtime = Now() + limits_.networkRetrySeconds;
            ScheduleFlush(limits_.networkRetrySeconds);
            return;
        }
        // By id: the queue may have grown or been trimmed while the batch was on its way.
        std::erase_if(_queue, [&](const Record& record) {
            return std::find(batchIds.begin(), batchIds.end(), record.EventId()) != batchIds.end();
        });
        try {
            Store();
        } catch (const std::exception& e) {
            engine::Log::Error(prefsKey_ + ": the queue cannot be stored: " + e.what());
        }
        if (_queue.empty()) {
            _flushScheduled = false;
        } else if (success) {
            TryFlush(true);
        } else {
            ScheduleFlush(limits_.flushIntervalSeconds);
        }
    }

    engine::Engine& engine_;
    const std::string prefsKey_;
    const std::string hostName_;
    const Limits limits_;
    const Sender send_;
    std::vector<Record> _queue;
    bool _flushing = false;
    double _backoffUntilRealtime = 0.0;
    bool _flushScheduled = false;
    double _flushDueRealtime = 0.0;
    engine::Ref<UploadFlushHost> _host;
    bool shutDown_ = false;
    /// Answers of batches sent before the last identity change find theirs expired.
    std::shared_ptr<const bool> identity_ = std::make_shared<bool>(true);
};
