// The build's store identity. Declared only with the sign the root object checks at wake; the
// rest comes with the start-up checks work.
#pragma once

#include <string_view>

struct StoreIdentity {
    /// The store this build is for, as the backend knows it.
    static constexpr std::string_view StoreSign = "m";
};
