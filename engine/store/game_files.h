#pragma once
// How the game reads each kind of stored file, in one place: the campaign selection, the game's start,
// the error copy and the tools that vouch for a file all read through here, so that a file one of them
// accepts is a file the game accepts.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace qz7 {

class Campaign;
class GameObject;
template <class T>
class GameList;

enum class StoredFileKind { campaign, sprite_list, saved_game };

// The kind of a stored file by the ending of its name (".cgn", ".snf", ".sav"); none for other names.
std::optional<StoredFileKind> stored_file_kind(std::string_view path);
// The class the root of a file of the kind must have.
const char* stored_file_root_class(StoredFileKind kind);

// The root of the file as the game reads a file of the kind: campaigns and stored sprite lists plain
// only, saved games plain or compressed, and the root of the kind's class. Void for anything else.
Ref<Object> retrieve_game_file(const std::string& path, StoredFileKind kind);

// The stored sprite list of the file, shared with every other caller that read the same bytes (see
// retrieve_stored_object_shared: it must never be changed), or void as retrieve_game_file gives it.
Ref<GameList<Ref<GameObject>>> retrieve_shared_sprite_list(const std::string& path);

Ref<Campaign> retrieve_campaign_file(const std::string& path);

}  // namespace qz7
