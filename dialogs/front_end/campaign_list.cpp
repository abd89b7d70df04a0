// The campaign list of the selection dialog and the customisation a campaign brings in its folder.
#include <algorithm>
#include <functional>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/settings_text.h"
#include "app/support_files.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/store/game_files.h"
#include "platform/fs.h"
#include "platform/gfx/bitmap.h"
#include "platform/process.h"
#include "window/graphics_services.h"

namespace qz7 {

namespace {

bool ends_with(const std::string& name, std::string_view end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const std::string& SelectCampaignDialog::text(std::string_view key) const {
    return main_.localized_text(key);
}

std::string SelectCampaignDialog::campaigns_folder_text() const {
    return text("#CAMPAIGNS=");
}

std::string SelectCampaignDialog::customisation_folder(int32_t index) const {
    return execution_path + campaigns_folder_text() + "\\_" + campaign_name_list.at(static_cast<size_t>(index - 1)) +
           "\\";
}

std::string SelectCampaignDialog::side_to_move_text(const std::string& file_name, bool axis_turn) {
    const char* key = axis_turn ? "#SELECT_CAMPAIGN_TEXT_6=" : "#SELECT_CAMPAIGN_TEXT_7=";
    const std::string folder = execution_path + campaigns_folder_text() + "\\_" + file_name + "\\";
    CampaignSupportFileInfo files;
    if (!files.verify_support_files(folder)) return text(key);
    CampaignSettingsText settings;
    if (!settings.verify_settings_file(folder + "campaign.ini")) return text(key);
    settings.load_settings(folder + "campaign.ini");
    if (!setting_switch_on(settings.real_setting_value("#CUSTOM_LOCALIZATION="))) return text(key);
    const std::string texts = folder + "localization.txt";
    if (!plat::fs::exists(texts) || !TextDirectoryFileSupport::text_file_has_key_line(key, texts)) return text(key);
    const std::optional<std::string> own = TextDirectoryFileSupport::text_file_key_text(key, texts);
    return own && !own->empty() ? *own : text(key);
}

void SelectCampaignDialog::set_campaign_lists() try {
    for (auto* list : {&campaign_name_list, &campaign_date_list, &campaign_description_list, &campaign_author_list,
                       &campaign_ai_author_list, &campaign_info_1_list, &campaign_info_2_list, &campaign_info_3_list,
                       &campaign_info_4_list})
        list->clear();
    campaign_scenario_list.clear();

    // What the list shows of one file. A campaign can be a large graph and the folder may hold many:
    // each is read, its texts taken and the graph let go before the next is read (the start command
    // reads the chosen one again).
    struct Entry {
        std::string name;
        int group = 6;
        std::string date, description, info_1, info_2, info_3, info_4, author, ai_author;
    };
    const Array<std::string> months = main_.month_names();
    const bool international =
        static_cast<int32_t>(main_.real_setting_value("#INTERNATIONAL_DATE_FORMAT=")) == 1;
    auto listed = [&](const std::string& name, const Campaign& c) {
        Entry e;
        e.name = name;
        e.group = c.t ? 3 : c.c ? (c.scenario ? 5 : 4) : (c.scenario ? 2 : 1);
        const Date& d = c.date;
        const std::string month = months[d.month()];
        e.date = international ? std::to_string(d.day()) + ". " + month + " " + std::to_string(d.year())
                               : month + " " + std::to_string(d.day()) + ", " + std::to_string(d.year());
        e.description = c.c ? "[" + text("#SELECT_CAMPAIGN_TEXT_3=") + "] - " + c.description : c.description;
        const Economy& economy = *c.economy;
        e.info_1 = text("#SELECT_CAMPAIGN_TEXT_8=") + " " +
                   text(economy.seasonal ? "#ECONOMY_TEXT_2=" : "#ECONOMY_TEXT_3=");
        e.info_2 = text("#SELECT_CAMPAIGN_TEXT_9=") + " " +
                   text(economy.alternate ? "#ECONOMY_TEXT_6=" : "#ECONOMY_TEXT_7=");
        e.info_3 =
            economy.seasonal
                ? text("#SELECT_CAMPAIGN_TEXT_10=") + " " +
                      text(economy.normalized ? "#SELECT_CAMPAIGN_TEXT_4=" : "#SELECT_CAMPAIGN_TEXT_5=")
                : text("#SELECT_CAMPAIGN_TEXT_11=") + " " + std::to_string(economy.turn_length);
        e.info_4 = is_plain_file_name(name)
                       ? side_to_move_text(name, c.axis_turn)
                       : text(c.axis_turn ? "#SELECT_CAMPAIGN_TEXT_6=" : "#SELECT_CAMPAIGN_TEXT_7=");
        e.author = text("#SELECT_CAMPAIGN_TEXT_12=") + " " + c.author;
        e.ai_author = text("#SELECT_CAMPAIGN_TEXT_13=") + " " + c.ai_author;
        return e;
    };

    std::vector<Entry> entries;
    const std::string folder = execution_path + campaigns_folder_text() + "\\";
    for (const std::string& file : plat::fs::list_folder(directory)) {
        if (file == "." || file == ".." || !ends_with(file, ".cgn")) continue;
        const std::string name = file.substr(0, file.size() - 4);
        // A name that is not one plain file name is never opened: it lists as unreadable, since its
        // game could not be saved and found again by that name.
        const Ref<Campaign> read =
            is_plain_file_name(name) ? retrieve_campaign_file(folder + file) : Ref<Campaign>();
        if (!read) {
            Entry unreadable;
            unreadable.name = name;
            unreadable.description = text("#FILE_READ_ERROR=");
            entries.push_back(std::move(unreadable));
        } else {
            entries.push_back(listed(name, *read));
        }
    }
    if (entries.empty()) return;
    // No graph stays behind the list, nor the memory the last ones took.
    campaign = Ref<Campaign>();
    plat::return_free_memory();

    // The groups keep listing order within themselves.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.group < b.group; });
    for (Entry& e : entries) {
        campaign_scenario_list.push_back(e.group == 2 || e.group == 3 || e.group == 5);
        campaign_name_list.push_back(std::move(e.name));
        campaign_date_list.push_back(std::move(e.date));
        campaign_description_list.push_back(std::move(e.description));
        campaign_info_1_list.push_back(std::move(e.info_1));
        campaign_info_2_list.push_back(std::move(e.info_2));
        campaign_info_3_list.push_back(std::move(e.info_3));
        campaign_info_4_list.push_back(std::move(e.info_4));
        campaign_author_list.push_back(std::move(e.author));
        campaign_ai_author_list.push_back(std::move(e.ai_author));
    }
}
QZ7_DIALOG_GUARD("set_campaign_lists")

void SelectCampaignDialog::set_custom_paths_and_verify_customizations(const std::string& path) try {
    if (const std::optional<std::string> fault = apply_customizations(path))
        information_message_dialog().activate_dialog(main_, white, text("#WARNING="), *fault,
                                                     text("#NO_CUSTOMIZATION="), "");
}
QZ7_DIALOG_GUARD("set_custom_paths_and_verify_customizations")

std::optional<std::string> SelectCampaignDialog::apply_customizations(const std::string& path) try {
    // Every customisation starts from the standard files, so an earlier one never stacks under it.
    main_.initialize_support_file_path_lists();
    auto warn = [](const std::string& error) { return std::optional<std::string>(error); };
    CampaignSupportFileInfo files;
    if (!files.verify_support_files(path)) return warn(files.last_support_file_error_string.value_or(""));
    CampaignSettingsText settings;
    if (!settings.verify_settings_file(path + "campaign.ini"))
        return warn(settings.last_settings_text_error_string.value_or(""));
    settings.load_settings(path + "campaign.ini");
    auto on = [&](const char* key) { return setting_switch_on(settings.real_setting_value(key)); };

    // The end of the path from its next-to-last "\" on: "\_" + file + "\".
    const size_t last = path.find_last_of('\\');
    const size_t before = last == std::string::npos || last == 0 ? std::string::npos : path.find_last_of('\\', last - 1);
    const std::string tail = before == std::string::npos ? path : path.substr(before);
    struct Row {
        const char* key;
        const char* folder;
        std::vector<std::string_view> endings;
        List<std::string>* list;
        const char* prefix;
    };
    const Row rows[] = {
        {"#CUSTOM_BITMAPS=", "Bitmaps", {".bmp"}, &main_.bitmap_path_list, "Bitmaps\\"},
        {"#CUSTOM_INTERFACE=", "Interface", {".bmp", ".png"}, &main_.interface_path_list, "Interface\\"},
        {"#CUSTOM_INTERFACE=", "Interface\\A", {".bmp"}, &main_.interface_a_path_list, "Interface\\A\\"},
        {"#CUSTOM_INTERFACE=", "Interface\\B", {".bmp"}, &main_.interface_b_path_list, "Interface\\B\\"},
        {"#CUSTOM_SOUND=", "Sound", {".wav"}, &main_.sound_path_list, "Sound\\"},
    };
    struct Replacement {
        List<std::string>* list;
        int32_t index;
        std::string entry;
        std::string file;  // within the customisation folder
    };
    std::vector<Replacement> replacements;
    for (const Row& row : rows) {
        const std::string sub = path + row.folder;
        if (!on(row.key) || !plat::fs::is_folder(sub)) continue;
        for (const std::string& name : plat::fs::list_folder(sub)) {
            if (!is_plain_file_name(name)) continue;
            bool wanted = false;
            for (std::string_view e : row.endings) wanted = wanted || ends_with(name, e);
            if (!wanted) continue;
            const List<std::string>& list = *row.list;
            for (int32_t i = 1; i <= list.count(); ++i)
                if (last_path_component(list.i_th(i)) == name)
                    replacements.push_back({row.list, i, campaigns_folder_text() + tail + row.prefix + name,
                                            std::string(row.folder) + "\\" + name});
        }
    }
    // A picture the game could not show would end it where it is first drawn: the campaign's own
    // pictures are read now, the splash and the map picture of the start too, and a damaged one is
    // refused with the rest of the customisation, as a broken "campaign.ini" is. A damaged sound is
    // only left out where it would play.
    std::vector<std::string> pictures;
    for (const Replacement& r : replacements)
        if (!ends_with(r.file, ".wav") &&
            std::find(pictures.begin(), pictures.end(), r.file) == pictures.end())
            pictures.push_back(r.file);
    for (const char* own : {"Interface\\splash.bmp", "Interface\\map.bmp"})
        if (plat::fs::exists(path + own)) pictures.push_back(own);
    for (const std::string& file : pictures)
        if (const std::optional<std::string> fault = picture_fault(path + file))
            return warn(file + ":  " + *fault);
    // The game cuts its frames, buttons and tiles out of a picture by the standard picture's size, so
    // a replacement of another size is as damaged as an unreadable one.
    const auto size_of = [](const std::string& file) {
        if (ends_with(file, ".bmp")) {
            const plat::gfx::BmpMeasure m = plat::gfx::measure_bmp_file(file);
            return std::pair{m.width, m.height};
        }
        const plat::gfx::Bitmap b = plat::gfx::decode_image(plat::gfx::read_image_bytes(file));
        return std::pair{b.width(), b.height()};
    };
    for (const Replacement& r : replacements) {
        if (ends_with(r.file, ".wav")) continue;
        const auto [width, height] = size_of(path + r.file);
        const auto [standard_width, standard_height] = size_of(r.list->i_th(r.index));
        if (width != standard_width || height != standard_height)
            return warn(r.file + ":  " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, where the picture it replaces has " + std::to_string(standard_width) + " x " +
                        std::to_string(standard_height));
    }
    for (const Replacement& r : replacements) r.list->put_i_th(r.entry, r.index);
    // A text left empty would blank its caption wherever it shows. Start-up asks of the program's own
    // file only that it hold every key; a campaign's file may leave keys out, and a key it leaves empty
    // keeps the standard text alone, said once in the error log, while its other texts and pictures
    // are taken.
    if (on("#CUSTOM_LOCALIZATION=") && plat::fs::exists(path + "localization.txt")) {
        const std::string file = campaigns_folder_text() + tail + "localization.txt";
        for (std::string key : main_.apply_campaign_localization(path)) {
            if (key.ends_with('=')) key.pop_back();
            append_window_log_line(main_, "set_custom_paths_and_verify_customizations: " + file + ":  " + key +
                                              " has no text; the standard text stays");
        }
    }
    return std::nullopt;
}
QZ7_DIALOG_GUARD("apply_customizations")

bool SelectCampaignDialog::has_victory_conditions() try {
    // The selected entry itself must have read as a campaign: a broken file elsewhere in the list
    // does not take the pictures of the others away.
    if (last_item_selected < 1 || last_item_selected > count()) return false;
    const size_t i = static_cast<size_t>(last_item_selected - 1);
    if (campaign_description_list[i].find(text("#FILE_READ_ERROR=")) != std::string::npos) return false;
    if (!is_plain_file_name(campaign_name_list[i])) return false;
    return plat::fs::exists(customisation_folder(last_item_selected) + "Interface\\victory_conditions.bmp");
}
QZ7_DIALOG_GUARD("has_victory_conditions")

}  // namespace qz7
