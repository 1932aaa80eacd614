#include "base/dialog_service.h"

namespace vx {
namespace {

void collect(const MenuItem& item, std::vector<const MenuItem*>& out) {
    for (const MenuItem& child : item.children) {
        if (child.tag) out.push_back(&child);
        collect(child, out);
    }
}

}  // namespace

std::vector<const MenuItem*> MenuItem::valueItems() const {
    std::vector<const MenuItem*> out;
    collect(*this, out);
    return out;
}

}  // namespace vx
