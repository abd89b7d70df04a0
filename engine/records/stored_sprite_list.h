#pragma once
// StoredSpriteList: a stored sprite list as a game holds it. The list read from the program folder is
// shared by every game that read the same bytes, and is never changed in place: read() gives it for
// looking up and copying templates, while any other access (->, get(), own()) first gives the game a
// deep copy of its own, which it may change without another game seeing it.
#include <utility>

#include "engine/core/deep.h"
#include "engine/core/ref.h"
#include "engine/records/game_list.h"
#include "engine/records/game_object.h"

namespace qz7 {

class StoredSpriteList {
public:
    using List = GameList<Ref<GameObject>>;

    StoredSpriteList() = default;
    // A list of the game's own.
    StoredSpriteList(Ref<List> own) : own_(std::move(own)) {}
    // The list as read from its file, shared with the other games that read it.
    static StoredSpriteList shared(Ref<List> list) {
        StoredSpriteList s;
        s.shared_ = std::move(list);
        return s;
    }

    // The list for looking up: its templates are copied, never changed.
    const Ref<List>& read() const { return own_.is_void() ? shared_ : own_; }
    // The game's own list, copied from the shared one when it has none yet.
    const Ref<List>& own() {
        if (own_.is_void() && !shared_.is_void()) {
            own_ = deep_copy(shared_);
            shared_.reset();
        }
        return own_;
    }
    List* operator->() { return own().operator->(); }
    List* get() { return own().get(); }

    bool is_void() const { return own_.is_void() && shared_.is_void(); }
    explicit operator bool() const { return !is_void(); }

private:
    Ref<List> own_;
    Ref<List> shared_;
};

}  // namespace qz7
