# The set-up commands. All of them build first and, when run as root, install the Debian
# packages the build and the tests need.
#   make run       builds zebo alone in build/ (warnings are not errors there) and demonstrates it
#   make test      builds everything in build-test/ with warnings as errors and runs every test,
#                  then again under ASan + UBSan in build-san/
#   make install   installs zebo, its man page and its bash completion (PREFIX, DESTDIR)
#   make deb       a Debian package in build/
BUILD      ?= build
TEST_BUILD ?= build-test
SAN_BUILD  ?= build-san
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PAKETE     := g++ cmake make libgtest-dev libssl-dev openssl groff-base man-db python3 dpkg-dev \
              libasound2-dev librsvg2-bin libxml2-utils

.PHONY: all build run test test-plain test-san bench install deb deps konfiguriere clean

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

# The user's build: no tests, no warnings as errors. Configured on every call, so a build
# folder left by an older set-up gets these settings too.
konfiguriere: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZEBO_DEVELOPER=OFF -DZEBO_TESTS=OFF >/dev/null

build: konfiguriere
	cmake --build $(BUILD) -j $(JOBS)

run: konfiguriere
	cmake --build $(BUILD) -j $(JOBS) --target zebo
	@sh examples/demo.sh $(BUILD)/zebo

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	cd $(BUILD) && cpack -G DEB

test-plain: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Release -DZEBO_DEVELOPER=ON -DZEBO_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure

test-san: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZEBO_DEVELOPER=ON -DZEBO_TESTS=ON \
	  -DZEBO_SANITIZE=address,undefined
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure

test: test-plain test-san

bench: konfiguriere
	cmake --build $(BUILD) -j $(JOBS) --target zebo bench_gen
	sh bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(SAN_BUILD)
