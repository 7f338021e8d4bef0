// Serving and listing the simulated remote assets.
#include "tests/support/SimulatedAssets.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "engine/storage/DataFolder.h"
#include "engine/video/VideoEncoder.h"
#include "tests/support/BackendProtocolFake.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

/// A file name in the system's temporary folder that no other process uses.
fs::path ScratchFile(std::string_view name) {
    // The process id separates test processes running in parallel. Within one process the same
    // name gives the same path, so a file must be read and removed before the name is used again.
    return fs::temp_directory_path() / ("sim-assets-" + std::to_string(::getpid()) + "-" + std::string(name));
}

// A file that cannot be read gives an empty string instead of an error.
std::string ReadAndRemove(const fs::path& file) {
    std::string bytes = engine::ReadFile(file).value_or("");
    fs::remove(file);
    return bytes;
}

// Blends two 0xRRGGBB colours channel by channel, with `t` from 0 (all `a`) to 1 (all `b`).
// Halfway between 0x2F and 0xCD, 47 and 205, a channel becomes 126. The result is opaque.
SDL_Color Mix(std::uint32_t a, std::uint32_t b, float t) {
    const auto channel = [&](int shift) {
        const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<Uint8>(x + (y - x) * t);
    };
    return {channel(16), channel(8), channel(0), 255};
}

}  // namespace

SimulatedAssets::SimulatedAssets(LocalTestBackend& backend) : backend_(backend) {
    // The route keeps `this`, so this object must stay alive as long as the backend can still
    // receive requests for it.
    backend_.Route("/v2/asset.php", [this](const ReceivedRequest& r) { return ServeByHash(r); });
}

void SimulatedAssets::Add(Asset asset) {
    // The id and path are taken first because the asset is moved into the map below.
    const std::string id = asset.id;
    const std::string path = "/assets/" + id + "." + asset.ext;
    {
        std::lock_guard lock(mutex_);
        listed_[id] = true;
        assets_[id] = std::move(asset);
    }
    // The route holds only the id and looks the asset up per request, so adding the same id again
    // changes what is served here.
    backend_.Route(path, [this, id](const ReceivedRequest&) { return Serve(id); });
}

// Takes the asset out of the listing and blanks the placements that show it. Its bytes and routes
// remain, so a client that still knows the address can fetch it. Adding it again lists it, but its
// placements stay blank until Place is called.
void SimulatedAssets::Drop(std::string_view id) {
    std::lock_guard lock(mutex_);
    listed_[std::string(id)] = false;
    for (auto& [place, value] : placements_.items())
        if (value["asset_id"] == id) value["asset_id"] = "";
}

// The asset id is not checked, so a placement can name an asset that was never added.
void SimulatedAssets::Place(std::string placementId, std::string assetId) {
    std::lock_guard lock(mutex_);
    placements_[placementId] = {{"asset_id", assetId}};
}

std::string SimulatedAssets::HashOf(std::string_view id) const {
    std::lock_guard lock(mutex_);
    // The id must have been added before; the search result is used without a check.
    const Asset& asset = assets_.find(id)->second;
    // A hash set by the test takes precedence over the real one, which lets the listing announce a
    // hash the bytes do not have.
    return asset.hash.value_or(Sha256Hex(asset.bytes));
}

void SimulatedAssets::AttachTo(Json& reply) const {
    Json assets = Json::array();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, asset] : assets_) {
            // Add fills `listed_` together with `assets_`, so at() finds an entry for each asset.
            if (!listed_.at(id)) continue;
            Json entry{{"id", id},
                       {"hash", asset.hash.value_or(Sha256Hex(asset.bytes))},
                       {"ext", asset.ext},
                       {"size", asset.announcedSize.value_or(static_cast<std::int64_t>(asset.bytes.size()))}};
            if (!asset.kind.empty()) entry["kind"] = asset.kind;
            // An entry without a "url" leaves the client the lookup by hash and extension at
            // "/v2/asset.php".
            if (asset.ownUrl) entry["url"] = backend_.Url("/assets/" + id + "." + asset.ext);
            assets.push_back(std::move(entry));
        }
        reply["asset_placements"] = placements_;
    }
    // Replaces any earlier list in the reply; with nothing listed it is an empty array, not a
    // missing field.
    reply["assets"] = std::move(assets);
}

// Counts fetches through both routes, since ServeByHash also ends in Serve. Lookups that end in
// 404 are not counted.
int SimulatedAssets::Fetches(std::string_view id) const {
    std::lock_guard lock(mutex_);
    const auto it = fetches_.find(id);
    return it == fetches_.end() ? 0 : it->second;
}

ScriptedReply SimulatedAssets::Serve(const std::string& id) {
    std::lock_guard lock(mutex_);
    const Asset& asset = assets_.at(id);
    ++fetches_[id];
    ScriptedReply reply;
    reply.body = asset.bytes;
    reply.contentType = asset.kind == "video" ? "video/mp4" : "image/png";
    // The backend does the waiting after this method has returned, so a slow asset does not hold
    // the lock.
    reply.delaySeconds = asset.delaySeconds;
    return reply;
}

// Finds an asset by the query's "h" (the announced hash) and "e" (the extension), which must both
// match. Dropped assets are still found, and when several match, the last one in map order is
// served.
ScriptedReply SimulatedAssets::ServeByHash(const ReceivedRequest& request) {
    std::string hash, ext;
    for (const auto& [name, value] : request.query) {
        if (name == "h") hash = value;
        if (name == "e") ext = value;
    }
    std::string found;
    {
        // The lock ends with this block because Serve takes the same mutex again.
        std::lock_guard lock(mutex_);
        for (const auto& [id, asset] : assets_)
            if (asset.ext == ext && asset.hash.value_or(Sha256Hex(asset.bytes)) == hash) found = id;
    }
    if (found.empty()) return TextReply(404, "no such asset");
    return Serve(found);
}

void SimulatedAssets::AddStandardSet() {
    Add({.id = "sky", .kind = "image", .bytes = PictureBytes(640, 360, 0x2F7FD0, 0xCDEBFF)});
    // Has no address of its own in the listing, so it exercises the fetch by hash.
    Add({.id = "home", .bytes = PictureBytes(552, 120, 0xE0662E, 0xFFC845), .ownUrl = false});
    Add({.id = "clip", .ext = "mp4", .bytes = ClipBytes()});
    // Hash and size agree with these bytes, so the failure only appears when they are decoded as a
    // picture.
    Add({.id = "broken", .bytes = "this is not a picture"});
    // Announces 1000 bytes but delivers 4096.
    Add({.id = "oversized", .bytes = std::string(4096, 'x'), .announcedSize = 1000});
    Place("splash", "sky");
    Place("home_banner", "home");
    Place("home_video", "clip");
}

// The 32 digest bytes become 64 lowercase hex digits, high half first: 0xAF is written "af".
std::string SimulatedAssets::Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

// Draws a vertical gradient from `top` to `bottom` and returns it as PNG bytes. The height must be
// at least 2, because the last row's index divides the row number.
std::string SimulatedAssets::PictureBytes(int width, int height, std::uint32_t top,
                                          std::uint32_t bottom) {
    engine::render::Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);
        // A lighter band across the middle tells the server's picture from any template's.
        const bool band = y > height * 2 / 5 && y < height * 3 / 5;
        const SDL_Color colour = Mix(top, band ? 0xFFFFFF : bottom, band ? 0.35f : t);
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
    }
    const fs::path file = ScratchFile("picture.png");
    picture.SavePng(file);
    return ReadAndRemove(file);
}

std::string SimulatedAssets::ClipBytes() {
    // Encoded once, on the first call; later calls return the same bytes, so the clip's hash stays
    // the same within a run.
    static const std::string bytes = [] {
        constexpr int kWidth = 160, kHeight = 60, kFrames = 20;
        const fs::path file = ScratchFile("clip.mp4");
        {
            engine::video::VideoEncoder encoder(
                file, {.width = kWidth, .height = kHeight, .rateNumerator = 10});
            for (int k = 0; k < kFrames; ++k) {
                engine::render::Image picture(kWidth, kHeight);
                // Moves the 24-pixel bar from the left edge to the right: picture 0 puts it at 0,
                // picture 1 at 136 / 19 = 7 and picture 19 at 136, where it ends at the width of
                // 160.
                const int barLeft = k * (kWidth - 24) / (kFrames - 1);
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        picture.SetPixel(x, y, x >= barLeft && x < barLeft + 24
                                                   ? SDL_Color{250, 200, 40, 255}
                                                   : SDL_Color{30, 110, 170, 255});
                encoder.AddPicture(picture);
            }
            // The encoder is finished and destroyed before the file is read back, so the bytes are
            // those of a completed clip.
            encoder.Finish();
        }
        return ReadAndRemove(file);
    }();
    return bytes;
}

}  // namespace test_support
