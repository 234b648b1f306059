#pragma once
// Which integers name a member of an enumeration, found by the compiler rather than listed by
// hand, so that a file holding 7 for a field of a five-member enum is refused without every
// enum of the game having to declare its range.
//
// The compiler spells a template argument that names a member by that name ("FuelType::Disel")
// and any other value as a cast ("(FuelType)7", "((anonymous namespace)::Gear)-1"): a number
// right after a closing parenthesis. Values from kEnumScanLow to kEnumScanHigh are
// looked at; an enum with no member there (bit masks) accepts every value.
//
//   IsEnumValue<T>(i)   true when i is the value of a member of T
#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace enum_detail {
constexpr int kEnumScanLow = -8, kEnumScanHigh = 127;

template <auto V>
constexpr bool IsNamed() {
#if defined(__clang__) || defined(__GNUC__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    const auto at = f.find("V = ");
    if (at == std::string_view::npos) return true;
    std::string_view arg = f.substr(at + 4);
    arg = arg.substr(0, arg.find_first_of(";]"));
    while (!arg.empty() && arg.back() >= '0' && arg.back() <= '9') arg.remove_suffix(1);
    if (!arg.empty() && arg.back() == '-') arg.remove_suffix(1);
    return arg.empty() || arg.back() != ')';
#else
    return true;
#endif
}

template <class T, int... I>
constexpr std::array<bool, sizeof...(I)> NamedTable(std::integer_sequence<int, I...>) {
    return {IsNamed<static_cast<T>(I + kEnumScanLow)>()...};
}

template <class T>
inline constexpr auto kNamed = NamedTable<T>(std::make_integer_sequence<int, kEnumScanHigh - kEnumScanLow + 1>{});

template <class T>
constexpr bool AnyNamed() {
    for (bool b : kNamed<T>)
        if (b) return true;
    return false;
}
}  // namespace enum_detail

/// True when `i` is the value of a member of the enumeration T.
template <class T>
bool IsEnumValue(int i) {
    static_assert(std::is_enum_v<T>);
    using namespace enum_detail;
    if constexpr (!AnyNamed<T>()) {
        return true;
    } else {
        if (i < kEnumScanLow || i > kEnumScanHigh) return false;
        return kNamed<T>[static_cast<size_t>(i - kEnumScanLow)];
    }
}
