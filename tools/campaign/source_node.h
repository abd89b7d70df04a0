#pragma once
// A campaign source as a tree of values, each with the place it came from. The TOML reader builds it
// (with every include merged in); the section parsers read it through the checked accessors below,
// which turn every wrong kind, range or key into a SourceError at the value's own place.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/values.h"
#include "tools/campaign/source_error.h"

namespace qz7::campaign {

struct NodeField;

class Node {
public:
    enum class Kind { Boolean, Integer, Real, Text, Date, Array, Table };

    // Defined below NodeField: the vector of fields needs its element complete.
    Node();
    Node(const Node&);
    Node(Node&&) noexcept;
    Node& operator=(const Node&);
    Node& operator=(Node&&) noexcept;
    ~Node();

    Kind kind = Kind::Table;
    SourceLocation where;
    bool boolean = false;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
    int end_line = 0;  // Text: the line where the string ends (grids count their rows from it)
    Date date;
    std::vector<Node> items;                           // Array
    std::vector<NodeField> fields;  // Table, in source order

    bool is_table() const { return kind == Kind::Table; }
    bool is_array() const { return kind == Kind::Array; }
    const Node* find(std::string_view key) const;
    Node* find(std::string_view key);

    // Checked reads. Integers must fit 32 bits; a real accepts an integer.
    bool as_bool() const;
    int32_t as_int() const;
    int32_t as_int(int32_t low, int32_t high) const;
    float as_real() const;
    const std::string& as_text() const;
    Date as_date() const;
    MapPosition as_position() const;  // [x, y]
    const std::vector<Node>& as_array() const;
    const Node& as_table() const;
    std::vector<int32_t> as_int_list() const;
    std::vector<MapPosition> as_position_list() const;

    [[noreturn]] void fail(const std::string& message) const;
    static std::string kind_name(Kind k);
};

// A key of a table and its value. A class of its own so that Node may hold a vector of them while
// still incomplete.
struct NodeField : std::pair<std::string, Node> {
    using std::pair<std::string, Node>::pair;
};

inline Node::Node() = default;
inline Node::Node(const Node&) = default;
inline Node::Node(Node&&) noexcept = default;
inline Node& Node::operator=(const Node&) = default;
inline Node& Node::operator=(Node&&) noexcept = default;
inline Node::~Node() = default;

// Reads the keys of one table and reports, at finish(), the first key nobody asked for, so that a
// misspelt key is an error rather than a silently ignored line.
class TableReader {
public:
    explicit TableReader(const Node& table);
    const Node& table() const { return table_; }
    const Node* get(std::string_view key);
    const Node& require(std::string_view key);
    // Marks every key as read (for tables whose keys the caller walks itself).
    void take_all();
    // The keys nobody asked for, in source order, marked as read: attributes passed on by name.
    std::vector<NodeField> rest();
    void finish() const;

private:
    const Node& table_;
    std::set<std::string, std::less<>> used_;
};

namespace detail {

// Whether a key is one of a list the section parsers treat alike.
inline bool one_of(std::span<const std::string_view> keys, std::string_view key) {
    for (auto k : keys) {
        if (k == key) return true;
    }
    return false;
}

}  // namespace detail

}  // namespace qz7::campaign
