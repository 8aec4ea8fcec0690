# Wraps CMake: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The makes that CMake's build runs need not name their directories.
MAKEFLAGS += --no-print-directory

.PHONY: all configure run test sanitizers test-sanitizers clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMANDATOS_TESTES_OPCIONAIS=OFF

# The program alone, which needs no GoogleTest, started through luit where the terminal
# needs it (scripts/arranca.sh). What the build writes goes to standard error, so that
# standard output carries the program's bytes only.
run:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMANDATOS_TESTES_OPCIONAIS=ON >&2
	@cmake --build $(BUILD) -j $(JOBS) --target mandatos >&2
	@sh scripts/arranca.sh ./$(BUILD)/mandatos

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitizers:
	cmake -S . -B build-sanitizers -DCMAKE_BUILD_TYPE=Debug -DMANDATOS_SANITIZAR=ON
	cmake --build build-sanitizers -j $(JOBS)

test-sanitizers: sanitizers
	ctest --test-dir build-sanitizers --output-on-failure -j $(JOBS)

# Robustness: `make fuzz` builds the fuzz targets of fuzz/ with clang and runs each for
# FUZZ_SECONDS seconds, failing on any finding; `make test-valgrind` runs every test with
# the program and the test binaries under valgrind memcheck.
FUZZ_SECONDS ?= 60

.PHONY: fuzz valgrind test-valgrind

fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMANDATOS_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_leituras fuzz_dialogo
	bash fuzz/corre.sh build-fuzz $(FUZZ_SECONDS)

valgrind:
	cmake -S . -B build-valgrind -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMANDATOS_VALGRIND=ON
	cmake --build build-valgrind -j $(JOBS)

test-valgrind: valgrind
	ctest --test-dir build-valgrind --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-sanitizers build-fuzz build-valgrind

# --- Distribution: Debian package, Windows build -------------------------------------------
# `make package` leaves $(BUILD)/mandatos_VERSION-1_ARCH.deb and checks what it holds; two
# runs from one commit give the same bytes. `make windows` cross-builds
# $(WINDOWS)/mandatos.exe with mingw-w64, and the download
# $(WINDOWS)/mandatos-VERSION-windows.zip; `make test-windows` checks the download and runs
# the transcripts against the program under Wine.
WINDOWS ?= build-windows

.PHONY: package windows test-windows clean-windows

package: all
	rm -f $(BUILD)/mandatos_*.deb
	cd $(BUILD) && cpack -G DEB
	bash tests/instalacao.sh pacote $(BUILD)

windows:
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS) -j $(JOBS)

test-windows: windows
	ctest --test-dir $(WINDOWS) --output-on-failure --no-tests=error -j $(JOBS)

clean: clean-windows
clean-windows:
	rm -rf $(WINDOWS)

# Benchmark of the seat allocation (needs Google Benchmark, libbenchmark-dev): a Release
# build in its own dir, without the tests; prints the timings, then the tables for the README.
.PHONY: bench clean-bench
bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMANDATOS_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build build-bench -j $(JOBS) --target mandatos_bench
	./build-bench/bench/mandatos_bench

clean-bench:
	rm -rf build-bench

clean: clean-bench
