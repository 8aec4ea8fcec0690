# Wraps CMake. `make run` builds the program alone and starts it; `make test` builds the
# program and its tests and runs every test. The other targets, each in a build directory
# of its own:
#   test-sanitizers  the tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz             the fuzz targets of fuzz/ (clang, libFuzzer), FUZZ_SECONDS each; any
#                    finding fails
#   test-valgrind    every test with the program and the test binaries under valgrind memcheck
#   package          the Debian package, $(BUILD)/mandatos_VERSION-1_ARCH.deb, and a check of
#                    what it holds; two runs from one commit give the same bytes
#   windows          mandatos.exe and the download mandatos-VERSION-windows.zip, cross-built
#                    with mingw-w64 in $(WINDOWS)
#   test-windows     a check of the download, and the transcripts under Wine
#   bench            the benchmark of bench/ (Release, Google Benchmark), with its tables,
#                    then the whole program against its I/O floor, with 1000 lists and
#                    in the usual run of 5 and 20 lists (instructions with valgrind, when
#                    present, and wall time)
#   clean            removes every build directory
BUILD ?= build
WINDOWS ?= build-windows
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
# The makes that CMake's build runs need not name their directories.
MAKEFLAGS += --no-print-directory

.PHONY: all configure run test sanitizers test-sanitizers fuzz valgrind test-valgrind \
	package windows test-windows bench clean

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

sanitizers:
	cmake -S . -B build-sanitizers -DCMAKE_BUILD_TYPE=Debug -DMANDATOS_SANITIZAR=ON
	cmake --build build-sanitizers -j $(JOBS)

test-sanitizers: sanitizers
	ctest --test-dir build-sanitizers --output-on-failure -j $(JOBS)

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

package: all
	rm -f $(BUILD)/mandatos_*.deb
	cd $(BUILD) && cpack -G DEB
	bash tests/instalacao.sh pacote $(BUILD)

# The toolchain is named only when the build directory is configured afresh: CMake reads it
# then and keeps it, and warns of it as unused on any later run.
windows:
	cmake -S . -B $(WINDOWS) -DCMAKE_BUILD_TYPE=Release \
		$(if $(wildcard $(WINDOWS)/CMakeCache.txt),,-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
	cmake --build $(WINDOWS) -j $(JOBS)

test-windows: windows
	ctest --test-dir $(WINDOWS) --output-on-failure --no-tests=error -j $(JOBS)

bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMANDATOS_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build build-bench -j $(JOBS) --target mandatos_bench mandatos mandatos_piso
	./build-bench/bench/mandatos_bench
	bash bench/compara_piso.sh build-bench/mandatos build-bench/bench/mandatos_piso \
		build-bench/bench/mandatos_bench

clean:
	rm -rf $(BUILD) build-sanitizers build-fuzz build-valgrind $(WINDOWS) build-bench build-reproducao
