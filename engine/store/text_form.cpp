/*
 * Prints an object graph as lines of text and builds a graph back from such lines. Both directions
 * run through the objects' own visit_fields: a printing visitor appends a line for a value, and a
 * parsing visitor takes the next line for it, so the order of a class's visit is the order of its
 * lines and the two visitors must agree on how each kind of value is spelt. Objects go by number,
 * the root being #1. Reading takes two passes, one that makes the objects from their header lines
 * and one that fills them, and the first mistake ends it with an exception.
 */
#include "engine/store/text_form.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/core/pointer_numbers.h"
#include "engine/store/layout.h"
#include "engine/store/writer.h"

namespace qz7 {
namespace {

// The result is printable ASCII on one line: a line break within a text comes out as \x0a, so it
// cannot split the line the reader takes the value from. Bytes are escaped singly, so a two-byte
// UTF-8 character becomes two escapes.
std::string quoted_text(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that a byte such as 0xE9 prints as two hex digits; a negative char would widen
    // to eight.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string date_text(const Date& d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}

std::string position_text(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class TextWriter final : public FieldVisitor {
public:
    TextWriter(std::string& out, const PointerNumbers& ids) : out_(out), ids_(ids) {}
    void field(const char* name, bool& v) override { line(name, v ? "true" : "false"); }
    void field(const char* name, int32_t& v) override { line(name, std::to_string(v)); }
    void field(const char* name, float& v) override {
        char buf[32];
        // Nine significant digits tell any two floats apart, so strtof gives back the same value:
        // 0.1f prints as 0.100000001.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        line(name, buf);
    }
    void field(const char* name, std::string& v) override { line(name, quoted_text(v)); }
    void field(const char* name, Date& v) override { line(name, date_text(v)); }
    void field(const char* name, std::optional<Date>& v) override { line(name, v ? date_text(*v) : "none"); }
    void field(const char* name, MapPosition& v) override { line(name, position_text(v)); }
    void field(const char* name, std::optional<MapPosition>& v) override {
        line(name, v ? position_text(*v) : "none");
    }
    void field(const char* name, RefField& v) override {
        const Object* target = v.object();
        line(name, target ? "#" + std::to_string(ids_.find(target)) : "void");
    }
    void length(const char* name, int32_t& n) override { line(name, std::to_string(n)); }

private:
    void line(const char* name, const std::string& value) {
        out_ += "  ";
        out_ += name;
        out_ += ": ";
        out_ += value;
        out_ += '\n';
    }
    std::string& out_;
    const PointerNumbers& ids_;
};

}  // namespace

std::string graph_text(Object& root) {
    const auto order = number_graph(root);
    PointerNumbers ids(order.size());
    // The object at place i has number i + 1, as in its header line. The map is filled before
    // anything is printed, because a reference may name an object further down.
    for (size_t i = 0; i < order.size(); ++i) ids.insert(order[i], static_cast<uint32_t>(i + 1));
    std::string out;
    TextWriter writer(out, ids);
    for (size_t i = 0; i < order.size(); ++i) {
        out += "#" + std::to_string(i + 1) + " " + order[i]->class_name() + "\n";
        order[i]->visit_fields(writer);
    }
    return out;
}

}  // namespace qz7

namespace qz7 {
namespace {

struct TextLine {
    size_t number;
    std::string_view text;
};

[[noreturn]] void text_error(size_t line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// Fills one object from the lines first up to, but not including, end. It keeps references to the
// lines and objects, which must outlive it.
class TextReader final : public FieldVisitor {
public:
    TextReader(const std::vector<TextLine>& lines, size_t first, size_t end,
               const std::vector<std::shared_ptr<Object>>& objects, size_t lengths)
        : lines_(lines), next_(first), end_(end), objects_(objects), lengths_left_(lengths) {}

    void field(const char* name, bool& v) override {
        const auto s = value(name);
        if (s != "true" && s != "false") fail("expected true or false");
        v = s == "true";
    }
    void field(const char* name, int32_t& v) override { v = integer(value(name)); }
    void field(const char* name, float& v) override {
        const std::string s(value(name));
        char* end = nullptr;
        // The copy in s gives strtof the terminating zero it needs. Parsing has to stop exactly
        // there, so 1.5x is refused.
        v = std::strtof(s.c_str(), &end);
        if (s.empty() || *end != '\0') fail("expected a real");
    }
    void field(const char* name, std::string& v) override { v = unquoted(value(name)); }
    void field(const char* name, Date& v) override { v = date(value(name)); }
    void field(const char* name, std::optional<Date>& v) override {
        const auto s = value(name);
        if (s == "none") {
            v.reset();
        } else {
            v = date(s);
        }
    }
    void field(const char* name, MapPosition& v) override { v = position(value(name)); }
    void field(const char* name, std::optional<MapPosition>& v) override {
        const auto s = value(name);
        if (s == "none") {
            v.reset();
        } else {
            v = position(s);
        }
    }
    void field(const char* name, RefField& v) override {
        const auto s = value(name);
        if (s == "void") {
            v.set(nullptr);
            return;
        }
        if (s.empty() || s[0] != '#') fail("expected #number or void");
        const int32_t id = integer(s.substr(1));
        // The test for less than 1 comes first, so a negative number never reaches the cast to
        // size_t.
        if (id < 1 || static_cast<size_t>(id) > objects_.size()) fail("no object #" + std::to_string(id));
        if (!v.set(objects_[static_cast<size_t>(id - 1)])) fail("object of the wrong class");
    }
    void length(const char* name, int32_t& n) override {
        n = integer(value(name));
        if (n < 0 || lengths_left_ == 0) fail("count larger than the lines that follow");
        // Every element takes a line, so the element count (known at the last side) cannot exceed the
        // lines left; two sides of at most 2^31 cannot overflow the product.
        product_ *= static_cast<uint64_t>(n);
        // Sides of 3 and 4 need 12 lines and are refused when 11 are left. The test waits for the
        // last side because a 0 there brings the whole product to 0.
        if (--lengths_left_ == 0 && product_ > end_ - next_) fail("count larger than the lines that follow");
    }
    size_t next() const { return next_; }

private:
    // Names the line value() took last, so it may only be called after value() has moved next_
    // past a line.
    [[noreturn]] void fail(const std::string& what) const { text_error(lines_[next_ - 1].number, what); }

    // Takes the next line, which must be the field the visit asks for, and gives what follows its
    // name. The result is a view into the text being read, not a copy.
    std::string_view value(const char* name) {
        // When the object's lines run out, the error names the next object's header, or the line
        // after the last one at the end of the text.
        if (next_ >= end_) text_error(next_ < lines_.size() ? lines_[next_].number : lines_.back().number + 1,
                                      std::string("missing field ") + name);
        const auto line = lines_[next_++].text;
        const std::string prefix = std::string("  ") + name + ": ";
        if (line.substr(0, prefix.size()) != prefix) fail(std::string("expected field ") + name);
        return line.substr(prefix.size());
    }
    int32_t integer(std::string_view s) const {
        int32_t v = 0;
        // The whole of s must be the number: 12a stops early, an empty s has no digits, and
        // 2147483648 is out of range; each is refused.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) fail("expected an integer");
        return v;
    }
    Date date(std::string_view s) const {
        const std::string t(s);
        int year = 0, month = 0, day = 0;
        char extra = 0;
        // The final %c is there to catch trailing characters: 2001-02-03 converts three items,
        // 2001-02-03x four.
        if (std::sscanf(t.c_str(), "%d-%d-%d%c", &year, &month, &day, &extra) != 3) fail("expected a date");
        return Date::make(year, month, day);
    }
    MapPosition position(std::string_view s) const {
        const std::string t(s);
        int x = 0, y = 0;
        char close = 0, extra = 0;
        // The closing bracket is read as a character, since a literal at the end of the format
        // would not show in the count. (3, -4) converts three items; anything after the bracket
        // makes four.
        if (std::sscanf(t.c_str(), "(%d, %d%c%c", &x, &y, &close, &extra) != 3 || close != ')') fail("expected (x, y)");
        return MapPosition{x, y};
    }
    std::string unquoted(std::string_view s) const {
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail("expected a quoted text");
        std::string out;
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i] != '\\') {
                out += s[i];
                continue;
            }
            // A backslash right before the closing quote has nothing left to escape.
            if (i + 2 >= s.size()) fail("bad escape");
            if (s[i + 1] == 'x') {
                unsigned value = 0;
                // The two characters after the x must lie before the closing quote, which is at
                // s.size() - 1 and so no nearer than i + 4.
                if (i + 4 >= s.size() || std::from_chars(s.data() + i + 2, s.data() + i + 4, value, 16).ec != std::errc()) {
                    fail("bad escape");
                }
                out += static_cast<char>(value);
                // With the loop's own step this passes the four characters of the escape.
                i += 3;
            } else {
                out += s[++i];
            }
        }
        return out;
    }

    const std::vector<TextLine>& lines_;
    size_t next_;
    size_t end_;
    const std::vector<std::shared_ptr<Object>>& objects_;
    size_t lengths_left_;
    uint64_t product_ = 1;
};

}  // namespace

std::shared_ptr<Object> graph_from_text(std::string_view text, const ClassRegistry& registry) {
    std::vector<TextLine> lines;
    for (size_t start = 0, number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Empty lines are dropped but still counted, so errors give the line numbers of the text
        // as the user sees it.
        if (end > start) lines.push_back({number, text.substr(start, end - start)});
        start = end + 1;
    }
    // Object headers first, so that a reference may name an object further down.
    std::vector<size_t> headers;
    std::vector<std::shared_ptr<Object>> objects;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = lines[i].text;
        // Field lines begin with two blanks, so a # in the first column marks a header.
        if (line.empty() || line[0] != '#') continue;
        const size_t blank = line.find(' ');
        if (blank == std::string_view::npos) text_error(lines[i].number, "expected #number CLASS");
        // Compared as text, so gaps, repeats and forms such as #01 are refused, and object n is
        // sure to lie at objects[n - 1], where references look for it.
        if (line.substr(1, blank - 1) != std::to_string(objects.size() + 1)) text_error(lines[i].number, "objects out of order");
        auto object = registry.make(line.substr(blank + 1));
        if (!object) text_error(lines[i].number, "unknown class " + std::string(line.substr(blank + 1)));
        objects.push_back(std::move(object));
        headers.push_back(i);
    }
    // An empty text ends here too, before headers[0] is looked at; otherwise this refuses lines
    // ahead of the first header.
    if (objects.empty() || headers[0] != 0) text_error(1, "expected #1 CLASS");
    for (size_t k = 0; k < objects.size(); ++k) {
        const size_t end = k + 1 < headers.size() ? headers[k + 1] : lines.size();
        // The layout of the still blank object tells how many counts its visit will read.
        TextReader reader(lines, headers[k] + 1, end, objects, layout_of(*objects[k]).lengths);
        objects[k]->visit_fields(reader);
        // The reader never goes past end, so a difference means lines are left over, and the first
        // of them is the one named.
        if (reader.next() != end) text_error(lines[reader.next()].number, "field the class does not have");
    }
    return objects[0];
}

}  // namespace qz7
