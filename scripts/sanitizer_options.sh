# What our sanitizer runs ask of the sanitizers: stop at the first report, find leaks, and
# print where. Sourced:  source scripts/sanitizer_options.sh  exports ASAN_OPTIONS and
# UBSAN_OPTIONS where they are not set already.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
