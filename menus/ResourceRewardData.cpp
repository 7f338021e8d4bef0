// Icon counts of reward lines.
#include "menus/ResourceRewardData.h"

#include <algorithm>

namespace {
// More icons than this for a large amount only crowd the stream.
constexpr int kMostIconsForAnAmount = 20;
}  // namespace

ResourceRewardData::ResourceRewardData(::ResourceType resourceType, int amount, int visualItemCount,
                                       float randomOffsetInStartPos)
    : ResourceType(resourceType),
      Amount(amount),
      VisualItemCount(visualItemCount > 0 ? visualItemCount
                                          : std::clamp(amount, 1, kMostIconsForAnAmount)),
      RandomOffsetInStartPos(randomOffsetInStartPos) {}
