// The sanitizer settings of the libFuzzer programs when ASAN_OPTIONS does not say otherwise (a
// setting given there wins), so that a target run by hand runs as fuzz/run.sh runs it. The
// allocator keeps freed memory mapped and fills no new block: the rule-table store and the
// character are megabytes each, and fresh pages for them cost more than an input. No stack is
// taken at each allocation and release: that was a fifth of the table target's time, and a
// report still names the faulting access with its stack. For the stacks of the block's
// allocation and release, run the crash input again with ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1:detect_leaks=1:allocator_may_return_null=1:max_malloc_fill_size=0:"
           "quarantine_size_mb=8:thread_local_quarantine_size_kb=64:allocator_release_to_os_interval_ms=-1:"
           "malloc_context_size=0";
}
