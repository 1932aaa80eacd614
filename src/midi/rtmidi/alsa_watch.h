#pragma once
// A sequencer client of the back end's own on ALSA, subscribed to the
// system's announce port: it hears clients and ports come and go and
// subscriptions made or removed, which RtMidi never tells. The events are
// read on a thread of the watch's own, which counts the exits and only marks
// a change and calls `changed` when none was marked; the main thread takes
// the mark, and asks it which subscriptions our ports have, removes one, and
// who holds an endpoint.
#include <functional>
#include <memory>
#include <string>

namespace vx {

class AlsaWatch {
public:
    AlsaWatch();
    ~AlsaWatch();
    AlsaWatch(const AlsaWatch&) = delete;
    AlsaWatch& operator=(const AlsaWatch&) = delete;

    // `changed` is called on the watch's thread. False, with the reason in
    // `why`, when the sequencer refuses the client or the subscription.
    bool open(std::function<void()> changed, std::string* why = nullptr);
    // Returns once the thread has ended, so `changed` runs no more.
    void close();
    bool isOpen() const;

    // True when a client or port came or went, or a subscription was made or
    // removed, since the last take.
    bool takeChange();

    // Whether the port RtMidi lists as `endpoint` ("client:port C:P") is
    // subscribed with the port named `port` of a client named `client`, whoever
    // subscribed them: from that port when `toEndpoint`, else to it. The
    // sequencer drops a port's subscriptions when the port goes; one back at
    // the same address has none.
    bool subscribed(const std::string& endpoint, bool toEndpoint, const std::string& client, const std::string& port);
    // Removes that subscription, whoever made it; true when there was one.
    bool unsubscribe(const std::string& endpoint, bool toEndpoint, const std::string& client, const std::string& port);
    // Who holds the address of the port RtMidi lists as `endpoint`: the
    // address with the count of exits announced for it so far, which a new
    // client at the same address changes. Empty while no port is there.
    std::string holder(const std::string& endpoint);

private:
    struct Client;
    std::unique_ptr<Client> client_;
};

}  // namespace vx
