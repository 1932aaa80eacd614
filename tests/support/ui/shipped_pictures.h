#pragma once
// The skin pictures the project ships, for one test: the source tree's
// resources folder, with no picture kept from before; the previous folder
// is put back and the kept pictures forgotten when it goes.
#include <filesystem>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"

namespace vx::test {

class ShippedPictures {
public:
    ShippedPictures() : saved_(resourcesFolder()) {
        setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
        SkinPictures::resetAll();
    }
    ~ShippedPictures() {
        SkinPictures::resetAll();
        setResourcesFolder(saved_);
    }
    ShippedPictures(const ShippedPictures&) = delete;
    ShippedPictures& operator=(const ShippedPictures&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace vx::test
