/*
 * Sorts stored files by the ending of their name, reads each kind with its own retrieval function
 * and hands out the root only when its class name is the one that kind calls for. The kind decides
 * both the retrieval and the expected class, and the typed getters rely on that class test before
 * they cast. A missing root, or one of another class, comes back as a void reference.
 */
#include "engine/store/game_files.h"

#include <cstring>

#include "engine/records/campaign.h"
#include "engine/records/game_list.h"
#include "engine/records/game_object.h"
#include "engine/records/saved_game.h"
#include "engine/store/stored_files.h"

namespace qz7 {

std::optional<StoredFileKind> stored_file_kind(std::string_view path) {
    auto ends_with = [&](std::string_view end) {
        // Sizes are unsigned, so the length test must come first: without it a path shorter than
        // the ending would wrap the start position. Case counts, so "A.SAV" has no kind.
        return path.size() >= end.size() && path.substr(path.size() - end.size()) == end;
    };
    if (ends_with(".cgn")) return StoredFileKind::campaign;
    if (ends_with(".snf")) return StoredFileKind::sprite_list;
    if (ends_with(".sav")) return StoredFileKind::saved_game;
    return std::nullopt;
}

const char* stored_file_root_class(StoredFileKind kind) {
    switch (kind) {
        case StoredFileKind::campaign:
            return Campaign::static_class_name();
        case StoredFileKind::sprite_list:
            return GameList<Ref<GameObject>>::static_class_name();
        case StoredFileKind::saved_game:
            return SavedGame::static_class_name();
    }
    return "";
}

Ref<Object> retrieve_game_file(const std::string& path, StoredFileKind kind) {
    const Ref<Object> root = kind == StoredFileKind::saved_game    ? retrieve_possibly_compressed_object(path)
                             : kind == StoredFileKind::sprite_list ? retrieve_stored_object_copy(path)
                                                                   : retrieve_stored_object(path);
    // The whole names are compared, so a root of a derived class that has its own name is refused
    // too.
    if (!root || std::strcmp(root->class_name(), stored_file_root_class(kind)) != 0) return Ref<Object>();
    return root;
}

Ref<GameList<Ref<GameObject>>> retrieve_shared_sprite_list(const std::string& path) {
    const Ref<Object> root = retrieve_stored_object_shared(path);
    if (!root || std::strcmp(root->class_name(), stored_file_root_class(StoredFileKind::sprite_list)) != 0)
        return {};
    return root.as<GameList<Ref<GameObject>>>();
}

Ref<Campaign> retrieve_campaign_file(const std::string& path) {
    return retrieve_game_file(path, StoredFileKind::campaign).as<Campaign>();
}

}  // namespace qz7
