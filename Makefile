# The set-up commands. All of them build first and, when run as root, install the Debian
# packages the build and the tests need.
#   make run       builds zebo alone in build/ (warnings are not errors there) and demonstrates it
#   make test      builds everything in build-test/ with warnings as errors and runs every test,
#                  then again under ASan + UBSan in build-san/, then the case tables against
#                  the zebo of build/ (make test-build)
#   make install   installs zebo, its man page and its bash completion (PREFIX, DESTDIR)
#   make deb       a Debian package in build/
#   make fuzz      builds every fuzz target with clang and libFuzzer in build-fuzz/ and runs each
#                  for FUZZ_SECONDS (default 60); corpora and crash files go to FUZZ_DIR (default
#                  ~/.cache/zebo-fuzz), outside the source tree. FUZZ_ZIELE=reca,tit picks targets.
BUILD      ?= build
TEST_BUILD ?= build-test
SAN_BUILD  ?= build-san
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_BUILD ?= build-fuzz
FUZZ_DIR   ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/zebo-fuzz
FUZZ_SECONDS ?= 60
FUZZ_ZIELE ?=
PAKETE     := g++ cmake make ninja-build libgtest-dev libssl-dev openssl groff-base man-db \
              python3 dpkg-dev libasound2-dev libre2-dev librsvg2-bin libxml2-utils time mawk
# Only `make fuzz` needs these.
FUZZ_PAKETE := clang libclang-rt-dev cmake make ninja-build libssl-dev libasound2-dev libre2-dev \
               python3

# A fresh build folder is made for Ninja where it is installed: unlike make, it compiles a
# layer's files while the layers below it are still being linked. A folder that exists keeps
# the generator it was made with.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja))

.PHONY: all build run test test-plain test-san test-build bench install deb deps deps-fuzz fuzz konfiguriere clean

all: build

deps deps-fuzz:
	@fehlt=""; for p in $(if $(filter deps-fuzz,$@),$(FUZZ_PAKETE),$(PAKETE)); do \
	  dpkg -s $$p >/dev/null 2>&1 || fehlt="$$fehlt $$p"; done; \
	if [ -n "$$fehlt" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installiere:$$fehlt"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$fehlt; \
	  else echo "es fehlen Pakete:$$fehlt (als root: make $@)"; exit 1; fi; \
	fi

# The user's build: no tests, no warnings as errors. Configured on every call, so a build
# folder left by an older set-up gets these settings too.
konfiguriere: deps
	@cmake $(call generator,$(BUILD)) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DZEBO_DEVELOPER=OFF -DZEBO_TESTS=OFF >/dev/null

build: konfiguriere
	cmake --build $(BUILD) -j $(JOBS)

run: konfiguriere
	cmake --build $(BUILD) -j $(JOBS) --target zebo
	@sh examples/demo.sh $(BUILD)/zebo

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	cd $(BUILD) && cpack -G DEB

# ctest runs the tests side by side, one per core; the unit tests and the case tables are
# split into many entries for that (tests/ctest_teile.cmake).
TEST_KONFIGURATION = cmake $(call generator,$(TEST_BUILD)) -S . -B $(TEST_BUILD) \
  -DCMAKE_BUILD_TYPE=Release -DZEBO_DEVELOPER=ON -DZEBO_EINHEITEN=OFF -DZEBO_TESTS=ON \
  -DZEBO_KORPUSLAUF=$(if $(filter test,$(MAKECMDGOALS)),OFF,ON)

test-plain: deps
	$(TEST_KONFIGURATION)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The sanitized build is optimised a little (-O1, as the sanitizers' authors advise): its tests
# run several times faster than at -O0 and still report every fault with its line. The test
# programs are the plain build's (compiled once, without the sanitizers), linked with the
# sanitized code under test. What does not depend on the compilation (label "einmal") has run
# in the plain build; the fuzz corpora are replayed here, and in the plain build only when it
# runs alone (make test-plain).
test-san: deps
	$(TEST_KONFIGURATION)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target unit_objekte cli_tests
	cmake $(call generator,$(SAN_BUILD)) -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DZEBO_DEVELOPER=ON -DZEBO_TESTS=ON -DZEBO_SANITIZE=address,undefined \
	  -DZEBO_TESTPROGRAMME=$(abspath $(TEST_BUILD))
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE einmal

# The case tables once more, against the zebo that ships: build/zebo as `make run` and the
# package make it (compiled in batches, the C++ runtime linked in), run by the plain build's
# case runner; ZEBO_PRUEFLING gives ctest the zebo to start (tests/ctest_teile.cmake).
test-build: konfiguriere
	cmake --build $(BUILD) -j $(JOBS) --target zebo
	$(TEST_KONFIGURATION)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target cli_tests
	cd $(TEST_BUILD) && ZEBO_PRUEFLING=$(abspath $(BUILD))/zebo ctest --output-on-failure \
	  -j $(JOBS) -L fall

test: test-plain test-san test-build

bench: konfiguriere
	cmake --build $(BUILD) -j $(JOBS) --target zebo bench_gen
	sh bench/run.sh $(BUILD)

fuzz: deps-fuzz
	cmake $(call generator,$(FUZZ_BUILD)) -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Release -DZEBO_FUZZ=ON -DZEBO_TESTS=OFF -DZEBO_DEVELOPER=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_ziele
	sh fuzz/laufen.sh $(FUZZ_BUILD) "$(FUZZ_DIR)" $(FUZZ_SECONDS) "$(FUZZ_ZIELE)"

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
