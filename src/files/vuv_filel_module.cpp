#include "files/vuv_filel_module.h"

#include <algorithm>

namespace vx::VUV_FileL_Module {
namespace {

constexpr std::size_t kEndSearchFrom = 14;

template <class Seq>
Seq cutSection(const Seq& startMarker, const Seq& endMarker, const Seq& data) {
    if (startMarker.empty() || endMarker.empty()) return {};
    auto s = std::search(data.begin(), data.end(), startMarker.begin(), startMarker.end());
    if (s == data.end() || data.size() <= kEndSearchFrom) return {};
    auto e = std::search(data.begin() + kEndSearchFrom, data.end(), endMarker.begin(), endMarker.end());
    if (e == data.end() || e <= s) return {};
    auto first = s + static_cast<std::ptrdiff_t>(startMarker.size());
    if (first >= e) return {};  // the markers overlap or touch: nothing between them
    return Seq(first, e);
}

}  // namespace

Bytes GET_DATA_FROM_FILE(const Bytes& startMarker, const Bytes& endMarker, const Bytes& data) {
    return cutSection(startMarker, endMarker, data);
}

std::string GET_DATA_FROM_FILE(const std::string& startMarker, const std::string& endMarker,
                               const std::string& data) {
    return cutSection(startMarker, endMarker, data);
}

}  // namespace vx::VUV_FileL_Module
