// The flying icons of one reward request, from where the reward shows to the resource's counter.
// Declared only with what the popup factory calls; built with the reward work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "menus/ResourceType.h"

class ResourceCollectingMainMenu : public engine::Component {
public:
    static constexpr const char* kTemplateName = "ResourceCollectingMainMenu";

    /// Starts the flight of `counts` icons (screen pixels); a second call does nothing.
    virtual void Collect(ResourceType /*resourceType*/, int /*counts*/,
                         engine::Vector3 /*startPoint*/, engine::Vector3 /*endPoint*/,
                         float /*randomOfsetInStartPos*/) {}
};
