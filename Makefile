# The two commands of the README: `make play` and `make test`. Both install what is missing first.
# CMAKE_FLAGS adds cache settings to every configure step (CI: warnings as errors).
.PHONY: play test deps release debug fuzz asan package clean fuzz-long soak format format-check

deps:
	@scripts/install-deps.sh

# Each build preset: configure and build it.
release debug fuzz asan: deps
	cmake --preset $@ $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset $@

# Only what playing needs: the game, the tools the demo's build uses, the demo.
play: deps
	cmake --preset release $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset release --target keldmoor demo
	@scripts/play.sh

# A .deb of the installed game, tools and demo, in build/release.
package: deps
	cmake --preset release $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset release --target keldmoor keldpack scenec demo icons
	cd build/release && cpack

test: debug fuzz
	ctest --preset debug
	ctest --preset fuzz

# Every fuzz target for ten minutes from its corpus, with a table of what each did.
fuzz-long: fuzz
	scripts/fuzz-run.sh 600

# An hour of the seeded monkey in real time; prints the resident memory it sampled.
soak: debug
	KELDMOOR_SOAK_SECONDS=3600 build/debug/tests/playthrough/test_playthrough --gtest_filter='SoakTest.*'

# The committed .clang-format over every C++ file of the sources, tools, tests, benchmarks and fuzz
# targets: `format` applies it, `format-check` names each file it would change and fails.
CLANG_FORMAT ?= clang-format
FORMAT_FILES = find src tools tests bench fuzz -name '*.cpp' -o -name '*.h'

format: deps
	$(FORMAT_FILES) | xargs $(CLANG_FORMAT) -i

format-check: deps
	@unformatted=$$($(FORMAT_FILES) | while read -r file; do \
	  $(CLANG_FORMAT) --dry-run -Werror "$$file" >/dev/null 2>&1 || echo "$$file"; done); \
	if [ -n "$$unformatted" ]; then \
	  echo "clang-format would change these files (make format applies it):"; echo "$$unformatted"; exit 1; \
	fi

clean:
	rm -rf build
