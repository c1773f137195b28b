#pragma once

#include <string>

namespace pf::crosspromo {

// One in-house advertisement: the promoted app and its picture once downloaded.
struct InHouseAdsData {
    // The name the picture is registered under in the sprite registry; empty until it arrived.
    std::string sprite;
    // The picture's id, which is also the promoted app's store id.
    std::string appId;

    bool hasPicture() const { return !sprite.empty(); }
};

}  // namespace pf::crosspromo
