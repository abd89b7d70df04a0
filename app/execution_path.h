#pragma once
#include <string>

namespace qz7 {

// The program folder of the run: the working folder at the first call, kept for the rest of the run.
const std::string& program_execution_path();

}  // namespace qz7
