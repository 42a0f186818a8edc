// The sanitized tests leave calls for dynamic thread-local storage to the C library: the
// sanitizer's own record of those blocks keeps entries of libraries unloaded since (SDL
// unloads the GL libraries each time a window's video subsystem quits), which crash the
// leak check at exit. The blocks themselves stay reachable, and scanned, through the
// thread's own storage. The GL libraries are kept loaded by testing_support::pin_gl_driver.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
