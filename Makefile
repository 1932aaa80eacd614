# Set-up and everyday commands. `make run`, `make test`, `make fuzz`,
# `make bench` and `make format` install what is missing first (as root
# through apt-get; otherwise they print the line to run).

# libclang-rt-14-dev holds clang's sanitizer and libFuzzer runtimes; clang only
# recommends it, so it is named here.
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev librtmidi-dev libgtest-dev libgmock-dev \
            jackd2 libjack-jackd2-dev libasound2-dev desktop-file-utils clang libclang-rt-14-dev libbenchmark-dev \
            clang-format python3
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Seconds each fuzz target runs: `make fuzz` (override for longer runs), and
# the short runs `make test` ends with, shorter still for the file readers'
# targets, which are many.
FUZZ_SECONDS ?= 60
FUZZ_READER_SECONDS ?= $(FUZZ_SECONDS)
FUZZ_TEST_SECONDS := 10
FUZZ_TEST_READER_SECONDS := 3

# The MIDI back end's JACK tests, run once more under ThreadSanitizer.
TSAN_TESTS := RtMidi*:JackServerLoss*
# The fuzz and ThreadSanitizer trees build while the JACK tests wait on the
# wire, under the idle scheduling class: a build then only gets a core that
# nothing else wants, so it never delays a JACK client's cycle or a test.
IDLE := $(shell command -v chrt >/dev/null 2>&1 && chrt --idle 0 true 2>/dev/null && echo "chrt --idle 0") nice -n 19

.PHONY: all deps build run test test-tsan tsan-build format fuzz fuzz-build fuzz-run idle-builds bench clean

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

# The format check comes first: it names every C++ file that is not formatted.
# Then the floor check: it names every include that climbs (ARCHITECTURE.md).
# The last line names every test ctest skipped, or says none was; with
# CI=true a JACK test that cannot run fails instead of skipping.
test: deps
	tools/format.sh --check
	python3 tools/check_floors.py
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)
	@start=$$(date +%s); \
	( $(IDLE) $(MAKE) --no-print-directory idle-builds FUZZ_SECONDS=$(FUZZ_TEST_SECONDS) \
	  FUZZ_READER_SECONDS=$(FUZZ_TEST_READER_SECONDS) > build/idle-builds.log 2>&1 ) & builds=$$!; \
	cd build/asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  ../../tools/with_jack_server.sh ctest --output-on-failure -j $(JOBS) --output-junit ctest-report.xml; \
	rc=$$?; echo "ctest took $$(( $$(date +%s) - start )) s"; \
	if ! wait $$builds; then echo "The fuzz or ThreadSanitizer build failed (build/idle-builds.log):"; \
	  tail -n 30 ../idle-builds.log; exit 1; fi; \
	echo "ctest and the builds beside it took $$(( $$(date +%s) - start )) s"; exit $$rc
	@if command -v clang++ >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=$(FUZZ_TEST_SECONDS) \
	    FUZZ_READER_SECONDS=$(FUZZ_TEST_READER_SECONDS); \
	else \
	  echo "clang not found: the fuzz targets were not run"; \
	fi
	$(MAKE) test-tsan
	@python3 tools/skipped_tests.py build/asan/ctest-report.xml tsan=build/tsan/tsan-report.xml

# Formats every C++ file of the project as .clang-format says.
format: deps
	tools/format.sh

fuzz: deps
	@$(MAKE) --no-print-directory fuzz-run

# What `make test` builds beside its tests: the fuzz targets (with clang) and
# the ThreadSanitizer tree.
idle-builds:
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz-build; fi
	@$(MAKE) --no-print-directory tsan-build

# The libFuzzer targets, built with clang under ASan and UBSan, each run for
# FUZZ_SECONDS as a ctest entry; findings land in build/fuzz/fuzz/artifacts.
fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON \
	  -DVX_FUZZ=ON -DVX_BUILD_TESTS=OFF -DVX_FUZZ_SECONDS=$(FUZZ_SECONDS) \
	  -DVX_FUZZ_READER_SECONDS=$(FUZZ_READER_SECONDS)
	cmake --build build/fuzz --target vx_fuzz -j $(JOBS)

fuzz-run: fuzz-build
	cd build/fuzz && ctest -L fuzz --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF -DVX_BENCH=ON
	cmake --build build/bench --target vx_bench -j $(JOBS)
	./build/bench/bench/codec_bench
	./build/bench/bench/control_road_bench
	./build/bench/bench/generator_bench
	./build/bench/bench/genetics_list_bench
	./build/bench/bench/library_load_bench
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ./build/bench/bench/main_window_bench
	./build/bench/bench/start_up_bench

tsan-build:
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_THREAD_SANITIZE=ON
	cmake --build build/tsan -j $(JOBS) --target vx_jack_tests instrument_sim

test-tsan: deps tsan-build
	cd build/tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" \
	  ../../tools/with_jack_server.sh ./tests/vx_jack_tests --gtest_filter='$(TSAN_TESTS)' \
	  --gtest_output=xml:tsan-report.xml

clean:
	rm -rf build
