#include <stdexcept>

#include "engine/records/game_list.h"
#include "engine/records/unit.h"
#include "engine/store/writer.h"
#include "tools/assetgen/generate.h"
#include "tools/assetgen/map_sheets.h"

namespace qz7::assetgen {

namespace {

using SpriteList = GameList<Ref<GameObject>>;

Ref<GameObject> piece(int32_t type_id, int32_t index) {
    auto o = make_ref<GameObject>();
    o->set_type_id(type_id);
    o->set_index(index);
    return o;
}

// One prototype per sprite-country block and slot, in frame order, so item k draws frame k.
void unit_prototypes(SpriteList& list) {
    for (int block = 1; block <= 10; ++block)
        for (int slot = 1; slot <= unit_row_frames; ++slot) {
            const int32_t index = unit_row_frames * (block - 1) + slot;
            if (slot > 50) {
                list.extend(piece(0, index));
                continue;
            }
            auto u = make_ref<Unit>();
            u->set_type_id(slot >= 43 ? 2 : 1);  // ships, subs and transports are naval
            u->set_index(index);
            list.extend(Ref<GameObject>(u));
        }
}

void numbered_pieces(SpriteList& list, int count) {
    for (int i = 1; i <= count; ++i) list.extend(piece(1, i));
}

}  // namespace

Bytes stored_sprite_list_file(std::string_view entry) {
    SpriteList list;
    if (entry == "Snf\\unit.snf") unit_prototypes(list);
    else if (entry == "Snf\\road.snf" || entry == "Snf\\rail.snf") numbered_pieces(list, 256);
    else if (entry == "Snf\\river.snf") numbered_pieces(list, 56);
    else if (entry == "Snf\\terrain.snf") numbered_pieces(list, 208);
    else if (entry == "Snf\\tile.snf") numbered_pieces(list, 80);
    else if (entry == "Snf\\symbol.snf") numbered_pieces(list, 16);
    else if (entry == "Snf\\resource.snf") numbered_pieces(list, 50);
    else throw std::runtime_error("no stored list for " + std::string(entry));
    return write_stored_graph(list);
}

}  // namespace qz7::assetgen
