#pragma once

// A control's name together with its kind. Each window lists its controls once as such names
// (ZEPH_CONTROL in the window's header); the declaration and every handler use them, so that a
// misspelt name or the wrong kind fails to compile instead of aborting when a handler runs.

#include <string>
#include <string_view>
#include <type_traits>

namespace zeph {

template <typename Kind> class ControlName {
public:
    explicit constexpr ControlName(const char* name)
        : m_name(name)
    {
    }
    // A name of a kind may stand where a name of a more general kind is wanted.
    template <typename Other>
    requires(std::is_base_of_v<Kind, Other> && !std::is_same_v<Kind, Other>) constexpr ControlName(
        ControlName<Other> other)
        : m_name(other.text())
    {
    }

    constexpr const char* text() const { return m_name; }
    std::string name() const { return m_name; }

private:
    const char* m_name;
};

// One control of a numbered set (the rows of a list), named prefix and row number.
template <typename Kind> class RowName {
public:
    explicit RowName(std::string name)
        : m_name(std::move(name))
    {
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// A numbered set of controls of one kind: 历史条目1, 历史条目2, ... Row 0 is the first.
template <typename Kind> class ControlRows {
public:
    explicit constexpr ControlRows(const char* prefix)
        : m_prefix(prefix)
    {
    }
    RowName<Kind> operator[](size_t row) const { return RowName<Kind>(m_prefix + std::to_string(row + 1)); }
    constexpr const char* prefix() const { return m_prefix; }

private:
    const char* m_prefix;
};

} // namespace zeph

// The identifier is the control's name: written once, it cannot drift from the string.
#define ZEPH_CONTROL(Kind, name)                                                                             \
    inline constexpr ::zeph::ControlName<::zeph::Kind> name { #name }
#define ZEPH_CONTROL_ROWS(Kind, prefix)                                                                      \
    inline constexpr ::zeph::ControlRows<::zeph::Kind> prefix { #prefix }
