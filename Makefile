# Set-up and everyday commands. `make run` and `make test` install what is
# missing first (as root through apt-get; otherwise they print the line to run).

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev librtmidi-dev libgtest-dev libgmock-dev \
            jackd2 libjack-jackd2-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# The MIDI back end's JACK tests, run once more under ThreadSanitizer.
TSAN_TESTS := RtMidi*:JackServerLoss*

.PHONY: all deps build run test test-tsan clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    echo "jackd2 jackd/tweak_rt_limits boolean false" | debconf-set-selections 2>/dev/null; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/vexaloom

test: deps
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)
	cd build/asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  ../../tools/with_jack_server.sh ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-tsan

test-tsan: deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_THREAD_SANITIZE=ON
	cmake --build build/tsan -j $(JOBS) --target vx_jack_tests instrument_sim
	cd build/tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" \
	  ../../tools/with_jack_server.sh ./tests/vx_jack_tests --gtest_filter='$(TSAN_TESTS)'

clean:
	rm -rf build
