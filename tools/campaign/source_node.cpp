/*
 * Lookups and checked reads over the parsed tree, plus the key bookkeeping of one table. Each as_
 * method tests the node's kind first and then converts or hands out the stored value; a mismatch
 * goes through Node::fail, which throws with that node's own place. The list reads are built from
 * the single reads, so a bad element is reported where it stands. TableReader remembers the names
 * that were looked up, and rest() and finish() compare the table's fields with that set.
 */
#include "tools/campaign/source_node.h"

#include <limits>

namespace qz7::campaign {

const Node* Node::find(std::string_view key) const {
    // A linear scan in source order. The returned pointer points into `fields`, so adding or
    // removing fields can invalidate it.
    for (const auto& [name, value] : fields) {
        if (name == key) return &value;
    }
    return nullptr;
}

Node* Node::find(std::string_view key) {
    for (auto& [name, value] : fields) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string Node::kind_name(Kind k) {
    switch (k) {
        case Kind::Boolean: return "a boolean";
        case Kind::Integer: return "an integer";
        case Kind::Real: return "a number";
        case Kind::Text: return "a text";
        case Kind::Date: return "a date";
        case Kind::Array: return "an array";
        case Kind::Table: return "a table";
    }
    return "a value";
}

void Node::fail(const std::string& message) const { throw SourceError(where, message); }

namespace {
void expect(const Node& n, Node::Kind k) {
    if (n.kind != k) n.fail("expected " + Node::kind_name(k) + ", found " + Node::kind_name(n.kind));
}
}  // namespace

bool Node::as_bool() const {
    expect(*this, Kind::Boolean);
    return boolean;
}

int32_t Node::as_int() const {
    return as_int(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int32_t Node::as_int(int32_t low, int32_t high) const {
    expect(*this, Kind::Integer);
    // The comparison is made on the 64-bit value, before the narrowing cast, so 3000000000 is
    // refused instead of wrapping.
    if (integer < low || integer > high) {
        fail("value " + std::to_string(integer) + " is outside " + std::to_string(low) + ".." +
             std::to_string(high));
    }
    return static_cast<int32_t>(integer);
}

float Node::as_real() const {
    // Whole numbers pass here, so 3 reads as 3.0; the error for other kinds therefore says "a
    // number".
    if (kind == Kind::Integer) return static_cast<float>(integer);
    expect(*this, Kind::Real);
    return static_cast<float>(real);
}

const std::string& Node::as_text() const {
    expect(*this, Kind::Text);
    return text;
}

Date Node::as_date() const {
    expect(*this, Kind::Date);
    return date;
}

MapPosition Node::as_position() const {
    if (kind != Kind::Array || items.size() != 2) fail("expected a position [x, y]");
    return MapPosition{items[0].as_int(), items[1].as_int()};
}

const std::vector<Node>& Node::as_array() const {
    expect(*this, Kind::Array);
    return items;
}

const Node& Node::as_table() const {
    expect(*this, Kind::Table);
    return *this;
}

std::vector<int32_t> Node::as_int_list() const {
    std::vector<int32_t> out;
    for (const Node& n : as_array()) out.push_back(n.as_int());
    return out;
}

std::vector<MapPosition> Node::as_position_list() const {
    std::vector<MapPosition> out;
    for (const Node& n : as_array()) out.push_back(n.as_position());
    return out;
}

// Only a reference is kept: the node must outlive the reader.
TableReader::TableReader(const Node& table) : table_(table.as_table()) {}

const Node* TableReader::get(std::string_view key) {
    const Node* n = table_.find(key);
    // A key that is absent is not recorded.
    if (n) used_.emplace(key);
    return n;
}

const Node& TableReader::require(std::string_view key) {
    const Node* n = get(key);
    if (!n) table_.fail("missing key '" + std::string(key) + "'");
    return *n;
}

void TableReader::take_all() {
    for (const auto& [name, value] : table_.fields) used_.insert(name);
}

std::vector<NodeField> TableReader::rest() {
    std::vector<NodeField> out;
    for (const auto& [name, value] : table_.fields) {
        // insert() both tests and marks: a name already read gives false and is left out, so a
        // second call returns nothing.
        if (used_.insert(name).second) out.emplace_back(name, value);
    }
    return out;
}

void TableReader::finish() const {
    for (const auto& [name, value] : table_.fields) {
        if (!used_.count(name)) value.fail("unknown key '" + shown_text(name) + "'");
    }
}

}  // namespace qz7::campaign
