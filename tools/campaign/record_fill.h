#pragma once
// Sets record attributes from source values by their documented names, through the records' own
// field visitors: the format needs no second list of attribute names, and a name the record does not
// have is an error at its place in the source. Nested records (`global_variable = { v = 2 }`) and
// lists (`variable_condition_list = [{ ... }]`, `goal_position_list = [[3, 4]]`) are made of the
// class the field expects.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "tools/campaign/source_model.h"

namespace qz7::campaign {

enum class FillScope {
    Plain,  // plain values only (booleans, numbers, texts, dates, positions)
    Deep,   // also nested records and lists
};

// A text the campaign file will hold: refused at its place when the file could not hold it.
const std::string& stored_text(const Node& value);

// `what` names the record in messages ("country 6", "WAR_ENTRY_EVENT"). Raises SourceError.
void set_attributes(Object& record, const Attributes& attributes, std::string_view what,
                    FillScope scope = FillScope::Deep);

}  // namespace qz7::campaign
