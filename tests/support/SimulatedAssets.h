// The backend's remote assets, simulated: the files it serves (by their own URL and through the
// asset script "/v2/asset.php?h=<hash>&e=<ext>"), the manifest and placements it adds to
// configuration replies, and how often each file was fetched. A standard set holds the sky and
// home pictures, a small looping clip made with the game's own encoder, and a damaged and an
// oversized file for the tests. Thread-safe: the server answers on its own thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/LocalTestBackend.h"

namespace test_support {

class SimulatedAssets {
public:
    using Json = nlohmann::ordered_json;

    struct Asset {
        std::string id{};
        std::string ext = "png";
        /// "image" or "video"; left out of the manifest when empty.
        std::string kind{};
        std::string bytes{};
        /// Listed with its own URL ("/assets/<id>.<ext>"); otherwise only the asset script has it.
        bool ownUrl = true;
        /// The size announced in the manifest; the real one when unset.
        std::optional<std::int64_t> announcedSize{};
        /// Listed under this hash instead of the bytes' own.
        std::optional<std::string> hash{};
        /// Answer delay (seconds).
        double delaySeconds = 0;
    };

    explicit SimulatedAssets(LocalTestBackend& backend);

    /// Lists (or replaces) an asset and serves its file.
    void Add(Asset asset);
    /// No longer listed nor placed; its file is still served.
    void Drop(std::string_view id);
    /// Puts an asset on a screen place ("" clears the place).
    void Place(std::string placementId, std::string assetId);
    /// "assets" and "asset_placements" of a configuration reply.
    void AttachTo(Json& reply) const;
    /// The hash the manifest lists for an asset.
    std::string HashOf(std::string_view id) const;
    /// How many times an asset's file was served.
    int Fetches(std::string_view id) const;

    /// The sky, home and clip assets, placed on "splash", "home_banner" and "home_video".
    void AddStandardSet();

    static std::string Sha256Hex(std::string_view bytes);
    /// A PNG of a vertical gradient from `top` to `bottom` with a lighter band.
    static std::string PictureBytes(int width, int height, std::uint32_t top, std::uint32_t bottom);
    /// A short silent MPEG-4 clip of a bar sweeping across a coloured ground.
    static std::string ClipBytes();

private:
    ScriptedReply Serve(const std::string& id);
    ScriptedReply ServeByHash(const ReceivedRequest& request);

    LocalTestBackend& backend_;
    mutable std::mutex mutex_;
    std::map<std::string, Asset, std::less<>> assets_;
    std::map<std::string, bool, std::less<>> listed_;
    Json placements_ = Json::object();
    std::map<std::string, int, std::less<>> fetches_;
};

}  // namespace test_support
