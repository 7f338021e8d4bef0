// Whether the network can be reached: the interface, the desktop answer and a settable double.
#pragma once

namespace engine::platform {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    /// False when the device is known to be offline.
    virtual bool IsReachable() const = 0;
};

/// Reachable unless the `net.offline` setting is true (a desktop has no cheap offline signal).
class DesktopNetworkReachability final : public NetworkReachability {
public:
    bool IsReachable() const override;
};

/// A reachability tests set by hand.
class FixedNetworkReachability final : public NetworkReachability {
public:
    explicit FixedNetworkReachability(bool reachable) : reachable_(reachable) {}
    bool IsReachable() const override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace engine::platform
