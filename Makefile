# Lumtrax: `make` builds, `make run` starts the editor, `make test` runs every test,
# `make install` installs under PREFIX, `make package` builds the Debian package,
# `make translations` gathers the interface's texts into translations/lumtrax_en.ts.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local

.PHONY: all deps build run test bench asan format clean install package translations

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "make run: no display available (DISPLAY is not set); try: xvfb-run -a $(BUILD)/lumtrax"; \
	    exit 1; \
	fi
	$(BUILD)/lumtrax

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# DESTDIR, when set, is honoured (a staging folder for packagers).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# build/lumtrax_VERSION_ARCH.deb, installed under /usr.
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake

translations: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target update_translations

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# The same tests with AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@scripts/install-deps.sh
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLUMTRAX_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan
