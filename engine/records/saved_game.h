#pragma once
// SavedGame: the root of a saved game file, the running game's campaign and options with the main
// window's summaries, replay and clocks as they stood when it was saved.
#include <string>

#include "engine/core/list.h"
#include "engine/records/campaign.h"
#include "engine/records/game_list.h"
#include "engine/records/options.h"
#include "engine/records/small_records.h"

namespace qz7 {

// A time of day (or a span of play shorter than a day) as a stored record, for the clocks of a saved
// game.
class StoredTime : public Object {
    QZ7_OBJECT(StoredTime, "TIME")
public:
    Time value;

    static Ref<StoredTime> make(const Time& t);
    void visit_fields(FieldVisitor& v) override;
};

class SavedGame : public Object {
    QZ7_OBJECT(SavedGame, "SAVED_GAME")
public:
    using SummaryList = List<std::string>;
    using ReplayList = GameList<Ref<ReplayStruct>>;

    Ref<Campaign> campaign;
    Ref<Campaign> last_campaign;
    Ref<Options> options;
    Date date_stamp;
    std::string version;
    Ref<Verification> verification;
    Ref<SummaryList> losses_summary_list;
    Ref<SummaryList> activity_summary_list;
    Ref<SummaryList> research_summary_list;
    Ref<SummaryList> victory_summary_list;
    std::string victory_event_image;
    std::string victory_event_sound;
    Ref<ReplayList> replay_list;
    Ref<StoredTime> master_play_time;
    Ref<StoredTime> play_time;

    // The arguments are in this order, which is not the order of the fields.
    static Ref<SavedGame> make(const Ref<Campaign>& campaign, const Ref<Campaign>& last_campaign,
                               const Ref<Options>& options, const Date& date_stamp, const std::string& version,
                               const Ref<Verification>& verification, const Ref<SummaryList>& losses_summary_list,
                               const Ref<SummaryList>& activity_summary_list,
                               const Ref<SummaryList>& research_summary_list,
                               const Ref<SummaryList>& victory_summary_list, const std::string& victory_event_image,
                               const std::string& victory_event_sound, int32_t reloads_count,
                               bool reset_reloads_count, const Ref<ReplayList>& replay_list,
                               const Ref<StoredTime>& master_play_time, const Ref<StoredTime>& play_time);

    // Stored as given, with no clamp; nothing reads the two values back, so they have no getters.
    void set_reloads_count(int32_t i) { reloads_count_ = i; }
    void set_reset_reloads_count(bool b) { reset_reloads_count_ = b; }

    void visit_fields(FieldVisitor& v) override;

private:
    bool reset_reloads_count_ = false;
    int32_t reloads_count_ = 0;
};

}  // namespace qz7
