/*
 * Describes and compares boxed values, whatever their type, through the holder's virtual methods.
 */
#include "engine/base/Value.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/base/Text.h"

namespace engine {

std::string detail::DescribeNumber(double number, bool isFloat) {
    // Integers come through here too; 17 digits keep 12345678 out of the exponent form that 7
    // would give it.
    return FormatNumber(number, isFloat ? 7 : 17);
}

std::string detail::DescribeType(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

std::string Value::HolderBase::Describe() const {
    return detail::DescribeType(Type());
}

std::string Value::ToString() const {
    return holder ? holder->Describe() : "";
}

bool Value::operator==(const Value& other) const {
    if (!holder || !other.holder) return !holder && !other.holder;
    // Copies of a Value share one box, so they are equal even when the type has no comparison.
    return holder == other.holder || holder->Equals(*other.holder);
}

}  // namespace engine
