#pragma once
// Failures travel as exceptions. Each kind tells the failure handler what it may do: a developer
// exception (an explicit raise) ends the program quietly, everything else is logged and shown.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace qz7 {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault the run-time detects: a call on a void reference, an index out of bounds, a bad cast.
class RuntimeFailure : public Failure {
public:
    using Failure::Failure;
};

// Raised on purpose by the program ("raise" in the design); the failure handler ends quietly.
class DeveloperException : public Failure {
public:
    using Failure::Failure;
};

// A failed COM-style call of the platform layer, carrying its result code.
class ComFailure : public Failure {
public:
    ComFailure(int32_t hr, const std::string& description);
    int32_t hr() const { return hr_; }

private:
    int32_t hr_;
};

// "0x" and eight lower-case hex digits, two blanks, then the description when there is one.
std::string com_failure_message(int32_t hr, const std::string& description);

// The message text of an exception in flight (what() of a std::exception, else a fixed text).
std::string failure_message(const std::exception_ptr& e);

}  // namespace qz7
