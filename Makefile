# The two commands of the README: `make play` and `make test`. Both install what is missing first.
.PHONY: play test deps release debug fuzz asan clean fuzz-long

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

# Every fuzz target for ten minutes from its corpus, with a table of what each did.
fuzz-long: fuzz
	scripts/fuzz-run.sh 600

clean:
	rm -rf build
