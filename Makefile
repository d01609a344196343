# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ARGS ?=

.PHONY: all run test bench fuzz fuzz-run monkey install uninstall deps clean

PREFIX ?= /usr/local
# The optimised build without sanitizers that run, bench and install share.
RELEASE = $(BUILD)-release
RUN_DIR = $(RELEASE)/run

all: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD)

deps:
	@bash .ci/install-deps

# Only what it runs: the planner, setup for its configuration and zolkdata
# for the bundled data, optimised; no tests.
run: deps
	@test -f $(RELEASE)/build.ninja || cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLK_SANITIZE=OFF
	cmake --build $(RELEASE) --target planner setup zolkdata
	@mkdir -p $(RUN_DIR)
	@$(RELEASE)/bin/zolkdata build data/boston $(RUN_DIR) >/dev/null
	@# Until setup has written one: colour, the mouse, "here", fast mouse.
	@test -f $(RUN_DIR)/tdir.cfg || printf 'color\r\nmouse\r\nhere\r\n4\r\n' > $(RUN_DIR)/tdir.cfg
	cd $(RUN_DIR) && ../bin/planner $(ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j2

# Timings want an optimised build without sanitizers.
bench: deps
	@test -f $(BUILD)-release/build.ninja || cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLK_SANITIZE=OFF
	cmake --build $(BUILD)-release --target trip_bench planning_bench
	ZOLK_SOURCE=$(CURDIR) $(BUILD)-release/bin/trip_bench
	ZOLK_SOURCE=$(CURDIR) $(BUILD)-release/bin/planning_bench

# An optimised build without sanitizers, installed under $(DESTDIR)$(PREFIX).
install: deps
	@test -f $(RELEASE)/build.ninja || cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLK_SANITIZE=OFF
	cmake --build $(RELEASE) --target installables
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

# Removes what install put there, and nothing else.
uninstall:
	rm -f $(addprefix "$(DESTDIR)$(PREFIX)/bin/",planner dbmanager setup zolkdata)
	rm -f $(addprefix "$(DESTDIR)$(PREFIX)/share/man/man1/",planner.1 dbmanager.1 setup.1 zolkdata.1)
	rm -f "$(DESTDIR)$(PREFIX)/share/bash-completion/completions/planner"
	rm -f "$(DESTDIR)$(PREFIX)"/share/zolk/*.drv
	-rmdir "$(DESTDIR)$(PREFIX)/share/zolk" 2>/dev/null

# libFuzzer targets, built by clang with the sanitizers (not part of `make test`).
# `make fuzz-run` runs them all, FUZZ_SECONDS each, FUZZ_JOBS at once; the
# corpora they grow stay in $(BUILD)-fuzz/runs/ for the next run.
FUZZ_SECONDS ?= 1800
FUZZ_JOBS ?= 4
FUZZ_TARGETS ?= records data_dir data_loading configuration data_sources key_script key_decoder trip
fuzz:
	@bash .ci/install-deps fuzz
	@test -f $(BUILD)-fuzz/build.ninja || CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DZOLK_FUZZ=ON
	cmake --build $(BUILD)-fuzz --target fuzz_all

fuzz-run: fuzz
	fuzz/run_fuzzers $(BUILD)-fuzz $(BUILD)-fuzz/runs $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The key monkey (not part of `make test`): MONKEY_RUNS random key scripts
# from MONKEY_SEED over the three programs of the sanitized build,
# MONKEY_JOBS at once; the faults it finds go to $(BUILD)/monkey/findings/.
MONKEY_SEED ?= 1
MONKEY_RUNS ?= 2000
MONKEY_JOBS ?= 4
monkey: all
	$(BUILD)/bin/monkey --seed $(MONKEY_SEED) --runs $(MONKEY_RUNS) --jobs $(MONKEY_JOBS) \
	  --source $(CURDIR) --bin $(BUILD)/bin --work $(BUILD)/monkey

clean:
	rm -rf $(BUILD) $(BUILD)-release $(BUILD)-fuzz
