#include "engine/records/saved_game.h"

namespace qz7 {

Ref<StoredTime> StoredTime::make(const Time& t) {
    auto r = make_ref<StoredTime>();
    r->value = t;
    return r;
}

void StoredTime::visit_fields(FieldVisitor& v) {
    v.field("hour", value.hour);
    v.field("minute", value.minute);
    v.field("second", value.second);
}

Ref<SavedGame> SavedGame::make(const Ref<Campaign>& campaign, const Ref<Campaign>& last_campaign,
                               const Ref<Options>& options, const Date& date_stamp, const std::string& version,
                               const Ref<Verification>& verification, const Ref<SummaryList>& losses_summary_list,
                               const Ref<SummaryList>& activity_summary_list,
                               const Ref<SummaryList>& research_summary_list,
                               const Ref<SummaryList>& victory_summary_list, const std::string& victory_event_image,
                               const std::string& victory_event_sound, int32_t reloads_count,
                               bool reset_reloads_count, const Ref<ReplayList>& replay_list,
                               const Ref<StoredTime>& master_play_time, const Ref<StoredTime>& play_time) {
    auto s = make_ref<SavedGame>();
    s->campaign = campaign;
    s->last_campaign = last_campaign;
    s->options = options;
    s->date_stamp = date_stamp;
    s->version = version;
    s->verification = verification;
    s->losses_summary_list = losses_summary_list;
    s->activity_summary_list = activity_summary_list;
    s->research_summary_list = research_summary_list;
    s->victory_summary_list = victory_summary_list;
    s->victory_event_image = victory_event_image;
    s->victory_event_sound = victory_event_sound;
    s->set_reloads_count(reloads_count);
    s->set_reset_reloads_count(reset_reloads_count);
    s->replay_list = replay_list;
    s->master_play_time = master_play_time;
    s->play_time = play_time;
    return s;
}

void SavedGame::visit_fields(FieldVisitor& v) {
    visit_value(v, "campaign", campaign);
    visit_value(v, "last_campaign", last_campaign);
    visit_value(v, "options", options);
    v.field("date_stamp", date_stamp);
    v.field("version", version);
    visit_value(v, "verification", verification);
    visit_value(v, "losses_summary_list", losses_summary_list);
    visit_value(v, "activity_summary_list", activity_summary_list);
    visit_value(v, "research_summary_list", research_summary_list);
    visit_value(v, "victory_summary_list", victory_summary_list);
    v.field("victory_event_image", victory_event_image);
    v.field("victory_event_sound", victory_event_sound);
    visit_value(v, "replay_list", replay_list);
    visit_value(v, "master_play_time", master_play_time);
    visit_value(v, "play_time", play_time);
    v.field("reset_reloads_count", reset_reloads_count_);
    v.field("reloads_count", reloads_count_);
}

}  // namespace qz7
