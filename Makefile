# Every target installs the Debian packages it lacks, builds under build/ and runs.
PRESET ?= default

packages := g++ cmake ninja-build googletest
packages-release := libbenchmark-dev
packages-i386 := g++-multilib qemu-user
sources = $(shell git ls-files --cached --others --exclude-standard '*.h' '*.cpp')

.PHONY: test example configure format check-format clean

test: configure
	cmake --build --preset $(PRESET)
	ctest --preset $(PRESET)

example: configure
	cmake --build --preset $(PRESET) --target run-example

bench:
	@$(MAKE) --no-print-directory configure PRESET=release
	cmake --build --preset release --target workloads
	build/release/bench/workloads

configure:
	@scripts/need $(packages) $(packages-$(PRESET))
	cmake --preset $(PRESET) --log-level=WARNING $(if $(CI),-DMIRL_WERROR=ON) >/dev/null

format:
	@scripts/need clang-format
	@clang-format -i $(sources)

check-format:
	@scripts/need clang-format
	@clang-format --dry-run --Werror $(sources)

clean:
	rm -rf build
