// The index of the occupied tiles: the reported tiles are looked at again when the index is next
// asked, so a unit lifted off its tile for a search and put back costs nothing.
#include "engine/game/unit_index.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// More reported tiles than this waiting, and the index compares every tile instead.
constexpr size_t kMostWaiting = 256;

void insert_in_scan_order(std::vector<MapPosition>& list, const MapPosition& p) {
    const auto at = std::lower_bound(list.begin(), list.end(), p, before_in_scan);
    if (at == list.end() || *at != p) list.insert(at, p);
}

void erase_from_scan_order(std::vector<MapPosition>& list, const MapPosition& p) {
    const auto at = std::lower_bound(list.begin(), list.end(), p, before_in_scan);
    if (at != list.end() && *at == p) list.erase(at);
}

bool is_hq(const Unit* u) {
    return dynamic_cast<const Hq*>(u) != nullptr;
}

// Another unit may have come to the address of one that left; only the kind tells them apart.
bool differs(const Unit* now, const Unit* seen, bool seen_hq) {
    return now != seen || (now != nullptr && is_hq(now) != seen_hq);
}

}  // namespace

const std::vector<MapPosition>& UnitIndex::units(Game& game) {
    bring_up_to_date(game);
    return units_;
}

const std::vector<MapPosition>& UnitIndex::hqs(Game& game) {
    bring_up_to_date(game);
    return hqs_;
}

void UnitIndex::changed_at(const MapPosition& p) {
    if (compare_all_) return;
    if (waiting_.size() >= kMostWaiting) {
        compare_all_ = true;
        waiting_.clear();
        return;
    }
    waiting_.push_back(p);
}

void UnitIndex::bring_up_to_date(Game& game) {
    const Map<Ref<Unit>>& map = *game.campaign->unit_map;
    if (game.campaign != campaign_ || game.campaign->unit_map != unit_map_ || map.width() != width_ ||
        map.height() != height_) {
        campaign_ = game.campaign;
        unit_map_ = game.campaign->unit_map;
        width_ = map.width();
        height_ = map.height();
        seen_.assign(map.cells().size(), nullptr);
        seen_hq_.assign(map.cells().size(), false);
        units_.clear();
        hqs_.clear();
        compare_all_ = true;
    }
    const std::vector<Ref<Unit>>& cells = map.cells();
    if (!shortcuts_on()) {
        walk(cells);
        return;
    }
    if (walked_) {
        units_.clear();
        hqs_.clear();
        walked_ = false;
        compare_all_ = true;
    }
    if (compare_all_ || fresh_ > 0) {
        waiting_.clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            const Unit* now = cells[i].get();
            // Most tiles stood empty and stand empty: their HQ mark is not read.
            if (now == nullptr && seen_[i] == nullptr) continue;
            if (differs(now, seen_[i], seen_hq_[i])) note(i, now);
        }
        compare_all_ = false;
#ifndef NDEBUG
        keep_bytes(cells);
#endif
        return;
    }
    for (const MapPosition& p : waiting_) {
        if (!map.valid(p)) continue;
        const size_t i = cell(p);
        const Unit* now = cells[i].get();
        if (differs(now, seen_[i], seen_hq_[i])) note(i, now);
#ifndef NDEBUG
        keep_bytes_at(cells, i);
#endif
    }
    waiting_.clear();
#ifndef NDEBUG
    check_unreported(cells);
#endif
}

// The kept bytes equal the cells' wherever the index last looked, at the last use or at a reported
// tile since, and the index's view equals the map there. Equal bytes everywhere thus mean that every
// tile holds the unit the index saw; otherwise every tile is compared, which finds an unreported
// change or shows that only the bytes of a reference changed, not the unit it names.
void UnitIndex::keep_bytes(const std::vector<Ref<Unit>>& cells) {
    seen_bytes_.resize(cells.size() * sizeof(Ref<Unit>));
    if (!cells.empty()) std::memcpy(seen_bytes_.data(), static_cast<const void*>(cells.data()), seen_bytes_.size());
}

void UnitIndex::keep_bytes_at(const std::vector<Ref<Unit>>& cells, size_t i) {
    std::memcpy(seen_bytes_.data() + i * sizeof(Ref<Unit>), static_cast<const void*>(&cells[i]), sizeof(Ref<Unit>));
}

void UnitIndex::check_unreported(const std::vector<Ref<Unit>>& cells) {
    if (seen_bytes_.size() == cells.size() * sizeof(Ref<Unit>) &&
        (cells.empty() ||
         std::memcmp(seen_bytes_.data(), static_cast<const void*>(cells.data()), seen_bytes_.size()) == 0))
        return;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (differs(cells[i].get(), seen_[i], seen_hq_[i])) stale(position_of(i));
    }
    keep_bytes(cells);
}

// The lists as the walk over every tile finds them, with nothing kept from the last use: the cells
// in the order of memory, then the few occupied ones put in the order of the scan. What the index saw
// is forgotten, so that the next use with the shortcuts starts afresh.
void UnitIndex::walk(const std::vector<Ref<Unit>>& cells) {
    if (!walked_) {
        std::fill(seen_.begin(), seen_.end(), nullptr);
        seen_hq_.assign(seen_hq_.size(), false);
        walked_ = true;
    }
    units_.clear();
    hqs_.clear();
    waiting_.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        const Unit* now = cells[i].get();
        if (now == nullptr) continue;
        units_.push_back(position_of(i));
        if (is_hq(now)) hqs_.push_back(position_of(i));
    }
    std::sort(units_.begin(), units_.end(), before_in_scan);
    std::sort(hqs_.begin(), hqs_.end(), before_in_scan);
}

void UnitIndex::note(size_t i, const Unit* now) {
    const MapPosition p = position_of(i);
    if (seen_[i] != nullptr) erase_from_scan_order(units_, p);
    if (seen_hq_[i]) erase_from_scan_order(hqs_, p);
    seen_[i] = now;
    seen_hq_[i] = now != nullptr && is_hq(now);
    if (now != nullptr) insert_in_scan_order(units_, p);
    if (seen_hq_[i]) insert_in_scan_order(hqs_, p);
}

void UnitIndex::stale(const MapPosition& p) {
    throw RuntimeFailure("the index of the units on the map is out of date at " + std::to_string(p.x) + "," +
                         std::to_string(p.y) + ": a change of the unit map was not reported");
}

}  // namespace qz7
