# make run  — install what is missing, build, start the program
# make test — install what is missing, build, run every test headless
# make test-desktops — the end-to-end checks under Mutter and KWin as well
# make package — build the Debian package into $(BUILD)/
# make sanitize — the same suite built with address, undefined-behaviour and leak sanitizers
# make fuzz FUZZ_SECONDS=60 — run each libFuzzer target for that long (clang)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Debian packages the build, the tests and the screenshots need (scdoc writes
# the manual pages, lintian checks the package).
PACKAGES := cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev \
            xvfb xauth xdotool openbox x11-utils wmctrl imagemagick fonts-dejavu-core fonts-urw-base35 fonts-dejavu-extra \
            desktop-file-utils appstream dpkg-dev weston xwayland qt6-wayland libxcb1-dev \
            scdoc man-db lintian \
            dbus dbus-x11 at-spi2-core python3-pyatspi
# The further window managers of `make test-desktops`.
DESKTOP_PACKAGES := mutter kwin-x11 kwin-style-breeze xfwm4

.PHONY: all deps configure build run test test-desktops package sanitize fuzz screenshots clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: starting under a virtual X server (xvfb-run)."; \
	  xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/Settings; \
	else \
	  $(BUILD)/Settings; \
	fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS) -LE desktops

# Each window manager starts in a few seconds; together they would double the
# time of `make test`.
test-desktops: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(DESKTOP_PACKAGES)"
	cd $(BUILD) && ctest --output-on-failure -L desktops

# The Debian package, written into $(BUILD)/.
package: build
	cd $(BUILD) && cpack

# Findings in the project's code fail the run; tools/sanitizer.supp lists what
# is hidden in system libraries, and why. Stacks are unwound in full, so a
# report that starts inside a library without frame pointers still names our
# code that called it.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DSETTINGS_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
	  ctest --output-on-failure -j$(JOBS) -LE desktops

# Each target runs for FUZZ_SECONDS on a scratch corpus seeded from fuzz/corpus/
# (which it never writes into); crashes are saved in $(FUZZ_BUILD)/.
fuzz: deps
	@$(MAKE) --no-print-directory deps PACKAGES="clang libclang-rt-14-dev"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DSETTINGS_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_rtf fuzz_design fuzz_menuident
	cd $(FUZZ_BUILD) && for t in rtf design menuident; do \
	  mkdir -p corpus-$$t && \
	  QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer.supp:print_suppressions=0 \
	    ./fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=crash-$$t- corpus-$$t $(CURDIR)/fuzz/corpus/$$t || exit 1; \
	done

# Regenerates the screenshots under docs/ from the running program under Xvfb.
screenshots: build
	bash tools/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
