#pragma once
// Helpers of the stored-file tests: graphs filled with varied values, a scratch folder, and a
// hand-built body for files no writer would make.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/store/format.h"
#include "engine/store/layout.h"

namespace qz7::test {

// Fills an object graph with varied values: every field set, containers of a few elements, references
// to new objects of any registered class the field accepts, or (now and then) to an object already
// made elsewhere in the graph, so that targets are shared.
class GraphFiller {
public:
    GraphFiller(const ClassRegistry& registry, int32_t seed) : registry_(registry), rng_(seed) {}
    std::shared_ptr<Object> make(const std::string& class_name);
    void fill(const std::shared_ptr<Object>& object, int depth);

    int32_t draw(int32_t low, int32_t high) { return rng_.random_integer(low, high); }
    const ClassRegistry& registry() const { return registry_; }

private:
    friend class FillVisitor;
    const std::vector<std::string>& fitting(RefField& field);
    const ClassRegistry& registry_;
    RandomGenerator rng_;
    std::vector<std::shared_ptr<Object>> finished_;
};

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

std::vector<uint8_t> file_bytes(const std::string& path);
void put_file(const std::string& path, const std::vector<uint8_t>& bytes);

// Builds a body byte by byte, then frames it with a correct checksum, so that a test reaches the
// checks behind the checksum.
class BodyBuilder {
public:
    BodyBuilder() : out(bytes) {}
    BodyBuilder& classes(uint32_t n) { return varuint(n); }
    BodyBuilder& klass(const std::string& name, const std::vector<LayoutEntry>& entries);
    // A class with the layout the current code gives it.
    BodyBuilder& klass(const ClassRegistry& registry, const std::string& name);
    BodyBuilder& objects(const std::vector<uint32_t>& class_indices, uint32_t root = 1);
    BodyBuilder& varuint(uint32_t v) {
        out.varuint(v);
        return *this;
    }
    BodyBuilder& i32(int32_t v) {
        out.i32(v);
        return *this;
    }
    BodyBuilder& u8(uint8_t v) {
        out.u8(v);
        return *this;
    }
    BodyBuilder& text(const std::string& s) {
        out.text(s);
        return *this;
    }
    std::vector<uint8_t> file() const { return frame_store_body(bytes); }

    std::vector<uint8_t> bytes;
    ByteSink out;
};

}  // namespace qz7::test
