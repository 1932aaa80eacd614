// Test tool: the simulated instrument as a process of its own on JACK. It opens
// one JACK client with the ports "<name>:MIDI In" and "<name>:MIDI Out",
// answers requests with dumps, stores the dumps it is sent, applies NRPN, and
// logs every event it gets with its arrival time (milliseconds since start).
//
//   instrument_sim --name NAME [--log FILE] [--chunk N] [--die-after-bytes K]
//                  [--reply-delay MS] [--lifetime S] [--activate-after MS]
//
// --chunk N sends each SysEx answer in events of N bytes, as a MIDI interface
// passes a long message on; --die-after-bytes K kills the process once K
// bytes of answers have gone out, wherever that falls in a message;
// --activate-after MS lets its client stand with its ports registered but
// not yet active for that long, as a program that loads in between.
//
// Once its ports are up it prints "source <port>", "destination <port>" and
// "ready". Commands on standard input, one a line, each answered "ok" or
// "error <why>":
//   send <hex bytes>        one event with exactly these bytes
//   nrpn <ch> <num> <val>   a knob turn: controllers 99, 98, 6, 38 as four events
//   silent 0|1              stop or resume answering
//   flood <n> <hex bytes>   sends n events with these bytes every JACK cycle
//                           (a keyboard's clock, a busy instrument); n 0 stops
//   quit
// It quits at the end of its input too, and after --lifetime seconds in any case.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/instrument_core.h"
#include "support/real_time_scheduler.h"

#if defined(VX_HAVE_JACK)
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

namespace {

using vx::Bytes;

struct Options {
    std::string name = "Doviz Desktop";
    std::string log;
    std::size_t chunk = 0;
    long long dieAfterBytes = -1;
    int replyDelayMs = 20;
    int lifetimeS = 300;
    int activateAfterMs = 0;
};

// Events cross between JACK's process thread and the main loop through two
// lock-free ring buffers, each event as a header and its bytes.
struct EventHeader {
    std::uint64_t timeUs;
    std::uint32_t size;
};

class JackPorts {
public:
    ~JackPorts() { close(); }

    bool open(const std::string& name, int activateAfterMs, std::string& why) {
        jack_status_t status{};
        client_ = jack_client_open(name.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackUseExactName),
                                   &status);
        if (!client_) {
            why = (status & JackNameNotUnique) ? "the name is taken" : "no JACK server answers";
            return false;
        }
        in_ = jack_port_register(client_, "MIDI In", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out_ = jack_port_register(client_, "MIDI Out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        toJack_ = jack_ringbuffer_create(1 << 20);
        fromJack_ = jack_ringbuffer_create(1 << 22);
        if (!in_ || !out_ || !toJack_ || !fromJack_) {
            why = "the ports could not be made";
            return false;
        }
        jack_set_process_callback(client_, &JackPorts::process, this);
        std::this_thread::sleep_for(std::chrono::milliseconds(activateAfterMs));
        if (jack_activate(client_) != 0) {
            why = "the client could not be activated";
            return false;
        }
        return true;
    }

    void close() {
        if (client_) jack_client_close(client_);
        client_ = nullptr;
        if (toJack_) jack_ringbuffer_free(toJack_);
        if (fromJack_) jack_ringbuffer_free(fromJack_);
        toJack_ = fromJack_ = nullptr;
    }

    std::string sourceName() const { return jack_port_name(out_); }
    std::string destinationName() const { return jack_port_name(in_); }
    std::uint64_t nowUs() const { return jack_get_time(); }

    // Queues one event; false when the queue is full.
    bool send(const Bytes& event) {
        if (event.empty()) return true;
        EventHeader h{0, static_cast<std::uint32_t>(event.size())};
        if (jack_ringbuffer_write_space(toJack_) < sizeof h + event.size()) return false;
        jack_ringbuffer_write(toJack_, reinterpret_cast<const char*>(&h), sizeof h);
        jack_ringbuffer_write(toJack_, reinterpret_cast<const char*>(event.data()), event.size());
        return true;
    }

    bool drained() const { return jack_ringbuffer_read_space(toJack_) == 0; }

    // The event the flood repeats is set while no flood runs.
    bool flood(int count, const Bytes& event) {
        floodCount_.store(0, std::memory_order_release);
        if (count <= 0) return true;
        if (event.empty() || event.size() > sizeof floodEvent_) return false;
        std::copy(event.begin(), event.end(), floodEvent_);
        floodSize_ = event.size();
        floodCount_.store(count, std::memory_order_release);
        return true;
    }

    // The events that arrived since the last call, with JACK's time of arrival.
    void take(std::vector<std::pair<std::uint64_t, Bytes>>& out) {
        EventHeader h{};
        while (jack_ringbuffer_peek(fromJack_, reinterpret_cast<char*>(&h), sizeof h) == sizeof h &&
               jack_ringbuffer_read_space(fromJack_) >= sizeof h + h.size) {
            jack_ringbuffer_read_advance(fromJack_, sizeof h);
            Bytes bytes(h.size);
            jack_ringbuffer_read(fromJack_, reinterpret_cast<char*>(bytes.data()), h.size);
            out.emplace_back(h.timeUs, std::move(bytes));
        }
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<JackPorts*>(arg);
        const jack_nframes_t start = jack_last_frame_time(self->client_);

        void* in = jack_port_get_buffer(self->in_, frames);
        const jack_nframes_t count = jack_midi_get_event_count(in);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t e;
            if (jack_midi_event_get(&e, in, i) != 0) continue;
            EventHeader h{jack_frames_to_time(self->client_, start + e.time), static_cast<std::uint32_t>(e.size)};
            if (jack_ringbuffer_write_space(self->fromJack_) < sizeof h + e.size) continue;  // main loop stuck
            jack_ringbuffer_write(self->fromJack_, reinterpret_cast<const char*>(&h), sizeof h);
            jack_ringbuffer_write(self->fromJack_, reinterpret_cast<const char*>(e.buffer), e.size);
        }

        // As many whole events as the port takes this cycle; the rest waits.
        void* out = jack_port_get_buffer(self->out_, frames);
        jack_midi_clear_buffer(out);
        EventHeader h{};
        while (jack_ringbuffer_peek(self->toJack_, reinterpret_cast<char*>(&h), sizeof h) == sizeof h &&
               jack_ringbuffer_read_space(self->toJack_) >= sizeof h + h.size &&
               jack_midi_max_event_size(out) >= h.size) {
            jack_midi_data_t* data = jack_midi_event_reserve(out, 0, h.size);
            if (!data) break;
            jack_ringbuffer_read_advance(self->toJack_, sizeof h);
            jack_ringbuffer_read(self->toJack_, reinterpret_cast<char*>(data), h.size);
        }
        const int flood = self->floodCount_.load(std::memory_order_acquire);
        for (int i = 0; i < flood; ++i) {
            jack_midi_data_t* data = jack_midi_event_reserve(out, 0, self->floodSize_);
            if (!data) break;
            std::copy(self->floodEvent_, self->floodEvent_ + self->floodSize_, data);
        }
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    jack_ringbuffer_t* toJack_ = nullptr;
    jack_ringbuffer_t* fromJack_ = nullptr;
    std::atomic<int> floodCount_{0};
    std::uint8_t floodEvent_[256] = {};
    std::size_t floodSize_ = 0;
};

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (a == "--name")
            o.name = v;
        else if (a == "--log")
            o.log = v;
        else if (a == "--chunk")
            o.chunk = std::stoul(v);
        else if (a == "--die-after-bytes")
            o.dieAfterBytes = std::stoll(v);
        else if (a == "--reply-delay")
            o.replyDelayMs = std::stoi(v);
        else if (a == "--lifetime")
            o.lifetimeS = std::stoi(v);
        else if (a == "--activate-after")
            o.activateAfterMs = std::stoi(v);
        else
            return false;
    }
    return !o.name.empty();
}

class Instrument {
public:
    Instrument(const Options& o, JackPorts& ports, vx::test::RealTimeScheduler& loop)
        : o_(o), ports_(ports), loop_(loop), started_(ports.nowUs()) {
        if (!o.log.empty()) log_ = std::fopen(o.log.c_str(), "w");
        loop_.repeating(1, [this] { intake(); });
    }
    ~Instrument() {
        if (log_) std::fclose(log_);
    }

    bool quit = false;

    void command(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        std::string rest;
        std::getline(in, rest);
        std::istringstream args(rest);
        auto bytes = vx::test::fromHex(rest);
        int ch = 0, num = 0, val = 0;
        if (verb == "send" && bytes && !bytes->empty()) {
            answer(ports_.send(*bytes));
        } else if (verb == "nrpn" && (args >> ch >> num >> val)) {
            bool ok = true;
            for (const Bytes& m : vx::test::InstrumentCore::nrpn(ch, num, val)) ok = ports_.send(m) && ok;
            answer(ok);
        } else if (verb == "flood" && (args >> num)) {
            std::string hex;
            std::getline(args, hex);
            auto event = vx::test::fromHex(hex);
            answer(num <= 0 ? ports_.flood(0, {}) : event && ports_.flood(num, *event));
        } else if (verb == "silent" && (args >> val)) {
            core_.silent = val != 0;
            answer(true);
        } else if (verb == "quit") {
            quit = true;
            answer(true);
        } else {
            std::printf("error unknown command: %s\n", line.c_str());
            std::fflush(stdout);
        }
    }

private:
    static void answer(bool ok) {
        std::printf(ok ? "ok\n" : "error the output queue is full\n");
        std::fflush(stdout);
    }

    void intake() {
        std::vector<std::pair<std::uint64_t, Bytes>> events;
        ports_.take(events);
        for (auto& [timeUs, bytes] : events) {
            if (log_) {
                double ms = static_cast<double>(static_cast<std::int64_t>(timeUs - started_)) / 1000.0;
                std::fprintf(log_, "%.3f %s\n", ms, vx::test::toHex(bytes).c_str());
            }
            for (Bytes& reply : core_.receive(bytes))
                loop_.singleShot(o_.replyDelayMs, [this, reply = std::move(reply)] { answerWith(reply); });
        }
        if (log_ && !events.empty()) std::fflush(log_);
    }

    void answerWith(const Bytes& message) {
        std::size_t piece = (o_.chunk > 0 && message.size() > o_.chunk) ? o_.chunk : message.size();
        for (std::size_t at = 0; at < message.size(); at += piece) {
            Bytes event(message.begin() + static_cast<std::ptrdiff_t>(at),
                        message.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, message.size())));
            if (o_.dieAfterBytes >= 0 && sent_ + static_cast<long long>(event.size()) > o_.dieAfterBytes) {
                event.resize(static_cast<std::size_t>(o_.dieAfterBytes - sent_));
                ports_.send(event);
                die();
            }
            sent_ += static_cast<long long>(event.size());
            ports_.send(event);
        }
    }

    // Once what was queued has reached JACK, as a pulled plug would.
    void die() {
        for (int i = 0; i < 2000 && !ports_.drained(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // one more cycle
        std::raise(SIGKILL);
    }

    const Options& o_;
    JackPorts& ports_;
    vx::test::RealTimeScheduler& loop_;
    vx::test::InstrumentCore core_;
    std::uint64_t started_;
    std::FILE* log_ = nullptr;
    long long sent_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!parseArgs(argc, argv, o)) throw std::invalid_argument("usage");
    } catch (const std::exception&) {
        std::fprintf(stderr,
                     "usage: instrument_sim --name NAME [--log FILE] [--chunk N] [--die-after-bytes K] "
                     "[--reply-delay MS] [--lifetime S] [--activate-after MS]\n");
        return 2;
    }
    JackPorts ports;
    std::string why;
    if (!ports.open(o.name, o.activateAfterMs, why)) {
        std::printf("error %s\n", why.c_str());
        return 1;
    }
    vx::test::RealTimeScheduler loop;
    Instrument instrument(o, ports, loop);
    std::printf("source %s\ndestination %s\nready\n", ports.sourceName().c_str(), ports.destinationName().c_str());
    std::fflush(stdout);

    // Standard input is read on a thread of its own; its lines go to the loop.
    std::thread([&loop, &instrument] {
        std::string line;
        while (std::getline(std::cin, line)) loop.post([&instrument, line] { instrument.command(line); });
        loop.post([&instrument] { instrument.quit = true; });
    }).detach();

    loop.runUntil([&] { return instrument.quit; }, o.lifetimeS * 1000);
    ports.close();
    std::fflush(stdout);
    std::_Exit(0);  // the reader thread may still sit in a read
}

#else

int main() {
    std::printf("error built without JACK\n");
    return 1;
}

#endif
