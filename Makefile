# The targets, each through CMake:
#   all (default)    builds the program and its tests in $(BUILD)
#   configure        configures $(BUILD)
#   run              builds the program alone and starts it as the command `mandatos`
#   test             the tests of $(BUILD)
#   sanitizers, test-sanitizers    the build with ASan and UBSan, and its tests
#   fuzz             the fuzz targets, FUZZ_SECONDS each
#   valgrind, test-valgrind        the build whose tests run under memcheck, and its tests
#   package          the Debian package in $(BUILD), and a check of what it holds
#   test-package     the package, lintian on it, and a second build that must be the same
#   web, test-web    the page, $(WEB)/mandatos.html, and its tests (Node, Chromium)
#   mutacao          mutation testing of the page's pure modules (StrykerJS), in build-mutacao
#   windows, test-windows          the Windows download in $(WINDOWS), and its tests (Wine)
#   bench            the benchmarks: the cost of the program's fast paths, counted
#                    against bench/custo.txt; the core, the program against its I/O floor,
#                    the launcher, the page
#   figuras-custo    bench/custo.txt remade, for the builds of test and bench
#   dist             the three downloads and their SHA256SUMS in dist/
#   imagens          the README's pictures in doc/imagens/, remade from real runs
#   clean            removes every build directory
BUILD ?= build
WINDOWS ?= build-windows
WEB ?= build-web
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
# The runs of each fast-check property under make mutacao.
FC_EXECUCOES ?= 25
# The makes that CMake's build runs need not name their directories.
MAKEFLAGS += --no-print-directory

# The one way every target configures a build directory: $(call configura,DIR,TYPE,OPTIONS).
# The program's own build is RelWithDebInfo; the optional tests are left out only where
# asked for (make run, which needs no GoogleTest).
configura = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(3)
TIPO = RelWithDebInfo
configura_build = $(call configura,$(BUILD),$(TIPO),-DMANDATOS_TESTES_OPCIONAIS=$(1))
configura_bench = $(call configura,build-bench,Release,-DMANDATOS_BENCH=ON -DBUILD_TESTING=OFF)

.PHONY: all configure run test sanitizers test-sanitizers fuzz valgrind test-valgrind \
	package test-package windows test-windows bench figuras-custo web test-web mutacao dist imagens \
	clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	$(call configura_build,OFF)

# The program alone, which needs no GoogleTest, started as the command `mandatos` is:
# through the launcher, which converts its output on a UTF-8 terminal. What the build
# writes goes to standard error, so that standard output carries the program's bytes only.
run:
	@$(call configura_build,ON) >&2
	@cmake --build $(BUILD) -j $(JOBS) --target mandatos lancador >&2
	@$(BUILD)/bin/mandatos

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitizers:
	$(call configura,build-sanitizers,Debug,-DMANDATOS_SANITIZAR=ON)
	cmake --build build-sanitizers -j $(JOBS)

test-sanitizers: sanitizers
	ctest --test-dir build-sanitizers --output-on-failure -j $(JOBS)

fuzz:
	$(call configura,build-fuzz,$(TIPO),-DCMAKE_CXX_COMPILER=clang++ -DMANDATOS_FUZZ=ON -DBUILD_TESTING=OFF)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_leituras fuzz_dialogo
	bash fuzz/corre.sh build-fuzz $(FUZZ_SECONDS)

valgrind:
	$(call configura,build-valgrind,$(TIPO),-DMANDATOS_VALGRIND=ON)
	cmake --build build-valgrind -j $(JOBS)

test-valgrind: valgrind
	ctest --test-dir build-valgrind --output-on-failure -j $(JOBS)

# The package is built by dpkg-buildpackage from a copy of the sources in $(BUILD)/pacote,
# so that the checkout stays as it is; the .deb is then checked and left in $(BUILD).
package:
	rm -rf $(BUILD)/pacote $(BUILD)/mandatos_*.deb
	mkdir -p $(BUILD)/pacote/mandatos
	git ls-files -z --cached --others --exclude-standard | \
		tar --null -T - --ignore-failed-read -cf - | tar -xf - -C $(BUILD)/pacote/mandatos
	cd $(BUILD)/pacote/mandatos && dpkg-buildpackage -b --no-sign -j$(JOBS) >../build.log 2>&1 || \
		{ tail -n 40 ../build.log; exit 1; }
	cp $(BUILD)/pacote/mandatos_*.deb $(BUILD)/
	bash tests/instalacao.sh pacote $(BUILD)

# The package, then Debian's checker on it: no error, no warning, no informational tag (the
# tags that do not apply are overridden in the package itself, each with its reason:
# debian/mandatos.lintian-overrides; --show-overrides lists them); then the package again,
# from a build directory of its own, which must give the same bytes.
test-package: package
	lintian -I --pedantic --fail-on error,warning,info $(BUILD)/mandatos_*.deb
	rm -rf $(BUILD)-reproducao
	$(MAKE) package BUILD=$(BUILD)-reproducao
	cmp $(BUILD)/mandatos_*.deb $(BUILD)-reproducao/mandatos_*.deb || \
		{ echo "two builds of the package from one commit differ"; exit 1; }
	sha256sum $(BUILD)/mandatos_*.deb $(BUILD)-reproducao/mandatos_*.deb
	rm -rf $(BUILD)-reproducao

# The toolchain is named only when the build directory is configured afresh: CMake reads it
# then and keeps it, and warns of it as unused on any later run.
# The download holds the page too, which the browser build makes first.
windows: web
	$(call configura,$(WINDOWS),Release,-DMANDATOS_PAGINA=$(abspath $(WEB))/mandatos.html \
		$(if $(wildcard $(WINDOWS)/CMakeCache.txt),,-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake))
	cmake --build $(WINDOWS) -j $(JOBS)
	@for f in $(WINDOWS)/mandatos.exe $(WINDOWS)/mandatos-*-windows.zip; do \
		echo "$$f: $$(wc -c <$$f) bytes"; done

test-windows: windows
	ctest --test-dir $(WINDOWS) --output-on-failure --no-tests=error -j $(JOBS)

# First the counts of bench/custo.sh, which fail where the program does more work than its
# figures allow (status 77: no valgrind, nothing counted); then the times.
bench:
	$(configura_bench)
	cmake --build build-bench -j $(JOBS) --target mandatos_bench mandatos mandatos_piso lancador
	bash bench/custo.sh build-bench/mandatos Release || [ $$? = 77 ]
	./build-bench/bench/mandatos_bench
	bash bench/compara_piso.sh build-bench/mandatos build-bench/bench/mandatos_piso \
		build-bench/bench/mandatos_bench
	bash bench/lancador.sh build-bench/bin/mandatos build-bench/mandatos \
		tests/transcricoes/tipico.entrada
	@$(MAKE) web >&2
	@echo "The election view's reading, calculation and tables of local elections, under Node:"
	NODE_PATH=$(abspath $(WEB))/npm/node_modules node --expose-gc bench/eleicao-local.cjs $(WEB)/mandatos.js
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >&2
	@echo "The page in headless Chromium, beside the program under Node (each the better of 3 runs):"
	@CASOS='dialogue,1000 lists,long inputs' node tests/web/navegador.cjs $(WEB)/mandatos.html \
		build-bench/mandatos $(WEB) 2>/dev/null >/dev/null; cat $(WEB)/tempos.txt

# The figures of the counts that `make bench` and the test `custo` (bench/custo.sh) hold the
# program to, remade after a deliberate change, from the program as `make test` builds it
# ($(TIPO), in $(BUILD)) and as `make bench` builds it (Release, in build-bench).
figuras-custo:
	$(call configura_build,ON)
	cmake --build $(BUILD) -j $(JOBS) --target mandatos
	$(configura_bench)
	cmake --build build-bench -j $(JOBS) --target mandatos
	bash bench/custo.sh --refaz $(BUILD)/mandatos $(TIPO)
	bash bench/custo.sh --refaz build-bench/mandatos Release

# The browser build, configured by emscripten's emcmake (web/CMakeLists.txt); npm installs
# the packages that the page bundles, as web/package-lock.json pins them, into $(WEB)/npm.
web:
	emcmake $(call configura,$(WEB),Release,)
	cmake --build $(WEB) -j $(JOBS)
	@echo "$(WEB)/mandatos.html: $$(wc -c <$(WEB)/mandatos.html) bytes," \
		"$$(gzip -9 <$(WEB)/mandatos.html | wc -c) gzipped (gzip -9)"

# The page is built a second time, in a directory of its own, and must come out the same.
# Every test of the page under Node is a ctest test of $(WEB): the tests' npm packages
# (fast-check) and the native program, both named when $(WEB) is configured here, are ready
# before ctest runs. The browser tests compare the page with the native program and its
# tables with the tests' reference as a command, both built here in $(BUILD). npm installs
# the locked packages only: playwright-core drives the installed Chromium and downloads no
# browser of its own.
test-web: web
	$(call configura_build,ON) >&2
	cmake --build $(BUILD) -j $(JOBS) --target mandatos referencia_dhondt
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	emcmake $(call configura,$(WEB),Release,-DMANDATOS_PACOTES_DE_TESTE=$(abspath tests/web/node_modules) \
		-DMANDATOS_NATIVO=$(abspath $(BUILD))/mandatos) >/dev/null
	emcmake $(call configura,$(WEB)/reproducao,Release,) >/dev/null
	cmake --build $(WEB)/reproducao -j $(JOBS) --target pagina
	cmp $(WEB)/mandatos.html $(WEB)/reproducao/mandatos.html
	ctest --test-dir $(WEB) --output-on-failure --no-tests=error -j $(JOBS)
	node tests/web/navegador.cjs $(WEB)/mandatos.html $(BUILD)/mandatos $(WEB) \
		$(BUILD)/tests/comum/referencia_dhondt
	node tests/web/navegador-eleicao.cjs $(WEB)/mandatos.html $(BUILD)/mandatos $(WEB)
	node tests/web/navegador-parlamento.cjs $(WEB)/mandatos.html $(WEB)

# Mutation testing of the page's pure modules (tests/web/stryker.config.cjs): StrykerJS
# changes them one mutant at a time, in a copy of the checkout, and runs the Node tests
# against each (fast-check's properties with fewer runs, FC_EXECUCOES); the report is in
# build-mutacao/mutacao.html and .json. Not part of ./faz test: it takes minutes.
# STRYKER passes options of its own, e.g. STRYKER='--mutate web/comum/textos.js' for one
# module. The page's program is the tests' (MANDATOS_MODULO), and Papa Parse comes from the
# page's packages, as under ctest.
mutacao: web
	$(call configura_build,ON) >&2
	cmake --build $(BUILD) -j $(JOBS) --target mandatos
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	MANDATOS_MODULO=$(abspath $(WEB))/mandatos.js MANDATOS_NATIVO=$(abspath $(BUILD))/mandatos \
		NODE_PATH=$(abspath tests/web/node_modules):$(abspath $(WEB))/npm/node_modules FC_EXECUCOES=$(FC_EXECUCOES) \
		tests/web/node_modules/.bin/stryker run tests/web/stryker.config.cjs $(STRYKER)

# The three downloads side by side, with their checksums: the Debian package, the Windows
# zip (which holds the page) and the page.
dist: package windows
	rm -rf dist
	mkdir -p dist
	cp $(BUILD)/mandatos_*.deb $(WINDOWS)/mandatos-*-windows.zip $(WEB)/mandatos.html dist/
	cd dist && sha256sum * > SHA256SUMS
	@cat dist/SHA256SUMS

# The README's pictures: the page with a result on a phone and on a desktop, screenshots of
# the built page in headless Chromium, and a session of the command typed in tmux, its
# screen drawn in the same Chromium (tests/web/imagens.cjs leaves them in $(WEB)/imagens);
# pngquant makes each small, in doc/imagens. Not a test: ./faz test does not run it.
imagens: web
	$(call configura_build,ON) >&2
	cmake --build $(BUILD) -j $(JOBS) --target mandatos lancador
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	node tests/web/imagens.cjs $(WEB)/mandatos.html $(BUILD)/bin/mandatos $(WEB)/imagens
	mkdir -p doc/imagens
	@for f in $(WEB)/imagens/*.png; do \
		pngquant --quality 65-100 --speed 1 --strip --force \
			--output doc/imagens/$${f##*/} $$f || exit 1; \
		echo "doc/imagens/$${f##*/}: $$(wc -c <doc/imagens/$${f##*/}) bytes"; done

clean:
	rm -rf $(BUILD) build-sanitizers build-fuzz build-valgrind $(WINDOWS) build-bench build-reproducao \
		$(WEB) build-mutacao dist
