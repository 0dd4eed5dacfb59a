# `cmake --graphviz=deps.dot build` draws how the project's own targets depend on each other
# (README, "Working on Quillmere"); tests, benchmarks and system libraries are left out.
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "_tests$" "_bench$" "^fuzz_" "^quillmere_test_" "_resources_" "quillmere_hygiene")
