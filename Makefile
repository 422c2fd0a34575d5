# The newcomer's entry: `make test` builds and runs every test; `make play` builds and starts the game.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: deps configure build test play bench asan fuzz soak balance gallery clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

play: build
	@$(BUILD)/src/app/tilerise $(ARGS)

bench: build
	@$(BUILD)/bench/tilerise-bench $(ARGS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

fuzz: deps
	@bash scripts/fuzz-smoke.sh $(or $(SECONDS),30)

# Long runs kept out of `make test`: KILLS sets the kills per crash test (0 skips it), GAMES the
# bot games played under the sanitizers with every promise of the rules checked after every
# frame, SOAK_SECONDS the game seconds a bot game may last at most.
soak: build
	@JOBS=$(JOBS) bash scripts/soak.sh $(or $(KILLS),1000) $(or $(GAMES),10000) \
		$(or $(SOAK_SECONDS),900)

# Many bot games per mode, and the report of how they went (ARGS="--games 2000 --mode Hard").
balance: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tilerise-balance
	@$(BUILD)/tools/balance/tilerise-balance --out $(BUILD)/balance $(ARGS)

# Screenshots of every screen and popup in a few languages and themes, into build/gallery.
gallery: build
	@bash scripts/gallery.sh $(or $(DIR),build/gallery) $(BUILD)

clean:
	@rm -rf build
