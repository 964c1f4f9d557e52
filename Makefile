# Tumbrix: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages the build needs when they are missing.

PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

# Packages for building, testing (the JDK builds and runs the phone library's bridge test) and the
# windowed end-to-end test.
BUILD_PACKAGES := cmake ninja-build g++ pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  nlohmann-json3-dev libpugixml-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev \
  openjdk-17-jdk-headless \
  xvfb xauth xdotool desktop-file-utils appstream
# Extra packages for the sanitizer preset and the fuzz targets.
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Extra packages for regenerating the assets (`make assets`).
ASSET_PACKAGES := python3 python3-pil python3-numpy lame sox \
  fonts-dejavu-core fonts-liberation2 fonts-open-sans fonts-roboto fonts-comfortaa fonts-lobster

.PHONY: all deps build run test bench asan fuzz-build fuzz soak assets gallery format clean

all: build

deps:
	@tools/install-packages.sh $(BUILD_PACKAGES)

$(BUILD)/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the libraries it links; the tests and benchmarks wait for `make test`.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tumbrix
	$(BUILD)/app/tumbrix $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

asan:
	@tools/install-packages.sh $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	cmake --preset asan
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz-build: asan

# Every fuzz target from its seed corpus for FUZZ_SECONDS (default 300) each, FUZZ_JOBS (default 4)
# at once, on the sanitizer build; findings go to build/asan/fuzz-findings/.
fuzz:
	@tools/install-packages.sh $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	cmake --preset asan
	cmake --build build/asan -j $(JOBS)
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy tools/fuzz.sh build/asan

# The bot soak over every mode and the menus and the kill test of the real program, each for
# SOAK_SECONDS on the sanitizer build (`make test` runs a few seconds of both).
SOAK_SECONDS ?= 300
soak:
	@tools/install-packages.sh $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	cmake --preset asan
	cmake --build build/asan -j $(JOBS) --target tumbrix soak_tests
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TUMBRIX_SOAK_SECONDS=$(SOAK_SECONDS) \
	  build/asan/tests/e2e/soak_tests

assets:
	@tools/install-packages.sh $(ASSET_PACKAGES)
	/usr/bin/python3 tools/assets/generate.py
	/usr/bin/python3 tools/assets/icons.py

# Every screen in every theme at 432x768, 1080x1920 and 720x1280 with the text at 150 %, as contact
# sheets under build/gallery/ (one per theme and size).
gallery: build
	@tools/install-packages.sh python3 python3-pil
	/usr/bin/python3 tools/gallery.py --build $(BUILD) --jobs $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
