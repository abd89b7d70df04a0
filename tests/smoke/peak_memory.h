#pragma once
// The peak resident memory of the smoke run once the first game screen was painted in full: the
// kernel's high-water mark of this process (VmHWM), which the run holds to a limit (a sanitized
// build to a multiple of it).
namespace qz7::smoke {

class PeakMemory {
  public:
    long limit_mb = 0;  // none checked when 0
    long measured_mb = -1;

    // Reads the mark and reports it with the limit.
    void measure();
    bool ok() const;
};

}  // namespace qz7::smoke
