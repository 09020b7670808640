# The two commands of the README: `make play` and `make test`. Both install what is missing first.
.PHONY: play test deps release debug fuzz asan clean

deps:
	@scripts/install-deps.sh

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan

play: release
	@scripts/play.sh

test: debug fuzz
	ctest --preset debug
	ctest --preset fuzz

clean:
	rm -rf build
