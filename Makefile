# The two set-up commands: `make run` and `make test`. Both build first and, when run as root,
# install the Debian packages the build needs.
BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PAKETE    := g++ cmake make libgtest-dev libssl-dev

.PHONY: all build run test test-plain test-san bench deps clean

all: build

deps:
	@fehlt=""; for p in $(PAKETE); do \
	  dpkg -s $$p >/dev/null 2>&1 || fehlt="$$fehlt $$p"; done; \
	if [ -n "$$fehlt" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installiere:$$fehlt"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$fehlt; \
	  else echo "es fehlen Pakete:$$fehlt (als root: make deps)"; exit 1; fi; \
	fi

$(BUILD)/Makefile: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh examples/demo.sh $(BUILD)/zebo

test-plain: build
	cd $(BUILD) && ctest --output-on-failure

test-san: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZEBO_SANITIZE=address,undefined
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure

test: test-plain test-san

bench: build
	sh bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
