// libFuzzer target over the saved game's load verdict, with mutations made on the decoded record rather
// than on its bytes: byte flips of a save rarely get past the reader's frame, checksum and classes, so
// they never reach what the verdict holds the record's values to. The input is a whole stored file (a
// saved game, seeded with those of small maps). The mutator reads it, changes a few of its values (a
// number to a bound or past it, a date by a year, a position off the map, a text emptied, a list grown
// or cut, a reference made void or pointed at another object of its class), writes it again and hands
// that on; an input that does not read is mutated byte-wise as libFuzzer does. Every input goes through
// the reader and, read whole, the verdict the load gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/reference_visitor.h"
#include "engine/store/graph_checks.h"
#include "engine/store/reader.h"
#include "engine/store/saved_game_checks.h"
#include "engine/store/writer.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

using qz7::Object;

std::shared_ptr<Object> read_unchecked(std::span<const uint8_t> bytes) {
    const qz7::GraphChecks none;
    qz7::ReadOptions options;
    options.checks = &none;
    return qz7::read_stored_graph(bytes, options);
}

// Every object of the graph, in the order a walk from the root first meets them; the walk goes into
// no object of stop (whose objects it leaves out).
std::vector<std::shared_ptr<Object>> objects_of(const std::shared_ptr<Object>& root, const Object* stop = nullptr) {
    struct Walk final : qz7::ReferenceVisitor {
        std::vector<std::shared_ptr<Object>> order;
        std::map<const Object*, bool> seen;
        const Object* stop = nullptr;
        void add(const std::shared_ptr<Object>& o) {
            if (o && o.get() != stop && seen.emplace(o.get(), true).second) order.push_back(o);
        }
        void reference(qz7::RefField& v) override { add(v.get()); }
    } walk;
    walk.stop = stop;
    walk.add(root);
    for (size_t i = 0; i < walk.order.size(); ++i) walk.order[i]->visit_fields(walk);
    return walk.order;
}

// The fields of one object counted, then the chosen one changed. A length is changed only a little (the
// container then grows with blank elements or loses its last ones) and never past a bound that keeps
// the written file small.
class FieldMutator final : public qz7::FieldVisitor {
  public:
    FieldMutator(std::mt19937& random, const std::vector<std::shared_ptr<Object>>& objects, int32_t chosen)
        : random_(random), objects_(objects), chosen_(chosen) {}
    int32_t count = 0;

    void field(const char*, bool& v) override {
        if (mine()) v = !v;
    }
    void field(const char*, int32_t& v) override {
        if (mine()) v = integer(v);
    }
    void field(const char*, float& v) override {
        if (!mine()) return;
        const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), -1.0f, 0.0f, 1e30f, v * 2.0f, v + 1.0f};
        v = values[pick(std::size(values))];
    }
    void field(const char*, std::string& v) override {
        if (!mine()) return;
        switch (pick(4)) {
            case 0: v.clear(); break;
            case 1: v = "..\\" + v; break;
            case 2: v += std::string(200, 'x'); break;
            default: v = v.empty() ? "x" : v.substr(0, v.size() / 2); break;
        }
    }
    void field(const char*, qz7::Date& v) override {
        if (mine()) v = date(v);
    }
    void field(const char*, std::optional<qz7::Date>& v) override {
        if (!mine()) return;
        if (v && pick(3) == 0) v.reset();
        else v = date(v.value_or(qz7::Date::make(1914, 8, 1)));
    }
    void field(const char*, qz7::MapPosition& v) override {
        if (mine()) v = position(v);
    }
    void field(const char*, std::optional<qz7::MapPosition>& v) override {
        if (!mine()) return;
        if (v && pick(3) == 0) v.reset();
        else v = position(v.value_or(qz7::MapPosition{0, 0}));
    }
    void field(const char*, qz7::RefField& v) override {
        if (!mine()) return;
        if (v.object() && pick(3) == 0) {
            v.set(nullptr);
            return;
        }
        // Another object the slot may hold: set refuses one of the wrong class, so a few are tried.
        for (int attempt = 0; attempt < 16 && !objects_.empty(); ++attempt)
            if (v.set(objects_[pick(objects_.size())])) return;
    }
    void length(const char*, int32_t& n) override {
        if (!mine()) return;
        const int32_t values[] = {0, n - 1, n + 1, n + 2, n / 2, n * 2};
        n = std::clamp(values[pick(std::size(values))], 0, std::max(n, 512));
    }

  private:
    bool mine() { return count++ == chosen_; }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    int32_t integer(int32_t v) {
        const int32_t values[] = {0, -1, 1, v - 1, v + 1, -v, 99, 100, 101, 255, 256, 65535, 1 << 20,
                                  std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
        return values[pick(std::size(values))];
    }
    qz7::Date date(const qz7::Date& d) {
        const int32_t steps[] = {-1, 1, -366, 366, 3650};
        if (pick(6) == 0) return qz7::Date::make(pick(2) == 0 ? 1 : 9999, 1, 1);
        return d.plus_days(steps[pick(std::size(steps))]);
    }
    qz7::MapPosition position(const qz7::MapPosition& p) {
        switch (pick(5)) {
            case 0: return {-1, p.y};
            case 1: return {p.x, -1};
            case 2: return {p.x + 1, p.y};
            case 3: return {p.x, p.y + 1};
            default: return {10000, 10000};
        }
    }

    std::mt19937& random_;
    const std::vector<std::shared_ptr<Object>>& objects_;
    int32_t chosen_;
};

// A few values of the record changed; false when nothing could be changed. The campaign's thousands of
// tiles and units would take nearly every change, so a quarter of them go to the campaign itself (its
// dates and counters) and a quarter to the record's own objects (its kept state, the kept lists and
// what they hold outside the campaign).
bool mutate_record(const std::shared_ptr<Object>& root, std::mt19937& random) {
    const std::vector<std::shared_ptr<Object>> objects = objects_of(root);
    if (objects.empty()) return false;
    std::vector<std::shared_ptr<Object>> own, campaign;
    if (std::strcmp(root->class_name(), qz7::SavedGame::static_class_name()) == 0) {
        const auto& saved = static_cast<const qz7::SavedGame&>(*root);
        if (saved.campaign) {
            own = objects_of(root, saved.campaign.get());
            campaign.push_back(std::static_pointer_cast<Object>(saved.campaign.shared()));
        }
    }
    const int32_t changes = std::uniform_int_distribution<int32_t>(1, 3)(random);
    bool changed = false;
    for (int32_t i = 0; i < changes; ++i) {
        const uint32_t way = random() % 4;
        const auto& from = way == 0 && !campaign.empty() ? campaign : way == 1 && !own.empty() ? own : objects;
        Object& target = *from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
        FieldMutator counter(random, objects, -1);
        target.visit_fields(counter);
        if (counter.count == 0) continue;
        FieldMutator change(random, objects, std::uniform_int_distribution<int32_t>(0, counter.count - 1)(random));
        target.visit_fields(change);
        changed = true;
    }
    return changed;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
    std::mt19937 random(seed);
    // Now and then the bytes themselves, so that the reader's own refusals keep being tried.
    if (random() % 8 != 0) {
        try {
            const std::shared_ptr<Object> root = read_unchecked({data, size});
            if (root && mutate_record(root, random)) {
                const std::vector<uint8_t> bytes = qz7::write_stored_graph(*root);
                if (bytes.size() <= max_size) {
                    std::memcpy(data, bytes.data(), bytes.size());
                    return bytes.size();
                }
            }
        } catch (...) {
            // Not a graph that reads, or one the writer refuses as it stands: the bytes are mutated.
        }
    }
    return LLVMFuzzerMutate(data, size, max_size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const std::shared_ptr<Object> root = read_unchecked({data, size});
        if (!root) return 0;
        if (std::strcmp(root->class_name(), qz7::SavedGame::static_class_name()) == 0)
            (void)qz7::check_saved_game_graph(*root);
        else
            (void)qz7::GraphChecks::instance().problems(*root);
    } catch (...) {
        // Refusing is the expected outcome; only crashes, leaks and hangs are findings.
    }
    return 0;
}
