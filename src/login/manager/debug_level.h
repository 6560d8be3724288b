#pragma once

#include <cstdint>

namespace orvandel::login {

/// Whether this is a tester's machine, as two marker files in the working folder say.
class DebugLevel {
public:
    static constexpr int kPlayer = 0;
    static constexpr int kTester = 1;
    static constexpr int kDeveloper = 2;

    /// Looks at the files when forced, and otherwise once in many calls.
    int Get(bool force);
    /// The number of the first account that was logged in on a tester's machine; else 0.
    int32_t OverrideValue();

private:
    int level_ = kPlayer;
    int calls_ = 0;
    int32_t override_value_ = 0;
};

}  // namespace orvandel::login
