// The exe raises the standard library's own errors itself (app/library_errors.cpp):
// linked here in place of the library's, they must still be errors the program's
// barrier catches, with the library's text, positions filled in.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string whatOf(const std::function<void()>& fault) {
    try {
        fault();
    } catch (const std::out_of_range&) {
        return "the library's own out_of_range";
    } catch (const std::length_error&) {
        return "the library's own length_error";
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(LibraryErrors, CarryTheLibrarysTextWithPositionsFilledIn) {
    const std::string abc = "abc";
    const std::vector<int> empty;
    struct Case {
        std::function<void()> fault;
        std::string what;
    } cases[] = {
        {[&] { (void)abc.substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
        {[&] { (void)abc.at(3); },
         "basic_string::at: __n (which is 3) >= this->size() (which is 3)"},
        {[&] { (void)empty.at(12345678); },
         "vector::_M_range_check: __n (which is 12345678) >= this->size() (which is 0)"},
        {[&] { std::string(abc).reserve(std::string().max_size() + 1); },
         "basic_string::_M_create"},
        {[&] { std::vector<int>(empty).reserve(empty.max_size() + 1); }, "vector::reserve"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whatOf(c.fault), c.what);
}

TEST(LibraryErrors, AnEmptyCallIsStillTheLibrarysError) {
    EXPECT_THROW(std::function<void()>{}(), std::bad_function_call);
}

} // namespace
