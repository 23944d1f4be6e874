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

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1";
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
