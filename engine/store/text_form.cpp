#include "engine/store/text_form.h"

#include <cstdio>
#include <unordered_map>

#include "engine/store/writer.h"

namespace qz7 {
namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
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

std::string position_text(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class TextWriter final : public FieldVisitor {
public:
    TextWriter(std::string& out, const std::unordered_map<const Object*, size_t>& ids) : out_(out), ids_(ids) {}
    void field(const char* name, bool& v) override { line(name, v ? "true" : "false"); }
    void field(const char* name, int32_t& v) override { line(name, std::to_string(v)); }
    void field(const char* name, float& v) override {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        line(name, buf);
    }
    void field(const char* name, std::string& v) override { line(name, quoted(v)); }
    void field(const char* name, Date& v) override {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", v.year(), v.month(), v.day());
        line(name, buf);
    }
    void field(const char* name, MapPosition& v) override { line(name, position_text(v)); }
    void field(const char* name, std::optional<MapPosition>& v) override {
        line(name, v ? position_text(*v) : "none");
    }
    void field(const char* name, RefField& v) override {
        const auto target = v.get();
        line(name, target ? "#" + std::to_string(ids_.at(target.get())) : "void");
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
    const std::unordered_map<const Object*, size_t>& ids_;
};

}  // namespace

std::string graph_text(Object& root) {
    const auto order = number_graph(root);
    std::unordered_map<const Object*, size_t> ids;
    for (size_t i = 0; i < order.size(); ++i) ids.emplace(order[i], i + 1);
    std::string out;
    TextWriter writer(out, ids);
    for (size_t i = 0; i < order.size(); ++i) {
        out += "#" + std::to_string(i + 1) + " " + order[i]->class_name() + "\n";
        order[i]->visit_fields(writer);
    }
    return out;
}

}  // namespace qz7
