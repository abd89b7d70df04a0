// The fortification templates of the stored sprite list, one per kind and edge pattern.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

Ref<Fortification> Game::fortification_template(std::optional<int32_t> kind, int32_t edge_mask) try {
    for (const Ref<GameObject>& o : *resource_sprite_data_list) {
        const Ref<Fortification> f = o.as<Fortification>();
        if (f && f->edge_id == edge_mask && (!kind || f->id == *kind)) return f;
    }
    return {};
} QZ7_ENGINE_GUARD("fortification_template")

}  // namespace qz7
