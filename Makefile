# The two commands of the README: `make play` and `make test`. Both install what is missing first.
.PHONY: play test deps release debug fuzz asan clean

deps:
	@scripts/install-deps.sh

# Each build preset: configure and build it.
release debug fuzz asan: deps
	cmake --preset $@ >/dev/null
	cmake --build --preset $@

play: release
	@scripts/play.sh

test: debug fuzz
	ctest --preset debug
	ctest --preset fuzz

clean:
	rm -rf build
