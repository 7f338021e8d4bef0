// The two records every reward speaks: one line of a reward (what was granted and how many icons
// show it) and one flight of icons towards a counter.
#pragma once

#include "engine/core/Vector.h"
#include "menus/ResourceType.h"

/// One line of a reward popup.
struct ResourceRewardData {
    /// The icon count when `visualItemCount` is positive; otherwise the amount, 1 to 20 icons.
    ResourceRewardData(::ResourceType resourceType, int amount, int visualItemCount,
                       float randomOffsetInStartPos);

    ::ResourceType ResourceType;
    int Amount;
    int VisualItemCount;
    /// The largest random shift of each icon's start on each axis, in menu world units.
    float RandomOffsetInStartPos;
};

/// One flight of icons. The points are screen pixels (UI space), like every position the
/// counters and popups give; the start offset stays in menu world units (menu_points).
struct ResourceCollectAnimationRequest {
    ::ResourceType ResourceType;
    int VisualItemCount;
    engine::Vector3 StartPoint;
    engine::Vector3 EndPoint;
    float RandomOffsetInStartPos;
};
