# Thin wrappers over the CMake presets. PRESET is release, debug, asan or tsan.
PRESET ?= release
JOBS ?= $(shell nproc)
SOURCES = $(shell find src tools tests -name '*.cpp' -o -name '*.h')

.PHONY: build run test packages format check-format tidy clean

build: packages
	@test -f build/$(PRESET)/build.ninja || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/$(PRESET)/roduza $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

packages:
	@tools/install-packages packages.txt

format: packages
	@clang-format-19 -i $(SOURCES)

check-format: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

tidy: build
	run-clang-tidy-19 -quiet -j $(JOBS) -p build/$(PRESET) '$(CURDIR)/(src|tools)/.*\.cpp$$'

clean:
	rm -rf build
