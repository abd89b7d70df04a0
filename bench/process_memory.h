#pragma once
// The process's own memory figures, from /proc/self.
#include <fstream>
#include <string>

namespace qz7::bench {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when missing.
inline long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    return 0;
}

// Starts a new peak: the kernel sets the high-water mark back to the resident size.
inline void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace qz7::bench
