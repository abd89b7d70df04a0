/*
 * Produces the bytes of a stored sprite list for an archive entry name. Road, rail, resource and
 * unit lists are compiled and validated from sprites.toml; river, terrain, tile and symbol lists
 * are filled with plain numbered pieces. Both routes end in write_stored_graph(), and an unknown
 * name throws.
 */
#include <stdexcept>

#include "engine/records/game_list.h"
#include "engine/records/unit.h"
#include "engine/store/writer.h"
#include "tools/assetgen/generate.h"
#include "tools/campaign/source_error.h"
#include "tools/campaign/sprite_lists.h"

namespace qz7::assetgen {

namespace {

using SpriteList = GameList<Ref<GameObject>>;

Ref<GameObject> piece(int32_t type_id, int32_t index) {
    auto o = make_ref<GameObject>();
    o->set_type_id(type_id);
    o->set_index(index);
    return o;
}

// Indices run from 1 to count inclusive, and the pieces all have type id 1.
void numbered_pieces(SpriteList& list, int count) {
    for (int i = 1; i <= count; ++i) list.extend(piece(1, i));
}

// The lists the game reads come from the campaign compiler's source, checked as the compiler checks them.
campaign::SpriteLists compiled_lists(const std::filesystem::path& data_dir) {
    const std::filesystem::path source = data_dir / "sprite_lists" / "sprites.toml";
    campaign::SpriteLists lists = campaign::build_sprite_lists_file(source);
    // Stops before anything is written; only the first issue is reported, with the source path in
    // front.
    if (const auto issues = campaign::validate_sprite_lists(lists); !issues.empty()) {
        throw std::runtime_error(source.string() + ": " + issues.front());
    }
    return lists;
}

}  // namespace

Bytes stored_sprite_list_file(std::string_view entry, const std::filesystem::path& data_dir) {
    // Each call compiles the whole source again. The temporary SpriteLists lives until the end of
    // the full expression, so the list stays valid while it is being written.
    if (entry == "Snf\\road.snf") return write_stored_graph(*compiled_lists(data_dir).road);
    if (entry == "Snf\\rail.snf") return write_stored_graph(*compiled_lists(data_dir).rail);
    if (entry == "Snf\\resource.snf") return write_stored_graph(*compiled_lists(data_dir).resource);
    if (entry == "Snf\\unit.snf") return write_stored_graph(*compiled_lists(data_dir).unit);
    // The rest are only checked for presence; their pieces are numbered by frame.
    SpriteList list;
    if (entry == "Snf\\river.snf") numbered_pieces(list, 56);
    else if (entry == "Snf\\terrain.snf") numbered_pieces(list, 208);
    else if (entry == "Snf\\tile.snf") numbered_pieces(list, 80);
    else if (entry == "Snf\\symbol.snf") numbered_pieces(list, 16);
    else throw std::runtime_error("no stored list for " + std::string(entry));
    return write_stored_graph(list);
}

}  // namespace qz7::assetgen
