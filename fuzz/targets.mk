# The fuzz targets: what each one is built from and which Qt modules it links.
# Read by fuzz/run, which builds them with make; every object is compiled once
# with clang, libFuzzer's coverage, AddressSanitizer and UBSan.
TARGETS := filter settings registry titles address entries shaping encoding typed cursor wave paradox loaders

display := display/display_text.cpp display/font_sources.cpp display/font_cmap.cpp gen/display_tables.cpp
filtering := core/filter.cpp core/record_layouts.cpp
files := platform/paths.cpp platform/file_access.cpp

sources_filter := $(filtering)
sources_settings := shell/settings_store.cpp $(files)
sources_registry := platform/registry.cpp platform/ignored.cpp $(files)
sources_titles := text/title_list.cpp $(files)
sources_address := commentary/dictionary_rules.cpp $(filtering)
sources_entries := text/selection_entry.cpp text/captions.cpp core/unit_map.cpp reference/book_entry.cpp $(display)
sources_shaping := reference/contextual_shaping.cpp gen/shaping_tables.cpp
sources_encoding := $(display)
sources_typed := commentary/dictionary_rules.cpp commentary/topic_rules.cpp $(filtering)
sources_cursor := intro/cursor_file.cpp $(files)
sources_wave := platform/wave_check.cpp platform/sound.cpp $(files) text/lower_pane.cpp $(display)
sources_paradox := core/paradox_table.cpp core/row_set.cpp core/compressed_field.cpp $(files) $(filtering)
sources_loaders := intro/raster.cpp

qt_filter := Qt6Core
qt_settings := Qt6Widgets
qt_registry := Qt6Core
qt_titles := Qt6Core
qt_address := Qt6Gui
qt_entries := Qt6Gui
qt_shaping := Qt6Core
qt_encoding := Qt6Gui
qt_typed := Qt6Gui
qt_cursor := Qt6Gui
qt_wave := Qt6Multimedia
qt_paradox := Qt6Gui
qt_loaders := Qt6Core
libs_paradox := -lz

SRC := $(FUZZ)/../src
CXX_FUZZ ?= clang++-14
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=undefined
CXXFLAGS_FUZZ := -std=c++20 -g -O1 -fno-omit-frame-pointer -fPIC -MMD -MP $(SANITIZE) -fsanitize=fuzzer-no-link \
  -I$(SRC) -I$(FUZZ) $(shell pkg-config --cflags Qt6Widgets Qt6Multimedia)

all: $(TARGETS:%=$(OUT)/fuzz_%)

$(OUT)/obj/src/%.o: $(SRC)/%.cpp
	@mkdir -p $(dir $@)
	$(CXX_FUZZ) $(CXXFLAGS_FUZZ) -c $< -o $@

# The encoding and shaping tables, generated from the glyph layout as the main build does.
LAYOUT := $(addprefix $(FUZZ)/../fonts/,gen_tables.py layout.py glyph_layout.tsv fixed_codes.tsv)
$(OUT)/gen/%_tables.cpp: $(LAYOUT)
	@mkdir -p $(dir $@)
	python3 $(FUZZ)/../fonts/gen_tables.py --$* $@

$(OUT)/obj/src/gen/%.o: $(OUT)/gen/%.cpp
	@mkdir -p $(dir $@)
	$(CXX_FUZZ) $(CXXFLAGS_FUZZ) -c $< -o $@

$(OUT)/obj/fuzz/%.o: $(FUZZ)/%.cpp
	@mkdir -p $(dir $@)
	$(CXX_FUZZ) $(CXXFLAGS_FUZZ) -c $< -o $@

define target
$(OUT)/fuzz_$(1): $(OUT)/obj/fuzz/fuzz_$(1).o $(sources_$(1):%.cpp=$(OUT)/obj/src/%.o)
	$(CXX_FUZZ) $(SANITIZE) -fsanitize=fuzzer $$^ -o $$@ $$(shell pkg-config --libs $(qt_$(1))) $(libs_$(1))
endef
$(foreach t,$(TARGETS),$(eval $(call target,$(t))))

-include $(shell find $(OUT)/obj -name '*.d' 2>/dev/null)
.PHONY: all
