# The newcomer's entry: `make test` builds and runs every test; `make play` builds and starts the game.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: deps configure build test play bench asan fuzz soak gallery clean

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

# Long runs kept out of `make test` and CI: KILLS sets the kills per crash test.
soak: build
	@bash scripts/soak.sh $(or $(KILLS),1000)

# Screenshots of every screen and popup in a few languages and themes, into build/gallery.
gallery: build
	@bash scripts/gallery.sh $(or $(DIR),build/gallery) $(BUILD)

clean:
	@rm -rf build
