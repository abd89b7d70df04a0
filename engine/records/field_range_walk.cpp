// The walk that holds a campaign, or a saved game beside it, to the range table, naming each value
// outside its range the way the campaign's checks name its record.
#include "engine/records/field_ranges.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/pointer_numbers.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {
namespace {

std::string value_text(double v, bool real) {
    if (!real) return std::to_string(static_cast<int64_t>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string cell_text(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

bool is_container(const Object& o) { return std::string_view(o.class_name()).find('[') != std::string_view::npos; }

// Walks the campaign (or another root) once, every object where it is first met (the layers last, so
// that a plan in a list and in cells is named by its list), and names each record the way the
// campaign's checks do, so that a tool can place the sentence at the source of the value.
class RangeWalk final : public FieldVisitor {
public:
    RangeWalk(Object& root, size_t expected, const RangeWalkBounds* bounds = nullptr)
        : root_(root), bounds_(bounds), seen_(expected) {
        met_.reserve(expected);
    }

    // The root stands for the field `field` of a record of class `owner`, named `shown`.
    void as_field_of(std::string_view owner, std::string_view field, std::string shown) {
        root_owner_ = owner;
        root_field_ = std::string(field) + ".";
        root_shown_ = std::move(shown);
    }

    std::vector<OutOfRange> run() {
        Met root;
        root.object = &root_;
        if (root_owner_.empty()) {
            root.scope = owner_scope(root_.class_name());
        } else {
            root_scope_.owner = root_owner_;
            root_scope_.path = root_field_;
            root.scope = &root_scope_;
            root.container = is_container(root_);
        }
        first_met(root_);
        meet(root);
        // The campaign's own values are named by their fields alone.
        whats_[0] = root_shown_;
        records_[0] = root_shown_;
        visit(0);
        // What a layer's cells hold is walked before the next layer.
        size_t q = 0, l = 0;
        while (q < queue_.size() || l < layers_.size()) visit(q < queue_.size() ? queue_[q++] : layers_[l++]);
        if (dropped_ > 0) issues_.push_back({"", "", "and " + std::to_string(dropped_) + " more values outside their ranges"});
        return std::move(issues_);
    }

    void field(const char*, bool&) override {}
    void field(const char* name, int32_t& value) override { number(name, value, false); }
    void field(const char* name, float& value) override { number(name, value, true); }
    void field(const char*, std::string&) override {}
    void field(const char*, Date&) override {}
    void field(const char*, std::optional<Date>&) override {}
    void field(const char* name, MapPosition& p) override { position(name, p); }
    void field(const char* name, std::optional<MapPosition>& p) override {
        if (p) position(name, *p);
    }
    void length(const char* name, int32_t& n) override {
        if (std::string_view(name) == "width") width_ = n;
        check(name, n, false, [&] { return what(at_) + " " + name; });
    }
    // The walk only looks, and the campaign holds every object it meets until the walk ends.
    void field(const char* name, RefField& value) override {
        Object* target = value.object();
        const bool item = container_;
        const int32_t k = item ? next_item() : 0;
        if (!target || left_to_others(*target, item) || !first_met(*target)) return;
        Met m;
        m.object = target;
        m.parent = at_;
        m.name = name;
        m.k = k;
        m.item = item;
        m.width = width_;
        m.lower = lower_;
        if (is_container(*target)) {
            m.container = true;
            m.scope = child_scope(*scope_, name);
            m.top = !item && at_ == 0 ? name : "";
        } else {
            m.scope = owner_scope(target->class_name());
        }
        const bool layer = at_ == 0 && std::string_view(target->class_name()).starts_with("MAP[");
        (layer ? layers_ : queue_).push_back(meet(m));
    }

private:
    // Where the ranges of an object's numbers are declared: its record class, or for a container the
    // record class that holds it and the path of fields from there ("unit_array.item."). The ranges
    // found are kept by the address of the field's name, which is the visitors' literal, in the order
    // they were first asked for: an object gives its fields in the same order every time, so the search
    // starts at the field asked for last (a container's elements) and goes on to the one after it.
    struct Scope {
        std::string_view owner;
        std::string path;
        std::vector<std::pair<const char*, const FieldRange*>> ranges;
        size_t last = 0;
        std::unordered_map<const char*, std::unique_ptr<Scope>> children;  // by the field's name
    };

    // An object to visit and where it was met, by its place in `met_` (the campaign's is 0). Its names
    // are made only when a value of it or of what it holds is reported, from those of its holder.
    struct Met {
        Object* object = nullptr;
        Scope* scope = nullptr;
        std::string_view top;  // for a container held by the campaign itself, its field name
        bool container = false;
        // Where it was met: in the field `name` of the holder, or as its element k (`item`), while
        // the holder's width and lower bound read as recorded.
        uint32_t parent = 0;
        const char* name = "";
        int32_t k = 0;
        bool item = false;
        int32_t width = 0;
        int32_t lower = 0;
    };
    // The holder's state at the time one of its values is named.
    struct At {
        uint32_t m;
        int32_t width;
        int32_t lower;
    };

    // Whether the walk meets o for the first time; o then takes the next place in `met_`.
    bool first_met(const Object& o) {
        const auto next = static_cast<uint32_t>(met_.size() + 1);
        return seen_.insert(&o, next) == next;
    }
    uint32_t meet(const Met& m) {
        met_.push_back(m);
        return static_cast<uint32_t>(met_.size() - 1);
    }

    void visit(uint32_t m) {
        at_ = m;
        scope_ = met_[m].scope;
        container_ = met_[m].container;
        items_ = 0;
        lower_ = 0;
        width_ = 0;
        met_[m].object->visit_fields(*this);
    }

    int32_t next_item() { return items_++; }
    At here() const { return {at_, width_, lower_}; }

    const std::string& what(uint32_t m) const {
        auto found = whats_.find(m);
        if (found != whats_.end()) return found->second;
        const Met& p = met_[m];
        const At at{p.parent, p.width, p.lower};
        std::string w;
        if (p.container) w = p.item ? item_what(at, p.k) : member_what(at, p.name);
        else w = p.item ? element_what(at, p.k, *p.object) : member_what(at, p.name);
        return whats_.emplace(m, std::move(w)).first->second;
    }
    const std::string& record(uint32_t m) const {
        auto found = records_.find(m);
        if (found != records_.end()) return found->second;
        const Met& p = met_[m];
        const Met& at = met_[p.parent];
        std::string r;
        if (p.container) {
            r = at.object == &root_ ? what(m) : record(p.parent);
        } else {
            // Records are named from the campaign's own fields and lists down; what they hold
            // belongs to them.
            r = at.object == &root_ || !at.top.empty() ? what(m) : record(p.parent);
            // The checks name a cell of any layer by the cell alone.
            if (r.starts_with("cell (")) r.resize(r.find(')') + 1);
        }
        return records_.emplace(m, std::move(r)).first->second;
    }

    // A record or container held by a record's field.
    std::string member_what(const At& at, const char* name) const {
        if (met_[at.m].object == &root_) {
            if (std::string_view(name) == "morale") return "the morale rules";
            return name;
        }
        return what(at.m) + " " + name;
    }
    // The k-th element of the container being visited (from 0), as the campaign's checks name it.
    std::string position(const At& at, int32_t k) const {
        if (is_map(at) && at.width > 0) return cell_text(k % at.width, k / at.width);
        if (std::string_view(met_[at.m].object->class_name()).starts_with("ARRAY[")) return std::to_string(at.lower + k);
        return std::to_string(k + 1);
    }
    bool is_map(const At& at) const { return std::string_view(met_[at.m].object->class_name()).starts_with("MAP["); }
    std::string element_what(const At& at, int32_t k, Object& element) const {
        const Met& holder = met_[at.m];
        const std::string_view f = holder.top;
        const std::string n = position(at, k);
        if (is_map(at) && !f.empty()) {
            if (f == "unit_map") return "the unit at " + n;
            if (f == "raider_map") return "the raider at " + n;
            if (f == "resource_map") return "the resource at " + n;
            if (f == "tile_map") return "cell " + n;
            return "cell " + n + " " + std::string(f);
        }
        if (f == "country_array") return "country " + n;
        if (f.ends_with("_event_list")) {
            auto* e = dynamic_cast<GameEvent*>(&element);
            return std::string(f) + " " + n + (e ? " \"" + e->name + "\"" : "");
        }
        if (f == "weather_zone_list") return "weather zone " + n;
        if (f == "damage_list" || f == "resource_list" || f == "reinforce_reformation_list") return std::string(f) + " row " + n;
        const std::string& w = what(at.m);
        if (holder.scope->owner == "COUNTRY" && holder.scope->path == "initial_units_list.") {
            return w.substr(0, w.size() - std::string_view(" initial_units_list").size()) + " initial unit " + n;
        }
        return w + " " + n;
    }
    std::string item_what(const At& at, int32_t k) const {
        const std::string_view f = met_[at.m].top;
        const std::string n = position(at, k);
        if (is_map(at) && !f.empty()) return "cell " + n + " " + std::string(f);
        if (f == "combat_list" || f == "movement_cost_list") return std::string(f) + " entry " + n;
        return what(at.m) + " " + n;
    }

    // A position the rules index a grid of the map with.
    void position(const char* name, const MapPosition& p) {
        if (!bounds_ || bounds_->map_width <= 0) return;
        const bool item = container_;
        const int32_t k = item ? next_item() : 0;
        if (p.x >= 0 && p.y >= 0 && p.x < bounds_->map_width && p.y < bounds_->map_height) return;
        if (issues_.size() >= kMostIssues) {
            ++dropped_;
            return;
        }
        std::string named = item ? item_what(here(), k) : at_ == 0 ? std::string(name) : what(at_) + " " + name;
        if (named.empty()) named = name;
        issues_.push_back({record(at_), cell_text(p.x, p.y), named + " " + cell_text(p.x, p.y) + " is off the map"});
    }

    void number(const char* name, double value, bool real) {
        if (container_) {
            // A container's elements come by the thousand; their name is told from "lower" by its
            // first letter mostly.
            if (name[0] == 'l' && std::string_view(name) == "lower") {
                lower_ = static_cast<int32_t>(value);
                check(name, value, real, [&] { return what(at_) + " lower"; });
            } else {
                const int32_t k = next_item();
                check(name, value, real, [&] { return item_what(here(), k); });
            }
            return;
        }
        // A DataMapEntry's unit is named by the entry, as the checks name an initial unit.
        check(name, value, real, [&] {
            return at_ == 0 ? (root_shown_.empty() ? std::string(name) : root_shown_ + " " + name) : what(at_) + " " + name;
        });
    }

    // `naming` names the value; it is called only for a value that is reported.
    template <class Naming>
    void check(const char* name, double value, bool real, Naming&& naming) {
        const FieldRange* range = lookup(name);
        if (range && value >= range->low && value <= range->high) return;
        if (issues_.size() >= kMostIssues) {
            ++dropped_;
            return;
        }
        const std::string v = value_text(value, real);
        const std::string& r = record(at_);
        const Scope& s = *scope_;
        if (!range) {
            issues_.push_back(
                {r, v, naming() + " " + v + " is a number no campaign holds (" + std::string(s.owner) + " " + s.path + name + ")"});
        } else {
            issues_.push_back(
                {r, v, naming() + " " + v + " is outside " + value_text(range->low, real) + ".." + value_text(range->high, real)});
        }
    }

    const FieldRange* lookup(const char* name) {
        Scope& s = *scope_;
        const size_t n = s.ranges.size();
        for (size_t at = s.last; at < n; ++at)
            if (s.ranges[at].first == name) {
                s.last = at;
                return s.ranges[at].second;
            }
        for (size_t at = 0; at < s.last && at < n; ++at)
            if (s.ranges[at].first == name) {
                s.last = at;
                return s.ranges[at].second;
            }
        const FieldRange* r = declared_range(s.owner, s.path + name);
        s.ranges.emplace_back(name, r);
        s.last = n;
        return r;
    }

    Scope* owner_scope(const char* class_name) {
        std::unique_ptr<Scope>& s = owners_[class_name];
        if (!s) {
            s = std::make_unique<Scope>();
            s->owner = class_name;
        }
        return s.get();
    }
    Scope* child_scope(Scope& holder, const char* name) {
        std::unique_ptr<Scope>& s = holder.children[name];
        if (!s) {
            s = std::make_unique<Scope>();
            s->owner = holder.owner;
            s->path = holder.path + name + ".";
        }
        return s.get();
    }

    bool left_to_others(const Object& target, bool item) const {
        if (!bounds_) return false;
        const auto has = [](const std::vector<const Object*>& v, const Object* o) {
            return std::find(v.begin(), v.end(), o) != v.end();
        };
        return has(bounds_->objects, &target) || (item && has(bounds_->element_holders, met_[at_].object));
    }

    static constexpr size_t kMostIssues = 200;

    Object& root_;
    // For a root that stands for a record's field: the record's class, the field's path and the name
    // the root is shown by.
    std::string_view root_owner_;
    std::string root_field_;
    std::string root_shown_;
    Scope root_scope_;
    const RangeWalkBounds* bounds_;
    // Every object met, the root first, numbered in `seen_` by its place here plus one.
    std::vector<Met> met_;
    PointerNumbers seen_;
    // The object being visited, its scope and whether it is a container.
    uint32_t at_ = 0;
    Scope* scope_ = nullptr;
    bool container_ = false;
    int32_t items_ = 0;
    int32_t lower_ = 0;
    int32_t width_ = 0;
    // The objects to visit, in the order met: the layers held by the campaign, and all else.
    std::vector<uint32_t> queue_;
    std::vector<uint32_t> layers_;
    // The names of the objects reported so far, by their places in `met_`.
    mutable std::unordered_map<uint32_t, std::string> whats_;
    mutable std::unordered_map<uint32_t, std::string> records_;
    // The record classes met, by their names' addresses.
    std::unordered_map<const char*, std::unique_ptr<Scope>> owners_;
    std::vector<OutOfRange> issues_;
    size_t dropped_ = 0;
};

}  // namespace

std::vector<OutOfRange> out_of_range_values(Campaign& campaign) {
    return RangeWalk(campaign, expected_objects(campaign)).run();
}

std::vector<OutOfRange> out_of_range_values(Object& root, const RangeWalkBounds& bounds) {
    // A record beside a campaign holds a few hundred objects, not a map's worth.
    return RangeWalk(root, 256, &bounds).run();
}

std::vector<OutOfRange> out_of_range_values_of_field(Object& object, std::string_view owner, std::string_view field,
                                                     const std::string& shown, const RangeWalkBounds& bounds) {
    RangeWalk walk(object, 64, &bounds);
    walk.as_field_of(owner, field, shown);
    return walk.run();
}

bool is_out_of_range_sentence(std::string_view sentence) {
    if (sentence.find(" is a number no campaign holds (") != std::string_view::npos) return true;
    if (sentence.starts_with("and ") && sentence.ends_with(" more values outside their ranges")) return true;
    const size_t at = sentence.rfind(" is outside ");
    if (at == std::string_view::npos) return false;
    const std::string_view span = sentence.substr(at + std::string_view(" is outside ").size());
    const size_t dots = span.find("..");
    const auto number = [](std::string_view t) {
        return !t.empty() && t.find_first_not_of("0123456789-+.eE") == std::string_view::npos;
    };
    return dots != std::string_view::npos && number(span.substr(0, dots)) && number(span.substr(dots + 2));
}

size_t expected_objects(const Campaign& campaign) {
    // No more than that of a map of twice Europe's size, which a damaged file's map size cannot inflate.
    constexpr size_t kMost = size_t{1} << 16;
    const auto& tiles = campaign.tile_map;
    if (!tiles) return 0;
    return std::min(kMost, 4 * static_cast<size_t>(tiles->width()) * static_cast<size_t>(tiles->height()));
}

}  // namespace qz7
