/*
 * Turns 16 random bytes into an id of 32 hex digits.
 */
#include "ads/domain/AdDecision.h"

#include "engine/crypto/Aes.h"

namespace Ads::Domain {

std::string NewAdGuid() { return engine::crypto::RandomHex(16); }

}  // namespace Ads::Domain
