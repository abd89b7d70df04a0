#pragma once
// The four stored sprite lists built from their source: road and rail pieces, resource and
// fortification templates, and the 530 unit templates (10 sets of 53) that new units are copied from.
#include <filesystem>

#include "engine/records/game_list.h"
#include "engine/records/game_object.h"
#include "tools/campaign/source_node.h"

namespace qz7::campaign {

using SpriteList = GameList<Ref<GameObject>>;

struct SpriteLists {
    Ref<SpriteList> road;
    Ref<SpriteList> rail;
    Ref<SpriteList> resource;
    Ref<SpriteList> unit;
};

// The frame of the resource sheet that draws a resource kind 0..7: the first row holds the village,
// city, capital, port, oil field and mine; frames 51 and 76 start the trenches and the fortresses.
int32_t resource_frame(int32_t resource_id);

// Raises SourceError.
SpriteLists build_sprite_lists(const Node& root);
SpriteLists build_sprite_lists_file(const std::filesystem::path& file);

// Problems of the lists the game relies on (template classes and types by position, the fortification
// patterns the fortify dialog asks for); empty when valid.
std::vector<std::string> validate_sprite_lists(const SpriteLists& lists);

}  // namespace qz7::campaign
