// The shipped texts in the shipped fonts: each label written into a box of fixed width (a button's
// face, an option's label, a line of the unit box, a row of the research table) fits that box. The
// screens the smoke run visits are checked as they are drawn; these are the ones it may not reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/freetype_fonts.h"
#include "tools/assetgen/text_files.h"

namespace qz7::assetgen {
namespace {

class ShippedTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"))
            GTEST_SKIP() << "Liberation fonts are not installed";
        const auto engine = plat::gfx::make_freetype_font_engine();
        ASSERT_NE(engine, nullptr);
        // The dialogs' and the boxes' font: Arial, 14 pixels, semibold.
        plat::gfx::LogFont lf;
        lf.face = "Arial", lf.height = 14, lf.weight = plat::gfx::FW_SEMIBOLD;
        face_ = engine->realize(lf);
        texts_ = read_text_source(std::string(QZ7_DATA_DIR) + "/text/localization_en.txt");
    }
    int width_of(const std::string& text) const {
        int w = 0;
        for (char c : text) w += face_->advance(static_cast<uint8_t>(c));
        return w;
    }
    const std::string& text(const std::string& key) const { return texts_.at(key); }

    std::shared_ptr<const plat::gfx::FontFace> face_;
    TextTable texts_;
};

TEST_F(ShippedTexts, LabelsFitTheirBoxes) {
    struct Box {
        std::vector<const char*> keys;
        const char* before;  // what the box writes before the text
        const char* after;   // and after it, at its widest
        int width;
    };
    const Box boxes[] = {
        // Captions on the small buttons (100 wide) and on the large ones (218), a few pixels of face left.
        {{"#OK=", "#BUTTON_YES=", "#BUTTON_NO=", "#BUTTON_CANCEL=", "#BUTTON_CLOSE=", "#BUTTON_BACK=",
          "#BUTTON_AXIS=", "#BUTTON_ALLIES=", "#BUTTON_PLACE=", "#BUTTON_UPGRADE=", "#BUTTON_HONOURS="},
         "",
         "",
         100 - 8},
        {{"#BUTTON_START=", "#BUTTON_VICTORY_CONDITIONS=", "#BUTTON_ADVANCED=", "#BUTTON_SETTINGS=",
          "#BUTTON_EVENT_SCRIPTS=", "#BUTTON_BUY=", "#BUTTON_PRODUCTION=", "#BUTTON_WAR_MAP=",
          "#BUTTON_CONVOY_MAP=", "#BUTTON_RESEARCH_TABLE=", "#BUTTON_LOSSES=", "#BUTTON_UNITS_LOST=",
          "#BUTTON_DECLARE_WAR=", "#BUTTON_MOBILIZATION=", "#BUTTON_LOAD="},
         "",
         "",
         218 - 8},
        // The options' labels beside their switches, and the two below the counter pickers.
        {{"#OPTIONS_TEXT_1=", "#OPTIONS_TEXT_2=", "#OPTIONS_TEXT_3=", "#OPTIONS_TEXT_4=", "#OPTIONS_TEXT_5=",
          "#OPTIONS_TEXT_6=", "#OPTIONS_TEXT_7=", "#OPTIONS_TEXT_8=", "#OPTIONS_TEXT_9=", "#OPTIONS_TEXT_10=",
          "#OPTIONS_TEXT_11=", "#OPTIONS_TEXT_12=", "#OPTIONS_TEXT_13=", "#OPTIONS_TEXT_14="},
         " ",
         "",
         171},
        {{"#OPTIONS_TEXT_15=", "#OPTIONS_TEXT_16="}, " ", "", 128},
        // The unit box's right column, with a value below its full value.
        {{"#FULL_ENTRENCHMENT=", "#GROUND_COVER=", "#READINESS=", "#MORALE=", "#STRIKES=", "#SHELLS=",
          "#INTERCEPTS="},
         " ",
         " 10 (10)",
         150},
        // The research table's category column.
        {{"#INFANTRY_WEAPONS=",      "#ARMORED_WARFARE=",      "#AERIAL_WARFARE=",
          "#HEAVY_BOMBERS=",         "#NAVAL_WARFARE=",        "#LONG_RANGE_AIRCRAFT=",
          "#ADVANCED_SUBS=",         "#ARTILLERY_WEAPONS=",    "#AIRSHIP_IMPROVEMENTS=",
          "#GROUND_ATTACK_WEAPONS=", "#MOTORIZATION=",         "#ANTI_SUBMARINE_WARFARE=",
          "#ANTI_AIRCRAFT_RADAR=",   "#AMPHIBIOUS_WARFARE=",   "#TRENCH_WARFARE=",
          "#SHELL_PRODUCTION=",      "#INTELLIGENCE=",         "#INFRASTRUCTURE=",
          "#PRODUCTION_TECHNOLOGY=", "#INDUSTRIAL_TECHNOLOGY="},
         " ",
         "",
         200},
        // A raid in the end-of-turn summary, between its flags, by a ship of a short name on the
        // Archangel route: one line (longer names go on over a second).
        {{"#CONVOY_TEXT_2="}, "I Flotilla (31,15) ", " United Kingdom -> Russia at sea.  Russia lost 25 MPP", 560},
        // One line each of the message boxes: the narrow one of a refused research chit, the middle one of
        // a placement refused on an unlit tile.
        {{"#GAME_RESEARCH_WARNING_2="}, "Maximum funding = 1000 MPP. ", "", 420 - 20},
        {{"#PLACEMENT_TILE_UNLIT=", "#PLACEMENT_TILE_UNLIT_2="}, "", "", 520 - 20},
    };
    for (const Box& box : boxes)
        for (const char* key : box.keys) {
            const std::string shown = box.before + text(key) + box.after;
            EXPECT_LE(width_of(shown), box.width) << key << " \"" << shown << "\"";
        }
}

}  // namespace
}  // namespace qz7::assetgen
