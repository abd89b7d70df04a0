#pragma once
// The victory conditions of a campaign in words, one line per victory event in the campaign's order
// and a last line for the end of the war: the manual's list and the README's are these lines, so that
// what they tell is what the events ask.
#include <string>
#include <vector>

#include "engine/records/campaign.h"
#include "tools/assetgen/text_files.h"

namespace qz7::assetgen {

// "1 January 1916".
std::string long_date_text(const Date& d);

// The countries' names by id from 0, as the program's texts hold them.
std::vector<std::string> country_names_of(const TextTable& texts);

// Each line a clause without its list mark or closing stop, such as "the Allies, Bulgaria's armistice:
// from 29 September 1918, hold Uskub and Lens with Germany's national morale below 25 per cent, one
// chance in four at each end of turn"; the last one says when and how the war ends without a victory.
std::vector<std::string> victory_condition_lines(const Campaign& campaign,
                                                 const std::vector<std::string>& country_names);

}  // namespace qz7::assetgen
