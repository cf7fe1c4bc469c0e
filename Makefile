# Thin wrappers over the CMake presets. PRESET is release, debug, asan or tsan.
PRESET ?= release
JOBS ?= $(shell nproc)
SOURCES = $(shell find src tools tests -name '*.cpp' -o -name '*.h')

.PHONY: build run test fuzz packages format check-format tidy clean

build: packages
	@test -f build/$(PRESET)/build.ninja || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/$(PRESET)/roduza $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# Fuzzes each parser of outside text for FUZZ_SECONDS under the sanitizers, starting from its stored inputs.
# What a run finds is left in build/fuzz/found/<name>; a mended case belongs in tests/fuzz/corpus/<name>.
FUZZ_SECONDS ?= 60
FUZZERS = conditions rules timers templates
fuzz: packages
	@test -f build/fuzz/build.ninja || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@for name in $(FUZZERS); do \
		mkdir -p build/fuzz/found/$$name build/fuzz/grown/$$name && \
		build/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
			-artifact_prefix=build/fuzz/found/$$name/ build/fuzz/grown/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

packages:
	@tools/install-packages packages.txt

format: packages
	@clang-format-19 -i $(SOURCES)

check-format: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

tidy: build
	run-clang-tidy-19 -quiet -j $(JOBS) -p build/$(PRESET) '$(CURDIR)/(src|tools|tests)/.*\.cpp$$'

clean:
	rm -rf build
