/*
 * Turns side passwords into libsodium hash strings, checks texts against them, and hands the
 * options' fields to a visitor.
 */
#include "engine/records/options.h"

#include <sodium.h>

#include "engine/core/failure.h"

namespace qz7 {

namespace {
void ensure_sodium() {
    // The static runs sodium_init once and keeps the outcome; a return of 1, already initialised,
    // also passes.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw RuntimeFailure("password hashing is not available");
}
}  // namespace

void Options::set_password(std::string& stored, std::string text) {
    if (text.empty()) {
        stored.clear();
        return;
    }
    ensure_sodium();
    char hashed[crypto_pwhash_STRBYTES];
    const int result = crypto_pwhash_str(hashed, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before the result is checked, so a failed hash leaves no text behind either; stored
    // then keeps its old value.
    sodium_memzero(text.data(), text.size());
    if (result != 0) throw RuntimeFailure("password hashing failed (out of memory)");
    stored.assign(hashed);
}

bool Options::password_accepts(const std::string& text, Side side) const {
    const std::string& hashed = stored(side);
    if (hashed.empty()) return true;
    ensure_sodium();
    // A damaged stored string is simply not matched; it never opens the side.
    return crypto_pwhash_str_verify(hashed.c_str(), text.data(), text.size()) == 0;
}

void Options::visit_fields(FieldVisitor& v) {
    v.field("axis_password", axis_password);
    v.field("allied_password", allied_password);
#define QZ7_VISIT(f) v.field(#f, f);
    // Each entry expands to a call such as v.field("ai", ai), so a boolean added to the list is
    // visited too.
    QZ7_OPTIONS_BOOLEANS(QZ7_VISIT)
#undef QZ7_VISIT
    v.field("difficulty", difficulty);
    v.field("computer_experience_bonus", computer_experience_bonus);
}

}  // namespace qz7
