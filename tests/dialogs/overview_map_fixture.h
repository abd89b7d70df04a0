#pragma once
// A game whose map overview opens one of its whole-map dialogs (the war map or the convoy map): the
// campaign's countries placed, the steps run inside the dialog, then both dialogs closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/kit/overview_map_dialog.h"
#include "dialogs/map_overview/map_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {

template <class MapDialog>
class OverviewMapTest : public DialogTest {
  public:
    using Step = std::function<void(DialogDriver&, MapDialog&)>;

    // How the dialog is reached and left: the overview's button that opens it, its class, its close button.
    struct Route {
        int32_t overview_button;
        std::string dialog_class;
        int32_t close_button;
    };

    static void set_country(Campaign& c, int32_t id, int32_t alignment, int32_t mobilization, MapPosition capital) {
        Country& k = *c.country_array->item(id);
        k.set_alignment(alignment);
        k.set_mobilization(mobilization);
        k.capitals_list->wipe_out();
        k.capitals_list->extend(capital);
    }
    // The game of `c` on the Axis turn, on the map of `b`.
    void start_on(const qz7::testing::CampaignBuilder& b, const Ref<Campaign>& c) {
        start_game(c, true);
        main().map_width = b.width();
        main().map_height = b.height();
    }
    Game& game() { return *main().game; }
    Country& country(int32_t id) { return *game().country(id); }

    // Opens the overview and the dialog through `route`, runs the steps in the dialog, then closes both.
    // `later_modals` expects the modals the steps open, after those two.
    void open_through(const Route& route, const std::vector<Step>& steps,
                      const std::function<void()>& later_modals = {}) {
        auto& overview = nb->script.expect_modal("map_dialog");
        overview.inspect([this, route](plat::ui::Window& w) { DialogDriver(*nb, w).click_button(route.overview_button); });
        auto& dialog = nb->script.expect_modal(route.dialog_class);
        for (const Step& step : steps) dialog.inspect([this, step](plat::ui::Window& w) {
            DialogDriver d(*nb, w);
            step(d, static_cast<MapDialog&>(w));
        });
        dialog.inspect([this, route](plat::ui::Window& w) { DialogDriver(*nb, w).click_button(route.close_button); });
        overview.inspect([this](plat::ui::Window& w) { DialogDriver(*nb, w).click_button(2); });
        if (later_modals) later_modals();
        main().map_dialog().run();
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    static void click_flag(DialogDriver& d, OverviewMapDialog& m, int32_t id) {
        const plat::gfx::Rect r = m.flag_rect_array[static_cast<size_t>(id)];
        d.click(r.left + 5, r.top + 5);
    }
};

}  // namespace qz7::test
