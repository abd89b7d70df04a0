/*
 * Builds varied object graphs, scratch folders and hand-made bodies for the stored-file tests.
 * GraphFiller::make creates a root object and passes it to fill, which walks the object's fields
 * with a FillVisitor; for a new reference target the visitor calls fill again, one level deeper.
 * All values come from the filler's one generator in the order the fields are visited, so adding
 * or removing a draw shifts every value after it. ScratchFolder ties a temporary directory to a
 * scope, and BodyBuilder appends to one byte buffer in call order, so its calls must follow the
 * order of the body.
 */
#include "store_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace qz7::test {

// Serves the fields of one object; depth_ is that object's distance from the root, which has depth
// 0.
class FillVisitor final : public FieldVisitor {
public:
    FillVisitor(GraphFiller& f, int depth) : f_(f), depth_(depth) {}
    void field(const char*, bool& v) override { v = f_.draw(0, 1) == 1; }
    void field(const char*, int32_t& v) override {
        static const int32_t edges[] = {0, -1, 1, INT32_MIN, INT32_MAX, 127, 128, 16384};
        // About one value in four is an edge, which brings in INT32_MIN and INT32_MAX, far outside
        // the ordinary range. The index draw must match the array: 0 to 7 for eight entries.
        v = f_.draw(0, 3) == 0 ? edges[f_.draw(0, 7)] : f_.draw(-100000, 100000);
    }
    void field(const char*, float& v) override {
        static const float edges[] = {0.0f, -0.0f, 1.5f, -2.25f, 1e-30f, 3.4e38f};
        // Dividing by 7 gives mostly values with no exact binary form, such as 10 / 7, so a loss
        // of precision in storing would show.
        v = f_.draw(0, 2) == 0 ? edges[f_.draw(0, 5)] : static_cast<float>(f_.draw(-5000, 5000)) / 7.0f;
    }
    void field(const char*, std::string& v) override {
        v.clear();
        const int32_t n = f_.draw(0, 12);
        // Any byte can occur, including zero and those above 127, so strings must be stored by
        // length and not as terminated text.
        for (int32_t i = 0; i < n; ++i) v.push_back(static_cast<char>(f_.draw(0, 255)));
    }
    void field(const char*, Date& v) override {
        const int32_t year = f_.draw(1800, 2100);
        const int32_t month = f_.draw(1, 12);
        // The day is drawn last because its upper bound depends on the year and month already
        // drawn.
        v = Date::make(year, month, f_.draw(1, Date::days_in_month(year, month)));
    }
    void field(const char*, std::optional<Date>& v) override {
        if (f_.draw(0, 2) == 0) {
            v.reset();
        } else {
            Date d;
            field("", d);
            v = d;
        }
    }
    void field(const char*, MapPosition& v) override { v = MapPosition{f_.draw(-5, 200), f_.draw(-5, 200)}; }
    void field(const char*, std::optional<MapPosition>& v) override {
        if (f_.draw(0, 2) == 0) {
            v.reset();
        } else {
            v = MapPosition{f_.draw(0, 120), f_.draw(0, 60)};
        }
    }
    void field(const char*, RefField& v) override {
        // The depth limit ends the recursion: objects at depth 4 are still filled, but their
        // references stay void.
        if (depth_ >= 4 || f_.draw(0, 5) == 0) {
            v.set(nullptr);
            return;
        }
        // Now and then an object finished elsewhere in the graph, which then has two holders.
        if (!f_.finished_.empty() && f_.draw(0, 2) == 0) {
            const auto& shared = f_.finished_[static_cast<size_t>(f_.draw(0, static_cast<int32_t>(f_.finished_.size()) - 1))];
            // The shared object may be of a class this field does not accept. Then set returns
            // false and a new object is made below.
            if (v.set(shared)) return;
        }
        const std::vector<std::string>& fitting = f_.fitting(v);
        // Working out the fitting classes uses the field itself as a probe, so it is emptied here
        // and stays void when no class fits.
        v.set(nullptr);
        if (fitting.empty()) return;
        auto target = f_.registry_.make(fitting[static_cast<size_t>(f_.draw(0, static_cast<int32_t>(fitting.size()) - 1))]);
        f_.fill(target, depth_ + 1);
        v.set(target);
    }
    // At most three elements in a container, which together with the depth limit keeps the graph
    // small.
    void length(const char*, int32_t& n) override { n = f_.draw(0, 3); }

private:
    GraphFiller& f_;
    int depth_;
};

// The registered classes a reference field accepts, in the registry's order. What fits depends only on
// the field's target class, so each target's list is worked out once, from one object of each class.
const std::vector<std::string>& GraphFiller::fitting(RefField& field) {
    struct Fits {
        std::vector<std::pair<std::string, std::shared_ptr<Object>>> samples;
        std::map<std::string, std::vector<std::string>, std::less<>> by_target;
    };
    // Kept by registry address and shared by all fillers. The samples are made on the first call,
    // so a class registered later would not be considered.
    static std::map<const ClassRegistry*, Fits> known;
    Fits& fits = known[&registry_];
    if (fits.samples.empty()) {
        for (const auto& name : registry_.names()) fits.samples.emplace_back(name, registry_.make(name));
    }
    const auto at = fits.by_target.find(std::string_view(field.target_class()));
    if (at != fits.by_target.end()) return at->second;
    std::vector<std::string> names;
    for (const auto& [name, sample] : fits.samples) {
        // The field's own set decides what fits. It leaves the last accepted sample in the field,
        // hence the reset after the loop; otherwise an unfilled sample would end up in the graph.
        if (field.set(sample)) names.push_back(name);
    }
    field.set(nullptr);
    // The returned reference stays valid while further targets are added, because a std::map does
    // not move its entries.
    return fits.by_target.emplace(field.target_class(), std::move(names)).first->second;
}

std::shared_ptr<Object> GraphFiller::make(const std::string& class_name) {
    auto o = registry_.make(class_name);
    if (!o) throw std::logic_error("not registered: " + class_name);
    fill(o, 0);
    return o;
}

void GraphFiller::fill(const std::shared_ptr<Object>& object, int depth) {
    FillVisitor v(*this, depth);
    object->visit_fields(v);
    // Only finished objects are shared: an object still being filled may be an ancestor, and sharing
    // it would make a cycle.
    finished_.push_back(object);
}

ScratchFolder::ScratchFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "qz7-store-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and templ then holds the real name.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    path_ = templ;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // A test may have taken write permission from the folder, and without it the entries could not
    // be removed. The error code forms keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets tests compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

BodyBuilder& BodyBuilder::klass(const std::string& name, const std::vector<LayoutEntry>& entries) {
    out.text(name);
    out.varuint(static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries) {
        out.text(e.name);
        out.u8(static_cast<uint8_t>(e.kind));
        // Only a reference entry carries a target class name; for other kinds the next entry
        // follows the kind byte directly.
        if (e.kind == StoredKind::reference) out.text(e.target);
    }
    return *this;
}

BodyBuilder& BodyBuilder::klass(const ClassRegistry& registry, const std::string& name) {
    return klass(name, layout_of(*registry.make(name)).entries);
}

BodyBuilder& BodyBuilder::objects(const std::vector<uint32_t>& class_indices, uint32_t root) {
    out.varuint(static_cast<uint32_t>(class_indices.size()));
    // Indices and root are written as given, without a check against the classes, so a test can
    // also describe an impossible graph.
    for (uint32_t c : class_indices) out.varuint(c);
    out.varuint(root);
    return *this;
}

}  // namespace qz7::test
