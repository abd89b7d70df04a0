// Replayed fire before an attack: fighters that intercept, escorts that meet them, and the artillery
// or anti-air guns that fire first. The attack that follows is previewed, the firing unit announced,
// and the exchange played: the recorded strengths are set, destroyed units leave the map, and the
// units involved are revealed to the side that had not seen them.
#include "app/vorn_timer.h"
#include "window/combat/combat_steps.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

namespace {

// Centres the view on a position near its edge when the step is shown; the wait after it is left out
// with quick animation unless asked for.
void centre_shown_step(MainWindow& w, const MapPosition& p, bool always_wait) {
    if (!w.position_near_map_edge(p) || !w.replay_step_shown()) return;
    w.center_map_on_map_position(p, true);
    if (!w.quick_animation || always_wait) VornDelay::wait_milliseconds(300);
}

// The sub-steps of an exchange; every drawing and wait runs only when the step is shown.
class Exchange {
  public:
    Exchange(MainWindow& w, const ReplayStruct& r, bool always_wait_after_centring)
        : w_(w), r_(r), shown_(w.replay_step_shown()), wait_after_centring_(always_wait_after_centring) {}

    void reveal(const MapPosition& p, ReplayView view) { reveal_in_replay_view(w_, view, p); }
    void target_cursor(const MapPosition& p) { replay_target_cursor(w_, std::nullopt, p); }
    void recompose() {
        if (!shown_) return;
        w_.draw_map_layers_on_background();
        w_.draw_map_to_screen();
    }
    // The step that follows this one: normally the attack, its attacker selected and its target marked.
    void attack_preview() {
        const ReplayStruct* next = next_replay_record(w_);
        const ReplayStruct& a = next && next->start_position && next->end_position ? *next : r_;
        const MapPosition selected = w_.last_unit_position_selected;
        preview_replay_attack(w_, *a.start_position, *a.end_position, wait_after_centring_);
        w_.last_unit_position_selected = selected;
        recompose();
    }
    // The opening of an exchange: the preview, or for a target that did not survive its tile alone.
    void opening() {
        if (r_.value_2 >= 1) return attack_preview();
        const MapPosition e = *r_.end_position;
        centre_shown_step(w_, e, wait_after_centring_);
        reveal(e, ReplayView::watcher);
        w_.highlight_replay_position(e);
    }
    template <class Sound_>
    void popup(const Ref<Unit>& u, const MapPosition& p, const char* key, Sound_ sound,
               bool recompose_first = false) {
        if (!u || !shown_ || !w_.replay_messages_shown()) return;
        if (recompose_first) recompose();
        w_.draw_unit_selection_highlight_on_map_surface(p);
        w_.draw_map_to_screen();
        if (w_.quick_animation) {
            w_.replay_popup(300, w_.localized_text(key), u->country_id);
            recompose();
            return;
        }
        if (Sound* s = replay_sound(w_)) sound(*s);
        w_.replay_popup(1500, w_.localized_text(key), u->country_id);
        recompose();
        VornDelay::wait_milliseconds(300);
    }
    // The hit on the unit at the end of the record: a carrier's air group first, else its strength.
    void hit_target(const Ref<Unit>& t, bool carrier_replayed, bool removable) {
        const MapPosition e = *r_.end_position;
        if (const Ref<Carrier> c = t.as<Carrier>(); c && carrier_replayed)
            replay_carrier_strength(w_, *c, e, r_.value_2, r_.value_4);
        else
            replay_unit_strength(w_, t, e, r_.value_2, r_.defender_suppression, removable);
        recompose();
        if (shown_) w_.replay_short_pause();
    }
    void hit_firing_unit(const Ref<Unit>& f, bool removable) {
        target_cursor(*r_.start_position);
        replay_unit_strength(w_, f, *r_.start_position, r_.value_1, r_.attacker_suppression, removable);
        recompose();
    }
    bool shown() const { return shown_; }

  private:
    MainWindow& w_;
    const ReplayStruct& r_;
    bool shown_;
    bool wait_after_centring_;
};

// A side of the exchange that stands on no unit is passed over with a note.
Ref<Unit> unit_of_record(MainWindow& w, const ReplayStruct& r, const MapPosition& p) {
    Ref<Unit> u = w.game->unit_at(p);
    if (!u) note_unplayable_record(w, r, "names a position without a unit");
    return u;
}

bool not_carrier(const Ref<Unit>& u) {
    return !u || u->id != Game::carrier_id;
}

}  // namespace

void replay_unit_strength(MainWindow& w, const Ref<Unit>& u, const MapPosition& p, int32_t value,
                          bool suppressed, bool removable) {
    if (!u) return;
    const bool shown = w.replay_step_shown();
    if (u->strength == value) {
        if (shown && !w.quick_animation) {
            VornDelay::wait_milliseconds(200);
            if (suppressed) combat_damage_evaded(w, p);
        }
        return;
    }
    u->set_strength(value);
    if (value < 1 && removable) {
        w.remove_unit_and_update_fog_of_war_map(p);
        if (shown) w.draw_map_layers_on_background();
    }
    if (shown) w.animate_explosion(p);
}

void replay_carrier_strength(MainWindow& w, Carrier& c, const MapPosition& p, int32_t value,
                             int32_t carrier_value) {
    const bool shown = w.replay_step_shown();
    if (c.carrier_strength != carrier_value) {
        c.set_carrier_strength(carrier_value);
        if (carrier_value < 1) w.remove_unit_and_update_fog_of_war_map(p);
        if (shown) {
            w.draw_map_layers_on_background();
            w.animate_explosion(p);
        }
    }
    if (c.strength == value) return;
    c.set_strength(value);
    if (!shown) return;
    w.draw_map_layers_on_background();
    if (c.carrier_strength != 0) w.animate_explosion(p);
}

void replay_target_cursor(MainWindow& w, const std::optional<MapPosition>& from, const MapPosition& to) {
    if (!w.replay_step_shown()) return;
    if (w.zoom == 0) {
        w.draw_target_cursor_on_map_surface(from, to, false);
        w.draw_map_to_screen();
    } else {
        w.draw_map_surface_to_buffer();
        w.draw_target_cursor_to_buffer(from, to, false);
        w.draw_map_to_screen_from_buffer();
    }
    w.replay_short_pause();
}

void preview_replay_attack(MainWindow& w, const MapPosition& attacker, const MapPosition& target,
                           bool always_wait_after_centring) {
    centre_shown_step(w, attacker, always_wait_after_centring);
    reveal_in_replay_view(w, ReplayView::watcher, attacker);
    w.highlight_replay_position(attacker);
    w.last_unit_position_selected = attacker;
    centre_shown_step(w, target, always_wait_after_centring);
    if (!w.replay_step_shown()) return;
    w.draw_map_surface_to_buffer();
    w.draw_target_cursor_to_buffer(attacker, target, false);
    w.draw_map_to_screen_from_buffer();
    w.replay_short_pause();
}

void MainWindow::replay_interception(const ReplayStruct& r) {
    Exchange x(*this, r, false);
    const MapPosition s = *r.start_position, e = *r.end_position;
    x.opening();
    const Ref<Unit> fighter = unit_of_record(*this, r, s);
    const Ref<Unit> target = unit_of_record(*this, r, e);
    x.reveal(s, ReplayView::mover);
    x.popup(fighter, s, "#INTERCEPTORS=", [&](Sound& snd) { snd.play_interceptors(fighter); });
    if (r.value_2 > 0) x.target_cursor(e);
    x.hit_target(target, true, true);
    x.hit_firing_unit(fighter, not_carrier(fighter));
}

void MainWindow::replay_escort(const ReplayStruct& r) {
    Exchange x(*this, r, false);
    const MapPosition s = *r.start_position, e = *r.end_position;
    x.attack_preview();
    const Ref<Unit> escort = unit_of_record(*this, r, s);
    const Ref<Unit> interceptor = unit_of_record(*this, r, e);
    x.popup(interceptor, e, "#INTERCEPTORS=", [&](Sound& snd) { snd.play_interceptors(interceptor); });
    x.reveal(s, ReplayView::watcher);
    x.popup(
        escort, s, "#ESCORTS=", [&](Sound& snd) { snd.play_escorts(escort); }, true);
    x.target_cursor(e);
    x.hit_target(interceptor, true, true);
    x.hit_firing_unit(escort, not_carrier(escort));
}

void MainWindow::replay_defensive_fire(const ReplayStruct& r) {
    const bool artillery = r.type == replay_type::defensive_artillery;
    Exchange x(*this, r, !artillery);
    const MapPosition s = *r.start_position, e = *r.end_position;
    x.opening();
    const Ref<Unit> gun = unit_of_record(*this, r, s);
    const Ref<Unit> target = unit_of_record(*this, r, e);
    x.reveal(s, ReplayView::mover);
    if (gun && x.shown() && replay_messages_shown()) {
        draw_unit_selection_highlight_on_map_surface(s);
        draw_map_to_screen();
        const std::string text = localized_text(artillery ? "#DEFENSIVE_ARTILLERY=" : "#DEFENSIVE_ANTI_AIR=");
        if (artillery) {
            VornDelay::wait_milliseconds(quick_animation ? 50 : 250);
            if (zoom != 0) {
                draw_map_surface_to_buffer();
                draw_target_cursor_to_buffer(s, e, false);
                draw_map_to_screen_from_buffer();
            } else {
                draw_target_cursor_on_map_surface(s, e, false);
                draw_map_to_screen();
            }
        }
        if (!quick_animation)
            if (Sound* snd = replay_sound(*this))
                artillery ? snd->play_artillery_attack1() : snd->play_anti_air_attack();
        replay_popup(quick_animation ? 300 : 1500, text, gun->country_id);
        x.recompose();
    }
    const bool carrier_target = !artillery && target && target->id == Game::carrier_id;
    if (r.value_2 > 0 || carrier_target) x.target_cursor(e);
    x.hit_target(target, false, !carrier_target);
    x.hit_firing_unit(gun, true);
}

}  // namespace qz7
