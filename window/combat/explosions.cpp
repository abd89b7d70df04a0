// The explosion on one tile: its sound, then the frames of the explosion sheet drawn one after the other
// over the tile's box in the working copy of the map, 20 ms apart (5 ms when animations are quick), and
// the last frame wiped. The waits are busy waits: nothing else happens while a tile explodes.
#include "app/failure_handling.h"
#include "app/vorn_timer.h"
#include "sound/sound.h"
#include "turn/turn_guard.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::animate_explosion(const MapPosition& position, const Ref<Unit>& fallen) try {
    const int32_t x = position.x, y = position.y;
    // The unit on the tile picks the sound; a caller that has already taken a destroyed unit off the map
    // names it, so a kill sounds like one.
    Ref<Unit> unit = campaign_of(*this).unit_map->item(x, y);
    if (!unit) unit = fallen;
    draw_map_surface_to_buffer();
    if (sound_effects)
        if (Sound* s = dynamic_cast<Sound*>(sound.get())) s->play_explosion(unit);
    const int32_t frames = explosion_sprite_array ? explosion_sprite_array->count() : 0;
    for (int32_t i = 1; i <= frames; ++i) {
        VornDelay::wait_milliseconds(quick_animation ? 5 : 20);
        draw_map_entry_to_buffer(x, y, 0, 0);
        draw_sprite_to_buffer(explosion_surface, explosion_sprite_array->item(i), x, y, 0, 0, zoom != 0);
        draw_map_entry_to_screen_from_buffer(position, 0, 0);
    }
    draw_map_entry_to_buffer(x, y, 0, 0);
    draw_map_entry_to_screen_from_buffer(position, 0, 0);
}
QZ7_TURN_GUARD("animate_explosion")

}  // namespace qz7
