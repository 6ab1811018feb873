// How the standard library raises its own errors (a string grown too long, a
// position past the end, no memory left), replacing the library's unit for
// them as a whole. Its versions raise std::length_error and kin, whose text
// type links a second string implementation into the exe; on i686 the linker
// cannot drop the unused parts of the library's units (their unwind tables
// refer to every function), so that costs about 90 KiB. These raise the same
// errors with the same text, through an exception that holds its text itself;
// the program catches them only as std::exception.
#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

class LibraryError final : public std::exception {
  public:
    explicit LibraryError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// The library's position messages use only %s and %zu.
std::string formatted(const char* format, std::va_list arguments) {
    std::string text;
    for (const char* at = format; *at != '\0'; ++at) {
        if (at[0] == '%' && at[1] == 's') {
            text += va_arg(arguments, const char*);
            at += 1;
        } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
            text += std::to_string(va_arg(arguments, std::size_t));
            at += 2;
        } else {
            text += *at;
        }
    }
    return text;
}

} // namespace

// The library's own names for these hooks.
// NOLINTBEGIN(bugprone-reserved-identifier)
namespace std {

void __throw_bad_exception() {
    throw bad_exception();
}
void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_bad_typeid() {
    throw bad_typeid();
}

void __throw_logic_error(const char* message) {
    throw LibraryError(message);
}
void __throw_domain_error(const char* message) {
    throw LibraryError(message);
}
void __throw_invalid_argument(const char* message) {
    throw LibraryError(message);
}
void __throw_length_error(const char* message) {
    throw LibraryError(message);
}
void __throw_out_of_range(const char* message) {
    throw LibraryError(message);
}
void __throw_runtime_error(const char* message) {
    throw LibraryError(message);
}
void __throw_range_error(const char* message) {
    throw LibraryError(message);
}
void __throw_overflow_error(const char* message) {
    throw LibraryError(message);
}
void __throw_underflow_error(const char* message) {
    throw LibraryError(message);
}

void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string message = formatted(format, arguments);
    va_end(arguments);
    throw LibraryError(std::move(message));
}

} // namespace std
// NOLINTEND(bugprone-reserved-identifier)
