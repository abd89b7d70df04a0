// The index of the occupied tiles: the reported tiles are looked at again when the index is next
// asked, so a unit lifted off its tile for a search and put back costs nothing.
#include "engine/game/unit_index.h"

#include <algorithm>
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
    const UnitLayer& map = *game.campaign->unit_map;
    if (game.campaign != campaign_ || game.campaign->unit_map != unit_map_ || map.width() != width_ ||
        map.height() != height_) {
        campaign_ = game.campaign;
        unit_map_ = game.campaign->unit_map;
        width_ = map.width();
        height_ = map.height();
        seen_pages_.clear();
        seen_pages_.resize(map.page_count());
        seen_hq_.assign(map.cell_count(), false);
        units_.clear();
        hqs_.clear();
        forget_compared();
        compare_all_ = true;
    }
    if (!shortcuts_on()) {
        walk(map);
        return;
    }
    if (walked_) {
        units_.clear();
        hqs_.clear();
        walked_ = false;
        forget_compared();
        compare_all_ = true;
    }
    if (compare_all_ || fresh_ > 0) {
        waiting_.clear();
        // A page not written since the last comparison holds what the index saw there then.
        for_pages_written_since(map, compared_writes_, [&](size_t i, const Unit* now) {
            // Most tiles stood empty and stand empty: their HQ mark is not read.
            const Unit* was = seen(i);
            if (now == nullptr && was == nullptr) return;
            if (differs(now, was, seen_hq_[i])) note(i, now);
        });
        compared_writes_ = map.writes();
        compare_all_ = false;
        checked_writes_ = map.writes();
        return;
    }
    for (const MapPosition& p : waiting_) {
        if (!map.valid(p)) continue;
        const size_t i = cell(p);
        const Unit* now = map.item(p).get();
        if (differs(now, seen(i), seen_hq_[i])) note(i, now);
    }
    waiting_.clear();
#ifndef NDEBUG
    check_unreported(map);
#endif
}

void UnitIndex::forget_compared() {
    compared_writes_ = 0;
    checked_writes_ = 0;
}

template <class Visit>
void UnitIndex::for_pages_written_since(const UnitLayer& map, uint64_t writes, Visit&& visit) {
    const size_t cells = map.cell_count();
    for (size_t k = 0; k < map.page_count(); ++k) {
        if (map.page_written(k) <= writes) continue;
        const Ref<Unit>* page = map.page(k);
        const size_t first = k * UnitLayer::kPageCells;
        const size_t end = std::min(first + UnitLayer::kPageCells, cells);
        for (size_t i = first; i < end; ++i) visit(i, page[i - first].get());
    }
}

// The index's view equals the map wherever it last looked, at the last use or at a reported tile since.
// The pages written since then are compared tile by tile, which finds an unreported change.
void UnitIndex::check_unreported(const UnitLayer& map) {
    for_pages_written_since(map, checked_writes_, [&](size_t i, const Unit* now) {
        if (differs(now, seen(i), seen_hq_[i])) stale(position_of(i));
    });
    checked_writes_ = map.writes();
}

// The lists as the walk over every tile finds them, with nothing kept from the last use: the cells
// in the order of memory, then the few occupied ones put in the order of the scan. What the index saw
// is forgotten, so that the next use with the shortcuts starts afresh.
void UnitIndex::walk(const UnitLayer& map) {
    if (!walked_) {
        for (std::unique_ptr<SeenPage>& page : seen_pages_) page.reset();
        seen_hq_.assign(seen_hq_.size(), false);
        walked_ = true;
    }
    units_.clear();
    hqs_.clear();
    waiting_.clear();
    const UnitLayer::Cells cells = map.data();
    for (size_t i = 0; i < map.cell_count(); ++i) {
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
    if (seen(i) != nullptr) erase_from_scan_order(units_, p);
    if (seen_hq_[i]) erase_from_scan_order(hqs_, p);
    set_seen(i, now);
    seen_hq_[i] = now != nullptr && is_hq(now);
    if (now != nullptr) insert_in_scan_order(units_, p);
    if (seen_hq_[i]) insert_in_scan_order(hqs_, p);
}

void UnitIndex::set_seen(size_t i, const Unit* u) {
    std::unique_ptr<SeenPage>& page = seen_pages_[i / UnitLayer::kPageCells];
    if (!page) {
        if (u == nullptr) return;
        page = std::make_unique<SeenPage>();
        page->fill(nullptr);
    }
    (*page)[i % UnitLayer::kPageCells] = u;
}

void UnitIndex::stale(const MapPosition& p) {
    throw RuntimeFailure("the index of the units on the map is out of date at " + std::to_string(p.x) + "," +
                         std::to_string(p.y) + ": a change of the unit map was not reported");
}

}  // namespace qz7
