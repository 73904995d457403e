# Every target installs the Debian packages it lacks, builds under build/ and runs.
PRESET ?= default
FUZZ_SECONDS ?= 600

packages := g++ cmake ninja-build googletest
packages-i386 := g++-multilib qemu-user
packages-release := libbenchmark-dev pkg-config
packages-fuzz := clang-19 libclang-rt-19-dev
sources = $(shell find * -path build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)

.PHONY: test example bench fuzz check-install format check-format tidy clean

test: configure-$(PRESET)
	cmake --build --preset $(PRESET)
	ctest --preset $(PRESET)

example: configure-$(PRESET)
	cmake --build --preset $(PRESET) --target run-example

bench: configure-release
	cmake --build --preset release
	build/release/bench/workloads

fuzz: configure-fuzz
	cmake --build --preset fuzz
	fuzz/run build/fuzz/fuzz $(FUZZ_SECONDS)

check-install: configure-release
	cmake --build --preset release
	scripts/check-install build/release

configure-%:
	@scripts/need $(packages) $(packages-$*)
	@cmake --preset $* $(if $(CI),-DMIRL_WERROR=ON) >/dev/null

format:
	@scripts/need clang-format
	@clang-format -i $(sources)

check-format:
	@scripts/need clang-format
	@clang-format --dry-run --Werror $(sources)

tidy: configure-fuzz
	@scripts/need clang-tidy-19
	run-clang-tidy-19 -quiet -p build/fuzz

clean:
	rm -rf build
