#pragma once
// CellRuns<T>: a sequence of cells kept as runs of one value, for grids kept between passes that hold
// the same value over wide stretches (a sea region over the open sea). A run never follows a run of
// the same value, so two sequences are equal exactly when their runs are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qz7 {

template <class T>
class CellRuns {
public:
    void clear() {
        values_.clear();
        ends_.clear();
    }
    // Appends one cell at the end of the sequence.
    void push(const T& v) {
        if (!values_.empty() && values_.back() == v) {
            ++ends_.back();
            return;
        }
        const uint32_t start = ends_.empty() ? 0 : ends_.back();
        values_.push_back(v);
        ends_.push_back(start + 1);
    }
    void assign(const std::vector<T>& cells) {
        clear();
        const size_t n = cells.size();
        for (size_t i = 0; i < n;) {
            const T v = cells[i];
            size_t end = i + 1;
            while (end < n && cells[end] == v) ++end;
            values_.push_back(v);
            ends_.push_back(static_cast<uint32_t>(end));
            i = end;
        }
    }
    size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
    bool empty() const { return ends_.empty(); }

    bool operator==(const CellRuns& other) const = default;

    // Whether `cells` is this sequence, cell for cell.
    bool holds(const std::vector<T>& cells) const {
        if (cells.size() != size()) return false;
        const T* c = cells.data();
        size_t i = 0;
        for (size_t r = 0; r < values_.size(); ++r) {
            const size_t end = ends_[r];
            const T v = values_[r];
            if (std::find_if(c + i, c + end, [&v](const T& x) { return !(x == v); }) != c + end) return false;
            i = end;
        }
        return true;
    }
    // Writes the sequence into `out`, which holds size() cells.
    void write(T* out) const {
        size_t i = 0;
        for (size_t r = 0; r < values_.size(); ++r)
            for (const size_t end = ends_[r]; i < end; ++i) out[i] = values_[r];
    }

private:
    std::vector<T> values_;
    std::vector<uint32_t> ends_;  // one past the last cell of each run
};

}  // namespace qz7
