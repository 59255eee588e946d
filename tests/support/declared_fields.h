// Checks a component type against the game's design of it: the fields in declaration order
// (reflection order, and storage order, which follows the class's declarations) and their
// defaults.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ember::test {

struct DeclaredField {
    const char* name;
    std::optional<std::string> shown;  // the default as a scenario prints it; nullopt: not checked
};

struct DeclaredType {
    const char* type;
    std::vector<DeclaredField> fields;
    friend void PrintTo(const DeclaredType& c, std::ostream* os) { *os << c.type; }
};

// One check for every table of them: each test folder instantiates it with its own classes,
//   INSTANTIATE_TEST_SUITE_P(Enemies, DeclaredFields, ::testing::Values(DeclaredType{...}, ...));
class DeclaredFields : public ::testing::TestWithParam<DeclaredType> {};

}  // namespace ember::test
