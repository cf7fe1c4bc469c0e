#pragma once

#include <stdexcept>
#include <string>

// The error kinds that the core library raises to its callers, so that a caller can catch one kind and let the
// others pass.

/// A value or node that is not of the kind the operation needs.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An operation that the object's state does not allow, such as taking from an empty stack.
class InvalidOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An argument that the operation refuses; names the argument as well.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string parameter)
        : std::invalid_argument(message), parameter(std::move(parameter)) {}

    const std::string& Parameter() const { return parameter; }

private:
    std::string parameter;
};

/// An object that a path or a name should have found is not there.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
