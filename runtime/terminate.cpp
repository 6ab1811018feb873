// The process's terminate handler. The runtime's own one names the escaping
// exception's type, which links a C++ demangler and a printf into the exe (about
// a fifth of its size). Defining it here keeps those out; it still says what
// went wrong on stderr, which is all a windowed program has for it.
#include <cstdio>
#include <cstdlib>
#include <exception>

void __gnu_cxx::__verbose_terminate_handler() { // NOLINT(bugprone-reserved-identifier)
    std::fputs("terminate called", stderr);
    if (std::exception_ptr escaping = std::current_exception()) {
        try {
            std::rethrow_exception(escaping);
        } catch (const std::exception& error) {
            std::fputs(": ", stderr);
            std::fputs(error.what(), stderr);
        } catch (...) {
        }
    }
    std::fputs("\n", stderr);
    std::abort();
}
