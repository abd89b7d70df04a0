#pragma once
// Options: who plays which side, the rule options of a running game, and the two side passwords.
// A password is never kept: a side holds only the self-describing Argon2id string (algorithm,
// limits, its own random salt and the hash), or nothing when it has no password.
#include <string>

#include "engine/core/object.h"

namespace qz7 {

enum class Side { axis, allied };

class Options : public Object {
    QZ7_OBJECT(Options, "OPTIONS")
public:
    std::string axis_password;    // stored hash string, empty for none
    std::string allied_password;  // stored hash string, empty for none
#define QZ7_OPTIONS_BOOLEANS(X)                                                                             \
    X(fog_of_war) X(weather) X(undo_moves) X(retreats) X(allow_changes) X(production_delay) X(soft_build_limits) \
    X(ai) X(hotseat) X(email) X(network) X(axis_ai) X(research) X(diplomacy) X(railheads) X(home_builds)
#define QZ7_DECLARE_BOOL(f) bool f = false;
    QZ7_OPTIONS_BOOLEANS(QZ7_DECLARE_BOOL)
#undef QZ7_DECLARE_BOOL
    int32_t difficulty = 0;
    float computer_experience_bonus = 0.0f;

    // The opponent's levels the side dialog offers (the rules read the level as signed, 0 the even
    // one), and the experience the computer's units may fight with above their own, in its steps.
    static constexpr int32_t kLowestDifficulty = -2;
    static constexpr int32_t kHighestDifficulty = 2;
    static constexpr float kMostComputerExperienceBonus = 2.0f;
    static constexpr float kComputerExperienceBonusStep = 0.5f;

    void set_fog_of_war(bool b) { fog_of_war = b; }
    void set_weather(bool b) { weather = b; }
    void set_undo_moves(bool b) { undo_moves = b; }
    void set_retreats(bool b) { retreats = b; }
    void set_allow_changes(bool b) { allow_changes = b; }
    void set_production_delay(bool b) { production_delay = b; }
    void set_soft_build_limits(bool b) { soft_build_limits = b; }
    void set_ai(bool b) { ai = b; }
    void set_axis_ai(bool b) { axis_ai = b; }
    void set_research(bool b) { research = b; }
    void set_diplomacy(bool b) { diplomacy = b; }
    void set_difficulty(int32_t i) { difficulty = i; }
    void set_computer_experience_bonus(float r) { computer_experience_bonus = r; }
    // The player's own actions are kept as replay records only for an opponent who watches them later
    // or elsewhere: in e-mail and network games.
    bool records_player_actions() const { return email || network; }

    // An empty text clears the side's password; any other text is hashed with a new salt. The text
    // is wiped before returning (pass it with std::move to leave no copy behind).
    void set_axis_password(std::string text) { set_password(axis_password, std::move(text)); }
    void set_allied_password(std::string text) { set_password(allied_password, std::move(text)); }
    // True when the side has no password or the text is its password.
    bool password_accepts(const std::string& text, Side side) const;
    bool has_password(Side side) const { return !stored(side).empty(); }

    void visit_fields(FieldVisitor& v) override;

private:
    static void set_password(std::string& stored, std::string text);
    const std::string& stored(Side side) const { return side == Side::axis ? axis_password : allied_password; }
};

}  // namespace qz7
