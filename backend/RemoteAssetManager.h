// The remote asset service. Declared only with what the applied configuration hands over and the
// home screen's event card asks for; built with the remote asset work.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

class RemoteAssetManager : public engine::Component {
public:
    static inline engine::Ref<RemoteAssetManager> Instance;

    /// Merges the reply's "assets" entries into the manifest.
    virtual void MergeManifest(const nlohmann::ordered_json& /*assets*/) {}
    /// Replaces the placement table from the whole reply's "asset_placements".
    virtual void ApplyAssetPlacementsFromResponse(const nlohmann::ordered_json& /*reply*/) {}
    /// Deletes cached files the whole reply no longer references.
    virtual void GarbageCollectAfterSuccessfulConfigSync(const nlohmann::ordered_json& /*reply*/) {}
    /// Puts the asset's picture on the image once it is at hand.
    virtual void ApplyToImage(std::string_view /*assetId*/, engine::ui::Image* /*image*/) {}
};
