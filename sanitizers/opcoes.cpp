// Default options of the sanitizers for every executable of a build with
// KORVA_SANITIZERS (the environment's ASAN_OPTIONS, UBSAN_OPTIONS and
// LSAN_OPTIONS still add to them or override them).
//
// Suppressed are only leaks whose every frame of allocation lies outside this
// program's code, in libraries it does not build with the sanitizers:
//  - the Firebird client and its embedded engine (libfbclient, the engine
//    plugin libEngine12 and the libraries they load): they keep their
//    configuration, plugin and lock-manager objects for the life of the
//    process by design and free them at exit after LeakSanitizer has looked;
//  - the system's font and desktop libraries Qt loads (fontconfig, GLib,
//    D-Bus), which keep caches for the life of the process.
// Undefined behaviour has no suppression: the program's own code is
// instrumented, the system's libraries are not and report nothing.
//
// intercept_tls_get_addr=0: the runtime of GCC up to 13 (and LLVM up to 16)
// follows each thread-local block glibc gives a dlopen'ed library (the
// Firebird engine and its plugins, Qt's plugins) and takes a block that
// malloc placed 16 bytes into a page for one with the header glibc 2.19 to
// 2.24 put before it; it then reads the two words before the block
// (AddressSanitizer's own chunk header) as the block's place and size.
// LeakSanitizer's tracer scans that made-up range at exit and dies ("Tracer
// caught signal 11 ... LeakSanitizer has encountered a fatal error") after the
// program ended well, in whichever process malloc happened to place such a
// block. Since glibc 2.25 these blocks are ordinary malloc blocks the leak
// check reaches through the thread's table of blocks, so without the
// interception nothing goes unscanned and no leak goes unseen
// (tests/sanitizers/ checks both).

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_suppressions()
{
    return "leak:libfbclient.so\n"
           "leak:libEngine12.so\n"
           "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libdbus-1.so\n";
}

} // extern "C"
