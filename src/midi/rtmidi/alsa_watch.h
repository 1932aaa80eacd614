#pragma once
// A sequencer client of the back end's own on ALSA, subscribed to the
// system's announce port: it hears clients and ports come and go and
// subscriptions made or removed, which RtMidi never tells. The events are
// read on a thread of the watch's own, which counts the exits and only marks
// a change and calls `changed` when none was marked; the main thread takes
// the mark, and asks it which subscriptions our ports have, removes one, and
// who holds an endpoint.
//
// Every copy of the editor opens its clients under the same names, which the
// sequencer never makes unique: our ports are known by our clients' ids,
// taken from the sequencer's list as the clients open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// A sequencer client as the sequencer lists it: its id, its name, and the
// process (or thread) that opened it, -1 for the kernel's own.
struct SeqClient {
    int id = -1;
    std::string name;
    int opener = -1;
};
// The id of the one client named `name` opened by one of `openers` that is
// in the list `after` and not in `before`; -1 when there is not exactly one.
int clientOpenedBetween(const std::vector<SeqClient>& before, const std::vector<SeqClient>& after,
                        const std::string& name, const std::vector<int>& openers);

// A port subscribed with an endpoint: its address and its name.
struct SeqPort {
    int client = -1;
    int port = -1;
    std::string name;
};
// Which of `subscribers` is the port named `port` of client `client`, our
// own; null for none. Another copy's port has our port's names, never its id.
const SeqPort* ownSubscriber(const std::vector<SeqPort>& subscribers, int client, const std::string& port);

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

    // Every client the sequencer has now; none while closed.
    std::vector<SeqClient> clients();
    // What the sequencer names as the opener of a client the calling thread
    // opens: the process, or the thread itself.
    static std::vector<int> openersHere();

    // Whether the port RtMidi lists as `endpoint` ("client:port C:P") is
    // subscribed with the port named `port` of the client whose id is
    // `client`, whoever subscribed them: from that port when `toEndpoint`,
    // else to it. The sequencer drops a port's subscriptions when the port
    // goes; one back at the same address has none.
    bool subscribed(const std::string& endpoint, bool toEndpoint, int client, const std::string& port);
    // Removes that subscription, whoever made it; true when there was one.
    bool unsubscribe(const std::string& endpoint, bool toEndpoint, int client, const std::string& port);
    // Who holds the address of the port RtMidi lists as `endpoint`: the
    // address with the count of exits announced for it so far, which a new
    // client at the same address changes. Empty while no port is there.
    std::string holder(const std::string& endpoint);

private:
    struct Client;
    std::unique_ptr<Client> client_;
};

}  // namespace vx
