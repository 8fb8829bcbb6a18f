#pragma once

// One mechanism for every enumeration that is stored by its member names: declare it with
// TOWER_ENUM(Name, MEMBER_A, MEMBER_B = 5, ...) and TowerEnumMethods<Name> converts both ways.
// Values may have gaps; nothing assumes that a member's value is its index.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/TowerError.h"

namespace tower_enum_detail {

struct ParsedMember {
    std::string name;
    long long value;
};

// Parses the declaration text "A, B = 5, C" into names and values.
std::vector<ParsedMember> ParseMemberList(std::string_view declaration);

}  // namespace tower_enum_detail

template <typename E>
struct TowerEnumDeclaration;  // specialised by TOWER_ENUM

#define TOWER_ENUM(Name, ...)                                        \
    enum class Name : int { __VA_ARGS__ };                           \
    template <>                                                      \
    struct TowerEnumDeclaration<Name> {                              \
        static constexpr std::string_view typeName = #Name;          \
        static constexpr std::string_view memberList = #__VA_ARGS__; \
    }

template <typename E>
class TowerEnumMethods {
  public:
    // All members in declaration order.
    static const std::vector<E>& enumTypesArray() { return Table().types; }
    // Each member's name, in declaration order (parallel to enumTypesArray).
    static const std::vector<std::string>& enumStrings() { return Table().strings; }

    static const std::string& GetStringOfType(E value) {
        const auto& table = Table();
        for (std::size_t i = 0; i < table.types.size(); ++i) {
            if (table.types[i] == value) {
                return table.strings[i];
            }
        }
        throw TowerError("ERRO - switch nao implementado!! " + std::to_string(static_cast<int>(value)));
    }

    // Exact, case-sensitive match against the names in declaration order.
    static E GetTypeFromCode(std::string_view elemString) {
        if (const auto found = TryGetTypeFromCode(elemString)) {
            return *found;
        }
        throw TowerError("Unknown elem string: " + std::string(elemString));
    }

    static std::optional<E> TryGetTypeFromCode(std::string_view elemString) {
        const auto& table = Table();
        for (std::size_t i = 0; i < table.strings.size(); ++i) {
            if (table.strings[i] == elemString) {
                return table.types[i];
            }
        }
        return std::nullopt;
    }

    static bool IsDefined(int value) {
        for (const E member : Table().types) {
            if (static_cast<int>(member) == value) {
                return true;
            }
        }
        return false;
    }

    // The standard enumeration parse: a member name or the decimal value of a member, blanks
    // around it ignored; anything else fails with "Requested value '{0}' was not found.".
    static E ParseStandard(std::string_view text);

  private:
    struct TableData {
        std::vector<E> types;
        std::vector<std::string> strings;
    };
    static const TableData& Table() {
        // Built once, at first use (thread-safe static initialisation).
        static const TableData table = [] {
            TableData t;
            for (auto& member : tower_enum_detail::ParseMemberList(TowerEnumDeclaration<E>::memberList)) {
                t.types.push_back(static_cast<E>(member.value));
                t.strings.push_back(std::move(member.name));
            }
            return t;
        }();
        return table;
    }
};

namespace tower_enum_detail {
std::string_view TrimBlanks(std::string_view text);
std::optional<long long> ParseDecimal(std::string_view text);
}  // namespace tower_enum_detail

template <typename E>
E TowerEnumMethods<E>::ParseStandard(std::string_view text) {
    const std::string_view trimmed = tower_enum_detail::TrimBlanks(text);
    if (const auto byName = TryGetTypeFromCode(trimmed)) {
        return *byName;
    }
    if (const auto number = tower_enum_detail::ParseDecimal(trimmed);
        number && *number >= INT32_MIN && *number <= INT32_MAX && IsDefined(static_cast<int>(*number))) {
        return static_cast<E>(*number);
    }
    throw TowerError("Requested value '" + std::string(text) + "' was not found.");
}
