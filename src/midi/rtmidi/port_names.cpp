#include "midi/rtmidi/port_names.h"

#include <cctype>

namespace vx {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Index of the first of the trailing digits of s up to end, or end when none.
std::size_t digitsBefore(const std::string& s, std::size_t end) {
    std::size_t i = end;
    while (i > 0 && isDigit(s[i - 1])) --i;
    return i;
}

// Removes " <digits>:<digits>" (ALSA) or " <digits>" (WinMM) at the end.
std::string stripSuffix(const std::string& s, bool withColon) {
    std::size_t i = digitsBefore(s, s.size());
    if (i == s.size()) return s;
    if (withColon) {
        if (i == 0 || s[i - 1] != ':') return s;
        std::size_t j = digitsBefore(s, i - 1);
        if (j == i - 1) return s;
        i = j;
    }
    if (i == 0 || s[i - 1] != ' ') return s;
    return s.substr(0, i - 1);
}

// Whether the port name belongs to the client: "client:port", on JACK also
// "client-NN:port" (JACK names a client whose name is taken "name-01",
// "name-02"...: a second editor's).
bool isPortOf(const std::string& name, const std::string& client, PortNameStyle style) {
    if (name.compare(0, client.size(), client) != 0) return false;
    std::size_t at = client.size();
    if (style == PortNameStyle::Jack && name.size() > at && name[at] == '-') {
        std::size_t end = at + 1;
        while (end < name.size() && isDigit(name[end])) ++end;
        if (end - at > 2) at = end;
    }
    return name.size() > at && name[at] == ':';
}

}  // namespace

std::optional<std::string> listedPortName(const std::string& raw, PortNameStyle style, const std::string& ownClient) {
    std::string name = raw;
    switch (style) {
        case PortNameStyle::Alsa:
            name = stripSuffix(raw, true);
            break;
        case PortNameStyle::WinMM:
            name = stripSuffix(raw, false);
            break;
        case PortNameStyle::Jack:
        case PortNameStyle::Plain:
            break;
    }
    if (!ownClient.empty() && (style == PortNameStyle::Alsa || style == PortNameStyle::Jack))
        for (const std::string& client : {ownClient, inputClientName(ownClient)})
            if (isPortOf(name, client, style)) return std::nullopt;
    if (name.empty()) return std::string(":");
    return name;
}

}  // namespace vx
