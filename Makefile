# Petal Town: `make run` builds the game alone and starts it, `make test` builds everything and runs every test.
# Both first install any missing Debian package (scripts/install-deps).
#   make test SANITIZE=ON   the tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench              the benchmarks, in a Release build, and petaltown-server beside nginx under wrk
#   make run ARGS="..."     passes options to petaltown (e.g. --frames 120 --data-dir /tmp/pt)

BUILD_TYPE ?= Debug
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
ARGS ?=

# cmake --build runs make again inside this one; its "Entering directory" lines say nothing a player needs.
MAKEFLAGS += --no-print-directory

ifeq ($(SANITIZE),ON)
BUILD_DIR ?= build-sanitize
else
BUILD_DIR ?= build
endif
BENCH_DIR ?= build-release

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

# A fresh build folder is made for Ninja (it caps the links that run together); one made before keeps its generator.
GENERATOR = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(call GENERATOR,$(BUILD_DIR)) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSANITIZE=$(SANITIZE) > /dev/null
	@if [ "$(BUILD_DIR)" = "build" ]; then ln -sf build/compile_commands.json compile_commands.json; fi

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

# Only the game and what it needs: the tests and benchmarks wait for `make test` and `make bench`.
run: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target petaltown
	$(BUILD_DIR)/app/petaltown $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# The developer tools are on in the bench build for the scripted player's run, the last figure printed.
bench: deps
	@cmake -S . -B $(BENCH_DIR) $(call GENERATOR,$(BENCH_DIR)) -DCMAKE_BUILD_TYPE=Release -DPETALTOWN_TESTS=OFF -DPETALTOWN_DEV_TOOLS=ON > /dev/null
	@cmake --build $(BENCH_DIR) -j$(JOBS) --target petaltown_bench petaltown-server petaltown
	$(BENCH_DIR)/bench/petaltown_bench
	bench/server_side_by_side.py $(BENCH_DIR)/server/petaltown-server
	-@$(BENCH_DIR)/app/petaltown --autoplay

clean:
	rm -rf build build-sanitize build-release compile_commands.json
